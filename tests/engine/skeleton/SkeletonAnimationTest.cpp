// The skeleton node: loading from files, playing on the frame clock, listeners, drawing and bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

// Plays the fixture skeleton as a node in the director's running scene and checks what it reports,
// how it is posed and which quads it builds. A test calls load(), which creates the node, hooks
// its end and complete listeners to the fixture's records and adds it to the scene. step() then
// runs frames, the listeners fill ends_, endFrames_ and completes_, and the assertions read those.
// Setting another end listener on the node replaces the recording one, so such a test must do its
// own recording.
class SkeletonAnimationTest : public testing::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        // The cache is a singleton that outlives the test, so it is dropped to make the next test
        // load its page image afresh.
        TextureCache::destroyInstance();
    }
    SkeletonAnimation* load(float scale = 1) {
        SkeletonAnimation* node =
            SkeletonAnimation::createWithJsonFile(files_.path("skel.json"), files_.path("skel.atlas"), scale);
        EXPECT_NE(node, nullptr);
        if (node) {
            node->setEndListener([this](SkeletonAnimation::TrackEntry* e) {
                ends_.push_back(e->getAnimationName());
                // The counter has not yet moved on when the listener runs: during the 60th frame
                // it still reads 59, so 60 is stored.
                endFrames_.push_back(Director::getInstance()->getTotalFrames() + 1);  // the frame now running
            });
            node->setCompleteListener([this](SkeletonAnimation::TrackEntry*) { ++completes_; });
            scene()->addChild(node);
        }
        return node;
    }

    testing::SkeletonFiles files_;
    std::vector<std::string> ends_;
    std::vector<uint64_t> endFrames_;
    int completes_ = 0;
};

TEST_F(SkeletonAnimationTest, EndListenerFiresOnTheFrameTheAnimationReachesItsDuration) {
    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->setAnimation(0, "logo", false), nullptr);
    // 59 frames are 59/60 s, just short of the 1 s length, so the track must still be occupied.
    step(59);
    EXPECT_TRUE(ends_.empty());
    EXPECT_NE(logo->getCurrent(0), nullptr);
    step(1);
    ASSERT_EQ(ends_, std::vector<std::string>{"logo"});
    EXPECT_EQ(endFrames_[0], 60u);  // 1 s of 1/60 s frames
    EXPECT_EQ(completes_, 1);
    EXPECT_EQ(logo->getCurrent(0), nullptr);
    // The last pose stays, exactly; nothing more is heard.
    step(30);
    EXPECT_FLOAT_EQ(logo->findBone("root")->rotation, 90);
    EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesEachLoopAndNeverEnds) {
    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    logo->setAnimation(0, "logo", true);
    // 299 frames are about 4.98 s, which holds four whole loops; the 300th frame closes the fifth.
    step(299);
    EXPECT_EQ(completes_, 4);
    step(1);
    EXPECT_EQ(completes_, 5);
    EXPECT_TRUE(ends_.empty());
    // Half way through the sixth loop the pose is the animation's at 0.5 s.
    step(30);
    EXPECT_NEAR(logo->findBone("root")->rotation, 45, 1e-3);
    // Replacing it ends it.
    logo->setAnimation(0, "spin", false);
    // The end of the replaced animation is looked for only after a frame has run, so the test does
    // not require it inside setAnimation.
    step(1);
    ASSERT_FALSE(ends_.empty());
    EXPECT_EQ(ends_[0], "logo");
}

TEST_F(SkeletonAnimationTest, PlaysOnlyWhileInTheRunningScene) {
    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    logo->setAnimation(0, "logo", false);
    // Once removed, the node has no parent to hold it; this reference keeps it alive until it is
    // added back.
    RefPtr<SkeletonAnimation> keep(logo);
    logo->removeFromParentAndCleanup(false);
    // Twice the animation's length: had time passed while detached, the end would have been heard
    // here. Afterwards a full 60 frames bring it.
    step(120);
    EXPECT_TRUE(ends_.empty());
    scene()->addChild(logo);
    step(60);
    EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveTheNodeOrStartAnotherAnimation) {
    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    logo->setEndListener([&](SkeletonAnimation::TrackEntry* e) {
        ends_.push_back(e->getAnimationName());
        if (e->getAnimationName() == "logo") {
            // The new animation starts from inside the callback that reports the old one's end, so
            // the track has to survive being refilled at that point.
            logo->setAnimation(0, "spin", false);
        } else {
            logo->removeFromParent();
        }
    });
    logo->setAnimation(0, "logo", false);
    step(60);
    EXPECT_EQ(ends_, std::vector<std::string>{"logo"});
    step(30);  // spin lasts 0.5 s
    EXPECT_EQ(ends_, (std::vector<std::string>{"logo", "spin"}));
    EXPECT_TRUE(scene()->getChildren().empty());
    // Further frames run after the node was removed from within its own listener, to show that the
    // scene goes on without it.
    step(5);
}

