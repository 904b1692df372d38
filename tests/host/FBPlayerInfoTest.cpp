// A ranking entry's texts on labels: shown after 0.1 s, the name cut at a character boundary.
#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "host/FBPlayerInfo.h"
#include "support/EngineFixture.h"

class FBPlayerInfoLabels : public vt::testing::EngineFixture {};

TEST_F(FBPlayerInfoLabels, TextsArriveAfterATenthOfASecond) {
    vt::Label* name = vt::Label::create();
    vt::Label* score = vt::Label::create();
    name->setString("placeholder");
    scene()->addChild(name);
    scene()->addChild(score);
    FBPlayerInfo info;
    info.name = "Björn Olafsson";
    info.score = 27;
    info.showMsg(name, score);
    info.showMsg(nullptr, nullptr);
    advance(0.05);
    EXPECT_EQ(name->getString(), "placeholder");
    advance(0.07);
    EXPECT_EQ(name->getString(), "Björn Ola..");
    EXPECT_EQ(score->getString(), "27");

    // Only the score label: the name is left alone; a label removed meanwhile is no trouble.
    info.score = -4;
    info.showMsg(nullptr, score);
    vt::Label* gone = vt::Label::create();
    scene()->addChild(gone);
    info.showMsg(gone, nullptr);
    gone->removeFromParent();
    advance(0.2);
    EXPECT_EQ(score->getString(), "-4");
    EXPECT_EQ(name->getString(), "Björn Ola..");
}
