// The key-value store: typed reads, durability across SIGKILL, damaged files kept aside, two writers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using vt::KeyValueStore;
using vt::testing::TempDir;

namespace {

// Reads the whole file unformatted, so NUL bytes and line ends come back as stored. A file that
// can't be opened gives an empty string, not an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement and the next line can open the file and see all the bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// gtest builds a new fixture object for each test, so each test gets its own root_ folder. Child
// processes made by fork inherit path_ and so work on the same store file as the parent.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Only names the file; nothing is created here, so a test's first open meets a path that does
    // not exist yet unless the test writes something there.
    void SetUp() override { path_ = (root_.path() / "store.sqlite").string(); }

    // Runs body in a child process; the child's exit code is body's answer (0 for true).
    pid_t spawn(const std::function<bool()>& body) {
        pid_t pid = fork();
        // _exit ends the child without running destructors or exit handlers, so the child's copies
        // of root_ and of the gtest state are never torn down. Objects local to body, such as a
        // store, are still destroyed when body returns.
        if (pid == 0) _exit(body() ? 0 : 1);
        return pid;
    }
    static bool exitedCleanly(pid_t pid) {
        int status = 0;
        // Waits for the child to end and reaps it, so call it once per pid. A child ended by a
        // signal fails WIFEXITED, and a body that answered false fails the exit status test.
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Names of the set-aside files directly in root_, subfolders not searched. A kept log such as
    // "store.sqlite.damaged-1-wal" matches too. Directory order is unspecified, hence the sort
    // before comparing.
    std::vector<std::string> keptFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_.path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir root_{"vt-store"};
    std::string path_;
};

TEST_F(KeyValueStoreTest, ReadsFollowTheTextRule) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    using Set = std::function<void(KeyValueStore&, const std::string&)>;
    // Each helper returns a setter with its value captured by copy, so the table below can hold
    // string, integer and boolean writes under one type and run them later with a key.
    auto str = [](std::string v) -> Set {
        return [v](KeyValueStore& s, const std::string& k) { s.setStringForKey(k, v); };
    };
    auto num = [](int v) -> Set {
        return [v](KeyValueStore& s, const std::string& k) { s.setIntegerForKey(k, v); };
    };
    auto flag = [](bool v) -> Set {
        return [v](KeyValueStore& s, const std::string& k) { s.setBoolForKey(k, v); };
    };
    // The length is given because the array holds a NUL as its second byte: built from the pointer
    // alone, the string would stop after "a" and the case would not test embedded zeros.
    const std::string binary("a\0b\xc3\xa9", 5);
    // What was set, then each kind read with defaults ("def", 77, and both booleans).
    const struct {
        // The boolean is read twice because one default can't tell a stored value from a fallback.
        // "hello" gives false then true, so both are defaults; "12" gives true twice and "0" false
        // twice, so both come from the value. A stored "true" is no number, so its integer read
        // falls back to 77.
        const char* name;
        Set set;
        std::string asString;
        int asInt;
        bool asBoolDefFalse;
        bool asBoolDefTrue;
    } cases[] = {
        {"missing", nullptr, "def", 77, false, true},
        {"string", str("hello"), "hello", 77, false, true},
        {"empty string is present", str(""), "", 77, false, true},
        {"bytes", str(binary), binary, 77, false, true},
        {"numeric string", str("12"), "12", 12, true, true},
        {"negative string", str("-3"), "-3", -3, true, true},
        {"blank before digits", str(" 12"), " 12", 77, false, true},
        {"digits then junk", str("4x"), "4x", 77, false, true},
        {"out of int range", str("99999999999"), "99999999999", 77, false, true},
        {"integer", num(42), "42", 42, true, true},
        {"zero", num(0), "0", 0, false, false},
        {"int min", num(INT_MIN), std::to_string(INT_MIN), INT_MIN, true, true},
        {"int max", num(INT_MAX), std::to_string(INT_MAX), INT_MAX, true, true},
        {"true", flag(true), "true", 77, true, true},
        {"false", flag(false), "false", 77, false, false},
        {"boolean word in a string", str("false"), "false", 77, false, false},
        {"other word", str("yes"), "yes", 77, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = std::string("key ") + c.name;
        // The "missing" row has an empty function, so its key is never written and all four reads
        // must return their defaults.
        if (c.set) c.set(store, key);
        EXPECT_EQ(store.getStringForKey(key, "def"), c.asString);
        EXPECT_EQ(store.getIntegerForKey(key, 77), c.asInt);
        EXPECT_EQ(store.getBoolForKey(key, false), c.asBoolDefFalse);
        EXPECT_EQ(store.getBoolForKey(key, true), c.asBoolDefTrue);
    }
}

TEST_F(KeyValueStoreTest, OverwriteAndDelete) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("Zuzez7", 1000);
    // A second set under the same key replaces the first even when the kind changes: the string is
    // read back, not 1000.
    store.setStringForKey("Zuzez7", "MTAwMA==");
    EXPECT_EQ(store.getStringForKey("Zuzez7"), "MTAwMA==");
    store.deleteValueForKey("Zuzez7");
    EXPECT_EQ(store.getStringForKey("Zuzez7", "gone"), "gone");
    // Deleting a key that was never set must be harmless, and the read after the flush must still
    // give the default.
    store.deleteValueForKey("never-set");
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("never-set", -1), -1);
}

