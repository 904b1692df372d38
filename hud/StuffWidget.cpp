// placeholder until the dialog lands
#include "hud/StuffWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

StuffWidget* StuffWidget::create() {
    return vt::createWith(&StuffWidget::init);
}

bool StuffWidget::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setTag(MenuTag::kStuff);
    return true;
}

void StuffWidget::close() {
    removeFromParent();
}
