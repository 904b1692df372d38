// One running copy per data folder: each copy keeps its progress in memory and writes it back whole, so
// two on one folder would lose each other's coins. The lock is the kernel's (flock on a file in the
// folder), so it goes with the process however that ends: a crash or a kill cannot leave it held.
#pragma once

#include <string>

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result { Held, Busy, Failed };
    // Takes the lock of folder (ending in '/'), held until this object goes. Busy when another process
    // holds it; Failed (with why in error) when the lock file cannot be opened or locked (a folder in its
    // place, a file system without locks): the program must not run then either, or two copies could.
    Result acquire(const std::string& folder, std::string& error);
    void release();

    static constexpr const char* kFileName = "vantorra.lock";

private:
    int fd = -1;
};
