// Action end values, durations in frames, eases (their overshoot reaching the value), exact ends of moves
// to a point, composition timing, repeats in long frames, actions and timers started mid-frame taking the
// same number of frames wherever they were started from, and removal from inside callbacks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

// Tests here count frames: each step() advances the engine by 1/60 s, so an action of 0.5 s takes
// 30 of them.
class ActionsTest : public testing::EngineFixture {
protected:
    // The scene keeps the node alive after addChild, so the returned pointer is good until the
    // node is removed.
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
    // Frames until the node has no running action (at most limit).
    int framesUntilIdle(Node* node, int limit = 1000) {
        // The limit keeps an endless action from hanging the test; the count returned is then the
        // limit, which no case expects.
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
};

// The action is made by a function and not stored ready-made, because the frames run for earlier
// cases would release an action that no node holds yet.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    int frames;
    std::function<void(Node*)> check;
};

TEST_F(ActionsTest, IntervalActionsEndOnExactValuesInTheirFrameCount) {
    // Frame counts are the duration times 60: 0.3 s gives 18 and 0.25 s gives 15. A rotation by
    // 450 degrees keeps the full turn in its end value, while a rotation to 270 from 0 takes the
    // shorter way and ends on -90.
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
             // An instant action has no duration but is still run by a frame, so it counts as one.
             return Place::create({3, 4});
         },
         1, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 4)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // A new node already has scale 1, the end value of this case, so without this the check
        // would pass even if the action did nothing.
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
    // Worked values: in-out at .25 is half of 0.5 squared, 0.125, and at .75 it is 1 - 0.125.
    // Back-in at .5 is about -0.0877 and back-out 1.0877, so both leave the range 0..1.
    // Elastic-out at .5 is about 1.0156.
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
    // The end points are compared exactly, without a tolerance, because a curve that returned
    // almost 1 would leave an action slightly off its target.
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
    // The text pointer is captured by value, since the helper's parameter is gone when the
    // callback fires. The log is captured by reference and outlives the action.
    auto mark = [&](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    node->runAction(Sequence::create(mark("start"), MoveBy::create(0.5f, {60, 0}), mark("moved"),
                                     DelayTime::create(0.25f), mark("a"), mark("b")));
    // The first frame fires the leading instant and also moves: 1 of 30 frames over 60 units is 2.
    step();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);
    // After 30 frames the move ends exactly on 60, and the instant behind it fires in that same
    // frame.
    step(29);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "moved"}));
    // The delay is 15 frames long and ends in frame 45. This stops at frame 44, so nothing more
    // may have fired.
    step(14);
    EXPECT_EQ(log.size(), 2u);
    step();  // the sequence ends in this frame: every remaining instant fires, in order
    EXPECT_EQ(log, (std::vector<std::string>{"start", "moved", "a", "b"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAndRepeatsCarryTimeOver) {
    Node* node = addNode();
    // The move is done after 15 frames and must hold its end value while the scaling goes on to
    // frame 30.
    node->runAction(Spawn::create(MoveBy::create(0.25f, {10, 0}), ScaleTo::create(0.5f, 2.0f)));
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 2.0f);

    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    // Three loops of 0.1 s are 6 frames each, and the instant at the end of a loop costs no extra
    // frame.
    EXPECT_EQ(framesUntilIdle(node), 18);
    EXPECT_EQ(calls, 3);

    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++ticks; }))));
    // A loop of 0.25 s is 15 frames, so the callback fires in frames 15, 30, 45 and 60.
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
    // Halfway, the second move has given -20 and the first part of the sequence its full -10. In
    // the second half the sequence takes its -10 back, so -40 is left at the end.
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
    // At half time the jump is at its peak of 50 and the upward move has added 50. At the end the
    // jump's height is gone and the move's 100 remains.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50 + 50, 1e-3);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(ActionsTest, BlinkHidesInTheFirstHalfOfEachSliceAndRestoresVisibility) {
    Node* node = addNode();
    // Two blinks in one second make slices of 0.5 s, each hidden for its first 0.25 s.
    node->runAction(Blink::create(1.0f, 2));
    step(10);  // t = 1/6: first half of the first slice
    EXPECT_FALSE(node->isVisible());
    step(10);  // t = 1/3: second half
    EXPECT_TRUE(node->isVisible());
    step(20);  // t = 2/3: first half of the second slice
    EXPECT_FALSE(node->isVisible());
    // The node is hidden at this moment, so stopping has to bring back the visibility it had
    // before the blink.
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
    // The tag finds the very action that was started, not a copy.
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The callback was due after 6 frames, so 20 are enough to show that the stopped sequence
    // never reaches it. The untagged move keeps running.
    step(20);
    EXPECT_FALSE(fired);
}

