// Buttons: which gestures click, what blocks touches, the press zoom, size-fit scales and the state hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace vt::ui {
namespace {

// Records the hooks and callbacks in order: "pressed", "normal", "disabled", "BEGAN" … "click".
class RecordingButton : public Button {
public:
    // The log must not be null, because both listeners write through it unchecked. It is stored
    // before init so that a hook called during init is recorded too. The result is autoreleased,
    // so a caller keeps it by adding it to a parent.
    static RecordingButton* create(const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, std::vector<std::string>* log) {
        auto* b = new RecordingButton();
        b->log_ = log;
        if (!b->init(normal, pressed, disabled)) {
            delete b;
            return nullptr;
        }
        b->autorelease();
        b->addTouchEventListener([log](Ref*, TouchEventType type) {
            // Indexed by the enum's numeric value, so the order here has to match TouchEventType,
            // starting from 0.
            static const char* names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            log->push_back(names[static_cast<int>(type)]);
        });
        b->addClickEventListener([log](Ref*) { log->push_back("click"); });
        return b;
    }

protected:
    // The hooks log first and then call the base, which still has to run for the pictures to swap.
    void onPressStateChangedToNormal() override {
        if (log_) log_->push_back("normal");
        Button::onPressStateChangedToNormal();
    }
    void onPressStateChangedToPressed() override {
        if (log_) log_->push_back("pressed");
        Button::onPressStateChangedToPressed();
    }
    void onPressStateChangedToDisabled() override {
        if (log_) log_->push_back("disabled");
        Button::onPressStateChangedToDisabled();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

class ButtonTest : public testing::UiFixture {
protected:
    // The pressed picture is deliberately half as wide as the other two, so its fit scale differs
    // from theirs once the button gets a custom size.
    void SetUp() override {
        UiFixture::SetUp();
        picture("n.png", 100, 50);
        picture("p.png", 50, 50);
        picture("d.png", 100, 50);
    }
    // A 100 × 50 button centred at (320, 568), added to parent (the scene by default).
    RecordingButton* addButton(Node* parent = nullptr, const std::string& pressed = "p.png") {
        RecordingButton* b = RecordingButton::create("n.png", pressed, "d.png", &log_);
        b->setPosition(320, 568);
        (parent ? parent : scene())->addChild(b);
        // Drops whatever creating and adding the button logged, so a test sees only what its own
        // actions cause.
        log_.clear();
        return b;
    }
    // Shared by every button that addButton makes. The listeners hold a pointer to it, so it has
    // to outlive them.
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// The button covers x 270 to 370 and y 543 to 593, so (330, 570) is on it and (330, 700) is above
// it. The expected logs also fix the order: the state hook comes before the touch event, and the
// click comes last. A touch already dragged off logs no second "normal" when it lifts.
TEST_F(ButtonTest, ClicksOnlyWhenReleasedOnTheButton) {
    const Vec2 in{330, 570}, out{330, 700};
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> gesture;  // d(own), m(ove), u(p), c(ancel)
        Log expected;
    } cases[] = {
        {"tap", {{'d', in}, {'u', in}}, {"pressed", "BEGAN", "normal", "ENDED", "click"}},
        {"release outside",
         {{'d', in}, {'m', out}, {'u', out}},
         {"pressed", "BEGAN", "normal", "MOVED", "CANCELED"}},
        {"back in before release",
         {{'d', in}, {'m', out}, {'m', in}, {'u', in}},
         {"pressed", "BEGAN", "normal", "MOVED", "pressed", "MOVED", "normal", "ENDED", "click"}},
        {"up outside with no move between",
         {{'d', in}, {'u', out}},
         {"pressed", "BEGAN", "normal", "CANCELED"}},
        {"cancelled", {{'d', in}, {'c', in}}, {"pressed", "BEGAN", "normal", "CANCELED"}},
        {"begins outside", {{'d', out}, {'m', in}, {'u', in}}, {}},
    };
    for (const Case& c : cases) {
        RecordingButton* b = addButton();
        for (auto [kind, at] : c.gesture) {
            if (kind == 'd') touchDown(at);
            if (kind == 'm') touchMove(at);
            if (kind == 'u') touchUp(at);
            if (kind == 'c') touchCancel(at);
        }
        EXPECT_EQ(log_, c.expected) << c.name;
        // Without this the old button would still lie at the same place and could take the next
        // gesture's touches.
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, SwallowsItsTouchesUnlessDisabled) {
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and then claims it. The listener belongs to the scene, beneath the button,
    // so it counts only touches the button lets through.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());

    RecordingButton* b = addButton();
    tap({320, 568});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(log_.back(), "click");

    log_.clear();
    b->setEnabled(false);
    // The hook runs inside setEnabled, with no frame needed, and exactly once.
    EXPECT_EQ(log_, Log{"disabled"});
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    log_.clear();
    tap({320, 568});
    EXPECT_TRUE(log_.empty());
    // The count is now 1 because the disabled button let this second tap through to the scene.
    EXPECT_EQ(below, 1);

    b->setEnabled(true);
    EXPECT_EQ(log_, Log{"normal"});
    EXPECT_TRUE(b->getRendererNormal()->isVisible());

    // Disabled while held: no click when the finger lifts.
    log_.clear();
    touchDown({320, 568});
    b->setEnabled(false);
    touchUp({320, 568});
    // The finger lifts on the button, yet the touch ends as CANCELED. As that is the last entry,
    // no click followed it.
    EXPECT_EQ(log_.back(), "CANCELED");
}

// The chain mixes a widget (outer) with a plain node (middle), so visibility has to be checked
// through both kinds of ancestor.
TEST_F(ButtonTest, HiddenOrDisabledAncestorsBlockTouches) {
    Layout* outer = Layout::create();
    Node* middle = Node::create();
    outer->addChild(middle);
    scene()->addChild(outer);
    RecordingButton* b = addButton(middle);

    struct Step {
        const char* name;
        bool outerVisible, middleVisible, buttonVisible, outerEnabled;
        bool clicks;
    } steps[] = {
        {"all shown", true, true, true, true, true},
        {"grandparent hidden", false, true, true, true, false},
        {"parent hidden", true, false, true, true, false},
        {"button hidden", true, true, false, true, false},
        {"widget ancestor disabled", true, true, true, false, false},
    };
    // Each step sets all four flags, so no step depends on what the one before left behind.
    for (const Step& s : steps) {
        outer->setVisible(s.outerVisible);
        middle->setVisible(s.middleVisible);
        b->setVisible(s.buttonVisible);
        outer->setEnabled(s.outerEnabled);
        log_.clear();
        tap({320, 568});
        // The empty check comes first because back() on an empty vector is undefined, and a
        // blocked tap logs nothing.
        EXPECT_EQ(!log_.empty() && log_.back() == "click", s.clicks) << s.name;
    }
}

TEST_F(ButtonTest, HitTestUsesTheWorldBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    scene()->addChild(parent);
    RecordingButton* b = addButton(parent);
    b->setPosition(100, 100);  // centre at (200, 200) in the world
    b->setScale(2);
    // The world box is x 150 to 250 and y 100 to 300. Without the rotation it would be x 100 to
    // 300 and y 150 to 250, so (245, 290) and (155, 110) would miss and (260, 200) would hit.
    // Those probes show that the rotation counts.
    b->setRotation(90);  // the 100 × 50 box, doubled, now stands 100 wide and 200 high
    struct Probe {
        Vec2 at;
        bool clicks;
    } probes[] = {{{200, 200}, true},  {{245, 290}, true},  {{155, 110}, true},
                  {{260, 200}, false}, {{200, 310}, false}, {{300, 220}, false}};
    for (const Probe& p : probes) {
        log_.clear();
        tap(p.at);
        EXPECT_EQ(!log_.empty() && log_.back() == "click", p.clicks) << p.at.x << "," << p.at.y;
    }
}

TEST_F(ButtonTest, PressZoomTakesFiftyMillisecondsAndReleaseResets) {
    // A negative zoom shrinks the picture: -0.15 goes through 0.95 after one frame and ends at
    // 0.85.
    for (float zoom : {Button::kDefaultZoomScale, -0.15f}) {
        RecordingButton* b = addButton();
        b->setPressedActionEnabled(true);
        b->setZoomScale(zoom);
        Sprite* pressed = b->getRendererClicked();
        touchDown({320, 568});
        EXPECT_TRUE(pressed->isVisible());
        EXPECT_FALSE(b->getRendererNormal()->isVisible());
        EXPECT_EQ(pressed->getScaleX(), 1);  // a zoom the touch starts first steps in the next frame
        step(1);
        EXPECT_NEAR(pressed->getScaleX(), 1 + zoom / 3, 1e-5) << zoom;  // one frame of three
        step(1);
        // After two of the three frames the zoom must still be short of its target.
        EXPECT_NE(pressed->getScaleX(), 1 + zoom);
        step(1);
        EXPECT_FLOAT_EQ(pressed->getScaleX(), 1 + zoom);
        EXPECT_FLOAT_EQ(pressed->getScaleY(), 1 + zoom);
        // The normal picture waits at the pressed size, so a release animation can start from there.
        EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1 + zoom);
        touchUp({320, 568});
        // No step comes between the release and these checks, so the reset has to be immediate
        // rather than animated.
        EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1);
        EXPECT_FLOAT_EQ(pressed->getScaleX(), 1);
        EXPECT_TRUE(b->getRendererNormal()->isVisible());
        b->removeFromParent();
    }

    // Pressed action off: the pictures swap and nothing scales.
    RecordingButton* b = addButton();
    // The pressed action is off unless a test turns it on, so this new button needs no setup.
    touchDown({320, 568});
    step(5);
    EXPECT_TRUE(b->getRendererClicked()->isVisible());
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleX(), 1);
    touchUp({320, 568});

