// Resource lookup: turns a resource name ("images/gear.png") into a file path through the search paths.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace vt {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are tried in order; each is a folder. The defaults are the installed content beside the
    // program (when there is one), then the build's resource tree. --resources DIR is put in front with
    // addSearchPath(dir, true).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path stays as it is (if it exists). "" when the name is found nowhere or what is found
    // is no regular file (a pipe, a device, a folder); either is reported once on stderr.
    std::string fullPathForFilename(const std::string& name);
    // Asks without reporting, for callers that have a fallback.
    bool isFileExist(const std::string& name);

    // The whole file, or "" / false when it cannot be read.
    std::string getStringFromFile(const std::string& name);
    bool getDataFromFile(const std::string& name, std::vector<unsigned char>& out);

    // The folder where the game keeps its own files (store, host state); created on demand, ends in '/'.
    // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME the program's name; --data-dir DIR overrides. ""
    // only when neither variable nor a home folder is known.
    std::string getWritablePath();
    // A relative dir is taken from the working folder.
    void setWritablePath(const std::string& dir);

    // As at the first getInstance: the default search paths and data folder, and no name reported yet.
    void reset();

private:
    FileUtils();
    // The path a name resolves to, or "", without reporting.
    std::string lookup(const std::string& name) const;
    void reportOnce(const std::string& what, const std::string& name);

    std::vector<std::string> searchPaths_;
    std::vector<std::string> reportedMissing_;
    std::string writablePath_;
};

}  // namespace vt
