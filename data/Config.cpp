// Game progress, settings, bonus bookkeeping and the host hooks.
#include "data/Config.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "data/StackGeometry.h"
#include "data/UsualHelper.h"
#include "engine/files/FileUtils.h"

namespace {

// Stored-value ids.
enum : int {
    // These numbers become part of the store keys (DataHelper::keyFor), so giving a value another
    // number orphans what players have already saved. A new id must also stay clear of 17-20 and
    // of StoredId::kNumberGameOpened, 47, which goes through the same keys.
    kFirstLoginA = 0,
    kFirstLoginB = 1,
    kFbShareTime = 4,
    // Holds the time the current friends period began; kFriendsList is emptied once that period
    // has run out.
    kFriendsPeriod = 5,
    kFriendsList = 6,
    kCoins = 7,
    kLastScore = 8,
    kBestScore = 9,
    kMusicSwitch = 10,
    kEffectSwitch = 11,
    kTwShareTime = 13,
    kTwLikeDue = 14,
    kFbLikeDue = 15,
    kLastHouse = 16,  // house prices follow at 17-20
};

// The values the two first-login ids hold once the welcome bonus was given; either one found says so.
constexpr int kFirstLoginMarkA = 156;
constexpr int kFirstLoginMarkB = 278;

constexpr int kDay = 86400;
// Indexed by style, so it needs kLastStyle + 1 entries. Style 0 is free and has no stored lock.
constexpr int kHousePrices[] = {0, 1000, 2000, 3000, 4000};
constexpr int kLastStyle = 4;

DataHelper* data() {
    return DataHelper::getInstance();
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length along, so the writer takes in the whole string instead of stopping at a zero
// byte.
void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

std::string shareText(int best) {
    return "I have got " + UsualHelper::parseString(best) + " scores in #Vantorra. Can you beat it?";
}

}  // namespace

Config* Config::instance = nullptr;

// Created on first use with the in-class defaults; the stored progress arrives only with loadDate.
Config* Config::getInstance() {
    if (!instance) instance = new Config();
    return instance;
}

// Pointers taken from getInstance dangle after this. The next getInstance builds a new object,
// which needs loadDate again, and setShowRateDialog too.
void Config::FreeInstance() {
    delete instance;
    instance = nullptr;
}

// Looks the bridge up for each message, so one installed later by setInstance gets the next
// message.
std::string Config::invoke(int code, const std::string& argument) {
    return QuorBridge::getInstance()->invokeQuor(code, argument);
}

// ---- progress ----

void Config::loadDate() {
    // The 1000 is the starting purse for an absent key only: a purse spent down to 0 reads back as
    // 0.
    coinCount = data()->getIntByKey(kCoins, 1000);
    // An older build stored past the cap: the player keeps as much as the purse holds.
    if (coinCount > kMaxCoins) {
        data()->reportStored(kCoins, "is out of range (" + std::to_string(coinCount) + "); read as " +
                                         std::to_string(kMaxCoins));
        coinCount = kMaxCoins;
    }
    // Goes through the setter so that MusicHelper learns the stored state, which getMusicSwitch
    // later reads from there. The value is also written back to the store.
    setMusicSwitch(data()->getBoolBykey(kMusicSwitch, true));
    setEffectSwitch(data()->getBoolBykey(kEffectSwitch, true));
    gameState = kStateNoGame;
    houseType = getLastHouse();
}

// Coins, gameState, houseType and videoRewardsLeft are left as they are.
void Config::resetGameDate() {
    speedBonus = false;
    reliveCount = 0;
    coinRate = 1;
    score = 0;
    lastScore = data()->getIntByKey(kLastScore, 0);
    bestScore = data()->getIntByKey(kBestScore, 0);
    speedCountdown = 6;
    lastDropStep = 0;
    videoReliveOn = true;
    worldRunsWhenFailed = true;
}

bool Config::saveGameDate() {
    // Must run before best is read: with a stored best of 40 and a score of 52 it stores 52, and
    // the host is sent 52. A score of 40 is no new best, and a lower one still sends the host the
    // stored 40.
    const bool newBest = data()->saveHigherScore(kBestScore, score);
    data()->setIntBykey(kLastScore, score);
    const int best = data()->getIntByKey(kBestScore, 0);

    // The host names the score board, and its answer goes into "category" as it comes.
    const std::string board = invoke(HostMsg::kScoreBoard, "PRODUCT_KEY_SCORE");
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("category");
    writeString(writer, board);
    writer.Key("score");
    writer.Int(best);
    writer.EndObject();
    invoke(HostMsg::kSubmitScore, buffer.GetString());

    if (invoke(HostMsg::kFbLoggedIn, "") == "true")
        invoke(HostMsg::kFbSubmitScore, UsualHelper::parseString(best));
    return newBest;
}

// A negative n ends at 0 instead of being refused, so a price above the balance has to be ruled
// out before the call.
void Config::setCoinCount(int n) {
    coinCount = std::clamp(n, 0, kMaxCoins);
    data()->setIntBykey(kCoins, coinCount);
}

void Config::setMusicSwitch(bool on) {
    MusicHelper::getInstance()->setMusicSwitch(on);
    data()->setBoolBykey(kMusicSwitch, on);
}

void Config::setEffectSwitch(bool on) {
    MusicHelper::getInstance()->setEffectSwitch(on);
    data()->setBoolBykey(kEffectSwitch, on);
}

// Answers from MusicHelper, not from the store, so it reflects the saved setting only after
// loadDate has passed it on.
bool Config::getMusicSwitch() {
    return MusicHelper::getInstance()->getMusicSwitch();
}

bool Config::getEffectSwitch() {
    return MusicHelper::getInstance()->getEffectSwitch();
}

// Counts releases whose step is exactly one above the last. From a fresh round (countdown 6, last
// step 0), steps 1 to 6 bring it to 0 and the sixth sets speedBonus; after that every fourth does,
// so 10, then 14. The next call clears the bonus unless it earns one itself.
void Config::setDropSpeed(int step) {
    const int diff = step - lastDropStep;
    lastDropStep = step;
    // A gap or a repeated step breaks the run. After step 3, a 5 gives diff 2 and sets the
    // countdown to 4; lastDropStep is already 5 by then, so step 6 counts as the first of the new
    // four.
    if (diff != 1) {
        speedCountdown = 4;
        speedBonus = false;
        return;
    }
    if (--speedCountdown == 0) {
        speedCountdown = 4;
        speedBonus = true;
    } else {
        speedBonus = false;
    }
}

// The count is not checked here: called at 0, it goes to -1.
void Config::setRelive() {
    gameState = kStateRelive;
    --reliveCount;
}

bool Config::getFirstLogin() {
    // Only zero or non-zero is tested, not the mark itself. An absent or damaged value reads as 0,
    // so each id stands in for the other.
    if (data()->getIntByKey(kFirstLoginA, 0) == 0 && data()->getIntByKey(kFirstLoginB, 0) == 0) return true;
    // One marker left means the bonus was given; put the other back.
    setFirstLogin();
    return false;
}

void Config::setFirstLogin() {
    data()->setIntBykey(kFirstLoginA, kFirstLoginMarkA);
    data()->setIntBykey(kFirstLoginB, kFirstLoginMarkB);
}

// Only asks; the wait begins with setFbShare. Exactly 86400 seconds later it is still false, one
// second more and it is true.
bool Config::getFbShareValid() {
    return data()->compareCurrentTime(kFbShareTime, kDay);
}
bool Config::getTwShareValid() {
    return data()->compareCurrentTime(kTwShareTime, kDay);
}
void Config::setFbShare() {
    data()->saveCurrentTime(kFbShareTime);
}
void Config::setTwShare() {
    data()->saveCurrentTime(kTwShareTime);
}
// Unlike the shares this has no period: an absent flag means due, and the false that setFbLike
// stores does not expire.
bool Config::getFbLikeValid() {
    return data()->getBoolBykey(kFbLikeDue, true);
}
bool Config::getTwLikeValid() {
    return data()->getBoolBykey(kTwLikeDue, true);
}
void Config::setFbLike() {
    data()->setBoolBykey(kFbLikeDue, false);
}
void Config::setTwLike() {
    data()->setBoolBykey(kTwLikeDue, false);
}

int Config::getValidFriendsCount(std::vector<std::string>& ids) {
    if (data()->compareCurrentTime(kFriendsPeriod, kDay)) {
        // The list is emptied before the new time is saved. If the program stops in between, the
        // old stamp makes the next call empty it again; the other order would carry old ids into
        // the new period.
        data()->setStringBykey(kFriendsList, "");
        data()->saveCurrentTime(kFriendsPeriod);
    }
    // The list is ",a,b": the period's paid ids, each once.
    std::string list = data()->getStringBykey(kFriendsList, "");
    // The views point into list, so list must not change until the last look-up in paid. That is
    // why new ids are gathered in fresh and appended after the loop.
    std::unordered_set<std::string_view> paid;
    // Each pass starts on a comma. With ",a,b", at = 0 finds the next comma at 2 and takes "a"; at
    // = 2 runs to the end at 4 and takes "b". Two commas in a row enclose nothing and are skipped.
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(',', at + 1);
        if (end == std::string::npos) end = list.size();
        if (end > at + 1) paid.insert(std::string_view(list).substr(at + 1, end - at - 1));
        at = end;
    }
    std::vector<const std::string*> fresh;
    std::unordered_set<std::string_view> freshSeen;
    for (const std::string& id : ids) {
        // Tested before an id is taken: with 4999 paid, one more is accepted and the loop then
        // stops.
        if (paid.size() + fresh.size() >= static_cast<size_t>(kMaxFriendsPerPeriod)) break;
        // An empty piece (a trailing ",") is no friend; a "," inside an id would split it when read back.
        if (id.empty() || id.find(',') != std::string::npos || paid.count(id) || !freshSeen.insert(id).second)
            continue;
        fresh.push_back(&id);
    }
    // With ",a,b" stored and the ids b, c, c, only the first c is fresh: the list becomes ",a,b,c"
    // and the result is 1.
    for (const std::string* id : fresh) list += "," + *id;
    data()->setStringBykey(kFriendsList, list);
    return static_cast<int>(fresh.size());
}

