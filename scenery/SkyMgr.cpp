#include "scenery/SkyMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "data/Config.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ScrollView.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {

SkyMgr* instance = nullptr;

// A missing file still gives a sprite of a sky image's size, so the column keeps its shape.
constexpr float kTileWidth = 640, kTileHeight = 1136;

std::string styleImage(const char* format, int style) {
    char name[64];
    std::snprintf(name, sizeof name, format, style);
    return name;
}

const char* const kSky0 = "images/house%d_sky_0.png";
const char* const kSky1 = "images/house%d_sky_1.png";
const char* const kFloor = "images/house%d_floor.png";

Sprite* load(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        // The engine has reported the file; that part of the sky stays empty.
        sprite = Sprite::create();
        if (!sprite) return nullptr;
        sprite->setContentSize({kTileWidth, kTileHeight});
    }
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

int currentStyle() {
    return std::clamp(Config::getInstance()->houseType, 0, SkyMgr::kStyles - 1);
}

float top(const Sprite* sprite) {
    return sprite->getPositionY() + sprite->getContentSize().height;
}

void placeOn(Sprite* sprite, const Sprite* below) {
    sprite->setPosition(0, top(below));
}

// The fall's shake moves the whole picture by up to its amplitude, which uncovered black strips at the
// screen's edges. Mirrored copies of a tile beside it (and, for the lowest tiles, below it) fill them:
// a mirror continues the picture across its edge without a seam. Off screen they cost no pixels.
void addAprons(Sprite* tile, bool below) {
    Texture2D* texture = tile->getTexture();
    if (!texture) return;
    const Size size = tile->getContentSize();
    struct Place {
        float x, y;
        bool flipX, flipY;
    };
    std::vector<Place> places = {{-size.width, 0, true, false}, {size.width, 0, true, false}};
    if (below) {
        places.push_back({0, -size.height, false, true});
        places.push_back({-size.width, -size.height, true, true});
        places.push_back({size.width, -size.height, true, true});
    }
    tile->setCascadeOpacityEnabled(true);
    for (const Place& place : places) {
        Sprite* apron = Sprite::createWithTexture(texture);
        if (!apron) continue;
        apron->setAnchorPoint({0, 0});
        apron->setPosition(place.x, place.y);
        apron->setFlippedX(place.flipX);
        apron->setFlippedY(place.flipY);
        tile->addChild(apron);
    }
}

// A tile's picture, and its aprons' with it.
void setTileTexture(Sprite* tile, const std::string& file) {
    tile->setTexture(file);
    for (Node* child : tile->getChildren())
        if (auto* apron = dynamic_cast<Sprite*>(child)) apron->setTexture(tile->getTexture());
}

}  // namespace

SkyMgr* SkyMgr::create() {
    return createWith(&SkyMgr::init);
}

SkyMgr* SkyMgr::getInstance() {
    return instance;
}

SkyMgr::~SkyMgr() {
    if (instance == this) instance = nullptr;
}

bool SkyMgr::init() {
    if (!Layer::init()) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    visible->onlyScaleForScreenX(this);

    const int s = currentStyle();
    houseSky0Next = load(styleImage(kSky0, s));
    houseSky0 = load(styleImage(kSky0, s));
    houseSky1 = load(styleImage(kSky1, s));
    Sprite* sky2 = load("images/sky_2.png");
    Sprite* sky3 = load("images/sky_3.png");
    Sprite* sky4 = load("images/sky_4.png");
    Sprite* sky5 = load("images/sky_5.png");
    sky6 = load("images/sky_6.png");
    sky7a = load("images/sky_7.png");
    sky7b = load("images/sky_7.png");
    sky7c = load("images/sky_7.png");
    houseFloorNext = load(styleImage(kFloor, s));
    houseFloor = load(styleImage(kFloor, s));
    Sprite* column[] = {houseSky0Next, houseSky0, houseSky1, sky2,  sky3, sky4,
                        sky5,          sky6,      sky7a,     sky7b, sky7c};
    for (Sprite* sprite : column)
        if (!sprite) return false;
    if (!houseFloorNext || !houseFloor) return false;

    houseSky0->setPosition(0, 0);
    houseSky0Next->setPosition(0, 0);
    placeOn(houseSky1, houseSky0);
    placeOn(sky2, houseSky1);
    placeOn(sky3, sky2);
    placeOn(sky4, sky3);
    placeOn(sky5, sky4);
    placeOn(sky6, sky5);
    stackTopCopies();
    for (Sprite* sprite : column) {
        addAprons(sprite, sprite == houseSky0 || sprite == houseSky0Next);
        addChild(sprite);
    }
    addAprons(houseFloorNext, true);
    addAprons(houseFloor, true);
    houseFloorNext->setPosition(0, 0);
    addChild(houseFloorNext);
    houseFloor->setPosition(0, 0);
    addChild(houseFloor);
    houseSky0Next->setOpacity(0);
    houseFloorNext->setOpacity(0);

    instance = this;
    return true;
}

void SkyMgr::stackTopCopies() {
    placeOn(sky7a, sky6);
    placeOn(sky7b, sky7a);
    placeOn(sky7c, sky7b);
}

// ---- the round ------------------------------------------------------------------------------------

void SkyMgr::gameMove(float dy, float duration) {
    const float h = dy * 0.5f;
    skyOffset -= h;
    Action* move = MoveBy::create(duration, {0, h});
    move->setTag(kMoveActionTag);
    runAction(move);
    Action* ground = MoveBy::create(duration, {0, h});
    ground->setTag(kMoveActionTag);
    houseFloor->runAction(ground);
    leapfrog();
}

