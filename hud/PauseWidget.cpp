// placeholder until the dialog lands
#include "hud/PauseWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

PauseWidget* PauseWidget::create() {
    return vt::createWith(&PauseWidget::init);
}

bool PauseWidget::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setTag(MenuTag::kPause);
    return true;
}

void PauseWidget::close() {
    removeFromParent();
}