TEST_F(KeyValueStoreTest, SetIsDurableWhenItReturns) {
    // Each round a child writes and is killed the moment the set returns: no clean close, no checkpoint.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The pipe tells the parent when the child's sets have returned. The child sends its byte
        // only after both, so the kill can't come before them.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            KeyValueStore store;
            store.open(path_);
            store.setStringForKey("name " + std::to_string(round), "round " + std::to_string(round));
            store.setIntegerForKey("round", round);
            char byte = 'k';
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            // Keeps the child alive with the store still open until the signal comes; returning
            // would run the store's destructor and hide a missing write behind a clean close.
            for (;;) pause();
        }
        // The parent drops its own write end first. If the child dies before sending, read then
        // sees end of file and returns 0, and the assertion fails instead of waiting forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        EXPECT_EQ(store.getIntegerForKey("round"), round);
        // Checks the rounds before as well: in round 3 the names 1, 2 and 3 must all be there, so
        // recovery after one kill may not lose what survived an earlier one.
        for (int earlier = 1; earlier <= round; ++earlier) {
            EXPECT_EQ(store.getStringForKey("name " + std::to_string(earlier)),
                      "round " + std::to_string(earlier));
        }
    }
    // A store left by a killed process is not damage, so none of the three reopenings may have set
    // a file aside.
    EXPECT_TRUE(keptFiles().empty());
}

