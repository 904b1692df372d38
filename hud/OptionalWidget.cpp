// placeholder until the dialog lands
#include "hud/OptionalWidget.h"

#include <new>

#include "data/GameIds.h"
#include "ui/VisibleHelper.h"

OptionalWidget* OptionalWidget::create() {
    return vt::createWith(&OptionalWidget::init);
}

bool OptionalWidget::init() {
    if (!Node::init()) return false;
    setContentSize({200, 120});
    setAnchorPoint({0.5f, 0.5f});
    setTag(MenuTag::kOptions);
    return true;
}

void OptionalWidget::close() {
    removeFromParent();
}
