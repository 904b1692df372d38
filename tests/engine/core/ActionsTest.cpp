// Action end values, durations in frames, eases, composition timing and removal from inside callbacks.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

class ActionsTest : public testing::EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
    // Frames until the node has no running action (at most limit).
    int framesUntilIdle(Node* node, int limit = 1000) {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
};

struct EndCase {
    const char* name;
    std::function<Action*()> make;
    int frames;
    std::function<void(Node*)> check;
};

TEST_F(ActionsTest, IntervalActionsEndOnExactValuesInTheirFrameCount) {
    const std::vector<EndCase> cases = {
        {"move to",
         [] {
             return MoveTo::create(0.5f, {100, 50});
         },
         30, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"move by",
         [] {
             return MoveBy::create(1.0f, {-10, 20});
         },
         60, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-10, 20)); }},
        {"jump by lands",
         [] {
             return JumpBy::create(0.5f, {40, 0}, 80, 2);
         },
         30, [](Node* n) { EXPECT_NEAR(n->getPositionY(), 0, 1e-4); }},
        {"scale to", [] { return ScaleTo::create(0.3f, 2.0f, 0.5f); }, 18,
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2.0f);
             EXPECT_EQ(n->getScaleY(), 0.5f);
         }},
        {"scale by", [] { return ScaleBy::create(0.1f, 3.0f); }, 6,
         [](Node* n) { EXPECT_EQ(n->getScale(), 3.0f); }},
        {"rotate by", [] { return RotateBy::create(0.25f, 450); }, 15,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 450); }},
        {"rotate to turns the short way", [] { return RotateTo::create(0.2f, 270); }, 12,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -90); }},
        {"fade out", [] { return FadeOut::create(0.2f); }, 12,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to", [] { return FadeTo::create(0.5f, 150); }, 30,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        {"tint to", [] { return TintTo::create(0.1f, 10, 20, 30); }, 6,
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
         }},
        {"bounce-in from 0", [] { return EaseElasticOut::create(ScaleTo::create(0.6f, 1.0f)); }, 36,
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
        {"back out",
         [] {
             return EaseBackOut::create(MoveTo::create(0.4f, {7, 7}));
         },
         24, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 7)); }},
        {"delay", [] { return DelayTime::create(0.5f); }, 30, [](Node*) {}},
        {"instant",
         [] {
             return Place::create({3, 4});
         },
         1, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 4)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        if (std::string(c.name) == "bounce-in from 0") node->setScale(0);
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(node), c.frames);
        c.check(node);
    }
}

TEST_F(ActionsTest, EaseCurvesAtKnownPoints) {
    struct Point {
        const char* name;
        float value, expected;
    };
    const std::vector<Point> points = {
        {"in r=2 at .5", ease::in(0.5f, 2), 0.25f},
        {"out r=2 at .25", ease::out(0.25f, 2), 0.5f},
        {"in-out r=2 at .25", ease::inOut(0.25f, 2), 0.125f},
        {"in-out r=2 at .75", ease::inOut(0.75f, 2), 0.875f},
        {"back in at .5", ease::backIn(0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"back out at .5", ease::backOut(0.5f), 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
        {"elastic out at .5", ease::elasticOut(0.5f, 0.3f),
         std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1},
        {"elastic in mirrors out", ease::elasticIn(0.3f, 0.3f), 1 - ease::elasticOut(0.7f, 0.3f)},
    };
    for (const auto& p : points) EXPECT_NEAR(p.value, p.expected, 1e-5) << p.name;
    for (float (*curve)(float) : {ease::backIn, ease::backOut, ease::sineInOut}) {
        EXPECT_EQ(curve(0), 0.0f);
        EXPECT_EQ(curve(1), 1.0f);
    }
    EXPECT_EQ(ease::elasticOut(0, 0.3f), 0.0f);
    EXPECT_EQ(ease::elasticOut(1, 0.3f), 1.0f);
    EXPECT_EQ(ease::elasticIn(1, 0.3f), 1.0f);
}

TEST_F(ActionsTest, SequenceSplitsTimeAndFiresInstantsWhenReached) {
    Node* node = addNode();
    std::vector<std::string> log;
    auto mark = [&](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    node->runAction(Sequence::create(mark("start"), MoveBy::create(0.5f, {60, 0}), mark("moved"),
                                     DelayTime::create(0.25f), mark("a"), mark("b")));
    step();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);
    step(29);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "moved"}));
    step(14);
    EXPECT_EQ(log.size(), 2u);
    step();  // the sequence ends in this frame: every remaining instant fires, in order
    EXPECT_EQ(log, (std::vector<std::string>{"start", "moved", "a", "b"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAndRepeatsCarryTimeOver) {
    Node* node = addNode();
    node->runAction(Spawn::create(MoveBy::create(0.25f, {10, 0}), ScaleTo::create(0.5f, 2.0f)));
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 2.0f);

    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    EXPECT_EQ(framesUntilIdle(node), 18);
    EXPECT_EQ(calls, 3);

    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++ticks; }))));
    step(60);
    EXPECT_EQ(ticks, 4);
    node->stopAllActions();
    step(60);
    EXPECT_EQ(ticks, 4);
}

TEST_F(ActionsTest, RelativeMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, -40}));
    node->runAction(Sequence::create(MoveBy::create(0.25f, {0, -10}), MoveBy::create(0.25f, {0, 10})));
    step(15);
    EXPECT_NEAR(node->getPositionY(), -20 - 10, 1e-3);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -40, 1e-3);
}

TEST_F(ActionsTest, JumpPeaksHalfwayAndAddsUpWithAMove) {
    Node* node = addNode();
    node->runAction(JumpBy::create(1.0f, {60, 0}, 50, 1));
    node->runAction(MoveBy::create(1.0f, {0, 100}));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50 + 50, 1e-3);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(ActionsTest, BlinkHidesInTheFirstHalfOfEachSliceAndRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    step(10);  // t = 1/6: first half of the first slice
    EXPECT_FALSE(node->isVisible());
    step(10);  // t = 1/3: second half
    EXPECT_TRUE(node->isVisible());
    step(20);  // t = 2/3: first half of the second slice
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, TagsAndStoppingSkipRemainingCallbacks) {
    Node* node = addNode();
    bool fired = false;
    Action* tagged = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired = true; }));
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(MoveBy::create(1, {1, 1}));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(20);
    EXPECT_FALSE(fired);
}

TEST_F(ActionsTest, CallbacksMayRemoveTheirOwnNodeOrAnother) {
    Node* a = addNode();
    Node* b = addNode();
    int afterRemoval = 0;
    // a removes itself (with cleanup) and b in one callback; nothing of either may run afterwards.
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      b->removeFromParent();
                                      a->removeFromParent();
                                  }),
                                  CallFunc::create([&] { ++afterRemoval; })));
    b->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++afterRemoval; })));
    Node* c = addNode();
    c->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    step(10);
    EXPECT_EQ(afterRemoval, 0);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    step(10);
}

TEST_F(ActionsTest, ActionsOfNodesOutsideTheSceneWaitUntilTheyEnter) {
    RefPtr<Node> node(Node::create());  // outlives the frame's autorelease drain
    node->runAction(MoveBy::create(0.1f, {10, 0}));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node.get());
    step(6);
    EXPECT_EQ(node->getPositionX(), 10);
}

}  // namespace
}  // namespace vt
