/*
 * Draws one numbered tile and runs its animations: a tinted picture with either a text label or a
 * crown on top. The methods that change the number set it first and then have updateNumber bring
 * label, crown and tint in line with it, at once or, for a merge, when the slide has ended.
 * Thresholds, coin values and the doubling rule come from NumberBoard, so a tile knows its cell
 * only as a position to move to.
 */
#include "minigame/NumSprite.h"

#include <stdlib.h>

#include <string>

#include "data/MusicHelper.h"
#include "data/UsualHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "minigame/NumberBoard.h"

using namespace vt;

// The order must match NumberBoard::index: row 1, column 2 is entry 6, at (71, 71). y falls as the
// row grows.
const Vec2 nPosition[16] = {
    {-213, 213},  {-71, 213},  {71, 213},  {213, 213},   //
    {-213, 71},   {-71, 71},   {71, 71},   {213, 71},    //
    {-213, -71},  {-71, -71},  {71, -71},  {213, -71},   //
    {-213, -213}, {-71, -213}, {71, -213}, {213, -213},  //
};

namespace {

const char* const kTileImage = "images/nl_number.png";
const char* const kCrownImage = "images/nl_crown.png";
const char* const kNumberFont = "fonts/minigame_num.fnt";
const char* const kShowSound = "music/effect_score.mp3";
// The width a tile's text may take: four digits of the tile font are wider than the tile, and shrink.
constexpr float kTextRoom = 112;

struct ColorRow {
    int number;
    Color3B color;
};
// 32768, 65536 and 131072 take the colours of 32, 64 and 1024 again.
constexpr ColorRow kColors[] = {{2, {219, 197, 141}},   {4, {233, 191, 76}},    {8, {229, 114, 139}},
                                {16, {197, 108, 243}},  {32, {84, 151, 239}},   {64, {247, 84, 84}},
                                {128, {143, 195, 100}}, {256, {24, 207, 149}},  {512, {58, 195, 32}},
                                {1024, {0, 193, 255}},  {2048, {229, 201, 12}}, {4096, {110, 114, 245}},
                                {8192, {213, 62, 205}}, {16384, {0, 14, 58}},   {32768, {84, 151, 239}},
                                {65536, {247, 84, 84}}, {131072, {0, 193, 255}}};

Vec2 cellPosition(int row, int column) {
    return nPosition[NumberBoard::index(row, column)];
}

// Up to `peak` times the resting scale and back to it.
ActionInterval* pulse(float peak, float half, float rest = 1) {
    // The peak multiplies the resting scale, so a long number resting at 0.8 swells to 0.88 with a
    // peak of 1.1 and settles at 0.8 again.
    return Sequence::create(ScaleTo::create(half, peak * rest), ScaleTo::create(half, rest));
}

}  // namespace

NumSprite* NumSprite::create(int n) {
    // The cast picks the int overload, since the class also takes in Node's init by its using
    // declaration.
    return createWith(static_cast<bool (NumSprite::*)(int)>(&NumSprite::init), n);
}

bool NumSprite::init(int n) {
    if (!Node::init()) return false;
    number = 2;
    if (n != 0) {
        if (NumberBoard::isTileNumber(n)) number = n;
    } else if (vt::arc4random() & 1u) {
        number = 4;
    }
    // A missing picture or font leaves a tile without it: the board's rules go on regardless.
    tileBg = Sprite::create(kTileImage);
    if (tileBg) {
        // The picture starts at scale 0, as the label from makeLabel does; neither can be seen
        // until an action scales it up.
        tileBg->setScale(0);
        tileBg->setColor(getNumberColor(number));
        addChild(tileBg);
    }
    if (number < NumberBoard::kCrownFrom) {
        numberLabel = makeLabel();
        if (numberLabel) addChild(numberLabel);
    } else {
        crown = Sprite::create(kCrownImage);
        if (crown) addChild(crown);
    }
    return true;
}

int NumSprite::getNumCoin(int n) {
    return NumberBoard::getNumCoin(n);
}

// Only exact entries match; a number outside the table falls back to white.
Color3B NumSprite::getNumberColor(int n) {
    for (const ColorRow& row : kColors)
        if (row.number == n) return row.color;
    return Color3B::WHITE;
}

// The label comes back unattached and at scale 0. The caller adds it and runs the action that
// brings it to faceScale.
Label* NumSprite::makeLabel() {
    Label* label = Label::createWithBMFont(kNumberFont, UsualHelper::parseString(number));
    if (label) label->setScale(0);
    return label;
}

