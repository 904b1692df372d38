// Every durable store commit while it lives, to tell whether values that change together were written in
// one commit (a kill between two commits keeps the first alone).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace vt::testing {

class CommitLog {
public:
    CommitLog() {
        KeyValueStore::setCommitObserver([this](bool written, const KeyValueStore::Entries& entries) {
            if (written) commits.push_back(entries);
        });
    }
    ~CommitLog() { KeyValueStore::setCommitObserver(nullptr); }
    CommitLog(const CommitLog&) = delete;
    CommitLog& operator=(const CommitLog&) = delete;

    // True when one commit wrote all these keys.
    bool together(std::initializer_list<std::string> keys) const {
        for (const auto& entries : commits) {
            bool all = true;
            for (const std::string& key : keys) all = all && entries.count(key);
            if (all) return true;
        }
        return false;
    }

    std::vector<KeyValueStore::Entries> commits;
};

}  // namespace vt::testing
