// A host that answers from a table and remembers every message. install() hands it to the bridge slot,
// which owns it; QuorBridge::setInstance(nullptr) ends it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridge/QuorBridge.h"

namespace vt::testing {

class RecordingBridge : public QuorBridge {
public:
    static RecordingBridge* install() {
        auto* bridge = new RecordingBridge();
        QuorBridge::setInstance(bridge);
        return bridge;
    }

    void initQuor(void*) override {}
    std::string invokeQuor(int code, std::string argument) override {
        messages.emplace_back(code, argument);
        auto it = answers.find(code);
        return it == answers.end() ? "" : it->second;
    }
    bool sent(int code) const {
        for (const auto& m : messages)
            if (m.first == code) return true;
        return false;
    }

    std::map<int, std::string> answers;
    std::vector<std::pair<int, std::string>> messages;
};

}  // namespace vt::testing
