// Every test program runs in a home of its own: HOME and the XDG folders point into a fresh
// temporary folder for the whole run, removed at its end. What a test, a library or a program it
// starts writes by default then never lands in the player's folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class OwnHome : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gablemoor-test-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "no temporary home at " << pattern;
        home_ = pattern;
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home_ / ".local" / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home_ / ".local" / "state").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        if (!home_.empty()) std::filesystem::remove_all(home_, ec);
    }

private:
    std::filesystem::path home_;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new OwnHome);

} // namespace
