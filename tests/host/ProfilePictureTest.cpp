// Profile pictures in image views: the picture takes the placeholder's width; the placeholder stays when
// there is no picture, or it does not load.
#include <gtest/gtest.h>

#include "bridge/HostCodes.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "host/DemoPicture.h"
#include "host/FBPlayerInfo.h"
#include "host/FakeBridge.h"
#include "host/InvokeCallback.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// Checks how a profile picture replaces the placeholder in an image view. Each test draws square
// PNGs into a temporary folder, builds a view on the 50-pixel placeholder and passes a picture
// path to InvokeCallback, directly or through a player's record. A fake bridge stands in for the
// host, and its answers table decides which picture path, if any, comes back. The results are read
// from the view's content size and scale, whose product is its width on screen.
class ProfilePictureTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        placeholder = picture("placeholder.png", 50);
        bridge = new FakeBridge();
        QuorBridge::setInstance(bridge);
    }
    // The bridge slot is emptied first, which ends the life of the fake, so the bridge pointer
    // must not be used after this. Clearing the texture cache keeps pictures loaded by one test
    // from reaching the next.
    void TearDown() override {
        QuorBridge::setInstance(nullptr);
        vt::TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }
    std::string picture(const std::string& name, int size) {
        const std::string path = (root.path() / name).string();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(DemoPicture::writePng(path, size, size, DemoPicture::avatar(name, size)));
        return path;
    }
    vt::ImageView* view() {
        vt::ImageView* v = vt::ImageView::create(placeholder);
        scene()->addChild(v);
        return v;
    }

    vt::testing::TempDir root{"vt-pictures"};
    std::string placeholder;
    FakeBridge* bridge = nullptr;  // owned by QuorBridge
};

TEST_F(ProfilePictureTest, PictureTakesThePlaceholdersWidth) {
    vt::ImageView* v = view();
    v->setScale(0.8f);
    InvokeCallback::setUserImage(v, picture("friend.png", 100));
    EXPECT_FLOAT_EQ(v->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(v->getScale(), 0.4f);  // 40 wide on screen, as the placeholder was
}

TEST_F(ProfilePictureTest, PlaceholderStaysWithoutAUsablePicture) {
    const std::string broken = root.write("broken.png", "not a picture");
    // Three ways to have no picture: no path at all, a file that is not an image, and a path with
    // no file. Each gets its own view, so one case cannot hide another.
    for (const std::string& path : {std::string(), broken, (root.path() / "missing.png").string()}) {
        vt::ImageView* v = view();
        InvokeCallback::setUserImage(v, path);
        EXPECT_TRUE(v->isTextureLoaded()) << path;
        EXPECT_FLOAT_EQ(v->getContentSize().width, 50) << path;
        EXPECT_FLOAT_EQ(v->getScale(), 1) << path;
    }
    // A null view has to be tolerated; the test passes here simply by returning.
    InvokeCallback::setUserImage(nullptr, placeholder);
}

TEST_F(ProfilePictureTest, FriendPictureComesFromTheHost) {
    FBPlayerInfo info;
    info.id = "7";
    const std::string path = picture("7.png", 25);
    bridge->answers = {{778, path}};
    vt::ImageView* v = view();
    info.showImgView(v);
    info.showImgView(nullptr);
    // One request although showImgView ran twice: the call with a null view must not ask the host.
    EXPECT_EQ(bridge->argumentsOf(HostMsg::kFbPicturePath), std::vector<std::string>{"7"});
    EXPECT_FLOAT_EQ(v->getContentSize().width, 25);
    // The 25-pixel picture has to fill the placeholder's 50, so 50 / 25 gives a scale of 2.
    EXPECT_FLOAT_EQ(v->getScale(), 2);

    // The player's own picture, through 773 and 778; none while the host has none.
    bridge->answers = {{HostMsg::kFbProfile, R"({"uid":"7"})"}};
    vt::ImageView* own = view();
    InvokeCallback::setUserImage(own, InvokeCallback::getUserHead());
    // The new table holds only the profile, so the 778 answer used above is gone and the
    // placeholder's 50 remains.
    EXPECT_FLOAT_EQ(own->getContentSize().width, 50);
    bridge->answers[778] = path;
    InvokeCallback::setUserImage(own, InvokeCallback::getUserHead());
    EXPECT_FLOAT_EQ(own->getContentSize().width, 25);
}