    // No pressed picture: the normal one zooms itself.
    b->removeFromParent();
    // An empty name leaves the pressed picture unloaded, so the normal picture stays visible while
    // the button is held.
    b = addButton(nullptr, "");
    b->setPressedActionEnabled(true);
    EXPECT_FALSE(b->isPressedTextureLoaded());
    touchDown({320, 568});
    step(3);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.1f);
    touchUp({320, 568});
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1);
}

TEST_F(ButtonTest, SizeFitScalesFollowACustomSize) {
    RecordingButton* b = addButton();
    // Following the normal picture: a size set now is only remembered.
    b->setContentSize({200, 100});
    EXPECT_EQ(b->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(b->getPressedTextureScale(), (Vec2{1, 1}));

    // Applies the size remembered above. Each picture is then scaled by itself to fill 200 × 100:
    // the normal one by 200/100 and 100/50, the pressed one by 200/50 and 100/50.
    b->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(b->getContentSize(), (Size{200, 100}));
    EXPECT_EQ(b->getNormalTextureScale(), (Vec2{2, 2}));
    EXPECT_EQ(b->getPressedTextureScale(), (Vec2{4, 2}));  // the 50 × 50 pressed picture
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 2);
    EXPECT_EQ(b->getRendererNormal()->getPosition(), (Vec2{100, 50}));

    b->setPressedActionEnabled(true);
    // The box now covers x 220 to 420 and y 518 to 618. At the old size it ended at x 370 and y
    // 593, so this touch would have missed.
    touchDown({400, 610});  // inside the bigger box only
    step(3);
    // The zoom is added to the fit scale, not multiplied into it: 4 + 0.1 gives 4.1, where
    // multiplying would give 4.4.
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleX(), 4.1f);
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleY(), 2.1f);
    touchUp({400, 610});
    EXPECT_EQ(log_.back(), "click");
    // Release returns to the fit scale of 2, not to 1.
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleY(), 2);
}

