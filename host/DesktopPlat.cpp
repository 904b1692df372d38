// The desktop host: offline and demo modes, the host log, the demo's persistent state.
#include "host/DesktopPlat.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/UsualHelper.h"
#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "host/DemoPicture.h"
#include "host/HostCodes.h"

namespace fs = std::filesystem;

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The state file is a dozen members; anything much bigger is not one.
constexpr vt::JsonLimits kStateLimits{64u << 10, 8};
constexpr vt::JsonLimits kMessageLimits{1u << 20, 16};

// The length of the well-formed UTF-8 character at text[i], 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8CharLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(i + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Every byte that does not belong to a well-formed character becomes U+FFFD, so the text is valid JSON.
std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8CharLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

void writeString(JsonWriter& writer, const std::string& text) {
    const std::string valid = validUtf8(text);
    writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

struct Friend {
    const char* id;
    const char* name;
    int score;
};

// Names of several lengths and scripts, so the name cut and the markers can be seen at work.
const Friend kFriends[] = {
    {"100001", "Ana", 12},    {"100002", "Björn Olafsson", 27}, {"100003", "Chloé", 8},
    {"100004", "Dmitri", 41}, {"100005", "Emma Wilson", 19},    {"100006", "李小龍", 33},
    {"100007", "Fatima", 5},  {"100008", "Giovanni Rossi", 55},
};
constexpr int kFriendCount = sizeof kFriends / sizeof kFriends[0];

// A bound on the ids remembered for pictures, whatever a ranking payload holds.
constexpr size_t kMaxFetchedPictures = 10000;

constexpr int kAvatarSize = 96;
constexpr int kPromoSize = 120;

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

// A file name for any id: ids of plain characters keep their name, others get a hash.
std::string fileNameFor(const std::string& id) {
    const bool plain = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
    if (plain) return id + ".png";
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "id-%016llx.png", static_cast<unsigned long long>(h));
    return name;
}

}  // namespace

// ---- the host log ---------------------------------------------------------------------------------

// Shared with callbacks still waiting for delivery, which may outlive the bridge that sent them.
class DesktopPlat::Log {
public:
    explicit Log(const std::string& path) : path(path) {
        if (path.empty()) return;
        file = std::fopen(path.c_str(), "w");
        if (!file) fail();
    }
    bool isWritten() const { return !failed; }
    ~Log() {
        if (file) std::fclose(file);
    }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void message(double time, int code, const std::string& argument, const std::string& answer) {
        if (!file) return;
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartObject();
        writer.Key("time");
        writer.Double(std::round(time * 1000) / 1000);  // milliseconds are plenty for a log
        writer.Key("kind");
        writer.String("message");
        writer.Key("code");
        writer.Int(code);
        writer.Key("argument");
        writeString(writer, argument);
        writer.Key("answer");
        writeString(writer, answer);
        writer.EndObject();
        line(buffer);
    }

    void callback(double time, int type, const std::string& payload) {
        if (!file) return;
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartObject();
        writer.Key("time");
        writer.Double(std::round(time * 1000) / 1000);  // milliseconds are plenty for a log
        writer.Key("kind");
        writer.String("callback");
        writer.Key("type");
        writer.Int(type);
        writer.Key("payload");
        writeString(writer, payload);
        writer.EndObject();
        line(buffer);
    }

private:
    void line(const rapidjson::StringBuffer& buffer) {
        bool ok = std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file) == buffer.GetSize();
        ok = std::fputc('\n', file) != EOF && ok;
        ok = std::fflush(file) == 0 && ok;  // readable while the game runs, complete when it is killed
        if (!ok) fail();
    }
    void fail() {
        if (!failed) vt::report("cannot write the host log %s: %s", path.c_str(), std::strerror(errno));
        failed = true;
        if (file) std::fclose(file);
        file = nullptr;
    }

    std::string path;
    FILE* file = nullptr;
    bool failed = false;
};

// ---- options and construction ---------------------------------------------------------------------

bool DesktopPlat::configure(const std::string& mode, const std::string& logPath,
                            const std::string& friendsPath) {
    if (mode != "offline" && mode != "demo") return false;
    QuorBridge::setInstance(new DesktopPlat(Options{mode, logPath, friendsPath}));
    return true;
}

DesktopPlat::DesktopPlat(Options opts)
    : options(std::move(opts)), log(std::make_shared<Log>(options.logPath)), alive(std::make_shared<int>(0)) {
    deliver = [](float delay, std::function<void()> fn) {
        vt::Scheduler* scheduler = vt::Director::getInstance()->getScheduler();
        if (delay <= 0) {
            scheduler->performFunctionInMainThread(std::move(fn));
            return;
        }
        // Timers need a target and a key; these belong to no node, so no node's pause holds them up.
        static char target;
        static unsigned sequence = 0;
        scheduler->scheduleOnce([fn = std::move(fn)](float) { fn(); }, &target, delay,
                                "DesktopPlat.callback." + std::to_string(++sequence));
    };
    clock = [] { return vt::Director::getInstance()->getTotalTime(); };
    if (options.mode == "demo") loadState();
}