float Config::getBoxHeight(int n) {
    return StackGeometry::floorCentreY(houseType, n);
}

float Config::getBoxsHeight(int n) {
    // The two formulas do not meet evenly: 9 floors give 918, 10 give 1040, 12 give 1278.
    if (n <= 9) return 102.0f * n;
    return 1040.0f + 119.0f * (n - 10);
}

void Config::setUnLockHouse(int type) {
    // Type 0 must not get through: kLastHouse + 0 is the id of the last style itself, which the
    // write would overwrite.
    if (type < 1 || type > kLastStyle) return;
    data()->setIntBykey(kLastHouse + type, 0);
}

int Config::getHouseLockCoin(int type) {
    if (type < 1 || type > kLastStyle) return 0;
    // A present value cannot read as -1, because getIntByKey turns the scramble's -1 into 0. So -1
    // here means an absent key, a style not bought yet, and style 2 then costs 2000.
    const int stored = data()->getIntByKey(kLastHouse + type, -1);
    if (stored == -1) return kHousePrices[type];
    // Only 0 (unlocked) is ever stored: another price would sell the style for what an edit asks.
    if (stored != 0) {
        data()->reportStored(kLastHouse + type, "is out of range (" + std::to_string(stored) +
                                                    "); read as the price " +
                                                    std::to_string(kHousePrices[type]));
        return kHousePrices[type];
    }
    return 0;
}