void SkyMgr::leapfrog() {
    // The lowest sky line the screen shows from now until this move and any still running end: the
    // offset now or where it is heading, whichever is lower.
    const float lowest = std::min(-getPositionY(), skyOffset);
    const float base = top(sky6);
    const float tile = sky7a->getContentSize().height;
    if (!(tile > 0)) return;
    const float first = lowest > base ? base + tile * std::floor((lowest - base) / tile) : base;
    // Copies already on one of the three slots stay; the others (wholly below the screen) go to the
    // free slots above.
    Sprite* copies[] = {sky7a, sky7b, sky7c};
    bool slotTaken[3] = {}, copyPlaced[3] = {};
    for (int c = 0; c < 3; ++c)
        for (int slot = 0; slot < 3; ++slot)
            if (!slotTaken[slot] && std::fabs(copies[c]->getPositionY() - (first + slot * tile)) < 0.5f) {
                slotTaken[slot] = copyPlaced[c] = true;
                break;
            }
    for (int c = 0; c < 3; ++c) {
        if (copyPlaced[c]) continue;
        for (int slot = 0; slot < 3; ++slot)
            if (!slotTaken[slot]) {
                copies[c]->setPosition(0, first + slot * tile);
                slotTaken[slot] = true;
                break;
            }
    }
}

void SkyMgr::gameOver() {
    stopActionByTag(kMoveActionTag);
    houseFloor->stopActionByTag(kMoveActionTag);
    // High up, the screen shows only copies of the top image; step down by whole copies to the same
    // picture just above sky6, so the slide home passes over a sky without holes.
    const float now = -getPositionY();
    const float base = top(sky6);
    const float tile = sky7a->getContentSize().height;
    if (tile > 0 && now > base + tile) {
        const float shift = tile * std::floor((now - base) / tile);
        setPositionY(getPositionY() + shift);
        houseFloor->setPositionY(houseFloor->getPositionY() - shift);
    }
    stackTopCopies();
    skyOffset = 0;
    runAction(MoveTo::create(0.5f, {0, 0}));
    houseFloor->runAction(MoveTo::create(0.5f, {0, 0}));
}

// ---- the home page --------------------------------------------------------------------------------

namespace {
// The space the tracked node's movement is measured in: the scroll view it scrolls in, so that only the
// scroll counts (not where its layer is put, nor a shake or a dip of the layer), else its topmost ancestor.
Node* frameFor(Node* node) {
    Node* top = node;
    for (Node* n = node->getParent(); n; n = n->getParent()) {
        if (dynamic_cast<ui::ScrollView*>(n)) return n;
        top = n;
    }
    return top;
}
}  // namespace

float SkyMgr::trackedX() const {
    Node* parent = trackedNode->getParent();
    if (!parent) return trackedNode->getPositionX();
    return trackFrame->convertToNodeSpace(parent->convertToWorldSpace(trackedNode->getPosition())).x;
}

void SkyMgr::toHomePage(Node* tracked, float width) {
    stopActionByTag(kTrackStartTag);
    unscheduleUpdate();
    trackedNode = tracked;
    pageWidth = width;
    if (!tracked || !(width > 0)) {
        trackedNode = nullptr;
        trackFrame = nullptr;
        return;
    }
    // The carousel is built before its layer is put in place (at the visible origin, off zero on a tall
    // screen).
    trackFrame = frameFor(tracked);
    trackStartX = -trackedX();
    Action* start = Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { scheduleUpdate(); }));
    start->setTag(kTrackStartTag);
    runAction(start);
}

void SkyMgr::update(float /*dt*/) {
    crossFade();
}

void SkyMgr::crossFade() {
    if (!trackedNode || !trackedNode->getParent()) {
        // The carousel went away without toGamePage: keep the picture it left.
        trackedNode = nullptr;
        trackFrame = nullptr;
        unscheduleUpdate();
        return;
    }
    const float last = static_cast<float>(kStyles - 1);
    const float a = std::clamp(-trackedX() - trackStartX, 0.0f, last * pageWidth);
    const int k = static_cast<int>(a / pageWidth);
    const float f = a - k * pageWidth;
    const int c = std::clamp(static_cast<int>(f / pageWidth * 255), 0, 255);
    setTileTexture(houseSky0, styleImage(kSky0, k));
    setTileTexture(houseFloor, styleImage(kFloor, k));
    if (k <= kStyles - 2) {
        setTileTexture(houseSky0Next, styleImage(kSky0, k + 1));
        setTileTexture(houseFloorNext, styleImage(kFloor, k + 1));
    }
    houseSky0->setOpacity(static_cast<uint8_t>(255 - c));
    houseFloor->setOpacity(static_cast<uint8_t>(255 - c));
    houseSky0Next->setOpacity(static_cast<uint8_t>(c));
    houseFloorNext->setOpacity(static_cast<uint8_t>(c));
    // A screen taller than the lowest sky also shows the one above it; it has no copy to blend with, so
    // it takes the style nearer to the carousel's position.
    setTileTexture(houseSky1, styleImage(kSky1, c < 128 || k == kStyles - 1 ? k : k + 1));
}

void SkyMgr::toGamePage() {
    stopActionByTag(kTrackStartTag);
    unscheduleUpdate();
    trackedNode = nullptr;
    trackFrame = nullptr;
    const int s = currentStyle();
    houseSky0->setTexture(styleImage(kSky0, s));
    houseSky0Next->setTexture(styleImage(kSky0, s));
    houseSky1->setTexture(styleImage(kSky1, s));
    houseFloor->setTexture(styleImage(kFloor, s));
    houseFloorNext->setTexture(styleImage(kFloor, s));
    houseSky0->setOpacity(255);
    houseFloor->setOpacity(255);
    houseSky0Next->setOpacity(0);
    houseFloorNext->setOpacity(0);
}
