// Host-callback dispatch, the friends ranking and the rewards paid by callback.
#include "host/InvokeCallback.h"

#include <vector>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "engine/files/JsonText.h"
#include "host/FBPlayerInfo.h"
#include "host/ProfilePicture.h"

namespace {

constexpr int kFirstLoginBonus = 2000;
constexpr int kCoinsPerInvite = 50;

std::string invoke(int code, const std::string& argument) {
    return QuorBridge::getInstance()->invokeQuor(code, argument);
}

// The ids of an invitation, at most as many as a period pays: a flood of ids costs no more than that.
std::vector<std::string> inviteIds(const std::string& payload) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (ids.size() < static_cast<size_t>(Config::kMaxFriendsPerPeriod)) {
        const size_t comma = payload.find(',', start);
        ids.push_back(payload.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// A full ranking of 5000 friends is about half a megabyte and three levels deep.
constexpr vt::JsonLimits kPayloadLimits{8u << 20, 32};

bool parseJson(rapidjson::Document& doc, const std::string& text) {
    return vt::parseJson(doc, text, kPayloadLimits);
}

const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) return nullptr;
    return &member->value;
}

// The "uid" of the player's profile (HostMsg::kFbProfile), "" when unknown.
std::string playerUid() {
    const std::string answer = invoke(HostMsg::kFbProfile, "");
    if (answer.empty()) return "";
    rapidjson::Document doc;
    if (!parseJson(doc, answer)) return "";
    const rapidjson::Value* uid = stringMember(doc, "uid");
    return uid ? std::string(uid->GetString(), uid->GetStringLength()) : "";
}

}  // namespace

InvokeCallback* InvokeCallback::instance = nullptr;

InvokeCallback* InvokeCallback::getInstance() {
    if (!instance) instance = new InvokeCallback();
    return instance;
}

void InvokeCallback::FreeInstance() {
    delete instance;
    instance = nullptr;
}

InvokeCallback::InvokeCallback() : rankMap(new std::map<int, FBPlayerInfo*>()) {}

InvokeCallback::~InvokeCallback() {
    clearRank();
    delete rankMap;
}

void InvokeCallback::clearRank() {
    for (auto& entry : *rankMap) delete entry.second;
    rankMap->clear();
}

void InvokeCallback::initInvoke() {
    QuorBridge::setOnInvokeGame([](int type, std::string payload) {
        return InvokeCallback::getInstance()->callInvoke(type, payload);
    });
    // The ranking is wanted early; this request leaves rankPending alone.
    if (invoke(HostMsg::kFbLoggedIn, "") == "true") invoke(HostMsg::kFbScores, "");
}

void InvokeCallback::setTypeInvoke(int type, ResultHandler handler) {
    switch (type) {
        case HostCallback::kLoadingDone:
        case HostCallback::kVideo:
        case HostCallback::kFbShare:
            resultHandler = std::move(handler);
            resultType = type;
            break;
        case HostCallback::kFbLogin:
            loginHandler = std::move(handler);
            break;
        default:
            break;
    }
}

std::string InvokeCallback::callInvoke(int type, std::string payload) {
    // Handlers are taken out of their slot before they run, so one that registers another handler or
    // clears its own slot does not destroy itself mid-call.
    switch (type) {
        case HostCallback::kLoadingDone:
        case HostCallback::kVideo:
        case HostCallback::kFbShare: {
            // The slot answers only the callback it waits for: a stray share or loading callback must not
            // pay a video, nor a stray video end the loading.
            if (type != resultType) return "";
            ResultHandler handler = std::move(resultHandler);
            resultHandler = nullptr;
            if (handler) handler(payload);
            break;
        }
        case HostCallback::kFbLogin: {
            ResultHandler handler = std::move(loginHandler);
            loginHandler = nullptr;
            if (handler) handler(payload);
            if (payload == "true") {
                getRank(nullptr);
                // The markers and the bonus in one write: a crash between them must not keep one alone.
                DataHelper::getInstance()->writeTogether([this] {
                    Config* config = Config::getInstance();
                    if (config->getFirstLogin()) {
                        config->setFirstLogin();
                        usingCoins(-kFirstLoginBonus);
                    }
                });
            }
            break;
        }
        case HostCallback::kFbScores: {
            rankPending = false;
            if (!payload.empty()) readRank(payload);
            RankHandler handler = std::move(rankHandler);
            rankHandler = nullptr;
            if (handler) handler(rankMap);
            rankHandler = nullptr;
            break;
        }
        case HostCallback::kFbInvite: {
            std::vector<std::string> ids = inviteIds(payload);
            // The friends marked paid and the coins in one write: a crash between them must not keep the
            // marks without the pay.
            DataHelper::getInstance()->writeTogether([&] {
                const int count = Config::getInstance()->getValidFriendsCount(ids);
                usingCoins(-count * kCoinsPerInvite);
            });
            break;
        }
        default:
            break;
    }
    setTypeInvoke(type, nullptr);
    return "";
}

void InvokeCallback::readRank(const std::string& payload) {
    clearRank();
    rapidjson::Document doc;
    if (parseJson(doc, payload) && doc.IsArray()) {
        int d = 0;
        for (const rapidjson::Value& element : doc.GetArray()) {
            if (d >= kMaxRankEntries) break;
            auto* info = new FBPlayerInfo();
            if (element.IsObject()) {
                auto score = element.FindMember("score");
                if (score != element.MemberEnd() && score->value.IsInt()) info->score = score->value.GetInt();
                auto user = element.FindMember("user");
                if (user != element.MemberEnd()) {
                    if (const rapidjson::Value* id = stringMember(user->value, "id")) {
                        info->id.assign(id->GetString(), id->GetStringLength());
                        if (!info->id.empty()) downHeadImg(info->id);
                    }
                    if (const rapidjson::Value* name = stringMember(user->value, "name")) {
                        info->name.assign(name->GetString(), name->GetStringLength());
                    }
                }
            }
            (*rankMap)[d++] = info;
        }
    }
    const std::string uid = playerUid();
    if (uid.empty()) return;
    for (auto& entry : *rankMap) {
        if (entry.second->id == uid) entry.second->isMe = true;
    }
}

void InvokeCallback::getRank(RankHandler receiver) {
    if (!rankPending) {
        rankHandler = std::move(receiver);
        rankPending = true;
        invoke(HostMsg::kFbScores, "");
        return;
    }
    rankHandler = nullptr;
    if (receiver) receiver(rankMap);
}

void InvokeCallback::setRankInvoke(RankHandler receiver) {
    rankHandler = std::move(receiver);
}

void InvokeCallback::downHeadImg(std::string id) {
    invoke(HostMsg::kFbFetchPicture, id);
}

std::string InvokeCallback::getUserHead() {
    const std::string uid = playerUid();
    if (uid.empty()) return "";
    downHeadImg(uid);
    return invoke(HostMsg::kFbPicturePath, uid);
}

float InvokeCallback::getImageScale(float viewWidth, float viewScale, float textureWidth) {
    return ProfilePicture::scaleFor(viewWidth, viewScale, textureWidth);
}

void InvokeCallback::setUserImage(vt::ui::ImageView* view, std::string path) {
    ProfilePicture::show(view, path);
}

void InvokeCallback::setUsingCoinsFunc(UsingCoinsFunc func) {
    usingCoinsFunc = std::move(func);
}

void InvokeCallback::usingCoins(int amount) {
    if (usingCoinsFunc) {
        usingCoinsFunc(amount, true);
        return;
    }
    if (amount == 0) return;
    Config* config = Config::getInstance();
    config->setCoinCount(config->coinCount - amount);
}
