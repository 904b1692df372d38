// Host-callback dispatch, the friends ranking and the rewards paid by callback.
#include "host/InvokeCallback.h"

#include <rapidjson/document.h>

#include <cmath>
#include <vector>

#include "data/Config.h"
#include "data/UsualHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "host/FBPlayerInfo.h"
#include "host/HostCodes.h"
#include "host/QuorBridge.h"

namespace {

std::string invoke(int code, const std::string& argument) {
    return QuorBridge::getInstance()->invokeQuor(code, argument);
}

// Host payloads are parsed iteratively: a deeply nested one must not exhaust the stack.
bool parseJson(rapidjson::Document& doc, const std::string& text) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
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
                Config* config = Config::getInstance();
                if (config->getFirstLogin()) {
                    config->setFirstLogin();
                    usingCoins(-2000);
                }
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
            std::vector<std::string> ids;
            UsualHelper::split(payload, ",", ids);
            const int count = Config::getInstance()->getValidFriendsCount(ids);
            usingCoins(count * -50);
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
    if (!(textureWidth > 0) || !(viewWidth > 0) || !std::isfinite(viewWidth * viewScale / textureWidth))
        return 0;
    return viewWidth / textureWidth * viewScale;
}

void InvokeCallback::setUserImage(vt::ui::ImageView* view, std::string path) {
    if (!view || path.empty()) return;
    // Through the cache first: a picture the view fails to load would leave it empty, not on its placeholder.
    vt::Texture2D* texture = vt::TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    const float scale =
        getImageScale(view->getContentSize().width, view->getScale(), texture->getContentSize().width);
    if (scale <= 0) return;
    if (!view->loadTexture(path)) return;
    view->setScale(scale);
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
