// placeholder until the dialog lands
#pragma once

#include "engine/scene/Layer.h"

class ContinueWidget : public vt::LayerColor {
public:
    static ContinueWidget* create();
    bool init() override;
    void close();
};
