/*
 * Checks what reaches the error file and how the log files are kept. Errors, exceptions thrown in
 * a frame and exceptions nobody catches pass through CrashManager or the log into Filelogger,
 * whose entries the file writer appends in the background. The fixture points the cache and data
 * folders at a temporary root, and ErrorFile drains the writer before it reads. Other tests cover
 * the device report, moving an oversized file aside, document files and the clearing of dated
 * debug logs.
 */
#include "game/framework/crash_manager.h"
#include "game/framework/filelogger.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/render/display_info.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace game;
namespace fs = std::filesystem;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        // The process id keeps test programs running at the same time out of each other's files;
        // the removal below clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("gablemoor-errlog-" + std::to_string(::getpid()));
        fs::remove_all(root);
        eng::Folders::SetCache(root / "cache");
        eng::Folders::SetData(root / "data");
        SharedLog::BridgeEngine();
    }
    void TearDown() override {
        eng::World::ResetAll();
        eng::Folders::Reset();
        fs::remove_all(root);
    }
    // A file that does not exist reads as the empty text, so comparing with "" also covers the
    // case where no record was ever written.
    std::string ErrorFile() {
        eng::FileWriter::Drain(); // entries are appended by the file writer
        return eng::ReadFile(Filelogger::PathForTempLogFile("error.txt")).value_or("");
    }
    fs::path root;
};

TEST_F(ErrorLogTest, OnlyErrorsAndExceptionsBecomeRecords) {
    eng::Object::Create("crash")->Add<CrashManager>();
    TLog log("Tester");
    log.Log("an information line");
    EXPECT_EQ(ErrorFile(), "");
    log.LogError("broken thing");
    // World::Frame has to keep this exception to itself: if it got out, the test would end here
    // instead of finding the message in the error file.
    struct Thrower : eng::Component {
        void OnUpdate() override { throw std::runtime_error("frame failed"); }
    };
    eng::Object::Create("t")->Add<Thrower>();
    eng::World::Frame(0.016f);
    std::string text = ErrorFile();
    EXPECT_NE(text.find("Tester: broken thing"), std::string::npos);
    EXPECT_NE(text.find("frame failed"), std::string::npos);
    EXPECT_NE(text.find(" Scene "), std::string::npos);
    // The two spaces after "Fill:" belong to the format, as no value is written between them.
    EXPECT_NE(text.find("Fill:  Max Texture"), std::string::npos);
}

// A class of its own lets the tests tell the thrown type's name from that of its base,
// std::runtime_error. They look for the name followed by a line break, so a namespace in front of
// it does not matter.
struct WorkerFailure : std::runtime_error {
    WorkerFailure()
        : std::runtime_error("worker gave up") {}
};

TEST_F(ErrorLogTest, UncaughtExceptionIsRecordedUnderItsClassName) {
    auto* crash = eng::Object::Create("crash")->Add<CrashManager>();
    // A null exception pointer must leave no record, and neither must the int that follows; the
    // file is checked once for both.
    crash->onUncaughtExceptionHandler(nullptr);
    crash->onUncaughtExceptionHandler(std::make_exception_ptr(42)); // no exception object
    EXPECT_EQ(ErrorFile(), "");
    crash->onUncaughtExceptionHandler(std::make_exception_ptr(WorkerFailure()));
    EXPECT_NE(ErrorFile().find("WorkerFailure\n"), std::string::npos) << ErrorFile();
    // The trace names the source of each frame: here, this test's own file and line.
    EXPECT_NE(ErrorFile().find("error_log_test.cpp:"), std::string::npos) << ErrorFile();
}

TEST_F(ErrorLogTest, ExceptionEscapingAWorkerThreadLeavesARecordBeforeTheEnd) {
    // The fast style forks here, so the child keeps this CrashManager and this root folder. The
    // threadsafe style would start the program anew, SetUp would build a root from the child's
    // process id, and the parent would look for the record in the wrong folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    eng::Object::Create("crash")->Add<CrashManager>();
    // This must stay directly above the line with the throw, with nothing put between them, or the
    // number no longer fits. The child has to get the record onto the disk itself before it dies,
    // because the Drain in ErrorFile works on the parent's writer.
    const int throwLine = __LINE__ + 1;
    EXPECT_DEATH(std::thread([] { throw WorkerFailure(); }).join(), "");
    EXPECT_NE(ErrorFile().find("WorkerFailure\n"), std::string::npos) << ErrorFile();
    // Nothing unwinds an exception no handler takes: the trace still holds the throw.
    EXPECT_NE(ErrorFile().find("error_log_test.cpp:" + std::to_string(throwLine)), std::string::npos)
        << ErrorFile();
}

TEST_F(ErrorLogTest, TheReportReadsTheDrawingDeviceAndTheDisplayFromSdl) {
    eng::Screen::SetSize(321, 123);
    auto renderer = eng::Renderer::Offscreen(64, 64);
    ASSERT_TRUE(renderer);
    const eng::DisplayInfo display = eng::QueryDisplay();
    const std::string report = CrashManager::DeviceReport();
    // Matched as one piece, so the order and the spacing count too. The figure after "vmem:" is
    // the display's systemMemoryMb.
    EXPECT_NE(report.find(", " + renderer->Description() + ", " + display.graphicsVendor +
                          " vmem: " + std::to_string(display.systemMemoryMb) +
                          " Fill:  Max Texture: " + std::to_string(display.maxTextureSize) + "\n"),
              std::string::npos)
        << report;
    // The match above would also hold if the report and the query both gave 0, so the value is
    // checked by itself.
    EXPECT_GT(display.systemMemoryMb, 0);
}

