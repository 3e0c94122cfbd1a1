#include "engine/io/stack_trace.h"

#include "engine/io/log.h"

#include <gtest/gtest.h>

namespace {

// A crash's record names the test's own file and line: the debug information, compressed as the
// build stores it, is read back.
TEST(StackTraceTest, AFrameNamesItsFunctionFileAndLine) {
    const std::string trace = eng::StackTraceWithLines(eng::CaptureStackFrames());
    EXPECT_NE(trace.find("StackTraceTest_AFrameNamesItsFunctionFileAndLine"), std::string::npos) << trace;
    EXPECT_NE(trace.find("stack_trace_test.cpp:12"), std::string::npos) << trace;
}

} // namespace
