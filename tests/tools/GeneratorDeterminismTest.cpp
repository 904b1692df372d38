// The generator makes the same bytes on every run: a second run into a fresh folder matches the build's tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ResourceTree.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

TEST(Generator, SecondRunWritesTheSameBytes) {
    auto tool = std::filesystem::path(VT_BINARY_DIR) / "tools/content/content";
    ASSERT_TRUE(std::filesystem::is_regular_file(tool)) << tool;
    vt::testing::TempDir scratch("vt-content");
    auto out = scratch.path() / "tree";
    std::string command = "\"" + tool.string() + "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        auto rel = entry.path().lexically_relative(out);
        ++files;
        EXPECT_TRUE(readFile(entry.path()) == readFile(resourceRoot() / rel))
            << rel << " differs between runs";
    }
    EXPECT_GT(files, 240);
}

}  // namespace
}  // namespace content_test