DesktopPlat::~DesktopPlat() = default;

bool DesktopPlat::isLogWritten() const {
    return log->isWritten();
}

void DesktopPlat::initQuor(void* /*context*/) {}

void DesktopPlat::setDeliver(Deliver d) {
    deliver = std::move(d);
}

void DesktopPlat::setClock(std::function<double()> c) {
    clock = std::move(c);
}

// ---- messages -------------------------------------------------------------------------------------

std::string DesktopPlat::invokeQuor(int code, std::string argument) {
    std::string answer;
    if (code == HostMsg::kLoadingDone) {
        sendCallback(HostCallback::kLoadingDone, "", 0);
    } else if (code == HostMsg::kBack) {
        // Back that nothing in the game took leaves the app; on the desktop that ends the program, which
        // then closes the store like any other way out. A page cannot close itself: it goes back in the
        // browser's history past its own entry, as a page does, and keeps running while it stays.
#ifdef __EMSCRIPTEN__
        EM_ASM({
            if (Module.vtLeave) Module.vtLeave();
        });
#else
        vt::requestQuit(0);
#endif
    } else if (options.mode == "demo") {
        answer = demoAnswer(code, argument);
    }
    log->message(clock(), code, argument, answer);
    return answer;
}

void DesktopPlat::sendCallback(int type, const std::string& payload, float delay,
                               std::function<void()> before) {
    std::weak_ptr<int> bridgeAlive = alive;
    deliver(delay, [log = log, clock = clock, type, payload, bridgeAlive, before = std::move(before)] {
        // The host's own bookkeeping only while it still exists; the callback is delivered regardless.
        if (before && !bridgeAlive.expired()) before();
        log->callback(clock(), type, payload);
        onInvokeGame(type, payload);
    });
}

std::string DesktopPlat::demoAnswer(int code, const std::string& argument) {
    switch (code) {
        case HostMsg::kLocation:
            if (argument != "QSLocationOverBefore") return "";
            ++state.roundsOver;
            saveState();
            return state.roundsOver % 3 == 0 ? "QSTypeRate" : "";
        case HostMsg::kPromotion: {
            const std::string icon = promoIconPath();
            if (icon.empty()) return "";
            rapidjson::StringBuffer buffer;
            JsonWriter writer(buffer);
            writer.StartObject();
            writer.Key("icons");
            writer.StartArray();
            writeString(writer, icon);
            writer.EndArray();
            writer.EndObject();
            return buffer.GetString();
        }
        case HostMsg::kScoreBoard:
            return "vantorra.best";
        case HostMsg::kSubmitScore: {
            rapidjson::Document doc;
            if (vt::parseJson(doc, argument, kMessageLimits) && doc.IsObject()) {
                const rapidjson::Value& root = doc;
                auto score = root.FindMember("score");
                if (score != root.MemberEnd() && score->value.IsInt() &&
                    score->value.GetInt() > state.bestScore) {
                    state.bestScore = score->value.GetInt();
                    saveState();
                }
            }
            return "";
        }
        case HostMsg::kFacebookLike:
        case HostMsg::kTwitterLike:
            ++(code == HostMsg::kFacebookLike ? state.fbLikes : state.twLikes);
            saveState();
            return "";
        case HostMsg::kVideoReady:
            return "true";
        case HostMsg::kVideoPlay:
            sendCallback(HostCallback::kVideo, "true", 2.0f, [this] {
                ++state.videos;
                saveState();
            });
            return "";
        case HostMsg::kFbLogin:
            sendCallback(HostCallback::kFbLogin, "true", 1.0f, [this] {
                state.loggedIn = true;
                saveState();
            });
            return "";
        case HostMsg::kFbLoggedIn:
            return state.loggedIn ? "true" : "";
        case HostMsg::kFbShare:
            sendCallback(HostCallback::kFbShare, "true", 0.5f, [this] {
                ++state.shares;
                saveState();
            });
            return "";
        case HostMsg::kFbInvite: {
            // Two friends per invitation, going round the list, so repeats within a day show up too.
            const int first = (state.invites * 2) % kFriendCount;
            const std::string ids =
                std::string(kFriends[first].id) + "," + kFriends[(first + 1) % kFriendCount].id;
            ++state.invites;
            saveState();
            sendCallback(HostCallback::kFbInvite, ids, 1.0f);
            return "";
        }
        case HostMsg::kFbProfile: {
            if (!state.loggedIn) return "";
            rapidjson::StringBuffer buffer;
            JsonWriter writer(buffer);
            writer.StartObject();
            writer.Key("uid");
            writer.String(kPlayerUid);
            writer.EndObject();
            return buffer.GetString();
        }
        case HostMsg::kFbScores:
            sendCallback(HostCallback::kFbScores, state.loggedIn ? friendsPayload() : "", 0.5f);
            return "";
        case HostMsg::kFbSubmitScore: {
            const int best = UsualHelper::parseInt(argument);
            if (best > state.bestScore) {
                state.bestScore = best;
                saveState();
            }
            return "";
        }
        case HostMsg::kFbFetchPicture:
            if (fetchedPictures.size() < kMaxFetchedPictures) fetchedPictures.insert(argument);
            return "";
        case HostMsg::kFbPicturePath:
            return fetchedPictures.count(argument) ? picturePath(argument) : "";
        default:
            return "";
    }
}

