// Shared by the fuzz targets: the game's singletons set up once, quietly, with the store in memory and
// a host that answers from a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/QuorBridge.h"
#include "data/DataHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/FakeBridge.h"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The store in memory (no disk writes per run), a fixed clock and a fake host; returns the host.
inline FakeBridge* setUpGame() {
    static FakeBridge* bridge = [] {
        vt::KeyValueStore::getInstance()->openInMemory();
        DataHelper::setTimeSource([] { return static_cast<std::time_t>(1800000000); });
        auto* fake = new FakeBridge();
        QuorBridge::setInstance(fake);
        return fake;
    }();
    bridge->sent.clear();
    return bridge;
}

}  // namespace fuzz
