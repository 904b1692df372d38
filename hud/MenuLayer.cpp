#include "hud/MenuLayer.h"

#include <new>

#include "data/Config.h"
#include "data/MainRoutes.h"
#include "engine/scene/Director.h"

MenuLayer* MenuLayer::create() {
    return vt::createWith(&MenuLayer::init);
}

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    setContentSize(vt::Director::getInstance()->getVisibleSize());
    return true;
}

void MenuLayer::cb_gameHome() {
    record("cb_gameHome");
}
void MenuLayer::cb_gameBegin() {
    record("cb_gameBegin");
}
void MenuLayer::cb_gamePlay() {
    record("cb_gamePlay");
}
void MenuLayer::cb_gamePuase() {
    record("cb_gamePuase");
}
void MenuLayer::cb_gameFailed() {
    record("cb_gameFailed");
}
void MenuLayer::cb_gameOver() {
    record("cb_gameOver");
}
void MenuLayer::cb_gameReplay() {
    record("cb_gameReplay");
}
void MenuLayer::cb_gameGoHome() {
    record("cb_gameGoHome");
}
void MenuLayer::cb_gameSlow(int level) {
    record("cb_gameSlow", level);
}
void MenuLayer::cb_moving(float distance, float duration) {
    record("cb_moving", distance, duration);
}

bool MenuLayer::cb_usingCoins(int amount) {
    record("cb_usingCoins", amount);
    Config* config = Config::getInstance();
    if (amount > config->coinCount) return false;
    config->setCoinCount(config->coinCount - amount);
    return true;
}

void MenuLayer::cb_addFlySoins(int count, vt::Vec2 from, int value) {
    record("cb_addFlySoins", count, from.x, value);
}
void MenuLayer::btn_in() {
    record("btn_in");
}
void MenuLayer::btn_out() {
    record("btn_out");
}
void MenuLayer::toBuildPage() {
    record("toBuildPage");
}
void MenuLayer::toTowerPage() {
    record("toTowerPage");
}
bool MenuLayer::cb_onKeyBack() {
    record("cb_onKeyBack");
    return false;
}
void MenuLayer::cb_addTag(bool perfect, vt::Vec2 position) {
    record("cb_addTag", perfect, position.x, position.y);
    // Until the power bar exists, every judged placement goes on as one that did not fill it.
    MainRoutes::get()->cb_gameGift(false);
}
