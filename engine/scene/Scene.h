// The root of a running tree; the director runs one at a time.
#pragma once

#include "engine/scene/Node.h"

namespace vt {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;

    // Transitions are scenes that take over the outgoing scene and end it themselves.
    virtual bool isTransition() const { return false; }
    virtual void setOutgoingScene(Scene*) {}

protected:
};

}  // namespace vt
