// Dialogs on a plain scene, handed a menu of the test's own: they ask what they were handed, through their
// buttons, with no menu layer anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "hud/ContinueWidget.h"
#include "hud/MenuCalls.h"
#include "hud/PauseWidget.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"

namespace vt::testing {
namespace {

// Hands a pause dialog and a continue offer a stand-alone menu that notes each call as a short
// string in the order it came. The tests tap the dialogs' real buttons, let time pass and compare
// the whole list, so a missing, extra or misplaced call fails. No coins move here: what
// cb_usingCoins returns is set by the test, and that answer alone tells the offer whether it was
// paid.
class ListeningMenu : public MenuCalls {
public:
    int cb_usingCoins(int amount) override {
        heard.push_back("coins " + std::to_string(amount));
        return pays;
    }
    void cb_addCoins() override { heard.push_back("coin"); }
    void refreshPurse() override { heard.push_back("purse"); }
    void grantContinue() override { heard.push_back("continue"); }
    // The callback is dropped, so nothing that waits for the head start to finish would run with
    // this menu.
    void buildHeadStart(int floors, std::function<void()>) override {
        heard.push_back("head start " + std::to_string(floors));
    }
    void flipMusic(SmartButton*) override { heard.push_back("music"); }
    void flipEffect(SmartButton*) override { heard.push_back("effect"); }

    int pays = 1;
    std::vector<std::string> heard;
};

class MenuCallsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        RecordingBridge::install();
        loadFreshGame()->setCoinCount(2000);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        freeFreshGame();
    }

    ListeningMenu menu;
    TempDir dataDir{"vt-menu-calls"};
};

TEST_F(MenuCallsTest, TheContinueOfferPaysThroughItsMenuAndGrantsOnlyWhatWasPaid) {
    for (int pays : {1, 0}) {
        SCOPED_TRACE(pays);
        menu.pays = pays;
        // Both passes share one menu, so the paid pass's calls would otherwise show up in the
        // refused pass's list.
        menu.heard.clear();
        // Held: a paid offer closes and leaves the scene by itself.
        RefPtr<ContinueWidget> offer = ContinueWidget::create(&menu);
        ASSERT_NE(offer.get(), nullptr);
        scene()->addChild(offer.get());
        advance(1.0);  // popped in
        auto* coins = dynamic_cast<ui::Button*>(offer->getChildByTag(ContinueWidget::kCoinTag));
        ASSERT_NE(coins, nullptr);
        const Size s = coins->getContentSize();
        tap(coins->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        // Long enough for a grant to arrive, so that its absence after a refusal means something.
        advance(2.0);
        std::vector<std::string> expected{"coins " + std::to_string(ContinueWidget::kPrice)};
        // Paid gives the price and then "continue"; refused gives the price alone.
        if (pays) expected.push_back("continue");
        EXPECT_EQ(menu.heard, expected);
        offer->removeFromParent();
    }
}

TEST_F(MenuCallsTest, ThePauseDialogsSwitchesAskItsMenuToFlipThem) {
    PauseWidget* pause = PauseWidget::create(&menu);
    ASSERT_NE(pause, nullptr);
    scene()->addChild(pause);
    advance(1.0);  // popped in
    for (int tag : {PauseWidget::kMusicTag, PauseWidget::kEffectTag}) {
        Node* button = pause->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        const Size s = button->getContentSize();
        tap(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step();
    }
    // Equality also pins one call for each tap, in the order of the taps.
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"music", "effect"}));
}

}  // namespace
}  // namespace vt::testing
