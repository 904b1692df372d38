// A fresh install for every test: an empty data folder (store included), fresh game singletons, a fake
// host bridge and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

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
        vt::KeyValueStore::closeInstance();
        vt::FileUtils::getInstance()->setWritablePath(root.path().string());
        Config::FreeInstance();
        InvokeCallback::FreeInstance();
        MusicHelper::FreeInstance();
        QuorBridge::setOnInvokeGame(nullptr);
        bridge = new FakeBridge();
        QuorBridge::setInstance(bridge);
        now() = 1800000000;
        DataHelper::setTimeSource([] { return now(); });
    }
    void TearDown() override {
        DataHelper::setTimeSource(nullptr);
        QuorBridge::setInstance(nullptr);
        QuorBridge::setOnInvokeGame(nullptr);
        Config::FreeInstance();
        InvokeCallback::FreeInstance();
        MusicHelper::FreeInstance();
        vt::KeyValueStore::closeInstance();
    }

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