// A real store whose pages after the first are overwritten: SQLite opens it, the quick check fails.
std::string storeWithBrokenPages(const std::string& path) {
    {
        // The inner scope destroys the store before its file is read. The 300 values of 100 bytes
        // make 30,000 bytes, well past the first 4096, so there are later pages to break.
        KeyValueStore store;
        store.open(path);
        for (int i = 0; i < 300; ++i) store.setStringForKey("k" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = readBytes(path);
    // Starts at 4096 so the header at the front stays valid. The filler changes from byte to byte:
    // at 4096 the low byte of i * 7 is 0, giving 0xa5, and at 4097 it is 7, giving 0xa2.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xa5 ^ (i * 7));
    // All cases build at the same scratch path, so it must be free again for the next one; the
    // damage itself travels on as the returned bytes.
    fs::remove(path);
    return bytes;
}

// A sound database that is not ours: a table of the same name with other columns.
std::string foreignDatabase(const std::string& path) {
    // Built with the SQLite API directly, so the file passes as a database and only the columns of
    // its table give it away.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    std::string bytes = readBytes(path);
    fs::remove(path);
    return bytes;
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const struct {
        // Each maker returns the damaged bytes instead of leaving a file. The test writes them to
        // path_ itself and keeps them to compare with the file set aside.
        const char* name;
        std::function<std::string(const std::string&)> make;
    } cases[] = {
        {"text", [](const std::string&) { return std::string(2000, '#') + " not a database\n"; }},
        {"header only",
         [](const std::string&) { return std::string("SQLite format 3\0", 16) + std::string(84, 'x'); }},
        {"broken pages", storeWithBrokenPages},
        {"foreign table", foreignDatabase},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        std::string scratch = (root_.path() / "scratch.sqlite").string();
        const std::string damage = c.make(scratch);
        writeBytes(path_, damage);

        testing::internal::CaptureStderr();
        {
            KeyValueStore store;
            EXPECT_TRUE(store.open(path_));
            // The "broken pages" store did hold a "k1", so reading the default shows that nothing
            // was carried over from the damaged file.
            EXPECT_EQ(store.getStringForKey("k1", "fresh"), "fresh");
            store.setStringForKey("after", c.name);
        }
        // The number goes up by one per case because the earlier kept files stay in the folder:
        // the first case gives ".damaged-1", the fourth ".damaged-4".
        const std::string kept = path_ + ".damaged-" + std::to_string(n);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  vt::programName() + ": damaged store kept as " + kept + "; starting a fresh one\n");
        // Earlier kept files stay as they were; nothing of the damaged one is lost.
        EXPECT_TRUE(readBytes(kept) == damage);  // not EXPECT_EQ: the bytes would flood the log
        EXPECT_EQ(keptFiles().size(), static_cast<size_t>(n));

        // Opening again must print nothing and find "after", which shows that the replacement is a
        // sound store on disk and not only values in memory.
        testing::internal::CaptureStderr();
        KeyValueStore reopened;
        EXPECT_TRUE(reopened.open(path_));
        EXPECT_EQ(reopened.getStringForKey("after"), c.name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Closed before the file is removed, so the next case writes its damage to a path that no
        // open store is using.
        reopened.close();
        fs::remove(path_);
    }
}

// What a copy of store.sqlite alone holds (no log beside it).
std::string valueInACopyOfTheMainFile(const std::string& path, const fs::path& scratch,
                                      const std::string& key) {
    // SQLite looks for a write-ahead log beside the database under the same name plus "-wal". The
    // copy has none, so a value still only in the original's log reads as "absent". Working on a
    // copy also leaves the original as it was. The capture just keeps messages from this open out
    // of the test output.
    fs::create_directories(scratch);
    fs::copy_file(path, scratch / "copy.sqlite", fs::copy_options::overwrite_existing);
    KeyValueStore copy;
    testing::internal::CaptureStderr();
    copy.open((scratch / "copy.sqlite").string());
    testing::internal::GetCapturedStderr();
    return copy.getStringForKey(key, "absent");
}

TEST_F(KeyValueStoreTest, ClosingEmptiesTheLogIntoTheMainFile) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        store.setIntegerForKey("coins", 3150);
        store.close();
    }
    std::error_code ec;
    // Either outcome of a clean close passes: the log is gone, or it is there with no bytes.
    EXPECT_EQ(fs::exists(path_ + "-wal") ? fs::file_size(path_ + "-wal", ec) : 0u, 0u);
    EXPECT_EQ(valueInACopyOfTheMainFile(path_, root_.path() / "copy", "coins"), "3150");
    // Killed before closing: every commit reached the main file already.
    pid_t child = spawn([&] {
        KeyValueStore store;
        if (!store.open(path_)) return false;
        // A different amount from the 3150 stored above, so a main file that missed this commit
        // would show the old number.
        store.setIntegerForKey("coins", 3200);
        kill(getpid(), SIGKILL);
        return true;
    });
    int status = 0;
    waitpid(child, &status, 0);
    // Tells the intended kill from a failed open, which would end the child with exit code 1.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(valueInACopyOfTheMainFile(path_, root_.path() / "copy", "coins"), "3200");
}

