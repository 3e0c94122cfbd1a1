/*
 * Exercises atomic file writes, path joining, the cleanup of leftover temporaries, folder lookup
 * and stored preferences against real files in a fresh folder under /tmp. One fixture creates that
 * folder before a test, and afterwards drains queued writes, deletes the folder and resets the
 * process-wide folder and preference state, because the tests share one process. The preference
 * tests point the data folder at the temporary one before they touch the shared instance. The last
 * of them also checks that a world reset cuts off both the shared preferences and a request that
 * is still waiting.
 */
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "support/loopback_port.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Gives a test its own empty folder and clears the global state afterwards. The aliases further
// down reuse it under other suite names, so a change here reaches both the file tests and the
// preference tests.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/gablemoor_io_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // Draining has to come first: a write still queued could otherwise put a file back while
        // the folder is being deleted, or after it is gone.
        eng::FileWriter::Drain(); // the preferences' writes
        // Restores write permission in case a test stopped while the folder was read-only; without
        // it remove_all could not delete the entries inside.
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
    }
    fs::path dir;
};

using Files = TempFolder;

TEST_F(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    fs::path file = dir / "cacheUserInfo.dat";
    ASSERT_TRUE(eng::WriteFileAtomic(file, "old"));
    ASSERT_TRUE(eng::WriteFileAtomic(file, std::string(100000, 'n')));
    EXPECT_EQ(eng::ReadFile(file), std::string(100000, 'n'));
    // Two writes to one target must leave exactly one directory entry, so a temporary left by
    // either of them would raise the count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    ASSERT_TRUE(eng::WriteFileAtomic(file, ""));
    EXPECT_EQ(eng::ReadFile(file), "");
    EXPECT_FALSE(eng::ReadFile(dir / "missing").has_value());
}

// Runs a reader thread against 60 replacements of the same file. The two contents differ in both
// letter and length (200000 and 300000 bytes), so a mix or a truncated read equals neither of
// them.
TEST_F(Files, ReadersSeeTheOldFileOrTheNewNeverAPart) {
    fs::path file = dir / "cacheGameInfo.dat";
    const std::string a(200000, 'a'), b(300000, 'b');
    ASSERT_TRUE(eng::WriteFileAtomic(file, a));
    // Both threads touch the flag and the counters, which is why they are atomic; the strings are
    // const and can be read from both sides without a lock.
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (!stop) {
            auto bytes = eng::ReadFile(file);
            // A read that finds no file counts as torn as well, because a replacement must not
            // leave a moment in which the name is absent.
            if (!bytes || (*bytes != a && *bytes != b)) ++torn;
            ++reads;
        }
    });
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(eng::WriteFileAtomic(file, i % 2 ? a : b));
    // The writes could finish before the reader was scheduled at all. Waiting for 20 reads keeps
    // the test from passing without having observed anything.
    while (reads < 20)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(Files, FailedAtomicWriteLeavesTheOldFile) {
    // Root may create files in a folder of mode 0555, so the write below would succeed and the
    // expectation would not hold.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    fs::path file = dir / "keep.dat";
    ASSERT_TRUE(eng::WriteFileAtomic(file, "old"));
    // Without write permission on the folder no new entry can be made in it, although the existing
    // file itself stays writable. A writer that opened the target directly would therefore succeed
    // and destroy the old content.
    chmod(dir.c_str(), 0555);
    EXPECT_FALSE(eng::WriteFileAtomic(file, "new"));
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(eng::ReadFile(file), "old");
}

TEST_F(Files, FailedRenameLeavesTheOldContentAndNoTemporary) {
    // A folder in the target's place makes the final rename fail after the
    // temporary was written: whatever was there stays, and no temporary is left.
    fs::path target = dir / "target";
    fs::create_directory(target);
    EXPECT_FALSE(eng::WriteFileAtomic(target, "new"));
    EXPECT_TRUE(fs::is_directory(target));
    // The one entry counted is the target folder itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// JoinName accepts a single path component, while JoinRelative accepts several separated by
// slashes. Both return an empty optional on refusal instead of a repaired path.
TEST(SafePaths, RefuseNamesThatLeaveTheirFolder) {
    fs::path base = "/data";
    EXPECT_EQ(eng::JoinName(base, "10000.csv"), fs::path("/data/10000.csv"));
    EXPECT_EQ(eng::JoinRelative(base, "Language/3/10000.csv"), fs::path("/data/Language/3/10000.csv"));
    for (const char* bad : {"", ".", "..", "a/b", "/etc", "a\\b", "x\ny"})
        EXPECT_FALSE(eng::JoinName(base, bad).has_value()) << bad;
    // In "a/../../x" the first ".." cancels "a" and the second climbs above the base. Empty and
    // "." components are refused too, even where the result would stay inside.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "a/", "./a", "a/./b"})
        EXPECT_FALSE(eng::JoinRelative(base, bad).has_value()) << bad;
}

TEST_F(Files, StaleTemporariesOfDeadWritersGoAndTheRestStays) {
    // The child ends at once and serves only to supply the process id of a writer that no longer
    // runs.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // program.
    if (dead == 0) _exit(0);
    int status = 0;
    // Until it is waited for, an ended child remains as a zombie and its id still counts as
    // existing. Reaping it makes the id really dead.
    waitpid(dead, &status, 0);
    // The parent of the test program is still running, so its id stands for a writer that may yet
    // finish its file.
    const std::string gone = std::to_string(dead), alive = std::to_string(getppid());
    fs::create_directories(dir / "sub");
    // A temporary is recognised by ".tmp", a process id and two more numbers joined by
    // underscores. The second file lies in a subfolder, so the cleanup must descend.
    const std::vector<fs::path> stale = {dir / ("cacheUserInfo.dat.tmp" + gone + "_0_4711"),
                                         dir / "sub" / ("prefs.json.tmp" + gone + "_12_9")};
    // Each of these misses one condition: the process is alive, there is no process id, the two
    // trailing numbers are absent, or the name is an ordinary one.
    const std::vector<fs::path> kept = {dir / ("other.dat.tmp" + alive + "_0_1"), dir / "notes.tmp",
                                        dir / ("x.tmp" + gone), dir / "cacheUserInfo.dat"};
    for (const auto& f : stale)
        std::ofstream(f) << "half";
    for (const auto& f : kept)
        std::ofstream(f) << "whole";
    EXPECT_EQ(eng::RemoveStaleTemporaries(dir), 2);
    for (const auto& f : stale)
        EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept)
        EXPECT_TRUE(fs::exists(f)) << f;
}