// The crown wins over the label. The result is null when neither could be made, so callers test
// it.
Node* NumSprite::textOrCrown() const {
    return crown ? static_cast<Node*>(crown) : numberLabel;
}

float NumSprite::faceScale() const {
    if (crown || !numberLabel) return 1;
    // A text 140 wide rests at 112 / 140 = 0.8, one of 100 at 1. The width belongs to the current
    // string, so updateNumber sets the string before it asks for the scale.
    float width = numberLabel->getContentSize().width;
    return width > kTextRoom ? kTextRoom / width : 1;
}

void NumSprite::playShowAction() {
    if (tileBg) tileBg->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1)));
    if (Node* face = textOrCrown()) face->runAction(EaseBackOut::create(ScaleTo::create(0.4f, faceScale())));
    MusicHelper::getInstance()->playEffect(kShowSound);
}

void NumSprite::playShowAction(int row, int column) {
    setPosition(cellPosition(row, column));
    playShowAction();
}

void NumSprite::playMoveAction(int row, int column) {
    runAction(MoveTo::create(kSlideTime, cellPosition(row, column)));
}

NumSprite* NumSprite::playSameNumAction(int row, int column) {
    // Doubled before the move starts, so getNum already agrees with the board while the tile is
    // still sliding.
    number *= 2;
    runAction(Sequence::create(MoveTo::create(kSlideTime, cellPosition(row, column)),
                               CallFunc::create([this] { updateNumber(); })));
    return this;
}

void NumSprite::removeDelay() {
    // The wait equals the slide, so the old tile stays in view until the merging one has covered
    // it.
    runAction(Sequence::create(DelayTime::create(kSlideTime), RemoveSelf::create()));
}

void NumSprite::playNoWayAction() {
    if (tileBg) tileBg->runAction(pulse(1.1f, 0.1f));
    if (Node* face = textOrCrown()) face->runAction(pulse(1.1f, 0.15f, faceScale()));
}

// Expects number to be set already. It works in both directions across the crown limit, and may be
// called again for the same number.
void NumSprite::updateNumber() {
    if (number < NumberBoard::kCrownFrom) {
        // Only the aim tile comes back below the crown (on a replay); it shows text again, not both.
        if (crown) {
            crown->removeFromParent();
            crown = nullptr;
        }
        if (numberLabel) {
            numberLabel->setString(UsualHelper::parseString(number));
        } else if ((numberLabel = makeLabel())) {
            addChild(numberLabel);
        }
        if (numberLabel) numberLabel->runAction(pulse(1.1f, 0.15f, faceScale()));
    } else {
        // A crown is made once; later merges, such as 16384 to 32768, only pulse it and change the
        // tint.
        if (!crown && (crown = Sprite::create(kCrownImage))) addChild(crown);
        if (numberLabel) {
            numberLabel->removeFromParent();
            numberLabel = nullptr;
        }
        if (crown) crown->runAction(pulse(1.1f, 0.15f));
    }
    if (tileBg) {
        Color3B color = getNumberColor(number);
        // Tint and pulse can run side by side because one changes the colour and the other the
        // scale.
        tileBg->runAction(TintTo::create(0.3f, color.r, color.g, color.b));
        tileBg->runAction(pulse(1.2f, 0.1f));
    }
}

int NumSprite::playChangeAction(int n) {
    number = NumberBoard::changedNumber(number, n);
    updateNumber();
    // Two rocks at once would pull at the same angle. The turns below are absolute, so a restarted
    // rock still ends upright at 0, after 0.64 s.
    stopActionByTag(kRockActionTag);
    std::vector<FiniteTimeAction*> rock{RotateTo::create(0.1f, 30), RotateTo::create(0.08f, -25)};
    for (int i = 0; i < 3; ++i) {
        rock.push_back(RotateTo::create(0.06f, 20));
        rock.push_back(RotateTo::create(0.06f, -25));
    }
    rock.push_back(RotateTo::create(0.05f, 10));
    rock.push_back(RotateTo::create(0.05f, 0));
    Action* action = Sequence::create(rock);
    action->setTag(kRockActionTag);
    runAction(action);
    return getNumCoin(number);
}

int NumSprite::playResetAction(int n) {
    // Taken as it is, without the doubling of playChangeAction: a replay at aim 64 must show 64,
    // not 128.
    number = n;
    updateNumber();
    return getNumCoin(number);
}
