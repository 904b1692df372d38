/*
 * Makes sprites and frame animations out of textures that are already in the cache, found under
 * "images/" plus a name. The two action builders only list frame numbers; animate turns such a
 * list into an action that plays once.
 */
#include "ui/SmartSprite.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/FlipX.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace vt;

namespace {

std::string imagePath(const std::string& name) {
    return "images/" + name;
}

// One frame per cached texture "images/<base><i>.png"; a missing texture is skipped (the cache has
// already reported the file when the loading scene asked for it).
Animate* animate(const std::string& base, const std::vector<int>& indices, float delay) {
    std::vector<SpriteFrame*> frames;
    for (int i : indices) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%s%d.png", "images/", base.c_str(), i);
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey(name);
        // A skipped frame also shortens the animation: five indices at 0.1 s with one texture
        // missing play for 0.4 s.
        if (!texture) continue;
        Size size = texture->getContentSize();
        if (SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)))
            frames.push_back(frame);
    }
    return Animate::create(Animation::createWithSpriteFrames(frames, delay, 1));
}

}  // namespace

SmartSprite* SmartSprite::create(const std::string& name) {
    // The lookup comes first, so a missing image costs no allocation.
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(imagePath(name));
    if (!texture) return nullptr;
    auto* sprite = new (std::nothrow) SmartSprite();
    if (sprite && sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

SmartSprite::~SmartSprite() = default;

void SmartSprite::setImage(const std::string& name) {
    if (Texture2D* texture = TextureCache::getInstance()->getTextureForKey(imagePath(name))) {
        setTexture(texture);
        return;
    }
    // The frame cache is asked for the bare name, without "images/". If neither cache knows it,
    // the sprite keeps the image it has.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        setSpriteFrame(frame);
}

ActionInterval* SmartSprite::getFrameAction(const std::string& base, int count, float delay) {
    std::vector<int> forward;
    for (int i = 0; i < count; ++i) forward.push_back(i);
    return animate(base, forward, delay);
}

ActionInterval* SmartSprite::getFrameTwoAction(const std::string& base, int last, float delay) {
    std::vector<int> forward, backward;
    for (int i = 0; i <= last; ++i) forward.push_back(i);
    // Starting at last - 1 keeps the turning frame from showing twice: last = 3 gives 0 1 2 3,
    // then 2 1 0, seven frames in all.
    for (int i = last - 1; i >= 0; --i) backward.push_back(i);
    // The closing FlipX undoes the mirroring, so the action can be run again from the same state.
    return Sequence::create(animate(base, forward, delay), FlipX::create(true),
                            animate(base, backward, delay), FlipX::create(false));
}