TEST_F(SkeletonAnimationTest, DrawsEachRegionFromItsPageTintedBySlotAndNode) {
    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getPageTexture(0), nullptr);
    EXPECT_EQ(logo->getPageTexture(0),
              TextureCache::getInstance()->getTextureForKey(files_.path("skel.png")));

    step(1);
    // One quad for the body and one for the arm.
    EXPECT_EQ(Director::getInstance()->getRenderer()->lastFrameStats().quads, 2u);

    auto quads = logo->buildQuads(AffineTransform::IDENTITY());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, 0);  // slots draw in their order
    // A quarter turn with length doubled sends bone point (x, y) to (110 − y, 20 + 2x). Bottom
    // left (−3, −4) gives (114, 14) and top right (13, 4) gives (106, 46).
    const Quad& arm = quads[1].quad;
    // Bone space (−3, −4)…(13, 4) on a bone at (110, 20) turned 90° and stretched 2 along its length.
    EXPECT_NEAR(arm.bl.x, 114, 1e-3);
    EXPECT_NEAR(arm.bl.y, 14, 1e-3);
    EXPECT_NEAR(arm.tr.x, 106, 1e-3);
    EXPECT_NEAR(arm.tr.y, 46, 1e-3);
    // The arm starts at pixel 32 of a page 64 wide, so u is 0.5. v runs down from the page's top,
    // so the bottom edge is 8/32 = 0.25.
    EXPECT_FLOAT_EQ(arm.bl.u, 0.5f);
    EXPECT_FLOAT_EQ(arm.bl.v, 0.25f);
    // Slot alpha 0x80, premultiplied.
    EXPECT_EQ(arm.bl.color, (Color4B{128, 128, 128, 128}));

    logo->setOpacity(0);
    // No frame is stepped in between: buildQuads takes the node's opacity and colour as they are
    // at the call.
    EXPECT_EQ(logo->buildQuads(AffineTransform::IDENTITY())[1].quad.bl.color.a, 0);
    logo->setOpacity(255);
    logo->setColor({255, 0, 0});
    // The body's slot has no colour of its own and counts as white, so the node's red comes
    // through unchanged.
    EXPECT_EQ(logo->buildQuads(AffineTransform::IDENTITY())[0].quad.bl.color, (Color4B{255, 0, 0, 255}));

    // Half way through "logo" the arm's slot has faded to half of white-to-red-and-clear.
    logo->setColor(Color3B::WHITE);
    logo->setAnimation(0, "logo", false);
    step(30);
    // At 0.5 s the slot is red 1, green 0.5, alpha 0.5. Premultiplying gives red 0.5 and green
    // 0.25, hence 128 and 64.
    Color4B faded = logo->buildQuads(AffineTransform::IDENTITY())[1].quad.bl.color;
    EXPECT_EQ(faded.a, 128);
    EXPECT_EQ(faded.r, 128);
    EXPECT_EQ(faded.g, 64);
}

TEST_F(SkeletonAnimationTest, BadFilesGiveNullAndUnknownAnimationsNothing) {
    files_.write("broken.json", "{\"bones\": [{\"name\": ");
    files_.write("broken.atlas", "page.png\nsize: 1\n");
    const std::string json = files_.path("skel.json"), atlas = files_.path("skel.atlas");
    const std::pair<std::string, std::string> cases[] = {
        {files_.path("missing.json"), atlas},
        {json, files_.path("missing.atlas")},
        {files_.path("broken.json"), atlas},
        {json, files_.path("broken.atlas")},
    };
    for (const auto& [j, a] : cases)
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(j, a, 1), nullptr) << j << " " << a;

    // A missing page image still animates (and ends), it only draws nothing.
    files_.write("nopage.atlas", std::string(testing::kSkeletonAtlas).replace(1, 8, "gone.png"));
    // The atlas text begins with a newline, so the 8 characters replaced from index 1 are exactly
    // "skel.png".
    SkeletonAnimation* blind = SkeletonAnimation::createWithJsonFile(json, files_.path("nopage.atlas"), 1);
    ASSERT_NE(blind, nullptr);
    EXPECT_TRUE(blind->buildQuads(AffineTransform::IDENTITY()).empty());

    SkeletonAnimation* logo = load();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->setAnimation(0, "nothing", false), nullptr);
    // A negative track is refused even though the animation exists.
    EXPECT_EQ(logo->setAnimation(-1, "logo", false), nullptr);
    step(120);
    EXPECT_TRUE(ends_.empty());
}

}  // namespace
}  // namespace vt
