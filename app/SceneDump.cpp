/*
 * Builds one JSON document from the game's singletons and a node tree, and can save it to a file.
 * toJson opens the outer object, adds the values taken from Config, the store, the sound switches
 * and the search paths, then hands the same writer to writeNode, which walks the tree depth first.
 * write adds the file handling on top of toJson. The writer emits text as it is called, so a key
 * must be followed by one value and a started object or array must be ended in step.
 */
#include "app/SceneDump.h"

#include <cxxabi.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "data/Config.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"
#include "minigame/NumberLayer.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
constexpr int kLastHouseType = 4;  // five styles, 0 always open

std::string className(const vt::Node& node) {
    int status = 0;
    // The demangler returns a buffer from malloc, so the pointer releases it with std::free and
    // not with delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw type name is used. The std::string result copies the text
    // before `name` frees it.
    return status == 0 && name ? name.get() : typeid(node).name();
}

void pair(Writer& w, const char* key, float x, float y) {
    w.Key(key);
    w.StartArray();
    w.Double(x);
    w.Double(y);
    w.EndArray();
}

void writeNode(Writer& w, vt::Node* node) {
    w.StartObject();
    w.Key("class");
    w.String(className(*node).c_str());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("z");
    w.Int(node->getLocalZOrder());
    pair(w, "position", node->getPositionX(), node->getPositionY());
    // A node's position is in its parent's space, so the parent does the conversion. A node
    // without a parent has nothing to convert from and reports its position unchanged.
    vt::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    pair(w, "world", world.x, world.y);
    pair(w, "size", node->getContentSize().width, node->getContentSize().height);
    pair(w, "scale", node->getScaleX(), node->getScaleY());
    w.Key("rotation");
    w.Double(node->getRotation());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Int(node->getOpacity());
    std::string content = node->describeContent();
    // The key is left out when there is no content, so a reader has to treat it as optional.
    if (!content.empty()) {
        w.Key("content");
        w.String(content.c_str());
    }
    // Sorted before the loop starts, since reordering the children during the walk would upset its
    // iteration. The array then follows the sorted order.
    node->sortAllChildren();
    w.Key("children");
    w.StartArray();
    for (vt::Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string SceneDump::toJson(vt::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    Config* c = Config::getInstance();
    w.Key("config");
    w.StartObject();
    const std::pair<const char*, int> ints[] = {
        {"reliveCount", c->reliveCount},
        {"gameState", c->gameState},
        {"coinCount", c->coinCount},
        {"coinRate", c->coinRate},
        {"score", c->score},
        {"lastScore", c->lastScore},
        {"bestScore", c->bestScore},
        {"speedCountdown", c->speedCountdown},
        {"lastDropStep", c->lastDropStep},
        {"videoRewardsLeft", c->videoRewardsLeft},
        {"houseType", c->houseType},
    };
    for (const auto& [key, value] : ints) {
        w.Key(key);
        w.Int(value);
    }
    const std::pair<const char*, bool> flags[] = {{"speedBonus", c->speedBonus},
                                                  {"videoReliveOn", c->videoReliveOn},
                                                  {"worldRunsWhenFailed", c->worldRunsWhenFailed}};
    for (const auto& [key, value] : flags) {
        w.Key(key);
        w.Bool(value);
    }
    w.EndObject();
    // What a restart must bring back beyond the numbers above: the house styles' prices still to pay (0
    // once unlocked), the last style chosen and the mini-game's board as stored.
    w.Key("progress");
    w.StartObject();
    w.Key("houseLockCoins");
    w.StartArray();
    // The bound is inclusive: types 0 to 4 give five entries, and the index in the array is the
    // house type.
    for (int type = 0; type <= kLastHouseType; ++type) w.Int(c->getHouseLockCoin(type));
    w.EndArray();
    w.Key("lastHouse");
    w.Int(c->getLastHouse());
    w.Key("numberGame");
    // The board goes in as one escaped JSON string, not as nested JSON.
    w.String(vt::KeyValueStore::getInstance()->getStringForKey(NumberLayer::kStoreKey, "").c_str());
    w.EndObject();
    w.Key("musicSwitch");
    w.Bool(MusicHelper::getInstance()->getMusicSwitch());
    w.Key("effectSwitch");
    w.Bool(MusicHelper::getInstance()->getEffectSwitch());
    // Which content tree the program reads, first folder first (an installed game names its own).
    w.Key("resources");
    w.StartArray();
    for (const std::string& dir : vt::FileUtils::getInstance()->getSearchPaths()) w.String(dir.c_str());
    w.EndArray();
    w.Key("scene");
    // Without a root the key still gets a value, null, so the document stays valid JSON.
    if (root)
        writeNode(w, root);
    else
        w.Null();
    w.EndObject();
    return buffer.GetString();
}

bool SceneDump::write(const std::string& path, vt::Node* root) {
    std::string json = toJson(root);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // The newline is tried even after a short write, because fputc stands before `ok` in the
    // condition.
    ok = std::fputc('\n', file) != EOF && ok;
    // fclose comes first so that the file is closed whatever happened before. It also flushes, so
    // a full disk may show up only here.
    return std::fclose(file) == 0 && ok;
}
