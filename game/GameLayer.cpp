#include "game/GameLayer.h"

#include <new>

#include "engine/scene/Director.h"

GameLayer* GameLayer::create() {
    return vt::createWith(&GameLayer::init);
}

bool GameLayer::init() {
    if (!Layer::init()) return false;
    setContentSize(vt::Director::getInstance()->getVisibleSize());
    return true;
}

void GameLayer::cb_gameHome() {
    record("cb_gameHome");
}
void GameLayer::cb_gameBegin() {
    record("cb_gameBegin");
}
void GameLayer::cb_gameStart() {
    record("cb_gameStart");
}
void GameLayer::cb_gamePlay() {
    record("cb_gamePlay");
}
void GameLayer::cb_gamePuase() {
    record("cb_gamePuase");
}
void GameLayer::cb_gameResume() {
    record("cb_gameResume");
}
void GameLayer::cb_gameOver() {
    record("cb_gameOver");
}
void GameLayer::cb_gameReplay() {
    record("cb_gameReplay");
}
void GameLayer::cb_gameGoHome() {
    record("cb_gameGoHome");
}
void GameLayer::cb_gameSlow(int level) {
    record("cb_gameSlow", level);
}
void GameLayer::cb_gameGift(bool on) {
    record("cb_gameGift", on);
}
void GameLayer::cb_moving(float distance, float duration) {
    record("cb_moving", distance, duration);
}
void GameLayer::toBuildPage() {
    record("toBuildPage");
}
void GameLayer::toTowerPage() {
    record("toTowerPage");
}
void GameLayer::toGamePage() {
    record("toGamePage");
}
bool GameLayer::cb_onKeyBack() {
    record("cb_onKeyBack");
    return false;
}
void GameLayer::cb_propsSoon(int floors, std::function<void()> then) {
    record("cb_propsSoon", floors);
    if (then) then();
}
void GameLayer::cb_onPropsAim() {
    record("cb_onPropsAim");
}
void GameLayer::cb_onPropsFirm() {
    record("cb_onPropsFirm");
}
void GameLayer::cb_onPropsWing() {
    record("cb_onPropsWing");
}
void GameLayer::cb_onPropsSlow() {
    record("cb_onPropsSlow");
}
void GameLayer::cb_gameContinue() {
    record("cb_gameContinue");
}