// A log without its main file, or a main file with a broken log, is a damaged pair: kept aside with one
// line like a damaged main file, never silently taken as a fresh store.
TEST_F(KeyValueStoreTest, ADamagedPairIsSetAsideWithOneLine) {
    // A store left open by a killed copy: main file and a log with content.
    auto leaveOpen = [&] {
        pid_t child = spawn([&] {
            KeyValueStore store;
            if (!store.open(path_)) return false;
            store.setIntegerForKey("coins", 3150);
            // Leaves without destroying the store, so no close empties the log. Returning true
            // would run the destructor first.
            _exit(0);
        });
        EXPECT_TRUE(exitedCleanly(child));
        // Both halves below depend on a log with content. An ASSERT in a lambda leaves only the
        // lambda, not the test.
        ASSERT_GT(fs::file_size(path_ + "-wal"), 0u);
    };

    // The main file emptied beside an intact log.
    leaveOpen();
    // Read before the store is opened again, since that open moves the log away; the kept log is
    // compared with these bytes.
    const std::string log = readBytes(path_ + "-wal");
    writeBytes(path_, "");
    testing::internal::CaptureStderr();
    {
        KeyValueStore store;
        EXPECT_TRUE(store.open(path_));
        // The default must come back although the log beside the empty main file came from a store
        // with 3150: an orphaned log is not replayed.
        EXPECT_EQ(store.getIntegerForKey("coins", 1000), 1000);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              vt::programName() + ": damaged store kept as " + path_ + ".damaged-1; starting a fresh one\n");
    // Main file and log are kept under one number, so the pair can still be matched: ".damaged-1"
    // and ".damaged-1-wal".
    EXPECT_TRUE(readBytes(path_ + ".damaged-1-wal") == log);
    EXPECT_EQ(fs::file_size(path_ + ".damaged-1"), 0u);
    // Empties the folder so that the second half starts with no store and its kept file is number
    // 1 again.
    for (const auto& entry : fs::directory_iterator(root_.path())) fs::remove(entry.path());

    // A broken log beside a sound main file: the main file holds every commit, so play goes on from it.
    leaveOpen();
    writeBytes(path_ + "-wal", std::string(4096, 'x'));
    testing::internal::CaptureStderr();
    {
        KeyValueStore store;
        EXPECT_TRUE(store.open(path_));
        EXPECT_EQ(store.getIntegerForKey("coins", 1000), 3150);
    }
    // Here only the log is set aside and the main file stays in use, so the line names the log and
    // the file that play continues from.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), vt::programName() + ": damaged store log kept as " +
                                                          path_ + ".damaged-1-wal; continuing from " + path_ +
                                                          "\n");
    EXPECT_EQ(readBytes(path_ + ".damaged-1-wal"), std::string(4096, 'x'));
}

