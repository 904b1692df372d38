#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
    fd = -1;
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
    release();
    const std::string path = folder + kFileName;
    // Close-on-exec: a child the game starts must not keep the folder locked after the game ends.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder still holds the lock file an earlier run made, and flock wants no write access.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // Only a file of our own is the lock every copy agrees on.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        release();
        error = path + ": not a regular file";
        return Result::Failed;
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) return Result::Held;
    const int why = errno;
    release();
    if (why == EWOULDBLOCK) return Result::Busy;
    error = path + ": " + std::strerror(why);
    return Result::Failed;
}
