// Static string and number helpers shared by every screen: printf-style formatting, atoi-style reading,
// a one-character split and a UTF-8-safe prefix.
#pragma once

#include <string>
#include <vector>

class UsualHelper {
public:
    // "%d".
    static std::string parseString(int n);
    // "%f": six decimals.
    static std::string floatParseString(float f);
    // "%d" above 9, otherwise "0%d" (7 gives "07", -3 gives "0-3").
    static std::string parse2String(int n);
    // atoi's reading: leading blanks, an optional sign, digits; 0 without digits. Out-of-range values
    // saturate instead of being undefined.
    static int parseInt(const std::string& text);
    // Appends the pieces between separators to out; the search resumes one character after each separator
    // found, and the rest after the last one is always appended ("" gives one empty piece). An empty
    // separator appends the whole text.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
    // At most maxBytes bytes of text, cut back to a UTF-8 character boundary so no broken character is shown.
    static std::string utf8Prefix(const std::string& text, size_t maxBytes);
};
