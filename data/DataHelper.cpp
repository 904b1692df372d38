// Stored values: key names, the integer scramble and Base64 over the engine's key-value store.
#include "data/DataHelper.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "data/UsualHelper.h"
#include "engine/base/Report.h"
#include "engine/store/KeyValueStore.h"

namespace {

// A = M1 * M2 and B = M1 * C, so (A*n - B) / M1 + C = M2 * n. A small A keeps the 32-bit range wide
// (values to kMaxEncodable, 143 million); a random edit still passes the two divisibility checks only once
// in 15.
constexpr int32_t kM1 = 5;
// Changing any of these constants makes integers already stored fail the check or decode to other
// numbers.
constexpr int32_t kM2 = 3;
constexpr int32_t kC = 2;
constexpr int32_t kA = kM1 * kM2;
constexpr int32_t kB = kM1 * kC;
// At the limit, 15 * 143165577 - 10 = 2147483645 still fits in 32 bits; the next n would give
// 2147483660, which does not.
static_assert(static_cast<int64_t>(kA) * DataHelper::kMaxEncodable - kB <= INT32_MAX &&
                  static_cast<int64_t>(kA) * (DataHelper::kMaxEncodable + 1) - kB > INT32_MAX,
              "kMaxEncodable is the largest value the scramble holds");

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: the offsets 26 and 52 are where its lower-case letters and digits
// begin. "=" is not in it and gives -1, which ends decoding.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

DataHelper* DataHelper::instance = nullptr;
std::time_t (*DataHelper::timeSource)() = nullptr;

// Created on first use; the values themselves live in the key-value store, so freeing this object
// loses none of them.
DataHelper* DataHelper::getInstance() {
    if (!instance) instance = new DataHelper();
    return instance;
}

void DataHelper::FreeInstance() {
    delete instance;
    instance = nullptr;
}

// For example, 7 becomes 15 * 7 - 10 = 95. The smallest result for a positive n is 5, so -1 cannot
// be mistaken for an encoded number.
int DataHelper::setEncodeNum(int n) {
    if (n <= 0) return -1;
    // Unsigned arithmetic wraps like the 32-bit machine would, without signed-overflow trouble.
    return static_cast<int32_t>(static_cast<uint32_t>(kA) * static_cast<uint32_t>(n) -
                                static_cast<uint32_t>(kB));
}

// Undoes setEncodeNum in steps: 95 / 5 + 2 = 21, and 21 / 3 = 7. An edited 96 fails the first
// division, and 100 passes it but gives 22, which fails the second.
int DataHelper::getEncodeNum(int s) {
    if (s <= 0 || s % kM1 != 0) return -1;
    const int32_t t = s / kM1 + kC;
    if (t % kM2 != 0) return -1;
    return t / kM2;
}

std::string DataHelper::Base64SaveData(const unsigned char* data, unsigned len) {
    std::string out;
    if (!data) return out;
    // Rounds up to whole groups of four characters: 2 bytes need 4, 4 bytes need 8.
    out.reserve((len + 2) / 3 * 4);
    for (unsigned i = 0; i < len; i += 3) {
        const unsigned left = len - i;
        // Three bytes fill 24 bits, cut below into four 6-bit indexes. Missing bytes count as zero
        // bits, and their characters become "=": the text "-1" gives "LTE=".
        const uint32_t group =
            (data[i] << 16) | (left > 1 ? data[i + 1] << 8 : 0) | (left > 2 ? data[i + 2] : 0);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string DataHelper::Base64ParseData(const std::string& text) {
    std::string out;
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const int value = base64Value(c);
        // What was decoded so far is kept, so a text cut short still yields its whole leading
        // bytes.
        if (value < 0) break;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A last group of k characters carries k - 1 bytes; a single character carries none.
    if (count >= 2) {
        // Moves the bits to where a full group would have them, so the same shifts pick out the
        // bytes. For "LTE=" three characters hold 18 bits, shifted by 6, and give the two bytes of
        // "-1".
        group <<= 6 * (4 - count);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (count == 3) out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}

std::string DataHelper::keyFor(int id) {
    // The prefix, the longest int with its sign and the closing zero take 17 bytes, so nothing is
    // cut off.
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", "Zuzez", id);
    return key;
}

// Must build its text the way setIntBykey does, or getIntByKey would report each stored 0 as
// damage.
std::string DataHelper::storedMarker() {
    const std::string text = UsualHelper::parseString(-1);
    return Base64SaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The source is static, so one set for tests stays in force across FreeInstance.
std::time_t DataHelper::now() {
    return timeSource ? timeSource() : std::time(nullptr);
}

void DataHelper::setTimeSource(std::time_t (*source)()) {
    timeSource = source;
}

void DataHelper::setIntBykey(int id, int n) {
    // A number passes through three forms: 7 is scrambled to 95, written as the text "95" and
    // stored as "OTU=". getIntByKey undoes them in reverse order.
    const std::string text = UsualHelper::parseString(setEncodeNum(n > kMaxEncodable ? kMaxEncodable : n));
    auto* store = vt::KeyValueStore::getInstance();
    store->setStringForKey(keyFor(id),
                           Base64SaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    store->flush();
}

int DataHelper::getIntByKey(int id, int def) {
    const std::string stored = vt::KeyValueStore::getInstance()->getStringForKey(keyFor(id), "");
    // An encoded number is at least one character long, so an empty text can stand for an absent
    // key.
    if (stored.empty()) return def;
    // A -1 here comes either from the marker or from a failed check. Both read as 0, and only the
    // comparison with storedMarker tells which one to report.
    const int value = getEncodeNum(UsualHelper::parseInt(Base64ParseData(stored)));
    if (value != -1) return value;
    // A stored 0 or negative number is the -1 marker itself, which is no damage.
    if (stored != storedMarker()) reportStored(id, "is damaged (\"" + stored + "\"); read as 0");
    return 0;
}

void DataHelper::reportStored(int id, const std::string& what) {
    // Keyed by id alone, so a second, different fault in the same value also stays quiet. The set
    // belongs to the instance and starts empty after FreeInstance.
    if (!reported.insert(id).second) return;
    vt::report("stored value %s %s", keyFor(id).c_str(), what.c_str());
}

void DataHelper::setBoolBykey(int id, bool b) {
    auto* store = vt::KeyValueStore::getInstance();
    store->setBoolForKey(keyFor(id), b);
    store->flush();
}

bool DataHelper::getBoolBykey(int id, bool def) {
    // No flag is ever stored as this text, so it tells an absent key from every stored one.
    const std::string absent(1, '\0');
    // Reads the raw text instead of asking the store for a flag, so that a text that is no flag
    // can be told apart and reported.
    const std::string text = vt::KeyValueStore::getInstance()->getStringForKey(keyFor(id), absent);
    if (text == absent) return def;
    if (text == "true") return true;
    if (text == "false") return false;
    // The store's own rule also takes an integer text (non-zero is true).
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "1" is true and "0" is false, while "1x" stops early and
    // falls through to the report.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return number != 0;
    reportStored(id, "is no flag (\"" + text + "\"); read as " + (def ? "true" : "false"));
    return def;
}

void DataHelper::setStringBykey(int id, std::string s) {
    auto* store = vt::KeyValueStore::getInstance();
    store->setStringForKey(keyFor(id),
                           Base64SaveData(reinterpret_cast<const unsigned char*>(s.data()), s.size()));
    store->flush();
}

std::string DataHelper::getStringBykey(int id, std::string def) {
    const std::string stored = vt::KeyValueStore::getInstance()->getStringForKey(keyFor(id), def);
    // def is plain text, not Base64, so it has to be returned before the decoding step, which
    // would garble it.
    if (stored == def) return def;
    return Base64ParseData(stored);
}

// The setters write to this same store, so they can be called inside sets just as they are
// elsewhere.
bool DataHelper::writeTogether(const std::function<void()>& sets) {
    return vt::KeyValueStore::getInstance()->writeTogether(sets);
}

bool DataHelper::saveHigherScore(int id, int score) {
    // A tie is not higher, and an absent value counts as 0, so a first score of 0 stores nothing
    // and returns false.
    if (getIntByKey(id, 0) >= score) return false;
    setIntBykey(id, score);
    return true;
}

void DataHelper::saveCurrentTime(int id) {
    auto* store = vt::KeyValueStore::getInstance();
    // Stored as a plain integer, without the scramble, so it must be read through
    // compareCurrentTime and not getIntByKey.
    store->setIntegerForKey(keyFor(id), static_cast<int>(now()));
    store->flush();
}

bool DataHelper::compareCurrentTime(int id, int seconds) {
    auto* store = vt::KeyValueStore::getInstance();
    const long long stored = store->getIntegerForKey(keyFor(id), 0);
    if (stored == 0) {
        // -1 tells a stored text that is no time from an absent key or a stored 0.
        if (store->getIntegerForKey(keyFor(id), -1) == -1 && !store->getStringForKey(keyFor(id), "").empty())
            reportStored(
                id, "is no time (\"" + store->getStringForKey(keyFor(id), "") + "\"); read as never saved");
        return true;
    }
    const long long current = now();
    // Without this test a future stamp would make the difference negative, and the answer would
    // stay false until the clock had caught up and the period had passed.
    if (stored > current) {
        reportStored(id, "is a time to come (" + std::to_string(stored) + "); read as never saved");
        return true;
    }
    // Strictly more: with a stamp of 1000 and a period of 86400, 87400 is still false and 87401 is
    // true.
    return current - stored > seconds;
}
