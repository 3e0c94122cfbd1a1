/*
 * Brings up enough of the game in one process for a test to walk through the lobby, then takes it
 * all down again. Start comes first and is called by the test itself, so each test picks its
 * screen size. Player data is changed between Start and the building of the scene, because the
 * lobby reads it as it comes up. From then on time moves only when a test asks: Run and StepUntil
 * step the renderer, while Logic advances the world alone. TearDown withdraws the hooks that point
 * back into the fixture.
 */
#pragma once
// A lobby with the packaged first-start data and the packaged episode bundles, offline: the
// real content folder, a temporary data folder, recorded sounds, an offscreen renderer of a
// chosen size, and the log's and the world's error lines.
#include "engine/app/headless.h"
#include "engine/audio/audio.h"
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/log.h"
#include "game/game_templates.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/scene/lobby_scene.h"
#include "platform/device.h"
#include "support/shot_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::lobby_test {

namespace fs = std::filesystem;

inline fs::path ContentDir() {
    // The content folder is found from the running binary, not from the working directory:
    // /b/bin/tests gives /b/content.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

using test_support::ShotPath;

class LobbyScreensTest : public ::testing::Test {
protected:
    void Start(int width = 1440, int height = 1080) {
        eng::World::ResetAll();
        RegisterGameTemplates(); // as the game starts
        // The process id and the test name keep tests running side by side out of each other's
        // saves.
        root = fs::temp_directory_path() / ("gablemoor-lobbyui-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // A parameterised test's name holds a slash, so root can be two levels deep; this call
        // makes the missing parents as well.
        fs::create_directories(root / "data");
        eng::Folders::SetData(root / "data");
        eng::Folders::SetCache(root / "cache");
        eng::Folders::SetContent(ContentDir());
        eng::Preferences::ResetShared();
        // The wall clock stands still however many frames pass, so anything reckoned from the date
        // comes out the same on each run.
        eng::Time::SetWallClock([] { return 1710072000.0; });
        // Reads the member at each call, so a test can go online halfway by setting it.
        platform::Device::SetReachable([this] { return online; });
        listener =
            SharedLog::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
                if (level == LogLevel::Error) logErrors.push_back(text);
            });
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        ASSERT_GE(eng::SpriteAtlas::Load((ContentDir() / "art").string()), 0);
        eng::Audio::UseBackend(std::make_unique<eng::RecordingAudio>());
        std::ifstream catalogue(ContentDir() / "sound" / "sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, (ContentDir() / "sound").string()));
        headless = std::make_unique<eng::Headless>(width, height);
        // Must match the renderer's size: Screen() flips y by this height.
        eng::Screen::SetSize(width, height);
        LocalizationText::Init();
        // The episode sheets the content server would send, as the packer wrote them.
        for (const auto& entry :
             fs::recursive_directory_iterator(ContentDir() / "Gablemoor" / "episode_data" / "Language"))
            if (entry.path().extension() == ".csv")
                if (auto sheet = eng::ReadFile(entry.path())) LocalizationText::ImportSheet(*sheet);
        GameOptionInfo::MaxLevel = 2000;
        GameOptionInfo::FinalEpisodeCode = 10022;
        DataManager::Instance()->InitAllData();
        if (auto* user = DataManager::UserInfo()) {
            // The life system needs a record to work on, so a user without one gets a fresh one
            // first.
            if (!user->lifeData) user->lifeData = std::make_shared<LifeInfo>();
            LifeSystem::Instance()->Init(user->lifeData);
        }
        AssetBundleDataManager::Instance()->InitAssetBundleLoader();
        // Stepping needs the renderer made above. A failed assertion here leaves Start only; the
        // test body still goes on.
        ASSERT_TRUE(StepUntil([] { return AssetBundleDataManager::Instance()->IsReady(); }, 600));
    }
    void BuildLobby() {
        BuildLobbyScene();
        headless->Step(2);
    }
    // The error sink and the log listener capture this fixture, so they go first, before its
    // members die. The folder is deleted last, once nothing is set to use it.
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        SharedLog::RemoveListener(listener);
        eng::Audio::UseBackend(nullptr);
        headless.reset();
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
        fs::remove_all(root);
    }
    // Asks before each frame and once more after the last, so a condition that already holds costs
    // no frame.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            headless->Step(1);
        }
        return done();
    }
    void Run(float seconds) {
        // The extra frame makes up for the cast rounding down, and means even zero seconds runs
        // one frame: 0.5 gives 31.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f) + 1; i < n; ++i) {
            eng::FileWriter::Drain(); // the disk keeps up with these frames
            headless->Step(1);
        }
    }
    // Frames without drawing, for the rules.
    static void Logic(float seconds) {
        // Logic(0.0f) is exactly one frame, which lets a test sample an effect frame by frame.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f) + 1; i < n; ++i) {
            eng::FileWriter::Drain(); // the disk keeps up with these frames
            eng::World::Frame(1.0f / 60.0f);
            eng::World::EndFrame();
        }
    }
    // A player past the first story and tutorial, with coins.
    static void SeasonedPlayer(int coins) {
        // Marks the current episode alone. A test that switches to another episode must mark that
        // one's prologue itself, or its story starts with the lobby.
        if (auto* career = DataManager::EpisodeProgress())
            for (auto& info : career->episodeProgressInfo)
                if (info.episodeCode == career->currentEpisodeCode) info.isProloguePlayed = true;
        DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
        DataManager::MyInfo()->coin = coins;
    }
    // A tap at the centre of an object's UI rectangle, in screen pixels (top-left origin).
    void Tap(const eng::Object& o) {
        eng::Input::InjectTap(Screen(o));
        headless->Step(2);
    }
    static glm::vec2 Screen(const eng::Object& o) {
        glm::vec3 w = o.Position();
        // World y grows upwards and input y downwards: on a 1080 pixel screen, y 1000 becomes 80.
        return {w.x, static_cast<float>(eng::Screen::Height()) - w.y};
    }
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10) {
        eng::Input::InjectDown(from);
        headless->Step(1);
        // Counting from 1 puts the last move exactly on the target, so the release adds no jump;
        // with 10 frames the first move covers a tenth of the way.
        for (int i = 1; i <= frames; ++i) {
            eng::Input::InjectMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            headless->Step(1);
        }
        eng::Input::InjectUp(to);
        headless->Step(2);
    }
    // Draws the tree as it stands and keeps the picture.
    void Shoot(const std::string& name) {
        // Logic leaves the picture stale, so it is drawn afresh here, without moving time on.
        headless->Draw();
        ASSERT_TRUE(headless->Capture(ShotPath(name)));
    }

    fs::path root;
    bool online = false;
    std::unique_ptr<eng::Headless> headless;
    std::vector<std::string> errors, logErrors;
    // The handle from AddListener, kept so TearDown can remove that listener.
    int listener = 0;
};

} // namespace game::lobby_test
