// String helpers: printf and atoi readings, the one-character split and the UTF-8-safe prefix.
#include <gtest/gtest.h>

#include <climits>

#include "data/UsualHelper.h"

TEST(UsualHelper, FormatsLikePrintf) {
    EXPECT_EQ(UsualHelper::parseString(0), "0");
    EXPECT_EQ(UsualHelper::parseString(-45), "-45");
    EXPECT_EQ(UsualHelper::parseString(INT_MIN), "-2147483648");
    EXPECT_EQ(UsualHelper::floatParseString(0.25f), "0.250000");
    EXPECT_EQ(UsualHelper::floatParseString(-3.0f), "-3.000000");
    EXPECT_EQ(UsualHelper::floatParseString(3.4028235e38f), "340282346638528859811704183484516925440.000000");
    const std::pair<int, const char*> twoDigits[] = {{7, "07"},  {0, "00"},    {9, "09"},
                                                     {10, "10"}, {123, "123"}, {-3, "0-3"}};
    for (const auto& [n, text] : twoDigits) EXPECT_EQ(UsualHelper::parse2String(n), text) << n;
}

TEST(UsualHelper, ParseIntReadsLikeAtoi) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  -7x", -7},
        {"+3", 3},
        {"\t\n 12", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"0012", 12},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
        {"12 34", 12},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(UsualHelper::parseInt(text), value) << '"' << text << '"';
}

TEST(UsualHelper, SplitKeepsEveryPiece) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", ",", {""}},
        {"a", ",", {"a"}},
        {"12,34", ",", {"12", "34"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {",,", ",", {"", "", ""}},
        // The search resumes one character after a separator, so a longer one leaves its tail behind.
        {"a::b", "::", {"a", ":b"}},
        {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out = {"kept"};
        UsualHelper::split(c.text, c.separator, out);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << '"' << c.text << "\" by \"" << c.separator << '"';
    }
}

TEST(UsualHelper, Utf8PrefixNeverBreaksACharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcdefghijkl", "abcdefghij"},
        {"short", "short"},
        {"Björn Olafsson", "Björn Ola"},            // ö is two bytes
        {"abcdefghiö", "abcdefghi"},                // ö would straddle the cut at 10: 11 bytes in all
        {"李小龍李", "李小龍"},                     // three 3-byte characters fit in 10 bytes, not four
        {"abcdefg\xF0\x9F\x98\x80xyz", "abcdefg"},  // a 4-byte emoji at bytes 7-10
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",
         std::string(10, '\x80')},  // not UTF-8: cut as is
    };
    for (const auto& [text, prefix] : cases) EXPECT_EQ(UsualHelper::utf8Prefix(text, 10), prefix) << text;
}