// Sets a variable for one test and puts back what the program had.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // string literals.
    ScopedEnv(const char* name, const fs::path& value)
        : name_(name) {
        // The old value is copied before setenv runs, because the memory getenv points to may
        // change with it. An empty optional records that the variable was not set, which the
        // destructor answers with unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(Files, FoldersFollowXdgAndOverrides) {
    // The fallback makes the folder it names: inside this test's own home.
    ScopedEnv home("HOME", dir / "home");
    ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");
    EXPECT_EQ(eng::Folders::Data(), dir / "xdg" / "gablemoor");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "gablemoor"));
    // A relative path in this variable is ignored, so the lookup falls back to .local/share under
    // HOME. The change is made directly, yet the ScopedEnv above still restores the earlier value.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(eng::Folders::Data(), dir / "home" / ".local" / "share" / "gablemoor");
    // Explicit settings win over the environment from here on; the fixture's reset takes them
    // back.
    eng::Folders::SetData(dir / "data");
    eng::Folders::SetCache(dir / "cache");
    EXPECT_EQ(eng::Folders::Data(), dir / "data");
    EXPECT_EQ(eng::Folders::TemporaryCache(), dir / "cache");
    EXPECT_EQ(eng::Folders::Content(), (eng::Folders::ProgramFolder() / ".." / "content").lexically_normal());
    eng::Folders::SetContent(dir / "pack");
    EXPECT_EQ(eng::Folders::Content(), dir / "pack");
}

using PreferencesTest = TempFolder;

TEST_F(PreferencesTest, TypedValuesAreWrittenThroughAtOnce) {
    fs::path file = dir / "prefs.json";
    {
        eng::Preferences prefs(file);
        prefs.SetInt("BonusLifeKey", 1);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("locale_code_str", "fr");
        prefs.SetBool("PartyTimePopUp", true);
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.LastWrite());
        // No save call: a second reader sees every change already.
        eng::Preferences other(file);
        EXPECT_EQ(other.GetInt("BonusLifeKey"), 1);
        EXPECT_EQ(other.GetFloat("volume"), 0.25f);
        EXPECT_EQ(other.GetString("locale_code_str"), "fr");
        EXPECT_TRUE(other.GetBool("PartyTimePopUp"));
        EXPECT_FALSE(other.HasKey("gone"));
        EXPECT_EQ(other.GetInt("gone", -1), -1);
    }
    eng::Preferences prefs(file);
    // A stored value of another type counts as absent for a typed getter, so the fallback is
    // returned and nothing is converted.
    EXPECT_EQ(prefs.GetString("BonusLifeKey", "other type"), "other type");
    // Setting a key again replaces its type along with its value, so the integer getter now falls
    // back to 9.
    prefs.SetString("BonusLifeKey", "now text");
    EXPECT_EQ(prefs.GetInt("BonusLifeKey", 9), 9);
    prefs.DeleteAll();
    EXPECT_TRUE(eng::Preferences(file).Keys().empty());
}

TEST_F(PreferencesTest, DamagedFileStartsEmptyAndSharedFollowsTheDataFolder) {
    eng::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(eng::WriteFileAtomic(dir / "preferences.json", "{not json"));
    // The data folder is set before the first call to Shared, since that is where the shared
    // instance looks for preferences.json.
    eng::Folders::SetData(dir);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("x"));
    // Starting empty does not block later writes: this one replaces the damaged text with a file
    // that a separate instance can read.
    eng::Preferences::Shared().SetInt("x", 3);
    EXPECT_EQ(eng::Preferences(dir / "preferences.json").GetInt("x"), 3);
    eng::Log::Reset();
}

// One reset call must leave no shared instance of a previous run behind: neither preferences read
// from another data folder nor a request whose reply would reach the next run.
TEST_F(PreferencesTest, WorldResetDropsTheSharedPreferencesAndPendingRequests) {
    eng::Folders::SetData(dir / "a");
    eng::Preferences::Shared().SetInt("x", 3);
    int replies = 0;
    eng::HttpClient::Shared().Get(test_support::ProgramClosedPort().Url() + "/",
                                  [&](const eng::HttpResponse&) { ++replies; });
    // No pump has run since the request was made, so its callback is still outstanding when the
    // reset happens.
    eng::World::ResetAll();
    eng::Folders::SetData(dir / "b");
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("x"));
    // Pumping the shared client after the reset gives a surviving request the chance to call back,
    // which would raise the counter above 0.
    eng::HttpClient::Shared().PumpUntilIdle(2.0);
    EXPECT_EQ(replies, 0);
    // The reset drops the instance held in memory but not its file: the value written in folder a
    // is still there.
    EXPECT_EQ(eng::Preferences(dir / "a" / "preferences.json").GetInt("x"), 3);
}

} // namespace
