// A fresh install for every test: an empty data folder (store included), fresh game singletons, a fake
// host bridge and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/GameServices.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/FakeBridge.h"
#include "host/InvokeCallback.h"
#include "support/TempDir.h"

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bridge = new FakeBridge();
        GameServices::start(root.path().string(), bridge);
        now() = 1800000000;
        DataHelper::setTimeSource([] { return now(); });
    }
    void TearDown() override { GameServices::end(); }

    // Returned by reference, so a test moves the clock by assigning to it; static, so the lambda
    // given to DataHelper needs no capture.
    static std::time_t& now() {
        static std::time_t t = 0;
        return t;
    }
    static vt::KeyValueStore* store() { return vt::KeyValueStore::getInstance(); }
    static DataHelper* data() { return DataHelper::getInstance(); }
    static Config* config() { return Config::getInstance(); }

    vt::testing::TempDir root{"vt-data"};
    FakeBridge* bridge = nullptr;  // owned by QuorBridge
};
