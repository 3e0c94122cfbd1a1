/*
 * Gives each economy test a fresh world that cannot touch real player data or real time. The
 * set-up builds a throwaway folder tree and puts in its own clock, reachability, audio and log
 * hooks before the player's data is loaded, so the load already runs against them. The clock,
 * reachability and log hooks capture the fixture, so the tear-down takes them out again before the
 * object dies. Game time moves only through Step and Run, and the wall clock only through SetClock
 * and Later; neither moves the other. A derived fixture calls the base SetUp first and the base
 * TearDown last.
 */
#pragma once
// A process with the player's data loaded from a temporary data folder, a settable wall clock,
// a canvas with a popup library, recorded sounds and the log's error lines.
#include "engine/audio/audio.h"
#include "engine/io/file_writer.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/kit.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/log.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/game_templates.h"
#include "game/net/data/contents_data.h"
#include "platform/device.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace economy_fixture {

namespace fs = std::filesystem;

// 2024-03-10 12:00:00 UTC.
inline constexpr double kStart = 1710072000.0;

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        game::RegisterGameTemplates(); // what the game draws, as it starts
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. A parameterised name holds a slash, as in Test/S4x3, and so gives a nested
        // folder, which create_directories makes along with its parents.
        root = fs::temp_directory_path() / ("gablemoor-economy-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may be in the way.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "content" / "KestranyLife");
        for (const char* name :
             {"cacheLevelData.dat", "cacheUserInfo.dat", "cacheGameInfo.dat", "cacheEpisodeProgress.dat",
              "cacheSpecialEpisodeProgress.dat", "cacheAlteredDecorationSlotInfo.dat"})
            std::ofstream(root / "content" / "KestranyLife" / name) << "{}";
        // The screens read their texts from the packaged term table.
        fs::path built = fs::canonical("/proc/self/exe").parent_path().parent_path() / "content";
        fs::create_directories(root / "content" / "text");
        // The content folder is about to point at the temporary tree, so the term table has to be
        // copied into it to be found.
        fs::copy_file(built / "text" / "terms.csv", root / "content" / "text" / "terms.csv");
        eng::Folders::SetData(root / "data");
        eng::Folders::SetContent(root / "content");
        // Dropped once the folders have moved, so no value cached by an earlier test carries over.
        eng::Preferences::ResetShared();
        SetClock(kStart);
        platform::Device::SetReachable([this] { return online; });
        eng::Screen::SetSize(1440, 1080);
        // Every level other than Error goes to infos, warnings included. World errors join the
        // log's errors below, so one errors.empty() covers both sources.
        listener = game::SharedLog::AddListener(
            [this](game::LogLevel level, const std::string& text, const std::string&) {
                if (level == game::LogLevel::Error)
                    errors.push_back(text);
                else
                    infos.push_back(text);
            });
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        auto audio = std::make_unique<eng::RecordingAudio>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        sounds = audio.get();
        eng::Audio::UseBackend(std::move(audio));
        data = game::DataManager::Instance();
        data->InitAllData();
        // Replaces whatever the load gave with one fresh entry for each id from 2 to 9, so item
        // counts start the same in every test.
        user().myItemList.clear();
        for (int iid = 2; iid <= 9; ++iid) {
            game::MyItemInfo item;
            item.iid = iid;
            user().myItemList.push_back(item);
        }
    }
    // The log listener and the error sink go first, so nothing the world reports while it is reset
    // reaches the vectors. The files go last, when the folders no longer point at them.
    void TearDown() override {
        game::SharedLog::RemoveListener(listener);
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        eng::World::ResetAll();
        platform::Device::SetReachable(nullptr);
        eng::Time::SetWallClock(nullptr);
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
        fs::remove_all(root);
    }

    // The hook reads the member at each call, so Later can move the time without setting the hook
    // again.
    void SetClock(double seconds) {
        wall = seconds;
        eng::Time::SetWallClock([this] { return wall; });
    }
    void Later(double seconds) { wall += seconds; }

    // A canvas with the popup library, for the screens.
    void MakeCanvas() {
        canvas = eng::ui::Canvas();
        game::BuildPopupLibrary(canvas);
    }

    static void Step(float seconds = 1.0f / 60.0f) {
        // The disk keeps up with these frames: what the last one queued is written before the next.
        eng::FileWriter::Drain();
        eng::World::Frame(seconds);
        eng::World::EndFrame();
    }
    // Rounds up to whole frames of 1/60 s: 0.12 s runs 8 of them. The small margin keeps float
    // error in the sum from adding a frame, so 1.0 s is 60 and not 61.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            Step();
    }
    static game::PopupManager& Popups() { return game::PopupManager::Instance(); }
    // Answers "-" when no popup is active, so a test can compare names without a null check.
    static std::string Current() {
        auto* p = Popups().GetActivePopup();
        return p ? p->GetObject().Name() : "-";
    }

    game::UserInfoContainer& container() { return *data->userInfoContainer; }
    game::UserInfo& user() { return data->userInfoContainer->myInfo; }
    // A party-time streak under way, as the login hands it over: `step` wins in a row, and the
    // party's time left.
    void StartPartyStreak(int step = 2, int secondsLeft = 3600) {
        game::NetPartyTimeDataOnLogin record;
        record.code = 100;
        record.oneClearStep = step;
        record.oneClearReainTime = secondsLeft;
        data->contentsData->PartyTimeDataOnLogin = record;
        data->contentsData->PartyTimeDataOnLogin->Init();
    }
    // Matches any part of the text, so a test can look for the telling words and leave out the
    // rest of the message.
    int ErrorsWith(std::string_view part) const {
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(part) != std::string::npos;
        }));
    }
    int Played(std::string_view id) const {
        auto ids = sounds->PlayedIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    fs::path root;
    double wall = kStart;
    bool online = true;
    game::DataManager* data = nullptr;
    eng::Object* canvas = nullptr;
    // Borrowed: eng::Audio owns the backend, so this is good only until the tear-down replaces it.
    eng::RecordingAudio* sounds = nullptr;
    int listener = 0;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

} // namespace economy_fixture
