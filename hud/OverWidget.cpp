// placeholder until the dialog lands
#include "hud/OverWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

OverWidget* OverWidget::create() {
    return vt::createWith(&OverWidget::init);
}

bool OverWidget::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setTag(MenuTag::kGameOver);
    return true;
}

void OverWidget::close() {
    removeFromParent();
}
