/*
 * Builds one floor of a tower as a node with its picture, and plays the animations that fly it in,
 * fix it in place, puff smoke under it and throw it away. Physics and pictures meet through the
 * parent: when it is a LayerBox2d, a flight ends by giving the floor a body in that layer's world.
 * Both firmAction and smokeAction then finish in setFirm, which freezes that body at the height
 * worked out from the floor's index. The flying and firm flags carry state between these timed
 * steps, and a stack of poses records where the floor has been.
 */
#include "game/BoxSprite.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <box2d/box2d.h>

#include "data/Config.h"
#include "data/StackGeometry.h"
#include "engine/actions/Actions.h"
#include "game/LayerBox2d.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
const char* const kWingName = "wing";
constexpr int kChildZ = 2;
constexpr float kWingFrameDelay = 0.08f;
constexpr int kWingFrames = 4;
constexpr float kFlyTime = 2.0f;
constexpr float kClampTime = 0.3f;
constexpr float kFirmRotationLimit = 10;
constexpr float kFirmHeightLimit = 30;

// Floors below the transition floor use picture kind 1, the transition floor kind 2 and those
// above it kind 3, so style 2 at the transition floor gives house2_2.png. The longest int still
// fits the 32-byte buffer.
std::string floorPicture(int style, int index) {
    int kind = index < StackGeometry::kTransitionFloor ? 1 : index == StackGeometry::kTransitionFloor ? 2 : 3;
    char name[32];
    std::snprintf(name, sizeof name, "house%d_%d.png", style, kind);
    return name;
}

int houseStyle() {
    return Config::getInstance()->houseType;
}
}  // namespace

BoxSprite* BoxSprite::create(int index) {
    return createWith(&BoxSprite::initWithIndex, index);
}

bool BoxSprite::initWithIndex(int floorIndex) {
    if (!Node::init()) return false;
    index = floorIndex;
    firm = false;
    flying = false;
    // A centred anchor makes the node's position the floor's centre, the same point setFirm hands
    // to the body.
    setAnchorPoint({0.5f, 0.5f});
    // Without its picture the floor still has its nominal size, so the tower keeps its geometry.
    Size size = getSize(houseStyle(), index);
    if (SmartSprite* picture = SmartSprite::create(floorPicture(houseStyle(), index))) {
        size = picture->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        addChild(picture);
    }
    setContentSize(size);
    // Its wings and clamps reach out sideways (the clamps slide in from a screen's width away) and stay
    // within its height: a floor below the screen is passed over whole, however tall the tower grows.
    constexpr float kSideReach = 4096;
    // For a 200 by 100 floor the bounds run from -4096 to 4296 across and from -100 to 200 in
    // height.
    setSubtreeBounds({-kSideReach, -size.height, size.width + 2 * kSideReach, 3 * size.height});
    return true;
}

Size BoxSprite::getSize(int style, int floorIndex) {
    StackGeometry::FloorSize size = StackGeometry::floorSize(style, floorIndex);
    return {size.width, size.height};
}

float BoxSprite::getHouseHeight(int style) {
    return StackGeometry::houseHeight(style);
}

float BoxSprite::getBoxsHeight(int floorIndex) {
    return Config::getInstance()->getBoxHeight(floorIndex);
}

float BoxSprite::getFirmY() const {
    return getBoxsHeight(index);
}

// Both limits are inclusive and both must hold: a tilt of 8 at 25 units off the firm height
// passes, a tilt of 12 fails at any height.
bool BoxSprite::canFirm() const {
    return std::fabs(getRotation()) <= kFirmRotationLimit &&
           std::fabs(getPositionY() - getFirmY()) <= kFirmHeightLimit;
}

// A floor with no body counts as firm. The flag matters only while the body can still move, such
// as during the clamps' slide, before setFirm makes it static.
bool BoxSprite::isFirm() const {
    if (!body || body->GetType() == b2_staticBody) return true;
    return firm;
}

// Keeps the floor's x but forces its height and a zero angle. Box2D forbids changing a body's type
// or transform during a world step, so this must not run from a contact callback.
void BoxSprite::setFirm() {
    if (!body) return;
    body->SetType(b2_staticBody);
    body->SetTransform(Physics::toMetres({getPositionX(), getFirmY()}), 0);
}

// Null when there is no parent or it is another kind of node. Delayed callbacks ask again when
// they fire, because the parent may have changed since the action started.
LayerBox2d* BoxSprite::layer() const {
    return dynamic_cast<LayerBox2d*>(getParent());
}

float BoxSprite::parentWidth() const {
    return getParent() ? getParent()->getContentSize().width : 0;
}

// ---- props' animations -------------------------------------------------------------------------------

void BoxSprite::addWings() {
    const Size& size = getContentSize();
    for (bool right : {false, true}) {
        SmartSprite* wing = SmartSprite::create("wing_0.png");
        if (!wing) continue;
        wing->setName(kWingName);
        wing->setFlippedX(right);
        wing->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
        // Each wing's inner edge overlaps the floor by 5 units: at x 5 and 195 on a floor 200
        // wide.
        wing->setPosition(right ? size.width - 5 : 5, size.height / 2);
        addChild(wing, kChildZ);
        wing->runAction(
            RepeatForever::create(SmartSprite::getFrameAction("wing_", kWingFrames, kWingFrameDelay)));
    }
}

