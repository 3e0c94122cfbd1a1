/*
 * Checks which log lines reach the registered hooks and what they carry. The fixture installs a
 * hook that collects lines in a vector, and the tests log through named loggers or the static
 * calls and then inspect that vector.
 */
#include "engine/io/log.h"

#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        eng::Log::SetConsoleEnabled(false);
        // The hook captures this, so it must not be called once the fixture is gone; TearDown
        // resets the log for that reason.
        hook = eng::Log::AddHook([this](const eng::LogLine& line) { lines.push_back(line); });
    }
    void TearDown() override { eng::Log::Reset(); }
    std::vector<eng::LogLine> lines;
    eng::Log::HookId hook = 0;
};

TEST_F(LogTest, InfoOnlyWhenEnabledErrorsAlways) {
    eng::Logger net("NetCore");
    eng::Logger quiet("SceneController", false);
    net.Info("sent");
    quiet.Info("dropped");
    // Info lines need both the logger's own switch and this global one. Of the four calls here
    // only the first Info and the Error pass, which makes two lines.
    eng::Log::SetInfoEnabled(false);
    net.Info("dropped too");
    quiet.Error("kept");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text(), "NetCore: sent");
    EXPECT_EQ(lines[1].Text(), "SceneController: kept");
    EXPECT_EQ(lines[1].level, eng::LogLevel::Error);
}

TEST_F(LogTest, ErrorsCarryAStackTraceAndHooksAreNotReentered) {
    // Logs an error while handling an error. If hooks were entered again, this would call itself
    // without end.
    eng::Log::AddHook([](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) eng::Log::Error("Crash", "writing the record failed");
    });
    eng::Log::Error("DataManager", "\xed\x95\x9c failed");
    ASSERT_EQ(lines.size(), 1u); // the nested line reaches no hook
    EXPECT_FALSE(lines[0].frames.empty());
    EXPECT_FALSE(eng::StackTraceText(lines[0].frames).empty());
    eng::Log::Info("x", "y");
    // Only error lines carry frames; the Info line just logged has none.
    EXPECT_TRUE(lines.back().frames.empty());
    eng::Log::RemoveHook(hook);
    // The collecting hook is removed by its id while the other stays, so the count remains at 2.
    eng::Log::Error("x", "unseen");
    EXPECT_EQ(lines.size(), 2u);
}

} // namespace
