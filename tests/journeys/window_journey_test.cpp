// The real program in a window: started under a virtual display, driven by mouse clicks, and
// stopped as a desktop stops it, with SIGTERM. What it got from the server must be on disk.
#include "journey_fixture.h"

#include <fcntl.h>
#include <poll.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace journeys {
namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (::access((fs::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a command to its end and gives what it printed.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            out += buffer.data();
        ::pclose(pipe);
    }
    return out;
}

class WindowJourney : public Journey {
protected:
    void TearDown() override {
        Stop(game_, SIGKILL);
        Stop(display_, SIGTERM);
        Journey::TearDown();
    }

    // A virtual display on a free number, which Xvfb reports through a pipe.
    void StartDisplay() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<std::string> args = {"/usr/bin/env", "Xvfb",      "-displayfd", "3", "-screen", "0",
                                         "1280x720x24",  "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&display_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
        displayName_ = ":" + number;
    }

    void StartGame(const fs::path& data) {
        // In a sanitizer build, leaks are checked by the headless journeys: on a real display the
        // system's bus and GL libraries keep allocations of their own past exit.
        std::vector<std::string> env = {"DISPLAY=" + displayName_,
                                        "HOME=" + (root_ / "home").string(),
                                        "SDL_AUDIODRIVER=dummy",
                                        "PATH=/usr/bin:/bin",
                                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                                        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"};
        fs::create_directories(root_ / "home");
        std::vector<std::string> args = {(BinFolder() / "gablemoor").string(),
                                         "--server=" + ServerBase(),
                                         "--content-server=" + ServerBase() + "/content/",
                                         "--common-api=" + ServerBase() + "/common/api.php",
                                         "--data-folder=" + data.string(),
                                         "--window=1280x720"};
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&game_, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    std::string X(const std::string& args) {
        return Output("DISPLAY=" + displayName_ + " xdotool " + args + " 2>/dev/null");
    }

    pid_t display_ = 0, game_ = 0;
    std::string displayName_;
};

TEST_F(WindowJourney, ClickedPastTheTitleAndStoppedWithSigtermItKeepsItsAccount) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed to drive the game in a window";
    StartServer();
    // Where the title's start button is in a 1280 x 720 window, from the same scene headless.
    Launch();
    ASSERT_TRUE(Until([] { return Live("StartButton") != nullptr; }, 60.0f)) << LiveButtons();
    const glm::vec2 start = eng::Harness::ScreenPointOf(Live("StartButton")->GetObject());
    player_->Close();

    StartDisplay();
    const fs::path data = root_ / "window-data";
    StartGame(data);
    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i) {
        window = X("search --name Gablemoor");
        if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(window.empty()) << "no game window on " << displayName_;
    window = window.substr(0, window.find('\n'));
    // The title needs a moment for the version check before the button takes a click.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    for (int i = 0; i < 3; ++i) {
        X("mousemove --window " + window + " " + std::to_string(int(start.x)) + " " +
          std::to_string(int(start.y)) + " click 1");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    if (const char* keep = std::getenv("GABLEMOOR_JOURNEY_PICTURES"))
        Output("import -display " + displayName_ + " -window root " +
               (fs::path(keep) / "window.png").string());

    int status = 0;
    ASSERT_EQ(::kill(game_, SIGTERM), 0);
    for (int i = 0; i < 100 && ::waitpid(game_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    game_ = 0;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string saved = eng::ReadFile(data / "cacheUserInfo.dat").value_or("");
    const size_t uid = saved.find("\"tv_uid\":\"gm");
    EXPECT_NE(uid, std::string::npos) << "no account saved: " << saved.substr(0, 200);
}

} // namespace
} // namespace journeys