// Both wings share one name and a lookup returns one node, hence the loop until none is left.
void BoxSprite::removeWings() {
    while (Node* wing = getChildByName(kWingName)) wing->removeFromParentAndCleanup(true);
}

// The body arrives only after the delay, so physics cannot move the floor while it flies. The flag
// stays set afterwards, which is how smokeAction knows to fix this floor.
void BoxSprite::flyAction() {
    addWings();
    flying = true;
    runAction(Sequence::create(DelayTime::create(kFlyTime), CallFunc::create([this] {
                                   removeWings();
                                   if (LayerBox2d* physics = layer()) setBox2dBody(physics->getWorld());
                               })));
}

// Straightens and climbs together, then moves sideways and hovers: 0.3 + 0.5 + 1.2 makes 2
// seconds, as long as flyAction's wait. With a firm height of 500 and a lift of 80, it travels at
// 580.
void BoxSprite::wingAction(float targetX, float lift) {
    float y = getFirmY() + lift;
    addWings();
    flying = true;
    runAction(RotateBy::create(0.3f, -getRotation()));
    runAction(Sequence::create(MoveTo::create(0.3f, {getPositionX(), y}), MoveTo::create(0.5f, {targetX, y}),
                               DelayTime::create(1.2f), CallFunc::create([this] {
                                   removeWings();
                                   if (LayerBox2d* physics = layer()) setBox2dBody(physics->getWorld());
                               })));
}

void BoxSprite::firmAction() {
    // Set before the slide, so isFirm already answers true while the clamps are on their way.
    firm = true;
    const Size& size = getContentSize();
    float outside = parentWidth();
    for (bool right : {false, true}) {
        SmartSprite* clamp = SmartSprite::create("firm.png");
        if (!clamp) continue;
        clamp->setFlippedX(right);
        clamp->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
        // With a parent 640 wide and a floor 200 wide, the left clamp slides from -640 to 5 and
        // the right one from 840 to 195.
        clamp->setPosition(right ? outside + size.width : -outside, size.height / 2);
        addChild(clamp, kChildZ, right ? kRightClampTag : kLeftClampTag);
        clamp->runAction(MoveTo::create(kClampTime, {right ? size.width - 5 : 5, size.height / 2}));
    }
    // Glued when the clamps arrive; run on the floor so a missing picture still glues it.
    runAction(Sequence::create(DelayTime::create(kClampTime), CallFunc::create([this] { setFirm(); })));
}

void BoxSprite::smokeAction() {
    Node* parent = getParent();
    if (!parent) return;
    float w = getContentSize().width;
    for (bool right : {false, true}) {
        SmartSprite* puff = SmartSprite::create("smoke.png");
        if (!puff) continue;
        puff->setFlippedX(right);
        puff->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
        Vec2 local(right ? 4 * w / 5 : w / 5, 1);
        // The puffs belong to the parent, so they do not follow the floor; going through world
        // space puts them at its lower edge even when it is tilted.
        puff->setPosition(parent->convertToNodeSpace(convertToWorldSpace(local)));
        parent->addChild(puff, kChildZ);
        puff->runAction(Sequence::create(Spawn::create(FadeOut::create(1.0f), ScaleTo::create(1.0f, 2.0f)),
                                         RemoveSelf::create()));
    }
    // A floor that flew in is fixed without clamps, and the firm flag is left alone: isFirm then
    // relies on the body being static.
    if (flying) runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { setFirm(); })));
}

void BoxSprite::removeAllBoxAction() {
    if (firm) {
        removeChildByTag(kLeftClampTag);
        removeChildByTag(kRightClampTag);
    }
    // The body goes now rather than at the end: should a new round step the world during the tumble, the
    // floor neither snaps back to its body nor touches the ground.
    if (LayerBox2d* physics = layer()) physics->removeOnlyB2Child(this);
    // Even floors leave to the right and odd ones to the left, by two parent widths. Higher floors
    // rise further first: floor 0 by 40 units, floor 4 by 200.
    float side = 2 * parentWidth() * (index % 2 == 0 ? 1 : -1);
    runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.4f, {0, 40.0f * (index + 1)}),
                               EaseInOut::create(MoveBy::create(0.3f, {side, 0}), 2),
                               CallFunc::create([this] {
                                   if (LayerBox2d* physics = layer())
                                       physics->removeB2Child(this);
                                   else
                                       removeFromParent();
                               })));
}

// ---- records -------------------------------------------------------------------------------------------

void BoxSprite::addTransfom() {
    transforms.push_back({getPosition(), getRotation()});
}

void BoxSprite::clearTransfom() {
    transforms.clear();
}

// Restores the newest pose first and drops it; with none left the floor stays where it is and the
// result is false. The record is a reference into the vector, so it must be read before pop_back.
bool BoxSprite::popTransfom() {
    if (transforms.empty()) return false;
    const Pose& record = transforms.back();
    setPosition(record.position);
    setRotation(record.rotation);
    transforms.pop_back();
    return true;
}