TEST_F(ButtonTest, PicturesThatDoNotLoadAreLeftOut) {
    Button* b = Button::create("missing.png", "", "");
    // A picture that fails to load does not make create fail; the button exists with a size of
    // zero.
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isNormalTextureLoaded());
    EXPECT_EQ(b->getContentSize(), Size::ZERO);

    // Reloading replaces every picture: an empty name clears one.
    b->loadTextures("n.png", "p.png", "d.png");
    EXPECT_TRUE(b->isDisabledTextureLoaded());
    EXPECT_EQ(b->getContentSize(), (Size{100, 50}));
    b->loadTextures("p.png", "p.png", "");
    EXPECT_FALSE(b->isDisabledTextureLoaded());
    // The size follows the new normal picture, so it shrinks from 100 × 50 to 50 × 50.
    EXPECT_EQ(b->getContentSize(), (Size{50, 50}));
    EXPECT_EQ(b->getRendererNormal()->getTexture(), TextureCache::getInstance()->getTextureForKey("p.png"));
}

TEST_F(ButtonTest, OpacityReachesThePictures) {
    RecordingButton* b = addButton();
    b->setOpacity(128);
    EXPECT_EQ(b->getRendererNormal()->getDisplayedOpacity(), 128);
    // The disabled picture is hidden at this point, but the opacity must reach it all the same.
    EXPECT_EQ(b->getRendererDisabled()->getDisplayedOpacity(), 128);
    b->setColor({255, 0, 0});
    EXPECT_EQ(b->getRendererClicked()->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(ButtonTest, TitleZoomsWithUnifySizeOverFiftyMilliseconds) {
    RecordingButton* b = addButton();
    b->setTitleText("PLAY");
    // The title needs a system font to get a renderer, so a machine without one skips the rest
    // instead of failing.
    if (!b->getTitleRenderer()) GTEST_SKIP() << "no system font on this machine";
    EXPECT_EQ(b->getTitleText(), "PLAY");
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), (Vec2{50, 25}));
    b->setPressedActionEnabled(true);

    touchDown({320, 568});
    // No frame has passed: without unify size the title jumps straight to its zoomed scale, and it
    // jumps back on release.
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.1f);  // at once
    touchUp({320, 568});
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1);

    b->setUnifySizeEnabled(true);
    touchDown({320, 568});
    // With unify size on, the title is still short of 1.1 right after the touch and needs the same
    // three frames as the pictures. The release below is animated in the same way, so the title is
    // still above 1 until three more frames have run.
    EXPECT_LT(b->getTitleRenderer()->getScaleX(), 1.1f);
    step(3);
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.1f);
    touchUp({320, 568});
    EXPECT_GT(b->getTitleRenderer()->getScaleX(), 1);
    step(3);
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1);
}

TEST_F(ButtonTest, ClickHandlerMayRemoveTheButton) {
    RecordingButton* b = addButton();
    // The button leaves its parent while its own touch is still being handled, so it has to stay
    // alive until the handler has returned.
    b->addClickEventListener([&](Ref*) { b->removeFromParent(); });
    tap({320, 568});
    EXPECT_TRUE(scene()->getChildren().empty());
    // Runs two more frames so that anything still reaching for the removed button would show up
    // here.
    step(2);
}

}  // namespace
}  // namespace vt::ui
