#pragma once
// A stack trace with the function, file and line of each frame, read from the program's own
// debug information. Slower than the log's plain trace: for the records of a crash.
#include <string>
#include <vector>

namespace eng {

// One frame a line: "#n function at file:line" where the debug information has them, the
// function or the address alone where it has less.
std::string StackTraceWithLines(const std::vector<void*>& frames);

} // namespace eng
