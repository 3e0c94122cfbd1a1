// What the server says that stops or restarts the game: a forced update at the title, and an
// account the server no longer knows.
#include "journey_fixture.h"

#include <algorithm>
#include <fstream>

namespace journeys {
namespace {

// A copy of the game's tables with one table replaced.
fs::path AssetsWith(const fs::path& root, const std::string& table, const std::string& text) {
    const fs::path source = GABLEMOOR_ASSETS_DIR, copy = root / "assets";
    fs::create_directories(copy);
    for (const char* folder : {"tables", "levels", "episodes"})
        fs::copy(source / folder, copy / folder, fs::copy_options::recursive);
    std::ofstream(copy / "tables" / table, std::ios::trunc) << text;
    return copy;
}

TEST_F(Journey, AForcedUpdateKeepsThePlayerAtTheTitleWithTheStoreLink) {
    StartServer(AssetsWith(root_, "version.json",
                           R"({"version": 999999, "force_update": 1, "title": "", "message": "",
                               "link": "https://gablemoor.example/update", "lang_en_ver": 1, "bundle_ver": 1})"));
    Launch();
    ASSERT_TRUE(InScene("_1_Login"));
    ASSERT_TRUE(Until([] { return ActivePopup().find("ForceUpdate") != std::string::npos; }, 60.0f))
        << "no update popup; popup '" << ActivePopup() << "', live: " << LiveButtons();
    Wait(1.0f);
    Look("forced_update");
    EXPECT_EQ(Live("Close"), nullptr) << "a forced update cannot be closed";
    eng::Input::InjectKey(eng::Key::Back);
    Wait(1.0f);
    EXPECT_NE(ActivePopup().find("ForceUpdate"), std::string::npos) << "the back key closed it";
    ASSERT_TRUE(Press("Go"));
    const auto& opened = platform::DesktopUrlOpener::Current().Opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().url, "https://gablemoor.example/update");
    Wait(10.0f);
    EXPECT_EQ(eng::World::ActiveSceneName(), "_1_Login") << "played on past a forced update";
}

TEST_F(Journey, AnAccountTheServerLostRestartsTheGameOnANewOne) {
    StartServer();
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    TapThroughStory();
    const std::string firstUid = game::DataManager::Instance()->userInfoContainer->myInfo.tv_uid;
    ASSERT_FALSE(firstUid.empty());

    // The server loses its accounts while the player is in the lobby; the next thing the player
    // buys is refused for an unknown account.
    StopServer();
    fs::remove(root_ / "server.sqlite");
    StartServer();
    ASSERT_TRUE(Press("SlotButton"));
    ASSERT_TRUE(DragOntoItsSpot());
    ASSERT_TRUE(Press("Confirm"));
    ASSERT_TRUE(Until([] { return eng::World::ActiveSceneName() != "_2_Lobby"; }, 30.0f))
        << "no restart; popup '" << ActivePopup() << "', live: " << LiveButtons();
    Look("account_lost");
    ASSERT_TRUE(Until(
        [&] {
            if (Live("StartButton"))
                App().Tap(Live("StartButton")->GetObject());
            else if (Live("OK"))
                App().Tap(Live("OK")->GetObject());
            return eng::World::ActiveSceneName() == "_2_Lobby";
        },
        90.0f))
        << "stuck in " << eng::World::ActiveSceneName() << "; popup '" << ActivePopup()
        << "', live: " << LiveButtons();
    const std::string secondUid = game::DataManager::Instance()->userInfoContainer->myInfo.tv_uid;
    EXPECT_FALSE(secondUid.empty());
    EXPECT_NE(secondUid, firstUid);
}

} // namespace
} // namespace journeys