// A full disk, by a file-size limit of one byte: the first failed write says so once, play keeps what is
// set, later sets try again, and the first that succeeds writes everything kept.
TEST_F(KeyValueStoreTest, FailedWritesAreSaidOnceKeptAndRetried) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = spawn([&] {
        // Sends the child's stderr into the pipe, so the parent can count the lines after the
        // child has ended.
        dup2(out[1], 2);
        // By default this signal ends a process that writes past its file-size limit. Ignored, the
        // write fails with an error instead, which is what the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        KeyValueStore store;
        if (!store.open(path_)) return false;
        store.setIntegerForKey("before", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops to 1. The hard limit is kept, because a process without
        // privileges may raise its soft limit again only as far as the hard one. The limit covers
        // regular files, so messages still get through the pipe.
        const rlimit full{1, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        for (int i = 0; i < 5; ++i) store.setIntegerForKey("full" + std::to_string(i), i);
        // The last of the five failed sets must be readable from memory while the store reports
        // that it is not saving.
        const bool keptInMemory = store.getIntegerForKey("full4", -1) == 4 && !store.isSaving();
        setrlimit(RLIMIT_FSIZE, &limit);
        // One ordinary set after the limit is lifted; it has to carry the five kept values to disk
        // with it.
        store.setIntegerForKey("after", 2);
        return keptInMemory && store.isSaving();
    });
    // The parent must close its copy of the write end, or the loop below would never see end of
    // file. Reading to the end before waiting also means the child can't block on a full pipe.
    close(out[1]);
    std::string err;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    EXPECT_TRUE(exitedCleanly(child));
    // Five failed sets and one recovery make two lines: one when saving stops, one when it works
    // again.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind(vt::programName() + ": progress is not being saved (" + path_, 0), 0u) << err;
    EXPECT_NE(err.find("; trying again at every change\n" + vt::programName() +
                       ": progress is being saved again\n"),
              std::string::npos)
        << err;
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    // Read through a new store in the parent, which shares no memory with the child, so these
    // values can come only from the file.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store.getIntegerForKey("full" + std::to_string(i), -1), i);
    EXPECT_EQ(store.getIntegerForKey("after", -1), 2);
}

// A group is one transaction: a process that dies inside it leaves none of its sets.
TEST_F(KeyValueStoreTest, AGroupIsStoredWholeOrNotAtAll) {
    pid_t child = spawn([&] {
        KeyValueStore store;
        if (!store.open(path_)) return false;
        store.writeTogether([&] {
            store.setStringForKey("friends", ",a,b");
            // The inner group has already returned when the process dies. Had it committed by
            // itself, "coins" would be found below; it must wait for the outer group.
            store.writeTogether([&] { store.setIntegerForKey("coins", 100); });  // joins the group
            kill(getpid(), SIGKILL);
        });
        return true;
    });
    int status = 0;
    waitpid(child, &status, 0);
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    EXPECT_EQ(store.getStringForKey("friends", "absent"), "absent");
    EXPECT_EQ(store.getStringForKey("coins", "absent"), "absent");
    EXPECT_TRUE(store.writeTogether([&] {
        store.setStringForKey("friends", ",a,b");
        store.setIntegerForKey("coins", 100);
    }));
    // A second store on the same file while the first is still open: it sees the group because the
    // group is committed, not because the first was closed.
    KeyValueStore other;
    ASSERT_TRUE(other.open(path_));
    EXPECT_EQ(other.getStringForKey("friends"), ",a,b");
    EXPECT_EQ(other.getIntegerForKey("coins"), 100);
}

TEST_F(KeyValueStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 150;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    // Both children open the not yet existing file at the same moment, then write their own keys.
    auto writer = [&](const std::string& prefix) {
        return spawn([&, prefix] {
            // Each child drops its inherited write end. While any copy stays open, read blocks, so
            // a child that kept its own would wait for itself.
            close(gate[1]);
            char byte;
            // Nothing is ever written to the gate; 0 means end of file, which is the start signal.
            // Any other answer fails the child.
            if (read(gate[0], &byte, 1) != 0) return false;
            KeyValueStore store;
            if (!store.open(path_)) return false;
            // The prefixes keep the keys apart, a0 to a149 and b0 to b149, so a missing value is a
            // lost write and not one overwritten by the other process.
            for (int i = 0; i < kWrites; ++i) store.setIntegerForKey(prefix + std::to_string(i), i);
            for (int i = 0; i < kWrites; ++i) {
                if (store.getIntegerForKey(prefix + std::to_string(i), -1) != i) return false;
            }
            return true;
        });
    };
    pid_t a = writer("a");
    pid_t b = writer("b");
    close(gate[0]);
    close(gate[1]);  // opens the gate: both reads see end of file
    EXPECT_TRUE(exitedCleanly(a));
    EXPECT_TRUE(exitedCleanly(b));

    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    // Counts the losses over all 300 keys, so a failure prints one number instead of up to 300
    // messages.
    int missing = 0;
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kWrites; ++i)
            missing += store.getIntegerForKey(prefix + std::to_string(i), -1) != i;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(keptFiles().empty());
}

