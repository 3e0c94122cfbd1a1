// Pictures of the in-game popups in their normal and hard looks, and of the status bar, at the
// narrowest and widest shapes, drawn with the packaged art. The PNGs land in the test's temporary
// folder (or in $GABLEMOOR_SHOTS) for a look.
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/board/level/level_records.h"
#include "game/goals/goal_bar_view.h"
#include "game/goals/goal_manager.h"
#include "game/ingame_ui/boosters/booster_popups.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/item_shop.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/net/data/contents_data.h"
#include "ingame_ui_fixture.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace game;

namespace {

// One screen size in pixels. The name ends up in the picture's file name, so it must differ
// between shapes.
struct Shape {
    const char* name;
    int w, h;
};

using test_support::ShotPath;

// Each test here runs once per shape. Pictures are for the eye, while logged errors and the
// explicit checks are what fail a run.
class IngameUiLook : public ingame_ui_fixture::IngameUiTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        std::ifstream catalogue(ingame_ui_fixture::ContentDir() + "/sound/sounds.json");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that cannot be opened gives an empty text.
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ingame_ui_fixture::ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(GetParam().w, GetParam().h);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        // Put first among the canvas's children so that popups opened later are drawn over it.
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}})
            ->SetAsFirstSibling();
        // The three boosters get different counts, one of them none, so the pictures show both
        // owned and missing items.
        Own(7, 2);
        Own(8, 0);
        Own(9, 5);
        GameGlobalData::GAME_MODE = GameGlobalData::GAME_COLLECT;
        // The list is static and outlives a test, so the goals of an earlier run are dropped
        // before the three below are added.
        GameGlobalData::collectList.clear();
        for (auto [b, c, o, n] : {std::tuple{BlockType::Normal, ColorType::Red, ObstacleType::None, 20},
                                  std::tuple{BlockType::Blank, ColorType::None, ObstacleType::Pierrot, 3},
                                  std::tuple{BlockType::Normal, ColorType::Blue, ObstacleType::None, 12}}) {
            auto g = std::make_shared<CollectObject>();
            g->collectObjectType = {b, c, o};
            g->collectCount = static_cast<std::int16_t>(n);
            GameGlobalData::collectList.push_back(g);
        }
        // The front entry is the level 7 that the base SetUp stored.
        LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
    }
    void TearDown() override {
        // The renderer was made after the base SetUp, so it goes before the base clears the
        // sprites.
        headless.reset();
        IngameUiTest::TearDown();
    }
    void Shoot(const std::string& name) {
        // Time for the popup to open before the picture is taken. The file is named after the
        // subject and the shape, such as success_4x3.
        headless->Step(90);
        ASSERT_TRUE(headless->Capture(ShotPath(name + "_" + GetParam().name)));
        // This process has no term table and no ad rules; the rest must be clean.
        for (const std::string& e : errors)
            if (e.find("term table") == std::string::npos && e.find("no ad rule") == std::string::npos &&
                e.find("GoalManager: ") == std::string::npos)
                ADD_FAILURE() << name << ": " << e;
        // Leaves a clean start for the next picture: no old errors, no open popup, and two frames
        // for the removal to take effect.
        errors.clear();
        Popups().ClearAll();
        headless->Step(2);
    }
    std::unique_ptr<eng::Headless> headless;
};

TEST_P(IngameUiLook, StartAndRestartPopups) {
    for (const char* name : {"LevelStartPopup", "PopUpLevelStartHard", "PopUpLevelRestart",
                             "PopUpLevelRestartHard", "PopUpRandomLevelStart", "PopUpMaxLevelAlert"}) {
        // Drops whatever was logged earlier, so that an error reported by Shoot belongs to this
        // popup.
        errors.clear();
        ASSERT_NE(Popups().ShowPopup(name, false), nullptr) << name;
        Shoot(name);
    }
}

TEST_P(IngameUiLook, StartPopupWithThePartyFigure) {
    user().current_game_level = 31;
    // The base stored just level 7, so the player's new level 31 needs an entry of its own.
    Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20_-2^-1^3:3", "");
    StartPartyStreak();
    ASSERT_NE(Popups().ShowPopup("LevelStartPopup", false), nullptr);
    Shoot("LevelStartPopup_party");
}

