// The background layer: the start buttons and the login, the bird's walk, record and friends' markers,
// passing a friend or the best score, the flying objects of the table, and the reset at a round's end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "scenery/EffectLayerNewRecord.h"
#include "scenery/SkyMgr.h"
#include "ui/SmartButton.h"

namespace vt::testing {
namespace {

class BackGroundLayerTest : public SceneryFixture {
protected:
    Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    int messagesSent(int code) const {
        int count = 0;
        for (const auto& m : host->messages) count += m.first == code;
        return count;
    }
    // The home page with its buttons bounced in.
    void showHome() {
        layer->cb_gameHome();
        advance(2.0);
    }
    int newRecordEffects() const {
        int count = 0;
        for (Node* child : scene()->getChildren())
            count += dynamic_cast<EffectLayerNewRecord*>(child) != nullptr;
        return count;
    }
    void play(int best, int last) {
        config->bestScore = best;
        config->lastScore = last;
        layer->cb_gamePlay();
    }
    Node* marker(int tag) const { return layer->getScrollLayer()->getChildByTag(tag); }
    // One placed floor at score n, the camera move of the game layer.
    void moveTo(int n) {
        config->score = n;
        layer->cb_moving(n <= 9 ? -102.0f : n == 10 ? -123.0f : -119.0f, 0.5f);
    }
    // From the floor below, without what the floors passed on the way launched.
    void moveOnlyTo(int n) {
        moveTo(n - 1);
        layer->getScrollLayer()->removeAllChildren();
        moveTo(n);
    }
};

TEST_F(BackGroundLayerTest, TheGuestButtonStartsOneRoundAndItsSecondTapDoesNothing) {
    showHome();
    ASSERT_NE(layer->getGuestButton(), nullptr);
    EXPECT_EQ(layer->getUserHeadClip(), nullptr);  // not logged in: no picture
    const Vec2 at = worldOf(layer->getGuestButton());
    tap(at);
    tap(at);
    EXPECT_EQ(routes.begins, 1);
    EXPECT_EQ(messagesSent(769), 1);
    // Both buttons leave (0.5 s) and are gone; the bird flies off too. A style chosen meanwhile does not
    // bring a leaving button back.
    layer->cb_gameBegin();
    layer->btn_out();
    layer->btn_in();
    tap(at);
    EXPECT_EQ(routes.begins, 1);
    EXPECT_FALSE(layer->getGuestButton()->isEnabled());
    advance(2.6);
    EXPECT_EQ(layer->getGuestButton(), nullptr);
    EXPECT_EQ(layer->getPlayButton(), nullptr);
    EXPECT_EQ(layer->getLogoClip(), nullptr);
    EXPECT_EQ(layer->getChildByTag(260), nullptr);
}

TEST_F(BackGroundLayerTest, TheFirstButtonLogsInFirstAndPlaysAsAGuestWhenTheLoginFails) {
    showHome();
    const Vec2 at = worldOf(layer->getPlayButton());
    tap(at);
    EXPECT_EQ(messagesSent(768), 1);
    EXPECT_EQ(routes.begins, 0);
    InvokeCallback::getInstance()->callInvoke(768, "true");
    EXPECT_EQ(routes.begins, 1);
    EXPECT_EQ(messagesSent(769), 0);

    // A failed login still plays, as the guest button would.
    tap(at);
    InvokeCallback::getInstance()->callInvoke(768, "false");
    EXPECT_EQ(routes.begins, 2);
    EXPECT_EQ(messagesSent(769), 1);

    // Once logged in the button starts at once, without asking for a login.
    logIn();
    tap(at);
    EXPECT_EQ(routes.begins, 3);
    EXPECT_EQ(messagesSent(768), 2);
}

TEST_F(BackGroundLayerTest, ALoginAnsweredAfterTheGuestStartedDoesNotStartASecondRound) {
    showHome();
    tap(worldOf(layer->getPlayButton()));
    tap(worldOf(layer->getGuestButton()));
    layer->cb_gameBegin();  // the main scene's route, as the guest button raised it
    InvokeCallback::getInstance()->callInvoke(768, "true");
    EXPECT_EQ(routes.begins, 1);
}

TEST_F(BackGroundLayerTest, LoggedInHomePageShowsThePictureAndHidesItWithTheButtons) {
    logIn();
    showHome();
    ClippingNode* picture = layer->getUserHeadClip();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_TRUE(host->sent(778));  // the player's picture was asked for
    // The picture sits between the lower logo and the first button.
    EXPECT_GT(picture->getPositionY(), layer->getPlayButton()->getPositionY());

    layer->btn_out();
    advance(0.4);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.0f);
    EXPECT_FALSE(layer->getPlayButton()->isEnabled());
    EXPECT_EQ(layer->getGuestButton()->getOpacity(), 0);
    tap(worldOf(layer->getGuestButton()));
    EXPECT_EQ(routes.begins, 0);
    layer->btn_in();
    advance(0.4);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(layer->getGuestButton()->getOpacity(), 255);
    tap(worldOf(layer->getGuestButton()));
    EXPECT_EQ(routes.begins, 1);
}

// The bird perches on the first button and walks 160 units (logged in) or 240 to the left, then back.
TEST_F(BackGroundLayerTest, TheBirdWalksFartherWhenNotLoggedIn) {
    struct Case {
        bool loggedIn;
        float walk, seconds;
    };
    for (const Case& c : {Case{true, 160, 6 * 1.4f + 5 * 1.9f}, Case{false, 240, 8 * 3.3f}}) {
        if (c.loggedIn)
            logIn();
        else
            host->answers.clear();
        layer->cb_gameHome();
        // Button delay and bounce-in, then 2.5 s of flight.
        advance((c.loggedIn ? 0.8 : 0.5) + 0.6 + 2.5 + 2 * HeadlessRunner::kFrame);
        auto* bird = dynamic_cast<Sprite*>(layer->getChildByTag(260));
        ASSERT_NE(bird, nullptr);
        const float perch = bird->getPositionX();
        EXPECT_FALSE(bird->isFlippedX());
        // It turns where the walk ends, after the pauses and hops of one way.
        int frames = 0;
        const int limit = static_cast<int>((c.seconds + 1) * 60);
        while (!bird->isFlippedX() && frames < limit) {
            step();
            ++frames;
        }
        EXPECT_TRUE(bird->isFlippedX()) << "walking back";
        EXPECT_NEAR(bird->getPositionX(), perch - c.walk, 1e-3) << c.loggedIn;
        EXPECT_NEAR(frames * HeadlessRunner::kFrame, c.seconds, 0.1) << c.loggedIn;
        layer->cb_gameBegin();
        advance(2.6);
    }
}

// The bird hides and shows with the buttons, even when a turn of its walk cuts the fade short.
TEST_F(BackGroundLayerTest, TheBirdHidesWithTheButtons) {
    showHome();
    advance(2.5);
    Node* bird = layer->getChildByTag(260);
    ASSERT_NE(bird, nullptr);
    layer->btn_out();
    step();
    layer->jumpRight();  // a turn, as the walk's last action calls it
    advance(0.4);
    EXPECT_EQ(bird->getOpacity(), 0);
    layer->btn_in();
    step();
    layer->jumpLeft();
    advance(0.4);
    EXPECT_EQ(bird->getOpacity(), 255);

    // A bird that comes after the buttons were hidden stays hidden until they come back.
    layer->cb_gameHome();
    layer->btn_out();
    advance(2.0);  // flying in
    bird = layer->getChildByTag(260);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->getOpacity(), 0);
    advance(2.0);  // on the button
    EXPECT_EQ(bird->getOpacity(), 0);
    layer->btn_in();
    advance(0.4);
    EXPECT_EQ(bird->getOpacity(), 255);
}

