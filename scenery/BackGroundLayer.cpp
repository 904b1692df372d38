#include "scenery/BackGroundLayer.h"

#include <new>

#include "engine/scene/Director.h"

BackGroundLayer* BackGroundLayer::create() {
    return vt::createWith(&BackGroundLayer::init);
}

bool BackGroundLayer::init() {
    if (!Layer::init()) return false;
    setContentSize(vt::Director::getInstance()->getVisibleSize());
    return true;
}

void BackGroundLayer::cb_gameHome() {
    record("cb_gameHome");
}
void BackGroundLayer::cb_gameBegin() {
    record("cb_gameBegin");
}
void BackGroundLayer::cb_gamePlay() {
    record("cb_gamePlay");
}
void BackGroundLayer::cb_gameOver() {
    record("cb_gameOver");
}
void BackGroundLayer::cb_gameReplay() {
    record("cb_gameReplay");
}
void BackGroundLayer::cb_gameGoHome() {
    record("cb_gameGoHome");
}
void BackGroundLayer::cb_moving(float distance, float duration) {
    record("cb_moving", distance, duration);
}
void BackGroundLayer::btn_in() {
    record("btn_in");
}
void BackGroundLayer::btn_out() {
    record("btn_out");
}
void BackGroundLayer::toBuildPage() {
    record("toBuildPage");
}
void BackGroundLayer::toTowerPage() {
    record("toTowerPage");
}