// ---- friends and pictures -------------------------------------------------------------------------

std::string DesktopPlat::friendsPayload() {
    if (!options.friendsPath.empty()) {
        bool ok = false;
        std::string text = readFile(options.friendsPath, ok);
        if (ok) return text;
        static bool reported = false;
        if (!reported) {
            vt::report("cannot read the friends file %s; using the built-in friends",
                       options.friendsPath.c_str());
            reported = true;
        }
    }
    struct Entry {
        std::string id, name;
        int score;
    };
    std::vector<Entry> entries;
    for (const Friend& f : kFriends) entries.push_back({f.id, f.name, f.score});
    entries.push_back({kPlayerUid, "You", state.bestScore});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });

    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartArray();
    for (const Entry& e : entries) {
        writer.StartObject();
        writer.Key("score");
        writer.Int(e.score);
        writer.Key("user");
        writer.StartObject();
        writer.Key("id");
        writeString(writer, e.id);
        writer.Key("name");
        writeString(writer, e.name);
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    return buffer.GetString();
}

std::string DesktopPlat::picturePath(const std::string& id) {
    const std::string folder = vt::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return "";
    const std::string path = (fs::path(folder) / "host-pictures" / fileNameFor(id)).string();
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    return DemoPicture::writePng(path, kAvatarSize, kAvatarSize, DemoPicture::avatar(id, kAvatarSize)) ? path
                                                                                                       : "";
}

std::string DesktopPlat::promoIconPath() {
    const std::string folder = vt::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return "";
    const std::string path = (fs::path(folder) / "host-pictures" / "promo.png").string();
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    return DemoPicture::writePng(path, kPromoSize, kPromoSize, DemoPicture::promoIcon(kPromoSize)) ? path
                                                                                                   : "";
}

// ---- persistent state -----------------------------------------------------------------------------

std::string DesktopPlat::statePath() const {
    const std::string folder = vt::FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? "" : (fs::path(folder) / "host-demo.json").string();
}

bool DesktopPlat::parseState(const std::string& text, State& out) {
    rapidjson::Document doc;
    if (!vt::parseJson(doc, text, kStateLimits) || !doc.IsObject()) return false;
    State state = out;
    const rapidjson::Value& root = doc;
    const auto readInt = [&](const char* name, int& value) {
        auto member = root.FindMember(name);
        if (member != root.MemberEnd() && member->value.IsInt()) value = member->value.GetInt();
    };
    auto loggedIn = root.FindMember("loggedIn");
    if (loggedIn != root.MemberEnd() && loggedIn->value.IsBool()) state.loggedIn = loggedIn->value.GetBool();
    readInt("roundsOver", state.roundsOver);
    readInt("bestScore", state.bestScore);
    readInt("invites", state.invites);
    readInt("fbLikes", state.fbLikes);
    readInt("twLikes", state.twLikes);
    readInt("shares", state.shares);
    readInt("videos", state.videos);
    // Counters feed modulo arithmetic; an edited negative one is taken as 0.
    for (int* counter : {&state.roundsOver, &state.invites}) *counter = std::max(*counter, 0);
    out = state;
    return true;
}

void DesktopPlat::loadState() {
    const std::string path = statePath();
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    bool ok = fs::file_size(path, ec) <= kStateLimits.maxBytes;
    const std::string text = ok ? readFile(path, ok) : "";
    if (!ok || !parseState(text, state)) {
        // Kept aside, never deleted: the demo starts over and the damaged file can still be looked at.
        const std::string kept = path + ".damaged";
        fs::rename(path, kept, ec);
        vt::report("the demo host's state was damaged; kept as %s, starting afresh", kept.c_str());
    }
}

void DesktopPlat::saveState() {
    const std::string path = statePath();
    if (path.empty()) return;
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("loggedIn");
    writer.Bool(state.loggedIn);
    const std::pair<const char*, int> counters[] = {
        {"roundsOver", state.roundsOver}, {"bestScore", state.bestScore}, {"invites", state.invites},
        {"fbLikes", state.fbLikes},       {"twLikes", state.twLikes},     {"shares", state.shares},
        {"videos", state.videos},
    };
    for (const auto& [name, value] : counters) {
        writer.Key(name);
        writer.Int(value);
    }
    writer.EndObject();
    if (!writeFileAtomically(path, buffer.GetString())) {
        static bool reported = false;
        if (!reported) vt::report("cannot save the demo host's state to %s", path.c_str());
        reported = true;
    }
}
