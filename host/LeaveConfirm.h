// Back that nothing in the game took leaves the desktop program, so it asks first: a line at the foot of
// the screen says that a second Back leaves, and a second Back while that line shows (two seconds of the
// game's own time, not the clock's) does. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class LeaveConfirm {
public:
    static constexpr const char* kPrompt = "Press Esc again to leave";
    static constexpr float kShownFor = 2.0f;
    // Over every layer and effect of the game.
    static constexpr int kPromptZ = 1 << 20;

    // True when this Back leaves; otherwise it shows the prompt and answers false. With no scene or
    // font to show it on, every Back leaves.
    bool back();
    // The prompt is on screen.
    bool isAsking() const;
    // The player went on to play instead: the prompt goes, and the next Back asks again.
    void dismiss();

private:
    vt::RefPtr<vt::Node> prompt;
};
