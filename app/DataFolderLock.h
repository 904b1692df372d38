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
    // holds it; Failed (with why in error) when the lock file cannot be made at all, which stops nothing:
    // a folder that cannot hold a file cannot hold the store either, and the store says so.
    Result acquire(const std::string& folder, std::string& error);
    void release();

    static constexpr const char* kFileName = "vantorra.lock";

private:
    int fd = -1;
};
