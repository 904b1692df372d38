// placeholder until the dialog lands
#pragma once

#include "engine/scene/Layer.h"

class StuffWidget : public vt::LayerColor {
public:
    static StuffWidget* create();
    bool init() override;
    void close();
};