int Config::getLastHouse() {
    // The range is tested before the lock because getHouseLockCoin answers 0, as for an unlocked
    // style, to numbers it does not know. A stored 3 whose lock still costs 3000 falls back to
    // style 0.
    const int stored = data()->getIntByKey(kLastHouse, 0);
    // A style that does not exist has no pictures; a locked one would be played for free.
    if (stored < 0 || stored > kLastStyle || getHouseLockCoin(stored) != 0) {
        data()->reportStored(kLastHouse, "is out of range (" + std::to_string(stored) + "); read as 0");
        return 0;
    }
    return stored;
}

// Stores type as given, since getLastHouse does the checking. houseType, the style in use, is not
// changed here.
void Config::setLastHouse(int type) {
    data()->setIntBykey(kLastHouse, type);
}

// ---- host hooks ----

void Config::gamePauseBefore() {
    invoke(HostMsg::kLocation, "QSLocationPauseBefore");
}
void Config::gamePauseAfter() {
    invoke(HostMsg::kLocation, "QSLocationPauseAfter");
}
void Config::gamePauseOver() {
    invoke(HostMsg::kLocation, "QSLocationPauseOver");
}

void Config::gameOverBefore() {
    // The host is told of the screen even when no dialog is installed, because the message is sent
    // before showRateDialog is tested.
    if (invoke(HostMsg::kLocation, "QSLocationOverBefore") == "QSTypeRate" && showRateDialog)
        showRateDialog();
}

