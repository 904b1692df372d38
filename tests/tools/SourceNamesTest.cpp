// Every content file the game's and engine's code names in a string literal exists in the generated tree.
// Names may be relative to the tree ("music/x.mp3") or to the image folder ("x.png", "rate/y.png");
// "%d" patterns are expanded to 0-9 and pass when one expansion exists; other patterns are skipped, and so
// are comments and the names listed in not-content.txt (files that live elsewhere).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ResourceTree.h"

namespace content_test {
namespace {

bool inTree(const std::string& name) {
    return std::filesystem::is_regular_file(resourceRoot() / name) ||
           std::filesystem::is_regular_file(resourceRoot() / "images" / name);
}

// True when the name, or one of its "%d" expansions, is content that exists. Unknown patterns count as found.
bool resolves(const std::string& name) {
    static const std::regex decimal("%[0-9]*d");
    if (name.find('%') == std::string::npos) return inTree(name);
    std::string stripped = std::regex_replace(name, decimal, "");
    if (stripped.find('%') != std::string::npos) return true;  // "%s" and friends: not checkable here
    for (int d = 0; d <= 9; ++d)
        if (inTree(std::regex_replace(name, decimal, std::to_string(d)))) return true;
    return false;
}

// The line without its // comment (quotes are respected, so "http://..." stays).
std::string code(const std::string& line) {
    bool inString = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (inString && c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (!inString && c == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

std::set<std::string> notContent() {
    std::set<std::string> names;
    for (const std::string& line :
         readLines(std::filesystem::path(VT_SOURCE_DIR) / "tests/tools/not-content.txt")) {
        if (line[0] == '#') continue;
        names.insert(line.substr(0, line.find_first_of(" \t")));
    }
    return names;
}

TEST(SourceNames, CommentsAndPatternsAreNotMistakenForNames) {
    EXPECT_EQ(code("auto s = \"a.png\"; // see \"b.png\""), "auto s = \"a.png\"; ");
    EXPECT_EQ(code("f(\"http://x/y.png\");"), "f(\"http://x/y.png\");");
    EXPECT_TRUE(resolves("house%d_1.png"));
    EXPECT_TRUE(resolves("%s%s%d.png"));
    EXPECT_FALSE(resolves("house%d_9.png"));
    EXPECT_TRUE(resolves("rate/rate_bg.png"));
    EXPECT_TRUE(resolves("images/coin_7.png"));
    EXPECT_FALSE(resolves("coin_8.png"));
}

TEST(SourceNames, QuotedResourceNamesExistInTheTree) {
    const std::set<std::string> skip = notContent();
    const char* folders[] = {"app",  "game",   "scenery", "hud",      "data",
                             "host", "bridge", "ui",      "minigame", "engine"};
    static const std::regex quoted(R"re("([^"\\\s]*\.(png|mp3|fnt|plist|json|atlas))")re");
    int checked = 0;
    for (const char* folder : folders) {
        auto dir = std::filesystem::path(VT_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            int lineNo = 0;
            for (const std::string& full : readLines(entry.path(), true)) {
                ++lineNo;
                std::string line = code(full);
                for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted);
                     it != std::sregex_iterator(); ++it) {
                    std::string name = (*it)[1];
                    // Bare extensions, absolute paths and URLs are not content names.
                    if (name.empty() || name[0] == '.' || name[0] == '/' ||
                        name.find("://") != std::string::npos || skip.count(name))
                        continue;
                    ++checked;
                    EXPECT_TRUE(resolves(name))
                        << entry.path().lexically_relative(VT_SOURCE_DIR).string() << ":" << lineNo
                        << " names \"" << name << "\", which the content generator does not make";
                }
            }
        }
    }
    RecordProperty("names_checked", checked);
}

}  // namespace
}  // namespace content_test
