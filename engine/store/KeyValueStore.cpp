// SQLite behind the key-value store: one table of text entries, WAL with full syncs, damaged files kept.
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {

namespace {

#ifdef __EMSCRIPTEN__
// The page's memory file system knows no shared memory for a WAL index; the rollback journal is whole on it.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
// The page keeps files in memory: a commit is durable once the page has copied them to its database.
void persistCommit() {
    EM_ASM({
        if (Module.vtPersist) Module.vtPersist();
    });
}
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
void persistCommit() {}
#endif

namespace fs = std::filesystem;

KeyValueStore* g_instance = nullptr;
KeyValueStore::CommitObserver g_commitObserver;

// Long enough for another copy's write (one fsync) to finish, short enough not to hang a frame for long.
constexpr int kBusyTimeoutMs = 5000;

// Holds an exclusive lock on <path>.lock while a store opens, so two copies starting together do not both
// judge the same damaged file and move each other's fresh store aside.
class OpenLock {
public:
    explicit OpenLock(const std::string& path) {
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0) {
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~OpenLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

private:
    int fd_ = -1;
};

bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement to the end; firstValue gets the first row's first column when asked for.
int execute(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

// A file: URI for path, every byte that could mean something in a URI escaped.
std::string fileUri(const std::string& path, const char* query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Renames the damaged file (and its WAL and shared-memory companions, which belong to it) to the first
// free <path>.damaged-<n>. "" when it could not be moved.
std::string moveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string kept = path + ".damaged-" + std::to_string(n);
        if (pathExists(kept) || pathExists(kept + "-wal") || pathExists(kept + "-shm")) continue;
        if (std::rename(path.c_str(), kept.c_str()) != 0) return "";
        for (const char* suffix : {"-wal", "-shm"}) {
            if (pathExists(path + suffix)) std::rename((path + suffix).c_str(), (kept + suffix).c_str());
        }
        return kept;
    }
    return "";
}

// The log's header: magic, then 20 bytes, then a checksum of the first 24 over 32-bit words (big-endian
// words for magic 0x377f0683, little-endian for 0x377f0682).
constexpr size_t kWalHeaderSize = 32;

uint32_t word(const unsigned char* p, bool bigEndian) {
    return bigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                     : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

bool walHeaderIsSound(const std::string& walPath) {
    std::FILE* file = std::fopen(walPath.c_str(), "rb");
    if (!file) return true;  // nothing there to judge
    unsigned char header[kWalHeaderSize];
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header) return true;  // a log cut short before its header: SQLite ignores it
    const uint32_t magic = word(header, true);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    const bool bigEndian = magic & 1;
    uint32_t s0 = 0, s1 = 0;
    for (size_t i = 0; i < 24; i += 8) {
        s0 += word(header + i, bigEndian) + s1;
        s1 += word(header + i + 4, bigEndian) + s0;
    }
    return s0 == word(header + 24, true) && s1 == word(header + 28, true);
}

uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// What is wrong with the main file and its log as a pair, "" when nothing is.
std::string pairDamage(const std::string& path) {
    const std::string wal = path + "-wal";
    if (!pathExists(wal)) return "";
    if (pathExists(path) && fileSize(path) == 0 && fileSize(wal) > 0) return "main";
    return walHeaderIsSound(wal) ? "" : "log";
}

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    if (!g_instance) {
        g_instance = new KeyValueStore();
        std::string dir = FileUtils::getInstance()->getWritablePath();
        g_instance->open(dir.empty() ? std::string() : dir + "store.sqlite");
    }
    return g_instance;
}

void KeyValueStore::closeInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void KeyValueStore::useInMemory(const std::map<std::string, std::string>& entries) {
    closeInstance();
    g_instance = new KeyValueStore();
    g_instance->openInMemory();
    for (const auto& [key, value] : entries) g_instance->unsaved_[key] = value;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
}

void KeyValueStore::close() {
    closeDatabase();
    unsaved_.clear();
    groupDepth_ = 0;
    memoryOnly_ = false;
    untouchable_ = false;
}

void KeyValueStore::closeDatabase() {
    finalizeStatements();
    if (db_) {
        // The log's content goes into the main file and the log is emptied: a copy of store.sqlite alone
        // is then the whole store.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_close(db_);
    }
    db_ = nullptr;
    readOnly_ = false;
}

void KeyValueStore::finalizeStatements() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void KeyValueStore::openInMemory() {
    close();
    path_.clear();
    memoryOnly_ = true;
}

bool KeyValueStore::open(const std::string& path) {
    close();
    path_ = path;
    failureReported_ = false;
    if (path.empty()) {
        report("no data folder; stored values last for this run only");
        memoryOnly_ = true;
        return false;
    }
    std::string error;
    // SQLite would block for ever reading a pipe, and a device or folder is no store anyway.
    if (pathExists(path) && !isRegularFile(path)) {
        error = "not a regular file";
    } else if (openOrSetAside(path, error) == OpenResult::Ok) {
        return true;
    }
    failureReported_ = true;
    if (!pathExists(path)) {
        // Nothing stored yet, so nothing to lose: what this run sets is written once the folder allows.
        report(
            "cannot open store %s (%s); progress is not being saved, trying again at every "
            "change",
            path.c_str(), error.c_str());
        return false;
    }
    // A full disk or a read-only folder still lets the player's progress be read: the run goes on from it
    // and saves once it can. What cannot be read is never written over with values that were not in it.
    if (isRegularFile(path) && openReadOnly(path)) {
        report(
            "cannot open store %s for writing (%s); progress is read from it but not being saved, trying "
            "again at every change",
            path.c_str(), error.c_str());
        return false;
    }
    leaveUntouched(error);
    return false;
}

void KeyValueStore::leaveUntouched(const std::string& why) {
    closeDatabase();
    untouchable_ = true;
    failureReported_ = true;
    report("cannot read store %s (%s); it is left untouched and this run's progress is not saved",
           path_.c_str(), why.c_str());
}

bool KeyValueStore::openReadOnly(const std::string& path) {
    // Read-only opening still wants the log's index; a disk too full or a folder too read-only for it
    // reads the main file alone, which every commit has reached.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        closeDatabase();
        if (sqlite3_open_v2(fileUri(path, query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK)
            continue;
        std::string verdict;
        if (execute(db_, "PRAGMA quick_check", &verdict) != SQLITE_OK || verdict != "ok") continue;
        const int rc =
            sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &select_, nullptr);
        // A file without our table (an empty one) holds no entries: every read gives its default.
        if (rc != SQLITE_OK && rc != SQLITE_ERROR) continue;
        readOnly_ = true;
        return true;
    }
    closeDatabase();
    return false;
}

KeyValueStore::OpenResult KeyValueStore::openOrSetAside(const std::string& path, std::string& error) {
    OpenLock lock(path);
    const std::string damage = pairDamage(path);
    OpenResult result = damage.empty() ? openChecked(path, error) : OpenResult::Damaged;
    if (result != OpenResult::Damaged) {
        if (result != OpenResult::Ok) closeDatabase();
        return result;
    }
    closeDatabase();
    const std::string kept = moveAside(path);
    if (kept.empty()) {
        error = "damaged and cannot be moved aside";
        return OpenResult::Failed;
    }
    // Commits reach the main file at once, so with only the log broken the main file is the progress.
    if (damage == "log") {
        std::error_code ec;
        fs::copy_file(kept, path, ec);
        if (!ec && openChecked(path, error) == OpenResult::Ok) {
            report("damaged store log kept as %s-wal; continuing from %s", kept.c_str(), path.c_str());
            return OpenResult::Ok;
        }
        closeDatabase();
        fs::remove(path, ec);
    }
    report("damaged store kept as %s; starting a fresh one", kept.c_str());
    result = openChecked(path, error);
    if (result != OpenResult::Ok) closeDatabase();
    return result;
}

KeyValueStore::OpenResult KeyValueStore::openChecked(const std::string& path, std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // SQLite reads the header lazily, so this is also where "not a database" shows.
    std::string verdict;
    if ((rc = execute(db_, "PRAGMA quick_check", &verdict)) != SQLITE_OK) return fail(rc);
    if (verdict != "ok") {
        error = verdict;
        return OpenResult::Damaged;
    }
    // The table first and the journal mode last: a file that turns out not to be ours leaves untouched.
    if ((rc = execute(
             db_,
             "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) !=
        SQLITE_OK) {
        return fail(rc);
    }
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM entries WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&remove_, "DELETE FROM entries WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v2(db_, s.sql, -1, s.statement, nullptr);
        // The fixed statements only fail here on a table of another shape: not our store, so keep it aside.
        if (rc == SQLITE_ERROR) {
            error = sqlite3_errmsg(db_);
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_OK) return fail(rc);
    }
    // WAL lets a second copy read while one writes; FULL syncs the log on every commit, which is what
    // makes a set durable when it returns. A file system without WAL support keeps the rollback journal.
    // Checkpointing after every commit keeps the main file whole: a lost or broken log loses nothing.
    if ((rc = execute(db_, kJournalMode)) != SQLITE_OK) return fail(rc);
    if ((rc = execute(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    if ((rc = execute(db_, "PRAGMA wal_autocheckpoint=1")) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
}

std::map<std::string, std::string> KeyValueStore::allEntries() {
    std::map<std::string, std::string> entries;
    sqlite3_stmt* all = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            auto column = [all](int i) {
                const unsigned char* text = sqlite3_column_text(all, i);
                return std::string(text ? reinterpret_cast<const char*>(text) : "",
                                   static_cast<size_t>(sqlite3_column_bytes(all, i)));
            };
            entries[column(0)] = column(1);
        }
    }
    sqlite3_finalize(all);
    for (const auto& [key, value] : unsaved_) {
        if (value)
            entries[key] = *value;
        else
            entries.erase(key);
    }
    return entries;
}

bool KeyValueStore::readValue(const std::string& key, std::string& out) {
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        if (!kept->second) return false;
        out = *kept->second;
        return true;
    }
    if (!select_) return false;
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(select_, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    }
    const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    // The caller now goes on with a default, which must never replace what the store holds.
    if (!error.empty()) leaveUntouched("reading \"" + key + "\": " + error);
    return rc == SQLITE_ROW;
}

bool KeyValueStore::writeEntry(const std::string& key, const std::optional<std::string>& value) {
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    bindText(statement, 1, key);
    if (value) bindText(statement, 2, *value);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::commitUnsaved() {
    if (unsaved_.empty()) return true;
    if (memoryOnly_ || untouchable_) return false;
    std::string error;
    if (readOnly_) {
        closeDatabase();
        // Still not writable: keep reading what the store holds.
        if (openOrSetAside(path_, error) != OpenResult::Ok && !openReadOnly(path_)) {
            leaveUntouched(error);
            return false;
        }
    } else if (!db_) {
        openOrSetAside(path_, error);
    }
    bool ok = db_ != nullptr && !readOnly_;
    if (ok) {
        if (g_commitObserver) g_commitObserver(false, unsaved_);
        ok = execute(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it)
            ok = writeEntry(it->first, it->second);
        if (ok) ok = execute(db_, "COMMIT") == SQLITE_OK;
        if (!ok) {
            error = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
        }
    }
    if (ok) {
        if (g_commitObserver) g_commitObserver(true, unsaved_);
        unsaved_.clear();
        persistCommit();
        if (failureReported_) report("progress is being saved again");
        failureReported_ = false;
        return true;
    }
    if (!failureReported_) {
        report("progress is not being saved (%s: %s); trying again at every change", path_.c_str(),
               error.c_str());
    }
    failureReported_ = true;
    return false;
}

void KeyValueStore::writeValue(const std::string& key, const std::string* value) {
    unsaved_[key] = value ? std::optional<std::string>(*value) : std::nullopt;
    if (groupDepth_ == 0) commitUnsaved();
}

void KeyValueStore::setCommitObserver(const CommitObserver& observer) {
    g_commitObserver = observer;
}

bool KeyValueStore::writeTogether(const std::function<void()>& sets) {
    ++groupDepth_;
    sets();
    if (--groupDepth_ > 0) return true;
    return commitUnsaved();
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return readValue(key, text) ? text : defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    if (!readValue(key, text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    int number = 0;
    return parseInt(text, number) ? number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    int number = 0;
    return readValue(key, text) && parseInt(text, number) ? number : defaultValue;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    writeValue(key, &value);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    const std::string text = value ? "true" : "false";
    writeValue(key, &text);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    const std::string text = std::to_string(value);
    writeValue(key, &text);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    writeValue(key, nullptr);
}

void KeyValueStore::flush() {}

}  // namespace vt
