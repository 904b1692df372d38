// Per-frame updates, interval and one-shot functions, pausing, and unscheduling from inside a call.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

// The fixture advances time in steps of a sixtieth of a second, so the tests below turn seconds
// into exact frame counts.
class SchedulerTest : public testing::EngineFixture {};

TEST_F(SchedulerTest, IntervalsFirstRunAfterOneIntervalThenEveryInterval) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<uint64_t> frames;
    // Half a second is 30 frames. The 121 steps reach the fourth call, at frame index 119, and
    // stop well short of a fifth.
    node->schedule([&](float) { frames.push_back(Director::getInstance()->getTotalFrames()); }, 0.5f, "tick");
    step(121);
    // Frame numbers count frames completed before this one: the 30th frame is frame index 29.
    EXPECT_EQ(frames, (std::vector<uint64_t>{29, 59, 89, 119}));
}

TEST_F(SchedulerTest, OnceAfterDelayAndRepeatCounts) {
    Node* node = Node::create();
    scene()->addChild(node);
    int once = 0, repeated = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // The arguments are interval, repeats, then delay: calls fall at about 0.5, 0.6 and 0.7
    // seconds, well inside the steps run below.
    node->schedule([&](float) { ++repeated; }, 0.1f, 2, 0.5f, "thrice");
    // A quarter of a second is 15 frames, so 14 steps must stay silent and one more must fire.
    step(14);
    EXPECT_EQ(once, 0);
    step(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    step(100);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // the first call plus two repeats
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallAndPausedTargets) {
    Node* node = Node::create();
    scene()->addChild(node);
    int calls = 0;
    node->schedule(
        [&](float) {
            // Interval 0 means a call each frame, so five steps would give five calls if removal
            // from within the call did not take hold.
            if (++calls == 2) node->unschedule("self");
        },
        0, "self");
    step(5);
    EXPECT_EQ(calls, 2);

    int updates = 0;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The function is filed under the node, so pausing the node holds it back. Three frames run,
    // three are skipped and not made up, and three more run: 6.
    scheduler->scheduleUpdate([&](float) { ++updates; }, node, 0, false);
    step(3);
    node->pause();
    step(3);
    node->resume();
    step(3);
    EXPECT_EQ(updates, 6);
}

TEST_F(SchedulerTest, FrameOrderIsActionsThenUpdatesThenTimersThenMainThreadFunctions) {
    std::vector<const char*> order;
    Node* node = Node::create();
    scene()->addChild(node);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Registration is deliberately the reverse of the expected order, so the result cannot come
    // from the order of the calls.
    scheduler->performFunctionInMainThread([&] { order.push_back("main thread"); });
    scheduler->scheduleOnce([&](float) { order.push_back("timer"); }, node, 0, "t");
    scheduler->scheduleUpdate([&](float) { order.push_back("update"); }, node, 0, false);
    step();
    EXPECT_EQ(order, (std::vector<const char*>{"update", "timer", "main thread"}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrder) {
    std::vector<int> order;
    // Only the addresses of these variables are used, as distinct targets; their values are not
    // read.
    int a, b, c;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate([&](float) { order.push_back(1); }, &a, 5, false);
    scheduler->scheduleUpdate([&](float) { order.push_back(2); }, &b, -1, false);
    scheduler->scheduleUpdate([&](float) { order.push_back(3); }, &c, 5, false);
    step();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    // The targets and the captured vector are locals of this test, so the functions must be gone
    // before any later frame could call them.
    scheduler->unscheduleAll();
}

}  // namespace
}  // namespace vt
