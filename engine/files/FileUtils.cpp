// Resource lookup through the search paths, whole-file reads, and the game's own data folder.
#include "engine/files/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Report.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // A service or a stripped environment may lack HOME; the password database still knows.
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

// Reads the file in binary; false when it cannot be opened or read to the end.
template <typename Container>
bool readWhole(const std::string& path, Container& out) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// An installed game keeps its content at a fixed place beside the program (bin/../share/NAME/resources, as
// the build says), so it is found under whatever prefix it was installed to. "" when not installed.
std::string installedResources() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return "";
    const fs::path dir = (program.parent_path() / VT_INSTALL_RESOURCES).lexically_normal();
    return fs::is_directory(dir, ec) ? dir.string() : "";
}

std::vector<std::string> defaultSearchPaths() {
    std::string installed = installedResources();
    if (installed.empty()) return {VT_BUILD_RESOURCES};
    return {installed, VT_BUILD_RESOURCES};
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : searchPaths_(defaultSearchPaths()) {}

void FileUtils::reset() {
    searchPaths_ = defaultSearchPaths();
    reportedMissing_.clear();
    writablePath_.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // Adding a path twice would only slow every lookup; move it instead so "front" still holds.
    std::erase(searchPaths_, path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

std::string FileUtils::lookup(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return exists(name) ? name : "";
    for (const std::string& dir : searchPaths_) {
        std::string candidate = joinPath(dir, name);
        if (exists(candidate)) return candidate;
    }
    return "";
}

void FileUtils::reportOnce(const std::string& what, const std::string& name) {
    std::string entry = what + name;
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), entry) != reportedMissing_.end()) return;
    reportedMissing_.push_back(std::move(entry));
    report("%s: %s", what.c_str(), name.c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string path = lookup(name);
    if (path.empty()) {
        reportOnce("missing resource", name.empty() ? "(empty name)" : name);
        return "";
    }
    // Opening a pipe blocks until someone writes to it, and a device or a folder is no content either.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        reportOnce("not a regular file", path);
        return "";
    }
    return path;
}

bool FileUtils::isFileExist(const std::string& name) {
    return !lookup(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    std::string text;
    if (path.empty()) return "";
    if (!readWhole(path, text)) {
        reportOnce("cannot read", path);
        return "";
    }
    return text;
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<unsigned char>& out) {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    if (!readWhole(path, out)) {
        out.clear();
        reportOnce("cannot read", path);
        return false;
    }
    return true;
}

std::string FileUtils::getWritablePath() {
    std::string dir = writablePath_;
    if (dir.empty()) {
        // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && xdg[0] == '/') {
            dir = joinPath(xdg, programName());
        } else {
            std::string home = homeDir();
            dir = home.empty() ? "" : joinPath(joinPath(home, ".local/share"), programName());
        }
    }
    if (dir.empty()) {
        reportOnce("no data folder", "neither XDG_DATA_HOME nor HOME is set");
        return "";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) reportOnce("cannot create data folder", dir + " (" + ec.message() + ")");
    return withTrailingSlash(dir);
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Held absolute: paths under it are loaded like content, and a relative name is looked for in the
    // content tree.
    std::error_code ec;
    const std::filesystem::path folder = dir.empty() ? "" : std::filesystem::absolute(dir, ec);
    writablePath_ = ec ? dir : folder.string();
}

}  // namespace vt
