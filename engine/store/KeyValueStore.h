// The per-app key-value store: string, boolean and integer entries by key, kept in SQLite in the data
// folder. Every set is durable when it returns. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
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
// Several processes may share one file: SQLite's locks serialise their writes (a busy one waits up to a
// few seconds) and each write is a transaction of its own, so none is lost. (The game itself runs one
// copy per data folder: a copy writes back whole values it read at start-up, which no lock can merge.)
//
// Every commit is also copied into the main file at once (and close empties the log), so store.sqlite
// alone always holds the progress. A set that cannot be written (full disk, read-only folder) is kept
// and read back for this run, one line on stderr says progress is not being saved, and every later set
// tries again to write all that is kept. A store that exists but cannot be opened for writing is read
// read-only meanwhile; one that cannot be read at all (or whose read fails) is never written in that run,
// so values that were not read from it never replace the ones it holds.
class KeyValueStore {
public:
    // Opens <FileUtils writable path>/store.sqlite on first use.
    static KeyValueStore* getInstance();
    // Closes the current database, log checkpointed into the main file; the next getInstance reopens.
    // Every way out of the program ends here.
    static void closeInstance();

    // Replaces the instance with a store for this run only, holding these entries and no file: a replayed
    // session starts from the values it recorded and leaves the player's folder alone.
    static void useInMemory(const std::map<std::string, std::string>& entries);

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens or creates the database file, closing the one open before. A file that is not a database or
    // fails SQLite's quick check, an empty file beside a log, or a log whose header is broken, is renamed
    // with its log to <path>.damaged-<n> (never deleted), one line on stderr names it, and a fresh store
    // starts (from the main file alone when only the log was broken and the main file is sound). False
    // when the file cannot be written: the entries are then kept for this run, read from the file
    // read-only when it exists, and every later set tries to open it again; a file that exists and
    // cannot be read (or is no regular file) is left untouched for the run.
    bool open(const std::string& path);
    // Entries for this run only, said nowhere (tools and fuzzing).
    void openInMemory();
    // Checkpoints the log into the main file and closes it. Entries that could not be written are lost.
    void close();
    const std::string& getPath() const { return path_; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void deleteValueForKey(const std::string& key);
    // Every entry, those kept unwritten included (what a recorded session starts from).
    std::map<std::string, std::string> allEntries();
    // Sets are durable already; kept because callers flush after writing.
    void flush();

    // Runs sets and commits everything they set as one transaction: after a crash either all of it is
    // stored or none. A group inside a group joins it. True when the whole group was written.
    bool writeTogether(const std::function<void()>& sets);
    // False while sets are kept unwritten.
    bool isSaving() const { return unsaved_.empty(); }

    // Entries of one commit: a value, or nullopt for a delete.
    using Entries = std::map<std::string, std::optional<std::string>>;
    // Told of every commit twice: before it starts (written false) and once it is durable (written true),
    // so a test that kills the program knows what may and what must be in the file. Null tells nobody.
    using CommitObserver = std::function<void(bool written, const Entries& entries)>;
    static void setCommitObserver(const CommitObserver& observer);

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult openChecked(const std::string& path, std::string& error);
    // Opens path, setting a damaged file (or pair) aside first.
    OpenResult openOrSetAside(const std::string& path, std::string& error);
    // Reads an existing store without writing it; false when it cannot be read.
    bool openReadOnly(const std::string& path);
    // For the rest of this run the file is never written, one line says why.
    void leaveUntouched(const std::string& why);
    void finalizeStatements();
    // Closes the connection only: kept entries stay for the next try.
    void closeDatabase();
    // False when the key is missing or cannot be read.
    bool readValue(const std::string& key, std::string& out);
    // Stores value, or deletes the key when value is null.
    void writeValue(const std::string& key, const std::string* value);
    // Writes every kept entry in one transaction; true when none is left.
    bool commitUnsaved();
    bool writeEntry(const std::string& key, const std::optional<std::string>& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    // Sets not yet written (a value, or nullopt for a delete): the open group's, or those a failed
    // write left. Reads look here first.
    Entries unsaved_;
    int groupDepth_ = 0;
    // No file at all: sets stay in unsaved_ for the run and nothing is retried or reported.
    bool memoryOnly_ = false;
    // db_ was opened read-only: sets are kept until a later write can open the file for writing.
    bool readOnly_ = false;
    // The file exists but could not be read: it is not written in this run.
    bool untouchable_ = false;
    // Said once per spell of failed writes, so a broken disk does not flood stderr.
    bool failureReported_ = false;
};

}  // namespace vt