TEST_F(ActionsTest, AStopThatStopsOthersEndsEachOnce) {
    // An action whose end stops another action of its node, or of another node, while all of its node's
    // actions are being stopped; every other action keeps running.
    struct Stopper : DelayTime {
        std::function<void()> onStop;
        void stop() override {
            DelayTime::stop();
            // The callback is taken out of the member before it is called, so if stop() is entered
            // again from inside it, or called a second time, the callback does not run twice.
            if (auto f = std::exchange(onStop, nullptr)) f();
        }
    };
    Node* node = addNode();
    Node* other = addNode();
    std::vector<Node*> bystanders;
    // Bystanders run on nodes that nobody stops. They would show it if stopping several actions at
    // once made the engine skip or drop others.
    for (int i = 0; i < 4; ++i) {
        bystanders.push_back(addNode());
        bystanders.back()->runAction(MoveBy::create(1, {60, 0}));
    }
    // Built by hand because the inherited create() would return a plain DelayTime. Its five
    // seconds are longer than the test, so only stopAllActions ends it.
    auto* stopper = new Stopper();
    stopper->initWithDuration(5);
    stopper->autorelease();
    Action* sibling = MoveBy::create(1, {60, 0});
    Action* elsewhere = MoveBy::create(1, {60, 0});
    // The captured locals are still alive when this runs, inside the stopAllActions call below. It
    // stops one action from the list being stopped and one on another node.
    stopper->onStop = [&] {
        node->stopAction(sibling);
        other->stopAction(elsewhere);
    };
    node->runAction(stopper);
    node->runAction(sibling);
    node->runAction(MoveBy::create(1, {0, 60}));
    other->runAction(elsewhere);
    // Half of each one-second move is done here, which is why the stopped node must stay at 30 on
    // both axes.
    step(30);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The bystanders finish their remaining 30 frames and reach 60, while the stopped moves add
    // nothing.
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
    for (Node* n : bystanders) EXPECT_EQ(n->getPositionX(), 60);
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
    // After three frames c removes itself through an action, without a callback.
    c->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    step(10);
    EXPECT_EQ(afterRemoval, 0);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Further frames have to run without touching the three removed nodes.
    step(10);
}

TEST_F(ActionsTest, ActionsOfNodesOutsideTheSceneWaitUntilTheyEnter) {
    RefPtr<Node> node(Node::create());  // outlives the frame's autorelease drain
    node->runAction(MoveBy::create(0.1f, {10, 0}));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node.get());
    // The 0.1 s move needs 6 frames, counted from the moment the node enters. The 10 frames spent
    // outside the scene give it no head start.
    step(6);
    EXPECT_EQ(node->getPositionX(), 10);
}

// The number of the frame under way (1 for the first), or of the last one between frames.
uint64_t frameNow(bool inFrame) {
    // The total counts finished frames. Inside a frame the one under way is not in it yet, hence
    // the extra 1.
    return Director::getInstance()->getTotalFrames() + (inFrame ? 1 : 0);
}

