#include "app/LoadingScene.h"

#include <chrono>
#include <new>
#include <string>

#include "app/MainScene.h"
#include "app/PageHooks.h"
#include "app/ResourceCatalogue.h"
#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/MusicHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "host/InvokeCallback.h"

using namespace vt;

namespace {
const std::string kDecodeAhead = "decode-ahead";
}

#ifdef __EMSCRIPTEN__
std::chrono::nanoseconds LoadingScene::frameBudget = std::chrono::milliseconds(8);
#else
std::chrono::nanoseconds LoadingScene::frameBudget{0};
#endif

Scene* LoadingScene::createScene() {
    Scene* scene = Scene::create();
    LoadingScene* layer = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    return createWith(&LoadingScene::init);
}

bool LoadingScene::init() {
    if (!initWithColor({0, 0, 0, 0})) return false;
    Size size = getContentSize();
    if (auto* logo = SkeletonAnimation::createWithJsonFile("external/common/logo5.json",
                                                           "external/common/logo5.atlas", 1.0f)) {
        logo->setPosition(size.width / 2, size.height / 2 - 80);
        addChild(logo);
        logo->setEndListener([this](vt::skeleton::TrackEntry*) {
            pageMark("logo done");
            unschedule(kDecodeAhead);
            scheduleUpdate();
        });
        logo->setAnimation(0, "logo", false);
        // While the logo plays, a page's frames have time to spare: the queue's pictures are decoded then,
        // in its order, so that its steps only take them.
        if (frameBudget > std::chrono::nanoseconds::zero())
            schedule([this](float) { decodeAhead(); }, 0, kDecodeAhead);
    } else {
        // Without the logo there is nothing to wait for.
        scheduleUpdate();
    }
    Config::getInstance()->loadDate();
    InvokeCallback::getInstance()->initInvoke();
    imagesLeft = static_cast<int>(ResourceCatalogue::imageNames.size());
    musicLeft = 1;
    effectsLeft = static_cast<int>(ResourceCatalogue::effectNames.size());
    tvTexturesLeft = static_cast<int>(ResourceCatalogue::tvImageNames.size());
    tvSoundsLeft = static_cast<int>(ResourceCatalogue::tvSoundNames.size());
    return true;
}

void LoadingScene::update(float) {
    // A page's frames come slowly when the machine is busy: its steps are taken while this frame has time
    // (at least one a frame, as everywhere), in the same order.
    const auto start = std::chrono::steady_clock::now();
    while (loadNext() && std::chrono::steady_clock::now() - start < frameBudget) {
    }
}

void LoadingScene::decodeAhead() {
    const int images = static_cast<int>(ResourceCatalogue::imageNames.size());
    const int tvImages = static_cast<int>(ResourceCatalogue::tvImageNames.size());
    const auto start = std::chrono::steady_clock::now();
    while (decodedAhead < images + tvImages && std::chrono::steady_clock::now() - start < frameBudget) {
        const int n = decodedAhead++;
        TextureCache::getInstance()->decodeAhead(
            n < images ? std::string("images/") + ResourceCatalogue::imageNames[images - 1 - n]
                       : std::string(ResourceCatalogue::tvImageNames[tvImages - 1 - (n - images)]));
    }
    if (decodedAhead == images + tvImages) unschedule(kDecodeAhead);
}

bool LoadingScene::loadNext() {
    if (imagesLeft > 0) {
        --imagesLeft;
        TextureCache::getInstance()->addImage(std::string("images/") +
                                              ResourceCatalogue::imageNames[imagesLeft]);
    } else if (musicLeft > 0) {
        --musicLeft;
        MusicHelper::getInstance()->preloadMusic(ResourceCatalogue::musicName);
    } else if (effectsLeft > 0) {
        --effectsLeft;
        MusicHelper::getInstance()->preloadEffect(ResourceCatalogue::effectNames[effectsLeft]);
    } else if (tvTexturesLeft > 0) {
        --tvTexturesLeft;
        TextureCache::getInstance()->addImage(ResourceCatalogue::tvImageNames[tvTexturesLeft]);
    } else if (tvSoundsLeft > 0) {
        --tvSoundsLeft;
        MusicHelper::getInstance()->preloadEffect(ResourceCatalogue::tvSoundNames[tvSoundsLeft]);
    } else {
        unscheduleUpdate();
        // Waited for only from now: a callback 1 before it (a host answering early or twice) must not show
        // the main scene before its pictures and sounds are loaded.
        InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kLoadingDone, [](std::string) {
            pageMark("callback 1");
            Director::getInstance()->replaceScene(TransitionFade::create(1.0f, MainScene::createScene()));
        });
        pageMark("preloading done");
        QuorBridge::getInstance()->invokeQuor(HostMsg::kLoadingDone, "");
        return false;
    }
    return true;
}
