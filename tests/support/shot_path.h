#pragma once
// Where a test leaves a picture for a look: $GABLEMOOR_SHOTS when set, else the test's own
// temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

inline std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("GABLEMOOR_SHOTS");
    std::filesystem::path base = dir ? dir : ::testing::TempDir();
    std::filesystem::create_directories(base);
    return (base / (name + ".png")).string();
}

} // namespace test_support