TEST_F(ActionsTest, EasedOvershootReachesTheValueAndEndsExactly) {
    // atHalf is the value expected at t = 0.5, where back-out is at 1.0877 of its way and so
    // beyond the end.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float start, atHalf, end;
    };
    // The halfway values are 1.0877 times the end: 97.89 for 90 degrees and about 218 for opacity
    // 200. For 255 it would be about 277, which has to stop at 255.
    const std::vector<Case> cases = {
        {"back-out scale", [] { return EaseBackOut::create(ScaleTo::create(0.4f, 1)); },
         [](Node* n) { return n->getScale(); }, 0, 1.0877f, 1},
        {"back-out rotate", [] { return EaseBackOut::create(RotateTo::create(0.4f, 90)); },
         [](Node* n) { return n->getRotation(); }, 0, 97.89f, 90},
        {"back-out fade from 0 to 200", [] { return EaseBackOut::create(FadeTo::create(0.4f, 200)); },
         [](Node* n) { return float(n->getOpacity()); }, 0, 218, 200},
        {"back-out fade to 255 stays at 255", [] { return EaseBackOut::create(FadeTo::create(0.4f, 255)); },
         [](Node* n) { return float(n->getOpacity()); }, 0, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alone, and as the second part of a sequence, where the sequence's running part is updated
        // alone: frame by frame the same.
        Node* alone = addNode();
        Node* inSequence = addNode();
        for (Node* node : {alone, inSequence}) {
            node->setScale(c.start);
            node->setRotation(c.start);
            node->setOpacity(static_cast<uint8_t>(c.start));
        }
        // The factory returns a plain Action, while a sequence takes actions with a finite time,
        // so the cast is needed.
        inSequence->runAction(
            Sequence::create(DelayTime::create(0.2f), static_cast<FiniteTimeAction*>(c.make())));
        // The sequence spends these 12 frames in its 0.2 s delay. Starting the lone action only
        // afterwards puts both eases on the same frame.
        step(12);
        alone->runAction(c.make());
        // The 24 frames are the 0.4 s of the ease. Both nodes are compared in each of them and not
        // just at the end.
        for (int frame = 1; frame <= 24; ++frame) {
            step();
            EXPECT_NEAR(c.read(inSequence), c.read(alone), 1e-4) << frame;
            if (frame == 12) {
                // Opacity holds whole numbers, so its true 217.5 cannot be met exactly; the margin
                // leaves room for the rounding.
                EXPECT_NEAR(c.read(alone), c.atHalf, 0.6f);  // t = 0.5
            }
        }
        EXPECT_EQ(c.read(alone), c.end);
        EXPECT_EQ(c.read(inSequence), c.end);
        EXPECT_EQ(alone->getNumberOfRunningActions() + inSequence->getNumberOfRunningActions(), 0u);
    }

    // Elastic-out passes beyond its end several times before it settles on it.
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1)));
    // Tracking the highest scale over all 36 frames shows that the overshoot reaches the node, as
    // an eased value cut off at 1 would never pass 1.2.
    float highest = 0;
    for (int i = 0; i < 36; ++i) {
        step();
        highest = std::max(highest, node->getScale());
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionsTest, OpacityAndColourClampInsteadOfWrapping) {
    Node* node = addNode();
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(EaseBackIn::create(FadeTo::create(0.4f, 255)));
    node->runAction(EaseBackIn::create(TintTo::create(0.4f, 255, 128, 0)));
    // Eight of 24 frames reach t = 1/3, inside the dip. There the eased opacity would be about
    // -23, which wrapped into a byte would show as roughly 233 in place of 0.
    for (int i = 0; i < 8; ++i) {  // back-in dips below 0 until t ≈ 0.63
        step();
        SCOPED_TRACE(i);
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getColor(), (Color3B{0, 0, 0}));
    }
    // The remaining 16 frames complete the 24, and both actions must end on their exact targets.
    step(16);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{255, 128, 0}));
}

TEST_F(ActionsTest, MovesToAPointEndOnItBitForBit) {
    // A fixed seed gives the same 200 cases on every run, so a failing index can be reproduced.
    uint32_t seed = 7;
    auto next = [&] {
        // The unsigned multiplication wraps by definition. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so the result is at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 200; ++i) {
        // Values in braces are evaluated from left to right, which keeps the order of the next()
        // calls, and with it each case, the same everywhere.
        Vec2 from{next() * 700 - 30, next() * 1200 - 60};
        Vec2 to{next() * 9 - 4.1f, -4.1f - next() * 300};
        float duration = 0.05f + next();
        SCOPED_TRACE(i);
        Node* node = addNode();
        node->setPosition(from);
        // Odd cases move and even ones jump, with 1 to 3 hops. The cast gives both branches of the
        // conditional a common type.
        node->runAction(i % 2 ? static_cast<Action*>(MoveTo::create(duration, to))
                              : JumpTo::create(duration, to, 30 + next() * 50, 1 + i % 3));
        while (node->getNumberOfRunningActions()) step();
        // Compared without tolerance: adding up float differences from the start can miss the
        // target by a last bit, so the action has to land on the point itself.
        EXPECT_EQ(node->getPositionX(), to.x);
        EXPECT_EQ(node->getPositionY(), to.y);
        // Removing the node keeps finished ones from piling up in the scene over 200 cases.
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, AMoveToBesideAMoveByStaysAdditive) {
    Node* node = addNode();
    node->setPosition(10, 10);
    // The target differs from the start in x alone, so next to other moves this must act as +100
    // in x and must not hold y at 10.
    node->runAction(MoveTo::create(0.5f, {110, 10}));
    node->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.2f, {0, -40})));
    node->runAction(JumpTo::create(0.5f, {10, 10}, 20, 1));  // a jump to where it started: a hop
    // All three are over by frame 30. In y the start of 10 and the relative -40 leave -30, and the
    // hop adds nothing once it has landed.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -30, 1e-3);
}