TEST_F(ErrorLogTest, ADebugMessageIsKeptInTheLogAndSentNowhere) {
    auto* crash = eng::Object::Create("crash")->Add<CrashManager>();
    // No frame runs between the start and the check, so the text must already be logged when
    // StartRoutine returns.
    eng::StartRoutine(*crash, crash->SendDebugMessageToServer("debug text for the record"));
    EXPECT_NE(ErrorFile().find("debug text for the record"), std::string::npos);
}

TEST_F(ErrorLogTest, BigFileIsMovedAsideToTheNextFreeName) {
    std::string path = Filelogger::PathForTempLogFile("error.txt");
    std::ofstream(Filelogger::PathForTempLogFile("error.txt.max0")) << "from an earlier run";
    {
        // The inner block closes the stream, so the full size is on disk before ErrorLog looks at
        // the file. One byte over MaxFileSize is enough to have it moved.
        std::ofstream big(path, std::ios::binary);
        big << std::string(Filelogger::MaxFileSize + 1, 'x');
    }
    Filelogger::ErrorLog("first of the new file");
    eng::FileWriter::Drain();
    EXPECT_EQ(fs::file_size(Filelogger::PathForTempLogFile("error.txt.max1")), Filelogger::MaxFileSize + 1);
    EXPECT_EQ(eng::ReadFile(Filelogger::PathForTempLogFile("error.txt.max0")).value(), "from an earlier run");
    std::string fresh = ErrorFile();
    EXPECT_NE(fresh.find("first of the new file"), std::string::npos);
    // The sample text serves for its length alone: 21 characters of time, a space, 21 of message
    // and a line break make 44. A longer file would mean that old content or a second entry came
    // along.
    EXPECT_EQ(fresh.size(), std::string("yyyyMMdd HH:mm:ss.fff first of the new file\n").size());
}

TEST_F(ErrorLogTest, DocumentFilesRoundTripAndMissingReadsEmpty) {
    EXPECT_EQ(Filelogger::LoadFileFromDocument("none.json"), "");
    EXPECT_TRUE(Filelogger::SaveFileToDocument("one", "q.json"));
    // A second save under the same name replaces the first; appending would read back as "onetwo".
    EXPECT_TRUE(Filelogger::SaveFileToDocument("two", "q.json"));
    EXPECT_EQ(Filelogger::LoadFileFromDocument("q.json"), "two");
}

} // namespace

namespace {

// A start's debug log is named by its local minute and clears logs older than three days; a name
// that is no date is kept. The listing takes the logs younger than its days.
TEST_F(ErrorLogTest, DatedDebugLogsAreNamedClearedAndListedByTheirDate) {
    eng::Time::SetWallClock([] { return 1'700'000'000.0; }); // 231114 22:13 UTC
    // The offset is in seconds: one hour turns 22:13 UTC into the 23:13 seen in the file names
    // below.
    eng::Time::SetUtcOffset([] { return std::int64_t{3600}; });
    const fs::path folder = fs::path(Filelogger::PathForTempLogFile("x")).parent_path();
    for (const char* name : {"231110_23-13_DebugLog.txt", "231112_23-13_DebugLog.txt",
                             "notadate_DebugLog.txt", "231101_00-00_Other.txt"})
        std::ofstream(folder / name) << "x";
    // The digits are read as one number, which at 2,311,122,313 is too large for a signed 32-bit
    // int. A date part with five digits instead of six gives no value.
    EXPECT_EQ(Filelogger::DebugLogDate("231112_23-13_DebugLog.txt"), 2311122313);
    EXPECT_FALSE(Filelogger::DebugLogDate("23111_23-13_DebugLog.txt"));

    Filelogger::InitFileLog();
    EXPECT_EQ(Filelogger::DebugLogFileName(), "231114_23-13_DebugLog.txt");
    EXPECT_FALSE(fs::exists(folder / "231110_23-13_DebugLog.txt")); // four days old
    EXPECT_TRUE(fs::exists(folder / "231112_23-13_DebugLog.txt"));
    EXPECT_TRUE(fs::exists(folder / "notadate_DebugLog.txt"));
    // Its date is the oldest of all, but the name does not end like a debug log, so the clearing
    // passes it by.
    EXPECT_TRUE(fs::exists(folder / "231101_00-00_Other.txt"));

    std::vector<std::string> listed = Filelogger::GetLogFiles(folder.string(), 1);
    EXPECT_TRUE(listed.empty()); // the two-day-old one is past a day, the other is no date
    listed = Filelogger::GetLogFiles(folder.string(), 3);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(fs::path(listed[0]).filename(), "231112_23-13_DebugLog.txt");
    eng::World::ResetAll();
    EXPECT_EQ(Filelogger::DebugLogFileName(), "DebugLog.txt");
}

} // namespace
