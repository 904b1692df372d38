// Stored values: Base64, the integer scramble, key names and stored forms, defaults, damaged entries,
// the higher-score rule and the time stamps.
#include <gtest/gtest.h>

#include <climits>

#include "data/DataFixture.h"
#include "data/DataHelper.h"

namespace {

// Checks the value codec from the bottom up: Base64 first, then the integer scramble, both on
// DataHelper alone, then the two combined in a real store through DataHelperStore. The store tests
// write through DataHelper and look at the raw entry, or plant a raw entry and read it through
// DataHelper, so the stored form is pinned as well as the round trip. encode and decode wrap the
// helper's own Base64 calls; the fixed vectors below are what ties them to the standard.
std::string encode(const std::string& bytes) {
    return DataHelper::getInstance()->Base64SaveData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                     static_cast<unsigned>(bytes.size()));
}
std::string decode(const std::string& text) {
    return DataHelper::getInstance()->Base64ParseData(text);
}

}  // namespace

TEST(DataHelperBase64, MatchesRfc4648) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(encode(bytes), text);
        EXPECT_EQ(decode(text), bytes);
    }
    // High bytes catch sign extension and reach the end of the alphabet: the 24 bits split into
    // 63, 63, 59 and 61, which are '/', '/', '7' and '9'.
    EXPECT_EQ(encode("\xff\xfe\xfd"), "//79");
}

TEST(DataHelperBase64, EveryByteStringRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (size_t length = 0; length <= bytes.size(); ++length) {
        // The last `length` bytes of the table plus its first length % 7. For length 10 that is
        // 246 to 255 followed by 0, 1 and 2, 13 bytes in all, so zero bytes turn up inside the
        // text as well. Length 0 is fine: substr may start at the very end.
        const std::string slice = bytes.substr(256 - length) + bytes.substr(0, length % 7);
        const std::string text = encode(slice);
        ASSERT_EQ(text.size() % 4, 0u);
        ASSERT_EQ(decode(text), slice) << length;
    }
}

TEST(DataHelperBase64, DecodingStopsAtPaddingOrAForeignCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm!v", "f"},         // third character outside the alphabet: two characters, one byte
        {"Zm9v Zm9v", "foo"},  // a blank ends it too
        {"Zg==Zm9v", "f"},     // nothing after the padding
        {"Z", ""},             // one character carries no byte
        {"Zm9", "fo"},         // unpadded partial group
        {"=Zm9v", ""},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(decode(text), bytes) << text;
}

TEST(DataHelperScramble, RoundTripsEveryValueTheGameCanStore) {
    DataHelper* d = DataHelper::getInstance();
    // The largest number sits at the edge of int: with one valid code in every 15 numbers, INT_MAX
    // / 15 is about 143165576.5. A code that overflowed to a negative would fail the check for s >
    // 0.
    for (int n : {1, 2, 3, 7, 156, 278, 1000, 4000, 65535, 99999999, 100000000, 143165577}) {
        const int s = d->setEncodeNum(n);
        EXPECT_GT(s, 0) << n;
        EXPECT_EQ(d->getEncodeNum(s), n) << n;
    }
    // 9973 shares no factor with 15 or 10, so the samples run through every remainder of both
    // instead of repeating a few.
    for (int n = 1; n <= 100000000; n += 9973) ASSERT_EQ(d->getEncodeNum(d->setEncodeNum(n)), n) << n;
    for (int n : {0, -1, -1000, INT_MIN}) EXPECT_EQ(d->setEncodeNum(n), -1) << n;
}

TEST(DataHelperScramble, RejectsValuesItDidNotMake) {
    DataHelper* d = DataHelper::getInstance();
    // -1 is also what setEncodeNum gives for zero and negatives, so a refused number stays refused
    // when it is read back.
    for (int s : {0, -1, -15, INT_MIN, INT_MAX}) EXPECT_EQ(d->getEncodeNum(s), -1) << s;
    // Editing a stored value by a little always fails the check.
    const int s = d->setEncodeNum(250);
    for (int delta : {1, 2, 3, 4, 5, 10, -1, -5}) EXPECT_EQ(d->getEncodeNum(s + delta), -1) << delta;
    // Of all numbers only one in 15 passes, so edits rarely survive.
    int passed = 0;
    for (int t = 1; t <= 15000; ++t) passed += d->getEncodeNum(t) != -1;
    EXPECT_EQ(passed, 1000);
}

class DataHelperStore : public DataFixture {};

