// List views: item layout, percentage scrolling, the snapping a carousel does on touch end, bounce,
// inertia and buttons inside a list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace vt::ui {
namespace {

class ListViewTest : public testing::UiFixture {
protected:
    Layout* box(float w, float h) {
        Layout* l = Layout::create();
        l->setContentSize({w, h});
        return l;
    }
    // The home page's carousel: a spacer, five 440 × 221 houses and a spacer on a 640-wide list at (0, 130).
    ListView* carousel() {
        ListView* list = ListView::create();
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setBounceEnabled(false);
        list->setInertiaScrollEnabled(false);
        list->setContentSize({640, 221});
        list->setPosition(0, 130);
        list->pushBackCustomItem(box(100, 221));
        for (int i = 0; i < 5; ++i) {
            Layout* house = box(440, 221);
            house->addChild(ImageView::create());
            list->pushBackCustomItem(house);
        }
        list->pushBackCustomItem(box(100, 221));
        scene()->addChild(list);
        list->refreshView();
        return list;
    }
    float spacerWorldX(ListView* list) {
        Widget* spacer = list->getItem(0);
        return spacer->getParent()->convertToWorldSpace(spacer->getPosition()).x;
    }
};

TEST_F(ListViewTest, LaysItemsOutInARowOrAColumn) {
    ListView* row = ListView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setContentSize({300, 100});
    row->setItemsMargin(10);
    Layout* a = box(100, 40);
    ImageView* b = ImageView::create();  // anchored at its centre
    picture("pic.png", 60, 80);
    b->loadTexture("pic.png");
    Layout* c = box(200, 100);
    row->pushBackCustomItem(a);
    row->pushBackCustomItem(b);
    row->pushBackCustomItem(c);
    scene()->addChild(row);

    EXPECT_EQ(row->getInnerContainerSize(), (Size{100 + 10 + 60 + 10 + 200, 100}));
    EXPECT_EQ(a->getPosition(), (Vec2{0, 30}));  // centred across by default
    EXPECT_EQ(b->getPosition(), (Vec2{110 + 30, 50}));
    EXPECT_EQ(c->getPosition(), (Vec2{180, 0}));
    row->setGravity(ListView::Gravity::TOP);
    row->refreshView();
    EXPECT_EQ(a->getPosition(), (Vec2{0, 60}));
    EXPECT_EQ(row->getItems(), (std::vector<Widget*>{a, b, c}));
    EXPECT_EQ(row->getIndex(c), 2);
    EXPECT_EQ(row->getItem(3), nullptr);

    // Items taken away by any route are forgotten and the rest close up.
    b->removeFromParent();
    EXPECT_EQ(row->getItems(), (std::vector<Widget*>{a, c}));
    step(1);  // laid out again before drawing
    EXPECT_EQ(c->getPosition().x, 110);
    row->removeAllItems();
    EXPECT_TRUE(row->getItems().empty());
    EXPECT_EQ(row->getInnerContainerSize(), (Size{300, 100}));  // never smaller than the view

    // A column runs from the top.
    ListView* column = ListView::create();
    column->setContentSize({100, 300});
    Layout* top = box(50, 100);
    Layout* next = box(80, 100);
    column->pushBackCustomItem(top);
    column->pushBackCustomItem(next);
    scene()->addChild(column);
    column->refreshView();
    EXPECT_EQ(column->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(top->getPosition(), (Vec2{25, 200}));
    EXPECT_EQ(next->getPosition(), (Vec2{10, 100}));
    EXPECT_EQ(column->getInnerContainerPosition(), (Vec2{0, 0}));
}

TEST_F(ListViewTest, PercentagesMapOntoTheScrollableRange) {
    ListView* list = carousel();
    EXPECT_EQ(list->getInnerContainerSize().width, 640 + 4 * 440);
    // Style s sits at s × 25 %: 440 units apart.
    for (int s = 0; s <= 4; ++s) {
        list->jumpToPercentHorizontal(s * 25.0f);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -440.0f * s) << s;
        EXPECT_FLOAT_EQ(spacerWorldX(list), -440.0f * s) << s;
        EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), s * 25.0f) << s;
    }
    list->jumpToPercentHorizontal(140);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100);

    // A timed scroll arrives exactly on its last frame, and only then.
    list->jumpToPercentHorizontal(25);
    list->scrollToPercentHorizontal(75, 0.3f, true);
    step(17);
    EXPECT_TRUE(list->isAutoScrolling());
    EXPECT_GT(list->getInnerContainerPosition().x, -1320);
    EXPECT_LT(list->getInnerContainerPosition().x, -440);
    step(1);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -1320);

    // Scrolling that way means nothing to a list that scrolls the other way.
    ListView* column = ListView::create();
    column->setContentSize({100, 100});
    column->scrollToPercentHorizontal(50, 0, false);
    EXPECT_FLOAT_EQ(column->getScrolledPercentHorizontal(), 0);
}

