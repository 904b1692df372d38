/*
 * Finds a place for a new session's replay: it lists the replays already there, deletes from the
 * oldest until both limits leave room, then builds a name from the local clock. The file itself is
 * not created here.
 */
#include "app/ReplayFolder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".vtreplay";
}

std::string ReplayFolder::newSession(const std::string& dataFolder) {
    std::error_code ec;
    fs::path folder = fs::path(dataFolder) / "replays";
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return "";

    struct Kept {
        fs::path path;
        uintmax_t size;
    };
    std::vector<Kept> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != kExtension || !entry.is_regular_file(ec)) continue;
        kept.push_back({entry.path(), entry.file_size(ec)});
    }
    // Names begin with a zero-padded date and time, so path order is age order and the deletions
    // below start with the oldest.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.path < b.path; });
    uintmax_t total = 0;
    for (const Kept& k : kept) total += k.size;
    // Room for the new one: one place, and its whole size bound.
    size_t drop = 0;
    // With a 16 MiB bound and a 64 MiB limit, the old files may keep 48 MiB. Four of 14 MiB total
    // 56, so one goes and 42 stay; five small ones also lose one, by count.
    while (drop < kept.size() &&
           (kept.size() - drop >= static_cast<size_t>(kKeep) || total + kMaxSessionBytes > kMaxBytes)) {
        fs::remove(kept[drop].path, ec);
        total -= kept[drop].size;
        ++drop;
    }

    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // Two sessions in one second get a counter, which still sorts after the first.
    fs::path path = folder / (std::string(stamp) + kExtension);
    for (int n = 2; fs::exists(path, ec) && n < 100; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", n);
        path = folder / (std::string(stamp) + suffix + kExtension);
    }
    return path.string();
}
