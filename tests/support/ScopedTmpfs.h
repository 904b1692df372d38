// A small tmpfs for one test, to fill, empty and make read-only; unmounted when the object goes, whatever
// the test's outcome. Mounting needs root: without it the folder is not made and skipReason() says why.
#pragma once

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace vt::testing {

class ScopedTmpfs {
public:
    ScopedTmpfs(const std::string& prefix, int kilobytes)
        : options_("size=" + std::to_string(kilobytes) + "k") {
        if (geteuid() != 0) {
            skipReason_ = "mounting a tmpfs needs root";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            skipReason_ = "mkdtemp: " + std::string(std::strerror(errno));
            return;
        }
        path_ = pattern;
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
            skipReason_ = "mount tmpfs: " + std::string(std::strerror(errno));
            ::rmdir(path_.c_str());
            path_.clear();
        }
    }
    ~ScopedTmpfs() {
        if (path_.empty()) return;
        // Detached, so a file some test left open cannot keep it mounted.
        ::umount2(path_.c_str(), MNT_DETACH);
        ::rmdir(path_.c_str());
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    // "" when mounted.
    const std::string& skipReason() const { return skipReason_; }
    const std::string& path() const { return path_; }

    // Takes every free block with one file.
    void fill() const {
        std::FILE* file = std::fopen(filler().c_str(), "ab");
        if (!file) return;
        static const char block[4096] = {};
        while (std::fwrite(block, 1, sizeof block, file) == sizeof block && std::fflush(file) == 0) {
        }
        std::fclose(file);
    }
    // Frees what fill() took.
    void makeRoom() const { std::remove(filler().c_str()); }
    // Fails (false) while a file on it is open for writing.
    bool setReadOnly(bool readOnly) const {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
    }
    // Everything on it removed (read-write and emptied first).
    void clear() const {
        setReadOnly(false);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::string filler() const { return path_ + "/.filler"; }

    std::string options_;
    std::string path_;
    std::string skipReason_;
};

}  // namespace vt::testing