TEST_F(ListViewTest, CarouselSnapsFromTheDragOnTouchEnd) {
    struct Case {
        int from;
        float drag;  // to the left, in units
        int expected;
    } cases[] = {
        {1, 150, 2},   // more than a third of an item: the next one
        {1, 140, 1},   // a third or less: back
        {1, -150, 0},  // to the right
        {4, 300, 4},   // nothing past the last
        {0, -300, 0},  // nor before the first
        {2, 146, 2},   // 146 < 440/3
    };
    // With inertia on too: the scroll the callback starts must win over the list's own glide.
    for (bool inertia : {false, true})
        for (const Case& c : cases) {
            ListView* list = carousel();
            list->setInertiaScrollEnabled(inertia);
            list->jumpToPercentHorizontal(c.from * 25.0f);
            const float builtX = spacerWorldX(list) + 440.0f * c.from;  // where the spacer was at style 0
            int style = c.from;
            std::vector<Widget::TouchEventType> events;
            list->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
                events.push_back(type);
                if (type != Widget::TouchEventType::ENDED && type != Widget::TouchEventType::CANCELED) return;
                float dragged = (builtX - spacerWorldX(list)) - 440.0f * style;
                if (dragged > 440.0f / 3) style = std::min(style + 1, 4);
                if (dragged < -440.0f / 3) style = std::max(style - 1, 0);
                list->scrollToPercentHorizontal(style * 25.0f, 0.3f, true);
            });
            // The finger goes in five steps; the list follows it 1:1 (up to its edges).
            Vec2 at{400, 240};
            touchDown(at);
            for (int i = 1; i <= 5; ++i) touchMove({at.x - c.drag * i / 5, at.y});
            float expectedX = std::clamp(-440.0f * c.from - c.drag, -1760.0f, 0.0f);
            EXPECT_NEAR(list->getInnerContainerPosition().x, expectedX, 1e-3) << c.from << " " << c.drag;
            touchUp({at.x - c.drag, at.y});
            // Let go off the list, the touch is cancelled rather than ended; the carousel snaps on both.
            bool offList = at.x - c.drag > 640;
            EXPECT_EQ(events.back(),
                      offList ? Widget::TouchEventType::CANCELED : Widget::TouchEventType::ENDED);
            EXPECT_EQ(style, c.expected) << c.from << " " << c.drag;
            advance(0.3);
            EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), c.expected * 25.0f)
                << c.from << " " << c.drag;
            list->removeFromParent();
        }
}

TEST_F(ListViewTest, BounceAndInertiaSwitches) {
    ListView* list = carousel();
    std::vector<ScrollView::EventType> events;
    list->addEventListener([&](Ref*, ScrollView::EventType type) { events.push_back(type); });
    auto saw = [&](ScrollView::EventType type) {
        return std::find(events.begin(), events.end(), type) != events.end();
    };

    // Without bounce the first house cannot be pulled right.
    touchDown({300, 240});
    touchMove({400, 240});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    touchUp({400, 240});

    list->setBounceEnabled(true);
    touchDown({300, 240});
    touchMove({400, 240});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 50);
    EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING_BEGAN));
    touchUp({400, 240});
    EXPECT_TRUE(saw(ScrollView::EventType::BOUNCE_LEFT));
    advance(0.3);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING_ENDED));

    // Inertia: a flick glides on after the finger is gone; without it the list stops dead.
    for (bool inertia : {false, true}) {
        list->setInertiaScrollEnabled(inertia);
        list->jumpToPercentHorizontal(25);
        touchDown({400, 240});
        for (int i = 1; i <= 6; ++i) touchMove({400.0f - 10 * i, 240});
        touchUp({340, 240});
        float released = list->getInnerContainerPosition().x;
        advance(1);
        if (inertia) {
            EXPECT_LT(list->getInnerContainerPosition().x, released - 50);
        } else {
            EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, released);
        }
    }
}

TEST_F(ListViewTest, ButtonsInsideClickOnATapAndScrollOnADrag) {
    picture("b.png", 200, 100);
    ListView* list = carousel();
    Button* button = Button::create("b.png");
    button->setPosition(220, 110);  // centre of the first house, at world (320, 240)
    list->getItem(1)->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    std::vector<Widget::TouchEventType> listEvents;
    list->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { listEvents.push_back(t); });

    tap({320, 240});
    EXPECT_EQ(clicks, 1);

    touchDown({320, 240});
    touchMove({315, 240});  // under the threshold: still the button's
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    touchMove({250, 240});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -65);
    touchMove({200, 240});
    EXPECT_FALSE(button->isHighlighted());
    touchUp({200, 240});
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(listEvents.empty());
    EXPECT_EQ(listEvents.back(), Widget::TouchEventType::ENDED);

    // Scrolled out of the list's box, the button takes no touch there.
    list->jumpToPercentHorizontal(100);
    Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    ASSERT_LT(world.x, 0);
    tap({std::max(world.x + 90, 1.0f), 240});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListViewTest, ManyItemsLayOutOnce) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize({600, 144});
    for (int i = 0; i < 100000; ++i) list->pushBackCustomItem(box(93, 144));
    scene()->addChild(list);
    step(1);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 9300000);
    EXPECT_FLOAT_EQ(list->getItem(99999)->getPositionX(), 93.0f * 99999);
}

}  // namespace
}  // namespace vt::ui