TEST_F(ActionsTest, RepeatsRunEveryLoopThatFitsInALongFrame) {
    Node* forever = addNode();
    forever->runAction(RepeatForever::create(MoveBy::create(0.25f, {10, 0})));
    Node* counted = addNode();
    counted->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
    // One frame of 0.6 s holds two loops of 0.25 s, worth 20, and 0.1 s of a third, worth 4.
    Director::getInstance()->mainLoop(0.6f);
    EXPECT_NEAR(forever->getPositionX(), 24, 1e-3);
    EXPECT_NEAR(counted->getPositionX(), 24, 1e-3);
    // At 1.2 s the endless action has done four loops and 0.2 s of a fifth: 40 + 8. The counted
    // one ended after its fourth loop and stays at 40.
    Director::getInstance()->mainLoop(0.6f);
    EXPECT_NEAR(forever->getPositionX(), 48, 1e-3);
    EXPECT_NEAR(counted->getPositionX(), 40, 1e-3);

    // Loops shorter than a frame all run; loops ending mid-frame carry the rest (without it a 0.11 s loop
    // would take 7 frames: 85 in 10 s).
    for (auto [loop, frames, expected] :
         {std::tuple{0.005f, 60, 200}, {0.005f, 120, 400}, {0.11f, 600, 90}}) {
        SCOPED_TRACE(loop);
        // Expected calls are the whole loops in the time: 60 frames are 1 s, or 200 loops of 0.005
        // s, and 600 frames are 10 s, or 90 loops of 0.11 s with a part left over.
        int calls = 0;
        Node* ticker = addNode();
        ticker->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(loop), CallFunc::create([&] { ++calls; }))));
        step(frames);
        EXPECT_EQ(calls, expected);
        ticker->removeFromParent();
    }
}

