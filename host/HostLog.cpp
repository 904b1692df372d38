/*
 * Turns host messages and callbacks into lines of JSON. Both kinds go through write, which builds
 * the line in memory before it touches the file. A null file means no writing: an empty path
 * leaves it null and fail makes it null again, but only fail counts as a failure.
 */
#include "host/HostLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/Report.h"

namespace {

// The length of the well-formed UTF-8 character at text[i], 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8CharLength(const std::string& text, size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(i + 1);
    // The second byte settles what the lead byte leaves open: ED A0 80 would be the surrogate
    // U+D800, and F4 90 80 80 would be U+110000.
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

}  // namespace

std::string HostLog::validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8CharLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so what follows a broken lead survives: E2 41 gives U+FFFD,
            // then "A".
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

HostLog::HostLog(const std::string& path) : path(path) {
    if (path.empty()) return;
    file = std::fopen(path.c_str(), "w");
    if (!file) fail();
}

HostLog::~HostLog() {
    if (file) std::fclose(file);
}

void HostLog::message(double time, int code, const std::string& argument, const std::string& answer) {
    write(time, "message", "code", code, {{"argument", argument}, {"answer", answer}});
}

void HostLog::callback(double time, int type, const std::string& payload) {
    write(time, "callback", "type", type, {{"payload", payload}});
}

void HostLog::write(double time, const char* kind, const char* numberKey, int number,
                    std::initializer_list<Text> texts) {
    if (!file) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Double(std::round(time * 1000) / 1000);  // milliseconds are plenty for a log
    writer.Key("kind");
    writer.String(kind);
    writer.Key(numberKey);
    writer.Int(number);
    for (const Text& text : texts) {
        writer.Key(text.key);
        const std::string valid = validUtf8(text.value);
        // The explicit length keeps text after an embedded NUL.
        writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
    }
    writer.EndObject();
    bool ok = std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file) == buffer.GetSize();
    ok = std::fputc('\n', file) != EOF && ok;
    // The call stands before "&& ok" so that it runs even after an earlier failure. Flushing also
    // brings out errors that buffered writes have not met yet.
    ok = std::fflush(file) == 0 && ok;
    if (!ok) fail();
}

void HostLog::fail() {
    // Reported before fclose, which may change errno.
    if (!failed) vt::report("cannot write the host log %s: %s", path.c_str(), std::strerror(errno));
    failed = true;
    if (file) std::fclose(file);
    file = nullptr;
}
