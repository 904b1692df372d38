// The --host-log writer: one JSON object a line for every host message and callback, flushed line by line
// so that the file is readable while the game runs and complete when it is killed. A path of "" writes
// nothing. The first failure is said on stderr and ends the writing.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

class HostLog {
public:
    explicit HostLog(const std::string& path);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // False once the file could not be opened or a line could not be written.
    bool isWritten() const { return !failed; }

    void message(double time, int code, const std::string& argument, const std::string& answer);
    void callback(double time, int type, const std::string& payload);

    // The text with every byte that belongs to no well-formed UTF-8 character replaced by U+FFFD, so that
    // it is valid JSON.
    static std::string validUtf8(const std::string& text);

private:
    struct Text {
        const char* key;
        const std::string& value;
    };
    // {"time":…,"kind":kind,numberKey:number,texts…}
    void write(double time, const char* kind, const char* numberKey, int number,
               std::initializer_list<Text> texts);
    void fail();

    std::string path;
    FILE* file = nullptr;
    bool failed = false;
};
