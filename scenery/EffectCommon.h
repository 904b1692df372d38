// Shared effect actions: the jelly pop-in of buttons, panels and pictures.
#pragma once

namespace vt {
class ActionInterval;
}

class EffectCommon {
public:
    // The standard 0.6 s pop-in; the node starts at scale 0. A new action, not yet run.
    static vt::ActionInterval* getBounceShowAction();
};
