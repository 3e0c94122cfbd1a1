// The file writer: nothing waits on the calling thread, writes keep their order (a newer one of a
// file replacing a waiting one at the back), completions come in the frame, a failure stops its
// chain, and a reset waits for the queue and drops what was to be said.
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using eng::FileWriter;

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        char pattern[] = "/tmp/gablemoor_writer_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        eng::World::ResetAll();
        fs::remove_all(dir);
    }
    static void Frame() {
        eng::World::Frame(0.016f);
        eng::World::EndFrame();
    }
    // Frames until every completion has run.
    static void Settle() {
        FileWriter::Drain();
        Frame();
        ASSERT_EQ(FileWriter::Pending(), 0u);
    }
    static std::string Disk(const fs::path& file) { return eng::ReadFile(file).value_or("(none)"); }
    fs::path dir;
};

TEST_F(FileWriterTest, TheCallerNeverWaitsAndReadersSeeTheNewestBytesAtOnce) {
    eng::SetDurableWriteDelay(200ms);
    const auto start = std::chrono::steady_clock::now();
    auto ticket = FileWriter::Replace(dir / "a", "one");
    FileWriter::Replace(dir / "a", "two");
    FileWriter::Replace(dir / "b", "bee");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_FALSE(ticket->IsDone());
    EXPECT_EQ(FileWriter::Read(dir / "a").value_or(""), "two");
    EXPECT_TRUE(FileWriter::Exists(dir / "b"));
    EXPECT_FALSE(eng::FileExists(dir / "b")); // not on disk yet
    FileWriter::Drain();
    EXPECT_TRUE(ticket->IsDone());
    EXPECT_TRUE(ticket->Result());
    EXPECT_EQ(Disk(dir / "a"), "two");
    EXPECT_EQ(Disk(dir / "b"), "bee");
}

// Completions run on the main thread, in the frame, in the order the files reached the disk; a
// replaced write's completion waits for the write that replaced it, which queues at the back.
TEST_F(FileWriterTest, CompletionsComeInTheFrameInTheOrderTheFilesLanded) {
    eng::SetDurableWriteDelay(30ms);
    std::vector<std::string> said;
    const auto main = std::this_thread::get_id();
    auto note = [&](std::string what) {
        return [&, what, main](const eng::Status& status) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            said.push_back(what + (status ? "" : " failed"));
            // A file said to be on disk is on disk.
            EXPECT_NE(Disk(dir / what.substr(0, 1)), "(none)");
        };
    };
    FileWriter::Replace(dir / "a", "a1", note("a1"));
    FileWriter::Replace(dir / "b", "b1", note("b1"));
    FileWriter::Replace(dir / "a", "a2", note("a2"));
    FileWriter::Replace(dir / "c", "c1", note("c1"));
    FileWriter::Drain();
    EXPECT_TRUE(said.empty()) << "nothing is said outside the frame";
    EXPECT_EQ(FileWriter::Pending(), 4u); // four completions due
    Frame();
    // "a1" may have been under way when "a2" came: then it landed first, with its own word.
    if (said.size() == 4 && said[0] == "a1") said.erase(said.begin());
    EXPECT_EQ(said, (std::vector<std::string>{"b1", "a1", "a2", "c1"}));
    EXPECT_EQ(Disk(dir / "a"), "a2");
    EXPECT_EQ(Disk(dir / "c"), "c1");
    EXPECT_EQ(FileWriter::Pending(), 0u);
}

TEST_F(FileWriterTest, AFailureStopsItsChainAndARemovalDropsAWaitingWrite) {
    fs::create_directories(dir / "blocked"); // no file can replace a folder
    auto chain = std::make_shared<eng::WriteChain>();
    auto first = FileWriter::Replace(dir / "first", "1", {}, chain);
    auto blocked = FileWriter::Replace(dir / "blocked", "2", {}, chain);
    auto after = FileWriter::Replace(dir / "after", "3", {}, chain);
    auto other = FileWriter::Replace(dir / "other", "4"); // in no chain

    eng::SetDurableWriteDelay(100ms);
    FileWriter::Replace(dir / "gone", "never");
    FileWriter::Remove(dir / "gone");
    EXPECT_FALSE(FileWriter::Exists(dir / "gone"));
    Settle();
    EXPECT_TRUE(first->Result());
    EXPECT_FALSE(blocked->Result());
    EXPECT_FALSE(after->Result());
    EXPECT_EQ(chain->failed, dir / "blocked");
    EXPECT_EQ(Disk(dir / "first"), "1");
    EXPECT_FALSE(eng::FileExists(dir / "after"));
    EXPECT_EQ(Disk(dir / "other"), "4");
    EXPECT_FALSE(eng::FileExists(dir / "gone"));
}

TEST_F(FileWriterTest, AResetWaitsForTheQueueAndDropsItsCompletions) {
    eng::SetDurableWriteDelay(100ms);
    bool said = false;
    FileWriter::Replace(dir / "kept", "whole", [&](const eng::Status&) { said = true; });
    eng::World::ResetAll();
    EXPECT_EQ(Disk(dir / "kept"), "whole");
    EXPECT_EQ(eng::DurableWriteDelay(), 0ms);
    Frame();
    EXPECT_FALSE(said);
    EXPECT_EQ(FileWriter::Pending(), 0u);
    // The frame still delivers after a reset.
    FileWriter::Replace(dir / "next", "x", [&](const eng::Status&) { said = true; });
    Settle();
    EXPECT_TRUE(said);
}

TEST_F(FileWriterTest, AQuitWaitsForTheWriter) {
    eng::SetDurableWriteDelay(150ms);
    FileWriter::Replace(dir / "saved", "at quit");
    eng::World::SendQuit();
    EXPECT_EQ(Disk(dir / "saved"), "at quit");
}

// A forked child (a test's stand-in for a killed game) has no thread of its parent's: its writes
// still reach the disk, through a worker of its own, whether the parent's was busy at the fork or
// waiting for work.
TEST_F(FileWriterTest, AForkedChildWritesThroughAWorkerOfItsOwn) {
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy" : "waiting");
        eng::SetDurableWriteDelay(50ms);
        FileWriter::Replace(dir / "parent", busy ? "busy" : "waiting");
        if (!busy) FileWriter::Drain();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileWriter::Replace(dir / "child", "c");
            FileWriter::Drain();
            ::_exit(eng::ReadFile(dir / "child") == "c" ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        Settle();
        fs::remove(dir / "child");
    }
}

} // namespace
