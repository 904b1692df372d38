// placeholder until the dialog lands
#pragma once

#include "engine/scene/Node.h"

class OptionalWidget : public vt::Node {
public:
    static OptionalWidget* create();
    bool init() override;
    void close();
};
