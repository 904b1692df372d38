// The host of a replayed session: it answers each message with what the recording says the real host
// answered, and does nothing else (its callbacks come from the recording too).
#pragma once

#include <functional>
#include <string>

#include "bridge/QuorBridge.h"

class RecordedHost : public QuorBridge {
public:
    using Answer = std::function<std::string(int code, const std::string& argument)>;
    explicit RecordedHost(Answer answer) : answer(std::move(answer)) {}

    void initQuor(void* context) override;
    std::string invokeQuor(int code, std::string argument) override;

private:
    Answer answer;
};
