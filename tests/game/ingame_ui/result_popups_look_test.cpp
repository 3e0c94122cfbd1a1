// Pictures of the success popup through its stages (the pig with its jewels, the coins on their
// way, the celebration) and of the random start, its alert and the restart popup, drawn with the
// packaged art. The PNGs land in the test's temporary folder (or in $GABLEMOOR_SHOTS).
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/net/data/contents_data.h"
#include "ingame_ui_fixture.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace game;

namespace {

using test_support::ShotPath;

class ResultPopupsLook : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        std::ifstream catalogue(ingame_ui_fixture::ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ingame_ui_fixture::ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(1920, 1080);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}})
            ->SetAsFirstSibling();
    }
    void TearDown() override {
        headless.reset();
        IngameUiTest::TearDown();
    }
    // Steps `frames`, then takes the picture; no error may have been logged on the way.
    void Shoot(const std::string& name, int frames) {
        headless->Step(frames);
        ASSERT_TRUE(headless->Capture(ShotPath("result_" + name)));
        for (const std::string& e : errors)
            if (e.find("term table") == std::string::npos && e.find("no ad rule") == std::string::npos)
                ADD_FAILURE() << name << ": " << e;
        errors.clear();
    }
    PopUpLevelSuccess* Success(int saved, int need) {
        GameOptionInfo::Piggy_on = true;
        PiggyBankData& d = data->contentsData->GetPiggyBankInfo().piggyBankData;
        d = {};
        d.isLoaded = true;
        d.piggySavedCoin = saved;
        d.piggyNeedCoin = need;
        d.piggyEachCoin = 30;
        eng::Object* root = eng::Object::Create("PopUpLevelSuccess", canvas);
        PopUpLevelSuccess* popup = BuildSuccessPopup(*root);
        root->SetActive(false);
        root->SetActive(true);
        popup->SetCoin(45, {});
        return popup;
    }
    std::unique_ptr<eng::Headless> headless;
};

TEST_F(ResultPopupsLook, SuccessThroughItsStages) {
    PopUpLevelSuccess* room = Success(100, 500);
    Shoot("success_jewels_into_pig", 30);
    Shoot("success_coins_jumping", 125);
    Shoot("success_celebration", 240);
    room->GetObject().Destroy();
    Success(500, 400);
    Shoot("success_jewels_off_full_pig", 40);
}

TEST_F(ResultPopupsLook, RandomStartAlertAndRestart) {
    GameOptionInfo::MaxLevel = 6;
    Level(3, GameGlobalData::GAME_COLLECT, "-1^1^-1:20_-2^-1^3:3", "").goal_data = "br_20/opu3_12/ot9_3";
    data->gameLevelData->levelDataList.erase(data->gameLevelData->levelDataList.begin());
    Popups().ShowPopup("PopUpMaxLevelAlert", false);
    Shoot("max_level_alert", 90);
    Popups().ClearAll();
    headless->Step(2);
    Popups().ShowPopup("PopUpRandomLevelStart", false);
    Shoot("random_start", 90);
    Popups().ClearAll();
    headless->Step(2);
    // The restart popup lays its goals out by the mode of the level just played.
    GameGlobalData::GAME_MODE = GameGlobalData::GAME_COLLECT;
    for (const char* name : {"PopUpLevelRestart", "PopUpLevelRestartHard"}) {
        LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
        Popups().ShowPopup(name, false);
        Shoot(name, 90);
        Popups().ClearAll();
        headless->Step(2);
    }
}

} // namespace
