// placeholder until the dialog lands
#pragma once

#include "engine/scene/Layer.h"

class OverWidget : public vt::LayerColor {
public:
    static OverWidget* create();
    bool init() override;
    void close();
};
