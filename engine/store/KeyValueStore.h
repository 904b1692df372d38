// The per-app key-value store: string, boolean and integer entries by key, kept in SQLite in the data
// folder. Every set is durable when it returns. Main thread only.
#pragma once

#include <string>

namespace vt {

class KeyValueStore {
public:
    // Opens <FileUtils writable path>/store.sqlite on first use.
    static KeyValueStore* getInstance();
    // Closes the current database (tests and the data-folder option use it); the next getInstance reopens.
    static void closeInstance();

    bool open(const std::string& path);

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void deleteValueForKey(const std::string& key);
    // Sets are durable already; kept because callers flush after writing.
    void flush();
};

}  // namespace vt
