// The loading scene: one preload a frame through the catalogue, host message 1 at the end, and the fade
// to the main scene on host callback 1.
#include <chrono>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/ResourceCatalogue.h"
#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineFixture.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace {

class LoadingSceneTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::start(data.path().string());
        host = vt::testing::RecordingBridge::install();
        VisibleHelper::adaptScreen();
        vt::TextureCache::getInstance()->removeAllTextures();
        vt::AudioEngine::getInstance()->clearLog();
    }
    void TearDown() override {
        LoadingScene::frameBudget = std::chrono::nanoseconds::zero();
        EngineFixture::TearDown();
        GameServices::end();
    }
    bool cached(const std::string& key) {
        return vt::TextureCache::getInstance()->getTextureForKey(key) != nullptr;
    }
    vt::testing::TempDir data{"vt-loading"};
    vt::testing::RecordingBridge* host = nullptr;
};

TEST_F(LoadingSceneTest, PreloadsOneResourcePerFrameThenAsksTheHost) {
    vt::Director::getInstance()->runWithScene(LoadingScene::createScene());
    // Start-up installs the host-callback receiver, which first asks whether the player is logged in.
    ASSERT_FALSE(host->messages.empty());
    EXPECT_EQ(host->messages.front(), (std::pair<int, std::string>{HostMsg::kFbLoggedIn, ""}));
    int frames = 0;
    // The logo plays first; the queue starts when it ends.
    while (!cached("images/ball_4.png") && frames < 600) step(), ++frames;
    ASSERT_LT(frames, 600) << "the preload never started";
    EXPECT_FALSE(cached("images/logo_0.png"));
    int queued = 1;
    while (!host->sent(HostMsg::kLoadingDone) && queued < 400) step(), ++queued;
    // 137 images, the music, 16 effects, 3 rewind textures and 3 rewind sounds, then the message.
    EXPECT_EQ(queued, 160 + 1);
    EXPECT_TRUE(cached("images/logo_0.png"));
    EXPECT_TRUE(cached("external/effect/tv/tvBg.png"));
    const auto& log = vt::AudioEngine::getInstance()->getLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("external/effect/tv/Rewind_start.mp3"), std::string::npos) << log.back();
    EXPECT_EQ(host->messages.back(), (std::pair<int, std::string>{HostMsg::kLoadingDone, ""}));
    step(30);
    int ones = 0;
    for (const auto& m : host->messages) ones += m.first == 1;
    EXPECT_EQ(ones, 1);  // sent once, then it waits

    EXPECT_EQ(onInvokeGame(HostCallback::kLoadingDone, ""), "");  // the host's way in
    step();
    EXPECT_NE(dynamic_cast<vt::TransitionFade*>(vt::Director::getInstance()->getRunningScene()), nullptr);
    step(60);
    EXPECT_EQ(MainScene::getInstance()->getScene(), vt::Director::getInstance()->getRunningScene());
}

// A page's frames take steps while they have time: with time to spare the whole queue goes in the frame
// the logo ends, in the same order, and the message follows in it.
TEST_F(LoadingSceneTest, AFrameWithTimeTakesTheWholeQueueInOrder) {
    LoadingScene::frameBudget = std::chrono::hours(1);
    vt::Director::getInstance()->runWithScene(LoadingScene::createScene());
    int frames = 0;
    while (!cached("images/ball_4.png") && frames < 600) step(), ++frames;
    ASSERT_LT(frames, 600) << "the preload never started";
    EXPECT_GT(frames, 60) << "the queue ran before the logo ended";
    EXPECT_TRUE(host->sent(HostMsg::kLoadingDone));
    EXPECT_TRUE(cached("images/logo_0.png"));
    EXPECT_TRUE(cached("external/effect/tv/tvBg.png"));
    std::vector<std::string> sounds{ResourceCatalogue::musicName};
    for (int n = static_cast<int>(ResourceCatalogue::effectNames.size()) - 1; n >= 0; --n)
        sounds.emplace_back(ResourceCatalogue::effectNames[n]);
    for (int n = static_cast<int>(ResourceCatalogue::tvSoundNames.size()) - 1; n >= 0; --n)
        sounds.emplace_back(ResourceCatalogue::tvSoundNames[n]);
    std::vector<std::string> preloads;
    for (const std::string& line : vt::AudioEngine::getInstance()->getLog())
        if (line.starts_with("preload")) preloads.push_back(line);
    ASSERT_EQ(preloads.size(), sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i)
        EXPECT_NE(preloads[i].find(sounds[i]), std::string::npos) << i << ": " << preloads[i];
}

}  // namespace