void Config::gameOverAfter() {
    invoke(HostMsg::kLocation, "QSLocationOverAfter");
}
void Config::gameOverOver() {
    invoke(HostMsg::kLocation, "QSLocationOverOver");
}

bool Config::gameNativeBefore(float height) {
    // "%f" of a non-number is not JSON; such a height can only be a layout fault.
    const std::string h = UsualHelper::floatParseString(std::isfinite(height) ? height : 0.0f);
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("showBanner");
    writer.Bool(false);
    writer.Key("overShowBanner");
    writer.Bool(true);
    writer.Key("width");
    writer.Int(-1);
    writer.Key("height");
    // RawValue copies the text unquoted and does not check it, so h must already be a valid JSON
    // number.
    writer.RawValue(h.data(), h.size(), rapidjson::kNumberType);
    writer.Key("x");
    writer.Int(-1);
    writer.Key("y");
    writer.Int(0);
    writer.EndObject();
    invoke(HostMsg::kNativeAd, buffer.GetString());
    // The layout goes out first, and its answer is ignored; only the answer to this second message
    // decides the result.
    return invoke(HostMsg::kLocation, "QSLocationNativeBefore") == "QSTypeNative";
}

void Config::gameNativeAfter() {
    invoke(HostMsg::kLocation, "QSLocationNativeAfter");
}
void Config::gameNativeOver() {
    invoke(HostMsg::kLocation, "QSLocationNativeOver");
}
void Config::gameShowAdBefore() {
    invoke(HostMsg::kLocation, "QSLocationEveryBefore");
}
void Config::gameShowAdAfter() {
    invoke(HostMsg::kLocation, "QSLocationEveryOver");
}

bool Config::getCanShowVideo() {
    // Tested first to spare a blocking host message when the offer is off; resetGameDate turns it
    // on again.
    if (!videoReliveOn) return false;
    return invoke(HostMsg::kVideoReady, "") == "true";
}

void Config::addEventCityShow() {
    invoke(HostMsg::kAnalytics, "CityShow");
}
void Config::addEventCityClick() {
    invoke(HostMsg::kAnalytics, "CityClick");
}
void Config::addEventQuorbelShow() {
    invoke(HostMsg::kAnalytics, "PuzzleShow");
}
void Config::addEventQuorbelClick() {
    invoke(HostMsg::kAnalytics, "PuzzleClick");
}
void Config::addEventCountMax(int n) {
    // Integer division puts two counts under one event: 6 and 7 both report Game_3.
    invoke(HostMsg::kAnalytics, "Game_" + UsualHelper::parseString(n / 2));
}

namespace {
std::string levelMessage(const std::string& name, const char* status) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("level");
    writeString(writer, name);
    writer.Key("status");
    writer.String(status);
    writer.EndObject();
    return buffer.GetString();
}
}  // namespace

void Config::startLevel(std::string name) {
    invoke(HostMsg::kLevel, levelMessage(name, "QSStartLevel"));
}
void Config::finishLevel(std::string name) {
    invoke(HostMsg::kLevel, levelMessage(name, "QSFinishLevel"));
}

std::string Config::getTwShareText() {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("text");
    // Read from the store because the bestScore member is reloaded only at round start, so after
    // saveGameDate it can still hold the old best.
    writeString(writer, shareText(data()->getIntByKey(kBestScore, 0)));
    writer.Key("imgPath");
    writeString(writer, vt::FileUtils::getInstance()->fullPathForFilename("Vantorra.png"));
    writer.EndObject();
    return buffer.GetString();
}

std::string Config::getFbShareText() {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writer.String("So fantastic game Vantorra");
    writer.Key("text");
    writeString(writer, shareText(data()->getIntByKey(kBestScore, 0)));
    writer.EndObject();
    return buffer.GetString();
}

// Replaces any earlier function; an empty one makes gameOverBefore ignore the host's request.
void Config::setShowRateDialog(std::function<void()> show) {
    showRateDialog = std::move(show);
}
