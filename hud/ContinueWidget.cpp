// placeholder until the dialog lands
#include "hud/ContinueWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

ContinueWidget* ContinueWidget::create() {
    return vt::createWith(&ContinueWidget::init);
}

bool ContinueWidget::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setTag(MenuTag::kContinue);
    return true;
}

void ContinueWidget::close() {
    removeFromParent();
}