TEST_F(ActionsTest, ACompositeBetweenItsPartsEndsIsCurrentEveryFrame) {
    // Between the ends of its parts only the running part is updated; the composite still knows the time,
    // pauses with its node, adds up with other moves and hands over at the exact frame.
    Node* node = addNode();
    // One round of this cycle lasts 1.5 s, or 90 frames, and ends with x back where it began.
    Action* cycle = node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, {60, 0}), ScaleTo::create(0.5f, 2), MoveBy::create(0.5f, {-60, 0}))));
    // runAction returns a plain Action; the cast gives access to the elapsed time.
    auto* timed = static_cast<ActionInterval*>(
        node->runAction(Sequence::create(DelayTime::create(1), MoveBy::create(1, {0, 30}))));
    // Ten of the 30 frames of the first move give a third of 60, which is 20.
    step(10);
    EXPECT_NEAR(timed->getElapsed(), 10.0 / 60, 1e-6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    // While the node is paused, neither the time nor the position may advance. The ten frames are
    // not made up after resume.
    node->pause();
    step(10);
    EXPECT_NEAR(timed->getElapsed(), 10.0 / 60, 1e-6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    node->resume();
    node->runAction(MoveBy::create(0.25f, {6, 0}));  // side by side with the sequence's move
    // This is frame 29 of the sequence: its move stands at 58, and the other move is already done
    // with its 6, so x is about 64 and the scaling has not begun.
    step(19);
    EXPECT_LT(node->getPositionX(), 66);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    step();  // frame 30 of the sequence: the move ends on 60, plus the 6 of the other move
    EXPECT_EQ(node->getPositionX(), 66);
    // Frame 45 is halfway through the scaling from 1 to 2.
    step(15);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_NEAR(timed->getElapsed(), 45.0 / 60, 1e-6);
    // Frame 105 is 15 frames into the second round: x is 30 plus the 6 that stayed, and the scale
    // remains 2 until that round's scaling begins. The timed sequence is at 1.75 s, three quarters
    // through its move of 30.
    step(60);  // the second loop has begun: 15 frames into its first move
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 36);
    EXPECT_FLOAT_EQ(node->getPositionY(), 22.5f);
    // Stopping the cycle freezes x at 36, while the other sequence uses its last 15 frames to
    // reach 30.
    node->stopAction(cycle);
    step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 36);
    EXPECT_EQ(node->getPositionY(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Where an action or a timer can be started from, at frame k.
enum class Origin { BETWEEN_FRAMES, EARLIER_NODES_ACTION, LATER_NODES_ACTION, TOUCH, TIMER, UPDATE };

TEST_F(ActionsTest, ActionsAndTimersStartedInAFrameFirstStepInTheNext) {
    const std::vector<std::pair<const char*, Origin>> origins = {
        {"between frames", Origin::BETWEEN_FRAMES},
        {"earlier node's action", Origin::EARLIER_NODES_ACTION},
        {"later node's action", Origin::LATER_NODES_ACTION},
        {"touch", Origin::TOUCH},
        {"timer", Origin::TIMER},
        {"update", Origin::UPDATE}};
    for (const auto& [name, origin] : origins) {
        SCOPED_TRACE(name);
        // Clears the nodes and the actions left from the previous origin, so that each starts with
        // the same order of nodes.
        scene()->removeAllChildren();
        step();
        // Nodes in the action pass before and after the one whose callback starts things; both already
        // run long actions.
        Node* early = addNode();
        Node* starter = addNode();
        Node* late = addNode();
        Node* idle = addNode();  // runs nothing yet
        // These moves last 100 s, far longer than a case, so the three nodes are already running
        // actions when the new ones are started.
        for (Node* n : {early, starter, late}) n->runAction(MoveBy::create(100, {1, 0}));

        // Zero means not started yet, which works because frames are counted from 1.
        uint64_t startFrame = 0;
        std::vector<std::pair<std::string, uint64_t>> fired;
        auto startAll = [&](bool inFrame) {
            startFrame = frameNow(inFrame);
            // A node created in the very frame that starts things is the hardest case, next to
            // those that already run actions and the idle one.
            Node* fresh = addNode();
            for (Node* n : {early, starter, late, idle, fresh}) {
                n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                                  fired.emplace_back("sequence", frameNow(true));
                                              })));
                // The timer lasts as long as the sequence above, so timers and actions are held to
                // the same frame.
                n->scheduleOnce([&](float) { fired.emplace_back("once", frameNow(true)); }, 0.5f, "once");
                // Two moves of 15 frames also add up to 30, which checks that handing over from
                // one part to the next loses no frame.
                n->runAction(
                    Sequence::create(MoveBy::create(0.25f, {0, 5}), MoveBy::create(0.25f, {0, -5}),
                                     CallFunc::create([&] { fired.emplace_back("moves", frameNow(true)); })));
            }
        };
        auto inFrame = [&] { startAll(true); };

        step(3);
        switch (origin) {
            case Origin::BETWEEN_FRAMES:
                startAll(false);
                break;
            case Origin::EARLIER_NODES_ACTION:
                // This callback runs in the coming frame's action pass, before the starter node's
                // actions have had their turn; the later node's callback comes after them.
                early->runAction(CallFunc::create(inFrame));
                break;
            case Origin::LATER_NODES_ACTION:
                late->runAction(CallFunc::create(inFrame));
                break;
            case Origin::TOUCH: {
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [&](Touch*, Event*) {
                    inFrame();
                    return true;
                };
                Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                    listener, starter);
                // The touch is just queued here and reaches the listener in the step below, where
                // the frame count must include the frame under way.
                Director::getInstance()->getEventDispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN,
                                                                          0, {1, 1});
                break;
            }
            case Origin::TIMER:
                // With a delay of 0 the timer fires in the coming frame.
                starter->scheduleOnce([&](float) { inFrame(); }, 0, "start");
                break;
            case Origin::UPDATE:
                Director::getInstance()->getScheduler()->scheduleUpdate(
                    [&](float) {
                        // An update runs every frame, so the check makes it start things once and
                        // not again in each of the 40 frames below.
                        if (!startFrame) inFrame();
                    },
                    starter, 0, false);
                break;
        }
        // Runs the frame in which the chosen origin starts things. Between frames that has already
        // happened, and an extra step would only use up waiting time.
        if (origin != Origin::BETWEEN_FRAMES) step();
        // If the callback never came there would be nothing to compare, so the test stops here.
        ASSERT_NE(startFrame, 0u);
        // Ten frames more than needed, so something that fires late is still recorded and shows
        // its wrong frame.
        step(40);
        // Five nodes with three entries each: one sequence, one timer and one pair of moves.
        ASSERT_EQ(fired.size(), 15u);
        // Each 0.5 s must end 30 frames after the starting one. Anything already stepped in its
        // starting frame would come at 29.
        for (const auto& [what, frame] : fired) EXPECT_EQ(frame, startFrame + 30) << what;
        // The update and the listener refer to locals of this loop pass, so they have to go before
        // those end. Both calls are made for every origin, whether or not it registered anything.
        Director::getInstance()->getScheduler()->unscheduleUpdate(starter);
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(starter);
    }
}

}  // namespace
}  // namespace vt