TEST_P(IngameUiLook, OlderPopups) {
    // Has to come first: the popups are placed here and then reached through Instance().
    PlaceOlderPopups(*canvas);
    // Each is closed the way that stays in this scene before the next one opens.
    auto shoot = [&](auto* popup, const std::string& name, auto close) {
        // An ASSERT inside a lambda leaves the lambda alone, so after a missing popup the test
        // goes on to the next one.
        ASSERT_NE(popup, nullptr) << name;
        popup->ShowPopup();
        Shoot("older_" + name);
        (popup->*close)();
        // Frames for the closing to finish. The shared popup state must then be back at 0, or the
        // next popup would open on top of a leftover state.
        headless->Step(30);
        EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0) << name;
    };
    shoot(InGameStartPopup::Instance(), "InGameStartPopup", &InGameStartPopup::Close);
    shoot(InGameStartPopup_Jack::Instance(), "InGameStartPopup_Jack", &InGameStartPopup_Jack::Close);
    // The closing method is passed in because it differs by class: this popup is left by its next
    // button, the one after it by Close2.
    shoot(LevelClearPopup::Instance(), "LevelClearPopup", &LevelClearPopup::NextButton);
    shoot(ComtinuePopup::Instance(), "ComtinuePopup", &ComtinuePopup::Close2);
    // Last in line, so it is left open and skips the closing check.
    LevelFailPopup::Instance()->ShowPopup();
    Shoot("older_LevelFailPopup");
}

TEST_P(IngameUiLook, SlidesOffersShopsAndQuit) {
    for (const char* name :
         {"LevelStartSlidePopUp", "LevelStartSlidePopUpHard", "LevelFailSlidePopup",
          "LevelFailSlidePopupHard", "PopUpIngameMoveRewardAD", "PopUpIngameMoveRewardADHard",
          "PopUpBoosterRecommend", "IngameQuitPopUp", "PopUpIngameItemRewardAD"}) {
        errors.clear();
        eng::Object* made = Popups().ShowPopup(name, false);
        ASSERT_NE(made, nullptr) << name;
        // The lookup gives null for the other popups, so just the item reward offer receives item
        // 4.
        if (auto* ad = made->Get<PopUpIngameItemRewardAD>()) ad->SetData(4);
        // Wrapped in std::string to compare the text; two plain const char pointers would compare
        // addresses.
        if (name == std::string("LevelStartSlidePopUp") || name == std::string("LevelStartSlidePopUpHard")) {
            // Shoot would wait 90 frames, too long for these two, so its capture and clean-up are
            // repeated here after 40. Their logged errors are discarded unchecked.
            headless->Step(40); // caught while shown, before it leaves by itself
            ASSERT_TRUE(headless->Capture(ShotPath(std::string(name) + "_" + GetParam().name)));
            Popups().ClearAll();
            headless->Step(2);
            errors.clear();
            continue;
        }
        Shoot(name);
    }
    auto* shop = Popups().ShowPopup<PopUpIngameItemShopMarovia>("PopUpItemStore", false);
    ASSERT_NE(shop, nullptr);
    shop->SetData(2);
    Shoot("PopUpItemStore");
    auto* boosterShop = Popups().ShowPopup<PopUpBoosterShop>("PopUpBoosterShop", false);
    ASSERT_NE(boosterShop, nullptr);
    boosterShop->SetIID(8);
    Shoot("PopUpBoosterShop");
}

TEST_P(IngameUiLook, ThreeBundleShopAndItemBanner) {
    // The fixture's rows fill just the first bundle. The row is replaced before SetData, so the
    // shop finds three bundles when it is filled.
    for (ShopItemInfo& row : data->gameInfo->shopInfo.shopItemList)
        if (row.iid == 3)
            row = {.iid = 3,
                   .bundle_1_cnt = 3,
                   .bundle_1_price = 40,
                   .bundle_2_cnt = 10,
                   .bundle_2_price = 120,
                   .bundle_3_cnt = 25,
                   .bundle_3_price = 270};
    // Enough for any one of the three prices, the highest being 270.
    user().cash = 350;
    auto* shop = Popups().ShowPopup<PopUpIngameItemShop>("PopUpIngameItemShop", false);
    ASSERT_NE(shop, nullptr);
    shop->SetData(3);
    Shoot("PopUpIngameItemShop");
    ItemUsePopup* banner = PlaceItemUsePopup(*canvas);
    // A static flag that the banner needs before it is shown. It is put back afterwards so that
    // later tests in the same process do not inherit it.
    GameGlobalData::isCrossDartTutorial = true;
    banner->ShowPopup(4);
    Shoot("ItemUsePopup");
    GameGlobalData::isCrossDartTutorial = false;
}

