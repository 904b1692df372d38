// SQLite behind the key-value store: one table of text entries, WAL with full syncs, damaged files kept.
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/files/FileUtils.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

KeyValueStore* g_instance = nullptr;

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

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
}

void KeyValueStore::close() {
    finalizeStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void KeyValueStore::finalizeStatements() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

bool KeyValueStore::open(const std::string& path) {
    close();
    path_ = path;
    failureReported_ = false;
    if (path.empty()) {
        std::fprintf(stderr, "vantorra: no data folder; stored values last for this run only\n");
        return openInMemory();
    }

    OpenLock lock(path);
    std::string error;
    OpenResult result = openChecked(path, error);
    if (result == OpenResult::Damaged) {
        close();
        std::string kept = moveAside(path);
        if (kept.empty()) {
            error = "damaged and cannot be moved aside";
            result = OpenResult::Failed;
        } else {
            std::fprintf(stderr, "vantorra: damaged store kept as %s; starting a fresh one\n", kept.c_str());
            result = openChecked(path, error);
        }
    }
    if (result == OpenResult::Ok) return true;
    close();
    std::fprintf(stderr, "vantorra: cannot open store %s (%s); stored values last for this run only\n",
                 path.c_str(), error.c_str());
    return openInMemory();
}

bool KeyValueStore::openInMemory() {
    std::string error;
    if (openChecked(":memory:", error) != OpenResult::Ok) close();
    return false;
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
    if ((rc = execute(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = execute(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
}

void KeyValueStore::reportFailure(const char* what, const std::string& key, const char* message) {
    if (failureReported_) return;
    failureReported_ = true;
    std::fprintf(stderr, "vantorra: store %s of \"%s\" failed: %s\n", what, key.c_str(), message);
}

bool KeyValueStore::readValue(const std::string& key, std::string& out) {
    if (!select_) return false;
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(select_, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    } else if (rc != SQLITE_DONE) {
        reportFailure("read", key, sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) failureReported_ = false;
    return rc == SQLITE_ROW;
}

bool KeyValueStore::writeValue(const char* what, const std::string& key, const std::string* value) {
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    if (!statement) {
        reportFailure(what, key, "no store open");
        return false;
    }
    bindText(statement, 1, key);
    if (value) bindText(statement, 2, *value);
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) reportFailure(what, key, sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) failureReported_ = false;
    return rc == SQLITE_DONE;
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
    writeValue("write", key, &value);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    const std::string text = value ? "true" : "false";
    writeValue("write", key, &text);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    const std::string text = std::to_string(value);
    writeValue("write", key, &text);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    writeValue("delete", key, nullptr);
}

void KeyValueStore::flush() {}

}  // namespace vt
