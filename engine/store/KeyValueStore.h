// The per-app key-value store: string, boolean and integer entries by key, kept in SQLite in the data
// folder. Every set is durable when it returns. Main thread only.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

// Every entry is kept as text: a string as it is, an integer in decimal, a boolean as "true" or "false".
// A read of another kind converts that text and gives the default when it does not convert:
//   getIntegerForKey: the whole text is a decimal integer within int ("42", "-7"; not " 42", "4x", "1e3");
//   getBoolForKey:    "true" or "false", or an integer text (non-zero is true);
//   getStringForKey:  the text as it is (an integer reads as "42", a boolean as "true").
// A missing key always gives the default; a stored "" is present and reads as "".
//
// Several running copies of the game may share one file: SQLite's locks serialise their writes (a busy
// copy waits up to a few seconds) and each write is a transaction of its own, so none is lost.
class KeyValueStore {
public:
    // Opens <FileUtils writable path>/store.sqlite on first use.
    static KeyValueStore* getInstance();
    // Closes the current database (tests and the data-folder option use it); the next getInstance reopens.
    static void closeInstance();

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens or creates the database file, closing the one open before. A file that is not a database or
    // fails SQLite's quick check is renamed to <path>.damaged-<n> (never deleted), one line on stderr names
    // it, and a fresh store starts. False when no file can be used at all: the store then keeps its
    // entries in memory for this run only.
    bool open(const std::string& path);
    void close();
    const std::string& getPath() const { return path_; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void deleteValueForKey(const std::string& key);
    // Sets are durable already; kept because callers flush after writing.
    void flush();

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult openChecked(const std::string& path, std::string& error);
    bool openInMemory();
    void finalizeStatements();
    // False when the key is missing or cannot be read.
    bool readValue(const std::string& key, std::string& out);
    // Stores value, or deletes the key when value is null.
    bool writeValue(const char* what, const std::string& key, const std::string* value);
    void reportFailure(const char* what, const std::string& key, const char* message);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    // Set after a failure is reported, cleared by the next success, so a broken disk does not flood stderr.
    bool failureReported_ = false;
};

}  // namespace vt