TEST_P(IngameUiLook, StatusBarAndSuccessPopup) {
    // The HUD's camera canvas sits behind overlay canvases: no overlay picture here.
    canvas->Require("Scene")->SetActive(false);
    eng::Object* hud = BuildIngameHudCanvas();
    eng::Object* managers = eng::Object::Create("Managers");
    auto* goals = eng::Object::Create("GoalManager", managers)->Add<GoalManager>();
    eng::Object* goalBar = BuildGoalBar(*hud, *goals);
    auto* storage = eng::Object::Create("IngameDataStorage", managers)->Add<IngameDataStorage>();
    UIIngameMain* main = BuildIngameHud(*hud);
    // The label belongs to the goal bar but is filled by the top bar, so it is bound after both
    // are built and before LevelStart.
    main->_uiTopController->BindLevelLabel(*goals->levelText);
    storage->LevelStart();
    goals->Init(GameGlobalData::collectList);
    main->_uiTopController->LevelStart();
    main->LevelStart();
    // Below the limit of five, so the bar shows its warning form.
    storage->moveCount = 4;
    Shoot("hud_warning_moves");
    // Both side panels stay on screen, and beside the board (no further from the centre than at
    // 16:9) however wide the screen is.
    const auto* c = hud->Get<eng::Canvas>();
    const float centre = static_cast<float>(GetParam().w) * 0.5f;
    // Turns a panel's two opposite corners into screen positions and sorts them, so the result is
    // left then right whichever way the corners fall.
    auto edges = [&](eng::Object& panel) {
        glm::vec2 lo = c->WorldToScreen(panel.TransformPoint(panel.RectMin()));
        glm::vec2 hi = c->WorldToScreen(panel.TransformPoint(panel.RectMax()));
        return std::pair{std::min(lo.x, hi.x), std::max(lo.x, hi.x)};
    };
    auto [goalLeft, goalRight] = edges(*goalBar);
    auto [movesLeft, movesRight] = edges(main->_uiTopController->GetObject());
    EXPECT_GE(goalLeft, 0.0f);
    EXPECT_LE(movesRight, static_cast<float>(GetParam().w));
    // Measured from the screen's centre to the goal bar's inner edge. With a scale factor of 1 and
    // a width of 1920, that edge could lie no further left than 960 - 815 = 145.
    EXPECT_LE((centre - goalRight) * c->ScaleFactor(), 815.0f);
    // The same on the other side: with those numbers the moves panel may begin no further right
    // than 960 + 915 = 1875.
    EXPECT_LE((movesLeft - centre) * c->ScaleFactor(), 915.0f);
    data->gameLevelData->levelDataList.front().isHardLevel = true;
    // The flag is set on the stored level and on the chosen one, so both agree before the storage
    // and the top bar start again.
    LobbyToLevel().loadLevelData->isHardLevel = true;
    storage->LevelStart();
    main->_uiTopController->LevelStart();
    Shoot("hud_hard");
    eng::Object* root = eng::Object::Create("PopUpLevelSuccess", hud);
    PopUpLevelSuccess* success = BuildSuccessPopup(*root);
    success->SetCoin(45, {});
    // With the 90 frames inside Shoot, the picture is taken 330 frames after the coins were set.
    headless->Step(60 * 4);
    Shoot("success");
    // Its dim covers the whole screen, corners and all, at every shape.
    auto* dim = root->Require("Dim")->Get<eng::Sprite>();
    // Makes the hit test follow the picture's alpha, so a hit means the dim is really painted at
    // that point and not merely that its rectangle reaches there.
    dim->alphaHitTest = true;
    // The corners are taken slightly inside the screen: at 1440 wide the right-hand one is at
    // 1438.
    const float w = static_cast<float>(GetParam().w) - 2.0f, h = static_cast<float>(GetParam().h) - 2.0f;
    for (glm::vec2 corner : {glm::vec2{1.0f, 1.0f}, glm::vec2{w, 1.0f}, glm::vec2{1.0f, h}, glm::vec2{w, h}})
        EXPECT_TRUE(dim->HitTest(corner)) << "a light corner at " << corner.x << "," << corner.y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, IngameUiLook,
                         ::testing::Values(Shape{"4x3", 1440, 1080}, Shape{"16x9", 1920, 1080},
                                           Shape{"20x9", 2400, 1080}),
                         [](const auto& info) {
                             // A std::string, so that the comparisons below look at the text. The
                             // results become test name endings, such as Four for 4x3, while the
                             // pictures keep the shape's own name.
                             std::string n = info.param.name;
                             return std::string(n == "4x3" ? "Four" : n == "16x9" ? "Normal" : "Wide");
                         });

} // namespace
