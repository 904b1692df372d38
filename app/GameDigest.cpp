/*
 * Boils the running game down to a few numbers and words how two such sets differ. current() takes
 * the score, purse and state from Config, then reaches the tower through the main scene and feeds
 * x, y and angle of its floors into one running hash; differences() compares field by field.
 */
#include "app/GameDigest.h"

#include <cmath>
#include <cstdio>

#include "app/MainScene.h"
#include "data/Config.h"
#include "game/BoxSprite.h"
#include "game/GameLayer.h"

namespace {

// FNV-1a over the rounded values' bytes.
void mix(uint32_t& hash, long value) {
    // Sign-extended to eight bytes whatever the width of long, so -1 gives the same hash where
    // long has 32 bits.
    auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<uint32_t>((bits >> (8 * i)) & 0xFF);
        hash *= 16777619u;
    }
}

}  // namespace

GameDigest GameDigest::current() {
    GameDigest digest;
    Config* config = Config::getInstance();
    digest.score = config->score;
    digest.purse = config->coinCount;
    digest.state = config->gameState;
    // The hash's starting value, so it stays in poses when there is no scene or no floor.
    digest.poses = 2166136261u;
    MainScene* main = MainScene::peekInstance();
    GameLayer* game = main ? main->getGameLayer() : nullptr;
    if (!game) return digest;
    digest.floors = game->getTowerCount();
    for (int i = 0; i < digest.floors; ++i) {
        const BoxSprite* floor = game->getFloor(i);
        if (!floor) continue;
        mix(digest.poses, std::lround(floor->getPositionX() * 100.0));
        mix(digest.poses, std::lround(floor->getPositionY() * 100.0));
        mix(digest.poses, std::lround(floor->getRotation() * 100.0));
    }
    return digest;
}

std::string GameDigest::differences(const GameDigest& recorded) const {
    std::string out;
    auto field = [&](const char* name, long long now, long long then, bool hex = false) {
        if (now == then) return;
        char text[96];
        std::snprintf(text, sizeof text, hex ? "%s%s %08llx (recorded %08llx)" : "%s%s %lld (recorded %lld)",
                      out.empty() ? "" : ", ", name, now, then);
        out += text;
    };
    field("score", score, recorded.score);
    field("purse", purse, recorded.purse);
    field("game state", state, recorded.state);
    field("floors", floors, recorded.floors);
    // With unequal floor counts the hashes cover different towers and would add nothing to the
    // message.
    if (floors == recorded.floors) field("floor poses", poses, recorded.poses, true);
    return out;
}