TEST_F(KeyValueStoreTest, TwoCopiesFindingTheSameDamageKeepItOnce) {
    // Without care the second copy would judge the file it opened and move the first copy's fresh store
    // aside; repeated because the race is narrow.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Clears the folder so each round starts from the damaged file alone and the kept file is
        // number 1 every time.
        for (const auto& entry : fs::directory_iterator(root_.path())) fs::remove(entry.path());
        writeBytes(path_, std::string(5000, '!'));
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        auto opener = [&](const std::string& key) {
            return spawn([&, key] {
                close(gate[1]);
                char byte;
                if (read(gate[0], &byte, 1) != 0) return false;
                KeyValueStore store;
                if (!store.open(path_)) return false;
                store.setStringForKey(key, "kept");
                return true;
            });
        };
        // Started before the forks so that both children inherit the redirected stderr. The text
        // is dropped: this test judges only the files and values left behind.
        testing::internal::CaptureStderr();
        pid_t a = opener("a");
        pid_t b = opener("b");
        close(gate[0]);
        close(gate[1]);
        EXPECT_TRUE(exitedCleanly(a));
        EXPECT_TRUE(exitedCleanly(b));
        testing::internal::GetCapturedStderr();

        // Exactly one kept file. A second would mean that one process had set aside the store the
        // other had just started.
        EXPECT_EQ(keptFiles(), std::vector<std::string>{"store.sqlite.damaged-1"});
        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        // Both keys in one store show that the two processes ended up on the same fresh file.
        EXPECT_EQ(store.getStringForKey("a"), "kept");
        EXPECT_EQ(store.getStringForKey("b"), "kept");
    }
}

TEST_F(KeyValueStoreTest, InstanceLivesInTheDataFolder) {
    vt::FileUtils::getInstance()->setWritablePath((root_.path() / "data").string());
    // Drops any instance left from earlier, so the next getInstance builds one that takes its path
    // from the folder just set.
    KeyValueStore::closeInstance();
    KeyValueStore::getInstance()->setBoolForKey("Zuzez10", false);
    EXPECT_EQ(KeyValueStore::getInstance()->getPath(), (root_.path() / "data/store.sqlite").string());
    KeyValueStore::closeInstance();
    // The default is the opposite of the stored value, so false can come only from the file that
    // the closed instance wrote.
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("Zuzez10", true));
    KeyValueStore::closeInstance();
    // FileUtils is shared by the whole binary, so later tests must not inherit a path inside this
    // test's folder.
    vt::FileUtils::getInstance()->setWritablePath("");
}

TEST_F(KeyValueStoreTest, UnusableFileKeepsValuesForTheRunOnly) {
    // A plain file stands where the path needs a folder, so the store can't be opened or created
    // there whatever rights the user has.
    writeBytes(root_.path() / "plain-file", "x");
    const std::string path = (root_.path() / "plain-file/store.sqlite").string();
    testing::internal::CaptureStderr();
    KeyValueStore store;
    EXPECT_FALSE(store.open(path));
    store.setIntegerForKey("coins", 5);
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(vt::programName() + ": cannot open store " + path), std::string::npos) << err;
    // Counted after the set, so a set on a store that failed to open must not add a second line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// A pipe in the store's place once hung the start in SQLite's first read; a store that cannot be read is
// never written over, whatever the run sets.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeReadIsLeftUntouched) {
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so
    // the store has to find out what the path is before it reads from it.
    ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    KeyValueStore store;
    EXPECT_FALSE(store.open(path_));
    store.setIntegerForKey("coins", 1300);
    EXPECT_EQ(store.getIntegerForKey("coins"), 1300);
    EXPECT_FALSE(store.isSaving());
    // Closed before the captured text is taken, so the exact comparison also covers anything close
    // might print.
    store.close();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, vt::programName() + ": cannot read store " + path_ +
                       " (not a regular file); it is left untouched and this run's progress is not saved\n");
    // The pipe is still in place under its own name: neither replaced by a new store nor moved
    // aside as damage.
    EXPECT_TRUE(fs::is_fifo(path_));
    EXPECT_EQ(keptFiles(), std::vector<std::string>{});
}

}  // namespace
