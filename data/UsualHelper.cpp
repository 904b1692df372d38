// String and number helpers.
#include "data/UsualHelper.h"

#include <climits>
#include <cstdio>

std::string UsualHelper::parseString(int n) {
    return std::to_string(n);
}

std::string UsualHelper::floatParseString(float f) {
    // "%f" of the largest float needs 46 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(f));
    return buffer;
}

std::string UsualHelper::parse2String(int n) {
    return n > 9 ? parseString(n) : "0" + parseString(n);
}

int UsualHelper::parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void UsualHelper::split(const std::string& text, const std::string& separator,
                        std::vector<std::string>& out) {
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        out.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    out.push_back(text.substr(start));
}

std::string UsualHelper::utf8Prefix(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Back up over continuation bytes to the lead byte of the character that does not fit whole; a character
    // has at most three, so longer runs are not UTF-8 and are cut where they stand.
    const auto continuation = [&](size_t k) { return (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80; };
    size_t cut = maxBytes;
    while (cut > 0 && maxBytes - cut < 3 && continuation(cut)) --cut;
    if (continuation(cut)) cut = maxBytes;
    return text.substr(0, cut);
}
