// Resource lookup order, absolute paths, the once-only missing report, whole-file reads, the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using vt::FileUtils;
using vt::testing::ScopedEnv;
using vt::testing::TempDir;

namespace {

// FileUtils is one object shared by the whole process, so changes made by one test would reach the
// next. The search paths are saved before each test and put back afterwards, while each test gets
// its own scratch folder.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { savedPaths_ = files_->getSearchPaths(); }
    void TearDown() override {
        files_->setSearchPaths(savedPaths_);
        files_->setWritablePath("");
    }
    std::string write(const std::string& relative, const std::string& bytes) {
        return root_.write(relative, bytes);
    }
    // Only builds the path, without a trailing slash, and creates nothing. Tests use that to name
    // folders that do not exist, such as "empty".
    std::string dir(const std::string& relative) { return (root_.path() / relative).string(); }

    FileUtils* files_ = FileUtils::getInstance();
    std::vector<std::string> savedPaths_;
    TempDir root_{"vt-files"};
};

// The installed program finds its content beside itself: the install_runs_from_prefix test covers it.
TEST_F(FileUtilsTest, DefaultIsTheBuildTreeWhenNotInstalled) {
    // Compares the paths saved during set-up, before a test body could change them.
    EXPECT_EQ(savedPaths_, (std::vector<std::string>{VT_BUILD_RESOURCES}));
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    write("a/both.txt", "a");
    write("b/both.txt", "b");
    write("b/images/only_b.png", "b");
    write("front/both.txt", "front");
    // One folder ends in a slash and the other does not; both must yield paths with a single slash
    // before the file name.
    files_->setSearchPaths({dir("a") + "/", dir("b")});

    EXPECT_EQ(files_->fullPathForFilename("both.txt"), dir("a") + "/both.txt");
    EXPECT_EQ(files_->fullPathForFilename("images/only_b.png"), dir("b") + "/images/only_b.png");

    // --resources goes in front; adding a known folder again moves it rather than repeating it.
    files_->addSearchPath(dir("front"), true);
    // The same name resolved to folder a a moment ago. A remembered answer must not outlive a
    // change of the search paths.
    EXPECT_EQ(files_->fullPathForFilename("both.txt"), dir("front") + "/both.txt");
    // The list goes from front, a, b to b, front, a: still three entries, with b moved from last
    // place to first.
    files_->addSearchPath(dir("b"), true);
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{dir("b"), dir("front"), dir("a") + "/"}));
    EXPECT_EQ(files_->fullPathForFilename("both.txt"), dir("b") + "/both.txt");
}

TEST_F(FileUtilsTest, AbsolutePathStaysWhenItExists) {
    std::string path = write("elsewhere/x.fnt", "x");
    // The only search path is a folder without the file, so the next lookup can succeed only by
    // taking the absolute path as it stands.
    files_->setSearchPaths({dir("empty")});
    EXPECT_EQ(files_->fullPathForFilename(path), path);
    // The lookup of gone.fnt comes first, so its report must stand at position 0 of the captured
    // text. Only the start is compared, which leaves room for a second report.
    testing::internal::CaptureStderr();
    EXPECT_EQ(files_->fullPathForFilename(dir("elsewhere/gone.fnt")), "");
    EXPECT_EQ(files_->fullPathForFilename(""), "");
    // The empty name is reported once per process only; tests may be repeated.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(vt::programName() +
                                                          ": missing resource: " + dir("elsewhere/gone.fnt")),
              0u);
}

TEST_F(FileUtilsTest, MissingNameIsReportedOnceAndOnlyWhenLookedUp) {
    files_->setSearchPaths({dir("empty")});
    // Named after the scratch folder: a name is reported once per process, and tests may be repeated.
    const std::string missing = "images/missing-" + root_.path().filename().string() + ".png";
    // A separate name is needed: had the existence check used the missing one, the once-only rule
    // would hide a report that it wrongly made.
    const std::string asked = "images/asked-" + root_.path().filename().string() + ".png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(files_->fullPathForFilename(missing), "");
    EXPECT_EQ(files_->fullPathForFilename(missing), "");
    EXPECT_EQ(files_->getStringFromFile(missing), "");
    EXPECT_FALSE(files_->isFileExist(asked));
    std::string err = testing::internal::GetCapturedStderr();
    // Comparing the whole output proves two things: three lookups of one name gave a single line,
    // and the existence check wrote nothing.
    EXPECT_EQ(err, vt::programName() + ": missing resource: " + missing + "\n");
}

TEST_F(FileUtilsTest, ReadsAWholeFile) {
    // The explicit length keeps the bytes after the embedded zero; without it the string would
    // stop at "head". The zero and the 0xff byte catch reads that treat the content as text.
    std::string bytes("head\0\xff\x01", 7);
    bytes += std::string(200000, 'z');
    write("res/data.bin", bytes);
    write("res/empty.txt", "");
    fs::create_directories(root_.path() / "res/folder");
    files_->setSearchPaths({dir("res")});

    EXPECT_EQ(files_->getStringFromFile("data.bin"), bytes);
    // Starts with old content to show that a read replaces the buffer and does not append to it.
    std::vector<unsigned char> data{1, 2, 3};
    ASSERT_TRUE(files_->getDataFromFile("data.bin", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

    // An empty file is a success with no bytes. The return value is what tells it apart from an
    // absent file, which leaves the buffer empty as well.
    EXPECT_TRUE(files_->getDataFromFile("empty.txt", data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(files_->isFileExist("empty.txt"));

    testing::internal::CaptureStderr();
    data = {1};
    EXPECT_FALSE(files_->getDataFromFile("absent.bin", data));
    EXPECT_TRUE(data.empty());
    // The folder exists under the search path, yet it has no content to read, so both readers must
    // treat it as a failure.
    EXPECT_EQ(files_->getStringFromFile("folder"), "");
    EXPECT_FALSE(files_->getDataFromFile("folder", data));
    // The text is thrown away, but the capture still has to end: the framework allows one stderr
    // capture at a time, and a later one would abort.
    testing::internal::GetCapturedStderr();
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgThenHomeAndIsCreated) {
    // The folder is named after the program, whatever program it is.
    const std::string program = vt::programName();
    // The name is global to the process, so it is fixed here to make the expected paths
    // predictable and put back at the end.
    vt::setProgramName("stacker");
    const std::string home = dir("home");
    const std::string homeData = home + "/.local/share/stacker/";
    const struct {
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {dir("xdg"), dir("xdg") + "/stacker/"},
        {std::nullopt, homeData},
        {"", homeData},
        {"relative/data", homeData},  // only an absolute XDG_DATA_HOME counts
    };
    // HOME points into the scratch folder for all the cases, so the fallback creates its folders
    // there and not in the user's real home.
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        // The call itself creates the folder; the check after it relies on that side effect.
        EXPECT_EQ(files_->getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }

    // Neither level exists yet, so the parent must be created too. The chosen folder is used as
    // given, without the program's name, and gains a trailing slash.
    files_->setWritablePath(dir("chosen/deeper"));
    EXPECT_EQ(files_->getWritablePath(), dir("chosen/deeper") + "/");
    EXPECT_TRUE(fs::is_directory(dir("chosen/deeper")));
    vt::setProgramName(program);
}

}  // namespace
