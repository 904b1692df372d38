// A host bridge for tests: records every message and answers from a table or a function.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/QuorBridge.h"

// Stores each message in sent before answering it, then replies from answerFunc if one is set,
// otherwise from answers, and with "" for a code the table lacks. Tests fill in the replies, run
// the code, then read the traffic back through sent, count() and argumentsOf().
class FakeBridge : public QuorBridge {
public:
    struct Message {
        int code;
        std::string argument;
        bool operator==(const Message&) const = default;
    };

    void initQuor(void*) override {}
    std::string invokeQuor(int code, std::string argument) override {
        sent.push_back({code, argument});
        // A set answerFunc hides the answers table completely, even for codes it answers with "".
        if (answerFunc) return answerFunc(code, argument);
        auto it = answers.find(code);
        return it == answers.end() ? "" : it->second;
    }

    int count(int code) const {
        int n = 0;
        for (const Message& m : sent) n += m.code == code;
        return n;
    }
    std::vector<std::string> argumentsOf(int code) const {
        std::vector<std::string> out;
        for (const Message& m : sent) {
            if (m.code == code) out.push_back(m.argument);
        }
        return out;
    }

    std::vector<Message> sent;
    std::map<int, std::string> answers;
    std::function<std::string(int, const std::string&)> answerFunc;
};