TEST_F(BackGroundLayerTest, RecordMarkers) {
    struct Case {
        int best, last;
        std::vector<int> tags;
    };
    const std::vector<Case> cases = {
        {0, 7, {}},            // no best yet: nothing at all
        {12, 12, {1012}},      // last = best: the record only
        {12, 5, {1012, 1005}}  // both
    };
    for (const Case& c : cases) {
        play(c.best, c.last);
        advance(0.5);
        std::vector<int> tags;
        for (Node* child : layer->getScrollLayer()->getChildren()) {
            tags.push_back(child->getTag());
            EXPECT_EQ(child->getOpacity(), 255);
            EXPECT_FLOAT_EQ(child->getPositionY(), config->getBoxHeight(child->getTag() - 1001));
        }
        EXPECT_EQ(tags, c.tags) << c.best << " " << c.last;
        if (!tags.empty()) {
            EXPECT_TRUE(shows(marker(1000 + c.best), "images/record.png"));
        }
        if (tags.size() > 1) {
            EXPECT_TRUE(shows(marker(1000 + c.last), "images/lastRecord.png"));
        }
        layer->cb_gameOver();
    }
}

TEST_F(BackGroundLayerTest, FriendsTakeTheirFloorsFirstComeFirstServed) {
    logIn();
    play(20, 0);
    ASSERT_TRUE(host->sent(774));
    deliverRanking(R"([{"score":30,"user":{"id":"me","name":"Me"}},
                       {"score":20,"user":{"id":"a","name":"Ana"}},
                       {"score":14,"user":{"id":"b","name":"Bo"}},
                       {"score":14,"user":{"id":"c","name":"Cy"}},
                       {"score":0,"user":{"id":"d","name":"Di"}}])");
    advance(0.5);
    EXPECT_EQ(marker(30), nullptr);  // the player's own entry
    EXPECT_EQ(marker(0), nullptr);   // no score yet
    ASSERT_NE(marker(20), nullptr);
    ASSERT_NE(marker(14), nullptr);
    EXPECT_EQ(layer->getScrollLayer()->getChildrenCount(), 3u);  // 20, 14 and the hidden record
    EXPECT_EQ(marker(14)->getPosition(), Vec2(90, config->getBoxHeight(13)));
    // Only Bo's picture is asked for at 14: the first in ranking order wins the floor.
    std::vector<std::string> pictures;
    for (const auto& m : host->messages)
        if (m.first == 778) pictures.push_back(m.second);
    EXPECT_EQ(pictures, (std::vector<std::string>{"a", "b"}));
    // The friend on the best floor hides the record.
    ASSERT_NE(marker(1020), nullptr);
    EXPECT_EQ(marker(1020)->getOpacity(), 0);
    // Each marker wobbles after its own random first wait of 1 to 2.5 s, then every 2.5 s and more.
    advance(3.0);
    bool wobbled = false;
    for (int frame = 0; frame < 200 && !wobbled; ++frame) {
        step();
        wobbled = std::fabs(marker(14)->getScaleX() - 1) > 0.01f;
    }
    EXPECT_TRUE(wobbled);
}

