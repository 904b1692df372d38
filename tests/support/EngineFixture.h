// A test fixture with a fresh director on the 640 × 1136 design, an empty running scene and the
// headless runner's frames, touches and keys.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"

namespace vt::testing {

class EngineFixture : public ::testing::Test, public HeadlessRunner {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(640, 1136);
        director->getView()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NO_BORDER);
        scene_ = Scene::create();
        director->runWithScene(scene_);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    Scene* scene() const { return scene_; }

private:
    Scene* scene_ = nullptr;  // the director keeps it
};

}  // namespace vt::testing