TEST_F(DataHelperStore, IntegersAreScrambledBase64UnderTheirKey) {
    data()->setIntBykey(9, 250);
    const std::string stored = store()->getStringForKey("Zuzez9", "");
    EXPECT_EQ(decode(stored), std::to_string(data()->setEncodeNum(250)));
    EXPECT_EQ(data()->getIntByKey(9, 0), 250);

    data()->setIntBykey(7, 100000000);
    EXPECT_EQ(data()->getIntByKey(7, 1000), 100000000);
}

TEST_F(DataHelperStore, AbsentReadsTheDefaultButZeroAndDamageReadZero) {
    EXPECT_EQ(data()->getIntByKey(7, 1000), 1000);
    data()->setIntBykey(7, 0);
    // Zero has no code, so the entry holds the refusal mark -1. The entry exists, which is why the
    // next read gives 0 and not the default of 1000.
    EXPECT_EQ(store()->getStringForKey("Zuzez7", ""), encode("-1"));
    EXPECT_EQ(data()->getIntByKey(7, 1000), 0);
    data()->setIntBykey(7, -20);
    EXPECT_EQ(data()->getIntByKey(7, 1000), 0);

    const std::string damaged[] = {
        encode("251"),  // plain number, fails the check
        encode(std::to_string(data()->setEncodeNum(250) + 1)),
        encode("banana"),
        "%%%not base64%%%",
        encode("99999999999999999999"),
        "Zg",  // decodes to "f"
    };
    // The default of 77 tells the two outcomes apart: 0 means the entry was found and rejected, 77
    // would mean it was taken as absent.
    for (const std::string& text : damaged) {
        store()->setStringForKey("Zuzez9", text);
        EXPECT_EQ(data()->getIntByKey(9, 77), 0) << text;
    }
}

TEST_F(DataHelperStore, FlagsAndStrings) {
    EXPECT_TRUE(data()->getBoolBykey(10, true));
    EXPECT_FALSE(data()->getBoolBykey(10, false));
    data()->setBoolBykey(10, false);
    EXPECT_FALSE(data()->getBoolBykey(10, true));
    EXPECT_FALSE(store()->getBoolForKey("Zuzez10", true));  // stored plainly

    EXPECT_EQ(data()->getStringBykey(6, ""), "");
    data()->setStringBykey(6, ",12,34");
    EXPECT_EQ(store()->getStringForKey("Zuzez6", ""), encode(",12,34"));
    EXPECT_EQ(data()->getStringBykey(6, ""), ",12,34");
    // The empty string encodes to an empty entry, which still counts as stored: the read gives ""
    // and not the default "x".
    data()->setStringBykey(6, "");
    EXPECT_EQ(data()->getStringBykey(6, "x"), "");
    // A stored text equal to the default comes back as it is, undecoded.
    store()->setStringForKey("Zuzez6", "Zm9v");
    EXPECT_EQ(data()->getStringBykey(6, "Zm9v"), "Zm9v");
    EXPECT_EQ(data()->getStringBykey(6, ""), "foo");
}

TEST_F(DataHelperStore, SaveHigherScore) {
    struct Case {
        int stored;  // 0: nothing stored
        int score;
        bool saved;
        int after;
    };
    const Case cases[] = {{250, 250, false, 250}, {249, 250, true, 250}, {300, 250, false, 300},
                          {0, 1, true, 1},        {0, 0, false, 0},      {0, -5, false, 0}};
    for (const Case& c : cases) {
        // Each case starts without an entry. Writing a 0 instead would leave an encoded -1 behind,
        // which is not the same as a first game with nothing stored.
        store()->deleteValueForKey("Zuzez9");
        if (c.stored) data()->setIntBykey(9, c.stored);
        EXPECT_EQ(data()->saveHigherScore(9, c.score), c.saved) << c.stored << " vs " << c.score;
        EXPECT_EQ(data()->getIntByKey(9, 0), c.after) << c.stored << " vs " << c.score;
    }
}

TEST_F(DataHelperStore, TimeStampsCountStrictlyMoreThanThePeriod) {
    EXPECT_TRUE(data()->compareCurrentTime(4, 86400));
    data()->saveCurrentTime(4);
    // The stamp is a plain integer, neither scrambled nor Base64. The fixture's 1800000000 still
    // fits an int, whose limit is 2147483647.
    EXPECT_EQ(store()->getIntegerForKey("Zuzez4", 0), static_cast<int>(now()));
    const std::pair<int, bool> later[] = {{0, false}, {86399, false}, {86400, false}, {86401, true}};
    // A copy, since now() is a reference that the loop overwrites; each offset counts from the
    // stamp, not from the previous step.
    const std::time_t saved = now();
    for (const auto& [seconds, due] : later) {
        now() = saved + seconds;
        EXPECT_EQ(data()->compareCurrentTime(4, 86400), due) << seconds;
    }
}
