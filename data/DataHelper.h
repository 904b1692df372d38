// The game's persistent values, addressed by small integer ids under the store keys "Zuzez" + id.
// Integers are scrambled with a checked transform and Base64-encoded, strings Base64-encoded, flags and
// time stamps stored plainly; every write is flushed. Main thread only.
#pragma once

#include <ctime>
#include <functional>
#include <set>
#include <string>

class DataHelper {
public:
    static DataHelper* getInstance();
    static void FreeInstance();

    // The scramble: -1 for n <= 0, otherwise A*n - B in 32-bit arithmetic. Every n up to kMaxEncodable
    // reads back unchanged; a larger one would wrap.
    int setEncodeNum(int n);
    static constexpr int kMaxEncodable = 143165577;
    // The checked inverse; -1 when s is not a scrambled value.
    int getEncodeNum(int s);

    // RFC 4648 Base64 with "=" padding. Decoding stops at the first "=" or character outside the alphabet.
    std::string Base64SaveData(const unsigned char* data, unsigned len);
    std::string Base64ParseData(const std::string& text);

    // n above kMaxEncodable is stored as kMaxEncodable: never a value the scramble cannot hold.
    void setIntBykey(int id, int n);
    // def when the key is absent; 0 when the stored text fails the check (edited or damaged), said once.
    int getIntByKey(int id, int def);
    void setBoolBykey(int id, bool b);
    // def when the key is absent, or (said once) when its text is neither a flag nor a number.
    bool getBoolBykey(int id, bool def);
    void setStringBykey(int id, std::string s);
    // def as it is when the stored text equals it, otherwise the decoded text.
    std::string getStringBykey(int id, std::string def);

    // Stores score only when it beats the stored value; true when it did.
    bool saveHigherScore(int id, int score);
    void saveCurrentTime(int id);
    // True when the time stamp was never saved or lies more than `seconds` in the past. A stamp in the
    // future (a clock set back, an edit) counts as never saved, said once: it would hold the bonus back.
    bool compareCurrentTime(int id, int seconds);

    // One line on stderr about the stored value id, the first time only in this run: a damaged or
    // out-of-range value is said once however often it is read.
    void reportStored(int id, const std::string& what);

    // Every value set inside sets is stored together or, after a crash, none of them (values that change
    // together: a reward and what marks it paid). True when all were written.
    bool writeTogether(const std::function<void()>& sets);

    // Where "now" comes from for the time stamps; null restores the system clock. Tests move time with it.
    static void setTimeSource(std::time_t (*now)());

private:
    DataHelper() = default;
    static std::string keyFor(int id);
    // The stored text of the -1 marker (what 0 and negative numbers are stored as).
    std::string storedMarker();
    static std::time_t now();

    std::set<int> reported;

    static DataHelper* instance;
    static std::time_t (*timeSource)();
};