TEST_F(BackGroundLayerTest, PassingAFriendOrTheBestShowsOneEffect) {
    logIn();
    play(12, 0);
    deliverRanking(R"([{"score":12,"user":{"id":"a","name":"Ana"}},
                       {"score":8,"user":{"id":"b","name":"Bo"}}])");
    struct Case {
        int score, effects;
        bool knocked;
    };
    for (const Case& c : {Case{7, 0, false}, Case{8, 1, true}, Case{12, 1, true}}) {
        Node* target = marker(c.score);
        moveTo(c.score);
        advance(0.4);
        EXPECT_EQ(newRecordEffects(), 0) << "the effect waits half a second";
        advance(0.2);
        EXPECT_EQ(newRecordEffects(), c.effects) << c.score;
        if (c.knocked) {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->getParent(), layer->getScrollLayer());
            advance(1.3);
            EXPECT_EQ(marker(c.score), nullptr) << c.score;
        }
        advance(5.0);  // the effect removes itself
    }
    // The best without a friend on it.
    layer->cb_gameOver();
    advance(1.0);
    host->answers.clear();
    play(9, 0);
    moveTo(9);
    advance(0.6);
    EXPECT_EQ(newRecordEffects(), 1);
}

// Every row of the flying objects' table with its numbers written out: each
// object starts where its row says, waits 1 s, moves by its vector in its time and leaves; no other score
// below the UFOs shows anything.
TEST_F(BackGroundLayerTest, FlyingObjectsAtTheirScores) {
    const float W = VisibleHelper::getInstance()->getWidth(), H = VisibleHelper::getInstance()->getHeight();
    auto F = [this](int k) { return config->getBoxsHeight(k); };
    using Place = std::function<Vec2(const Size&)>;  // from the object's size
    auto left = [](float y) -> Place { return [y](const Size& s) { return Vec2(-s.width / 2, y); }; };
    auto right = [W](float y) -> Place { return [=](const Size& s) { return Vec2(W + s.width / 2, y); }; };
    auto at = [](float x, float y) -> Place { return [=](const Size&) { return Vec2(x, y); }; };
    auto across = [W](float rise) -> Place { return [=](const Size& s) { return Vec2(W + s.width, rise); }; };
    auto back = [W](float rise) -> Place {
        return [=](const Size& s) { return Vec2(-(W + s.width), rise); };
    };
    struct Row {
        int n;
        const char* image;
        bool mirrored;
        Place start, by;
        float seconds;
        Vec2 anchor = {0.5f, 0.5f};
    };
    const Row rows[] = {
        {5, "images/effect_hot_0.png", false, left(F(5)), across(200), 10},
        {15, "images/effect_hot_1.png", false, right(F(15)), back(200), 10},
        {25, "images/effect_boat.png", false, left(F(25)), across(100), 20},
        {35, "images/effect_air.png", false, at(W / 3, F(29)), at(0, 2 * H), 8, {0.5f, 1}},
        {35, "images/effect_air.png", false, at(2 * W / 3, F(27)), at(0, 2 * H), 7, {0.5f, 1}},
        {45, "images/effect_plane.png", false, right(F(45)), back(-100), 17},
        {55, "images/effect_plane.png", true, left(F(55)), across(100), 17},
        {65, "images/effect_rocket.png", false, left(F(65)),
         [W](const Size& s) { return Vec2(W + s.width, (W + s.width) * s.height / s.width); }, 8},
        {75, "images/effect_satellite_0.png", false, right(F(75)), back(500), 60},
        {85, "images/effect_satellite_0.png", false, left(F(85)), across(500), 60},
        {95, "images/effect_satellite_1.png", false, left(F(95)), across(500), 70},
        {100, "images/effect_satellite_1.png", true, right(F(100)), back(500), 70},
        {105, "images/effect_satellite_1.png", false, left(F(105)), across(500), 70},
    };
    for (int n = 1; n <= 114; ++n) {
        moveOnlyTo(n);
        std::vector<const Row*> expected;
        for (const Row& row : rows)
            if (row.n == n) expected.push_back(&row);
        const auto& children = layer->getScrollLayer()->getChildren();
        ASSERT_EQ(children.size(), expected.size()) << "score " << n;
        if (expected.empty()) continue;
        std::vector<RefPtr<Node>> objects(children.begin(), children.end());
        std::vector<Vec2> starts, moves;
        std::vector<int> sample;  // frames after the move at which to look
        for (size_t i = 0; i < expected.size(); ++i) {
            const Row& row = *expected[i];
            Node* object = objects[i].get();
            const Size size = object->getContentSize();
            starts.push_back(row.start(size));
            moves.push_back(row.by(size));
            EXPECT_TRUE(shows(object, row.image)) << n;
            auto* sprite = dynamic_cast<Sprite*>(object);
            ASSERT_NE(sprite, nullptr) << n;
            EXPECT_EQ(sprite->isFlippedX(), row.mirrored) << n;
            EXPECT_EQ(object->getAnchorPoint(), row.anchor) << n;
            EXPECT_NEAR(object->getPositionX(), starts[i].x, 0.01) << n;
            EXPECT_NEAR(object->getPositionY(), starts[i].y, 0.01) << n;
            sample.push_back(int(std::lround((1.0 + row.seconds / 2) * 60)));
            sample.push_back(int(std::lround((1.0 + row.seconds + 0.1) * 60)));
        }
        sample.push_back(55);  // still waiting
        std::sort(sample.begin(), sample.end());
        int now = 0;
        for (int frame : sample) {
            step(frame - now);
            now = frame;
            for (size_t i = 0; i < expected.size(); ++i) {
                const double flown = std::clamp((now / 60.0 - 1.0) / expected[i]->seconds, 0.0, 1.0);
                if (now > std::lround((1.0 + expected[i]->seconds) * 60)) {
                    EXPECT_EQ(objects[i]->getParent(), nullptr) << n << " has not left at frame " << now;
                    continue;
                }
                const Vec2 want = starts[i] + moves[i] * float(flown);
                EXPECT_NEAR(objects[i]->getPositionX(), want.x, 1.0) << n << " at frame " << now;
                EXPECT_NEAR(objects[i]->getPositionY(), want.y, 1.0) << n << " at frame " << now;
            }
        }
        layer->cb_gameOver();
    }

    // From 115, every fifth score a UFO at F(n) + (n − 110) × 100 on one of four paths of 70 s, by the
    // system's generator: seeded here so that all four come up.
    srand48(2);
    struct Path {
        bool mirrored, fromLeft;
        Place by;
    };
    const Path paths[] = {{false, true, across(300)},
                          {false, false, back(-300)},
                          {true, true, [W](const Size& s) { return Vec2(W - s.width, -300); }},
                          {true, false, [W](const Size& s) { return Vec2(s.width - W, 300); }}};
    std::set<int> taken;
    moveOnlyTo(114);
    for (int n = 115; n <= 170; ++n) {
        moveTo(n);
        const auto& children = layer->getScrollLayer()->getChildren();
        ASSERT_EQ(children.size(), n % 5 == 0 ? 1u : 0u) << "score " << n;
        if (children.empty()) continue;
        RefPtr<Node> ufo = children.front();
        const Size size = ufo->getContentSize();
        EXPECT_TRUE(shows(ufo.get(), "images/effect_ufo.png")) << n;
        const bool mirrored = dynamic_cast<Sprite*>(ufo.get())->isFlippedX();
        const bool fromLeft = ufo->getPositionX() < W / 2;
        EXPECT_NEAR(ufo->getPositionX(), fromLeft ? -size.width / 2 : W + size.width / 2, 0.01) << n;
        EXPECT_NEAR(ufo->getPositionY(), F(n) + (n - 110) * 100.0f, 0.01) << n;
        const Vec2 start = ufo->getPosition();
        for (int r = 0; r < 4; ++r) {
            if (paths[r].mirrored != mirrored || paths[r].fromLeft != fromLeft) continue;
            taken.insert(r);
            step(60 + 35 * 60);
            const Vec2 half = ufo->getPosition() - start, want = paths[r].by(size) * 0.5f;
            EXPECT_NEAR(half.x, want.x, 1.0) << n << " path " << r;
            EXPECT_NEAR(half.y, want.y, 1.0) << n << " path " << r;
            step(35 * 60 + 6);
            EXPECT_EQ(ufo->getParent(), nullptr) << n << " has not left after 1 s and 70 s";
        }
    }
    EXPECT_EQ(taken.size(), 4u) << "another seed would show every path";
}

TEST_F(BackGroundLayerTest, TheRoundEndClearsTheSceneryAndALateRankingAddsNothing) {
    logIn();
    play(5, 3);
    for (int n = 1; n <= 6; ++n) {
        moveTo(n);
        advance(0.5);
    }
    EXPECT_LT(layer->getScrollLayer()->getPositionY(), -600);
    EXPECT_LT(layer->getSkyMgr()->getPositionY(), -300);
    layer->cb_gameOver();
    EXPECT_EQ(layer->getScrollLayer()->getChildrenCount(), 0u);
    deliverRanking(R"([{"score":3,"user":{"id":"a","name":"Ana"}}])");
    EXPECT_EQ(layer->getScrollLayer()->getChildrenCount(), 0u);
    advance(0.2 + 0.5 + 0.05);
    EXPECT_EQ(layer->getScrollLayer()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getSkyMgr()->getPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace vt::testing
