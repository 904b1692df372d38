// A game played on the demo host, then its services ended: the next game starts as a first launch does,
// with nothing of the first one left in the singletons, the host slot, the file lookup or the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "bridge/HostCodes.h"
#include "data/MainRoutes.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;

class GameServicesTest : public vt::testing::GameRun {};

TEST_F(GameServicesTest, AfterTheEndTheNextGameFindsNothingOfTheFirst) {
    const std::vector<std::string> freshPaths = vt::FileUtils::getInstance()->getSearchPaths();
    launch("demo");
    ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 30));
    ASSERT_TRUE(press("play_gs_0.png"));
    ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
    ASSERT_TRUE(stackOne());
    ASSERT_GT(config()->score, 0);
    config()->setCoinCount(4321);
    ASSERT_EQ(QuorBridge::getInstance()->invokeQuor(HostMsg::kVideoReady, ""), "true");  // the demo's
    vt::testing::TempDir extra{"vt-extra-content"};
    vt::FileUtils::getInstance()->addSearchPath(extra.path().string(), true);
    const fs::path first = vt::FileUtils::getInstance()->getWritablePath();
    MainRoutes* firstRoutes = MainRoutes::get();

    vt::Director::getInstance()->reset();
    GameServices::end();

    EXPECT_NE(MainRoutes::get(), firstRoutes) << "routes still lead to the first game's main scene";
    EXPECT_FALSE(gameSetFunc) << "the first game's callback handler is still installed";
    EXPECT_EQ(dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()), nullptr);
    EXPECT_EQ(QuorBridge::getInstance()->invokeQuor(HostMsg::kVideoReady, ""), "");
    EXPECT_EQ(vt::FileUtils::getInstance()->getSearchPaths(), freshPaths);
    // The store is closed: its log is in the main file, which alone holds the first game's progress.
    std::error_code ec;
    EXPECT_FALSE(fs::file_size(first / "store.sqlite-wal", ec) > 0 && !ec);

    vt::testing::TempDir second{"vt-second-game"};
    GameServices::start(second.path().string());
    EXPECT_EQ(fs::path(vt::FileUtils::getInstance()->getWritablePath()), second.path() / "");
    Config* config = Config::getInstance();
    EXPECT_EQ(config->score, 0);
    config->loadDate();
    EXPECT_EQ(config->coinCount, 1000) << "a new player's purse";
    EXPECT_EQ(config->bestScore, 0);
    EXPECT_TRUE(fs::exists(second.path() / "store.sqlite"));

    // And the first folder still holds what the first game stored.
    GameServices::start(first.string());
    Config::getInstance()->loadDate();
    EXPECT_EQ(Config::getInstance()->coinCount, 4321);
}

}  // namespace
