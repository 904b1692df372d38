// placeholder until the dialog lands
#include "hud/FbWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

FbWidget* FbWidget::create() {
    return vt::createWith(&FbWidget::init);
}

bool FbWidget::init() {
    if (!Node::init()) return false;
    setContentSize({200, 120});
    setAnchorPoint({0.5f, 0.5f});
    setTag(MenuTag::kFacebook);
    return true;
}

void FbWidget::show() {}
