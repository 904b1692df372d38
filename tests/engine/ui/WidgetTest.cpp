// Image views, layouts and what every widget shares: pictures that set the size, clipping of touches,
// swallowing, and drawing of backgrounds and clips.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace vt::ui {
namespace {

class WidgetTest : public testing::UiFixture {
protected:
    // A listener under everything that counts the touches that reach it.
    int* listenBelow() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) { return ++below_, true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene());
        return &below_;
    }
    int below_ = 0;
};

TEST_F(WidgetTest, ImageViewTakesItsPicturesSize) {
    picture("face.png", 80, 60);
    picture("big.png", 160, 100);
    vt::ImageView* view = vt::ImageView::create("face.png");  // the name the host code uses
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isTextureLoaded());
    EXPECT_EQ(view->getContentSize(), (Size{80, 60}));
    EXPECT_EQ(view->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    EXPECT_TRUE(view->loadTexture("big.png"));
    EXPECT_EQ(view->getContentSize(), (Size{160, 100}));
    EXPECT_EQ(view->getRenderer()->getPosition(), (Vec2{80, 50}));

    // A picture that does not load leaves the view empty, and says so.
    EXPECT_FALSE(view->loadTexture("nowhere.png"));
    EXPECT_FALSE(view->isTextureLoaded());
    EXPECT_EQ(view->getContentSize(), Size::ZERO);
    EXPECT_FALSE(view->loadTexture(""));

    // A size of its own scales the picture to it.
    view->loadTexture("face.png");
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize({40, 120});
    EXPECT_EQ(view->getContentSize(), (Size{40, 120}));
    EXPECT_FLOAT_EQ(view->getRenderer()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(view->getRenderer()->getScaleY(), 2);
}

TEST_F(WidgetTest, PicturesAndLayoutsLetTouchesThroughUnlessAsked) {
    int* below = listenBelow();
    picture("face.png", 80, 60);
    vt::ImageView* view = vt::ImageView::create("face.png");
    view->setPosition(100, 100);
    Layout* panel = Layout::create();
    panel->setContentSize({200, 200});
    scene()->addChild(view);
    scene()->addChild(panel);
    EXPECT_EQ(panel->getAnchorPoint(), Vec2::ZERO);
    tap({100, 100});
    EXPECT_EQ(*below, 1);

    // A touch-enabled widget swallows, unless told not to.
    int began = 0;
    view->setTouchEnabled(true);
    view->addTouchEventListener(
        [&](Ref*, Widget::TouchEventType t) { began += t == Widget::TouchEventType::BEGAN; });
    tap({100, 100});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(*below, 1);
    view->setSwallowTouches(false);
    tap({100, 100});
    EXPECT_EQ(began, 2);
    EXPECT_EQ(*below, 2);
}

TEST_F(WidgetTest, ClippingLayoutHidesTouchesOutsideItsBox) {
    picture("b.png", 100, 100);
    Layout* clip = Layout::create();
    clip->setContentSize({100, 100});
    clip->setPosition(200, 200);
    clip->setClippingEnabled(true);
    scene()->addChild(clip);
    Button* button = Button::create("b.png");
    button->setPosition(100, 50);  // half of it sticks out on the right
    clip->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    tap({290, 250});  // inside both
    EXPECT_EQ(clicks, 1);
    tap({330, 250});  // on the button, outside the clip
    EXPECT_EQ(clicks, 1);
    clip->setClippingEnabled(false);
    tap({330, 250});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, LayoutDrawsItsBackgroundAndItsClip) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    Layout* panel = Layout::create();
    panel->setContentSize({100, 100});
    scene()->addChild(panel);
    step(1);
    EXPECT_EQ(renderer->lastFrameStats().quads, 0u);

    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({10, 20, 30});
    step(1);
    EXPECT_EQ(renderer->lastFrameStats().quads, 1u);
    panel->setClippingEnabled(true);  // the box marks the stencil first
    step(1);
    EXPECT_EQ(renderer->lastFrameStats().quads, 2u);
    // A faded layout fades its background and its children alike.
    panel->setOpacity(0);
    step(1);
    EXPECT_EQ(renderer->lastFrameStats().quads, 1u);  // the stencil only
    picture("face.png", 8, 8);
    vt::ImageView* child = vt::ImageView::create("face.png");
    panel->addChild(child);
    EXPECT_EQ(child->getRenderer()->getDisplayedOpacity(), 0);
}

}  // namespace
}  // namespace vt::ui
