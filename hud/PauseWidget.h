// placeholder until the dialog lands
#pragma once

#include "engine/scene/Layer.h"

class PauseWidget : public vt::LayerColor {
public:
    static PauseWidget* create();
    bool init() override;
    void close();
};
