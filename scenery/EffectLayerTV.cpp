/*
 * Covers the screen with a shaking, striped rewind picture that takes the touches, then removes
 * itself. The duration given to create goes on to init, which builds the picture from cached
 * textures and starts the looping motions. A single timed sequence on the layer switches the
 * sounds and ends with the removal.
 */
#include "scenery/EffectLayerTV.h"

#include <new>

#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
const char* const kLine = "external/effect/tv/tvLine.png";
const char* const kScreen = "external/effect/tv/tvBg.png";
const char* const kReplay = "external/effect/tv/tvReplay.png";

// Only looks the texture up and never loads it, so the images must be in the cache beforehand; on
// null the callers leave that part of the picture out.
Sprite* cached(const char* path) {
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(path);
    return texture ? Sprite::createWithTexture(texture) : nullptr;
}
}  // namespace

EffectLayerTV* EffectLayerTV::create(float duration) {
    auto* layer = new (std::nothrow) EffectLayerTV();
    if (layer && layer->init(duration)) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed was not yet autoreleased, so it is deleted directly.
    delete layer;
    return nullptr;
}

bool EffectLayerTV::init(float duration) {
    if (!Layer::init()) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    float w = visible->getWidth(), h = visible->getHeight();
    setContentSize({w, h});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(visible->center());

    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners of lower
    // priority.
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    struct Line {
        Vec2 start, a;
        float toA;
        Vec2 b;
        float toB;
    };
    // Each line moves to a, then to b, then jumps back to start. The first sinks from h/4 to h/5
    // in 1.0 s and rises to 4h/5 in 0.5 s; all three loops take 1.5 s, so they stay in step.
    const Line lines[] = {
        {{w / 2, h / 4}, {w / 2, h / 5}, 1.0f, {w / 2, 4 * h / 5}, 0.5f},
        {{w / 2, h / 2}, {w / 2, 3 * h / 7}, 0.6f, {w / 2, 5 * h / 6}, 0.9f},
        {{w / 2, 3 * h / 4}, {w / 2, 5 * h / 6}, 0.6f, {w / 2, h / 2}, 0.9f},
    };
    for (const Line& line : lines) {
        Sprite* sprite = cached(kLine);
        if (!sprite) continue;
        sprite->setScaleY(0.5f);
        visible->onlyScaleForScreenX(sprite);
        sprite->setPosition(line.start);
        addChild(sprite);
        sprite->runAction(RepeatForever::create(Sequence::create(
            MoveTo::create(line.toA, line.a), MoveTo::create(line.toB, line.b), Place::create(line.start))));
    }
    if (Sprite* screen = cached(kScreen)) {
        screen->setPosition(w / 2, h / 2);
        screen->setScale(visible->getScale());
        screen->setOpacity(230);
        addChild(screen);
        // The two moves cancel out, so the shake never drifts.
        screen->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.05f, {-10, -10}), MoveBy::create(0.05f, {10, 10}))));
    }
    if (Sprite* replay = cached(kReplay)) {
        replay->setPosition(w / 2, h - replay->getContentSize().height - 5);
        addChild(replay);
        replay->runAction(RepeatForever::create(Blink::create(1.5f, 3)));
    }

    MusicHelper* music = MusicHelper::getInstance();
    music->playEffect("external/effect/tv/Rewind_start.mp3");
    // The loop sound runs until stopAllEffects, which must precede the stop sound or it would cut
    // that off. With a duration of 2, removal comes after about 2.1 s.
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                   MusicHelper::getInstance()->playEffect(
                                       "external/effect/tv/Rewind_loop.mp3", true);
                               }),
                               DelayTime::create(duration), CallFunc::create([] {
                                   MusicHelper* m = MusicHelper::getInstance();
                                   m->stopAllEffects();
                                   m->playEffect("external/effect/tv/Rewind_stop.mp3");
                                   m->setBackgroundMusicVolume(0.5f);
                               }),
                               RemoveSelf::create()));
    return true;
}
