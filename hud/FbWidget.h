// placeholder until the dialog lands
#pragma once

#include "engine/scene/Node.h"

class FbWidget : public vt::Node {
public:
    static FbWidget* create();
    bool init() override;
    void show();
};
