// Party time on the real start popups: the level start popup shows the streak gauge and plays the
// figure's step-gained show, the restart popup the step-lost show. Pictures of the start popup at
// 4:3 and 16:9 land in the test's temporary folder (or in $GABLEMOOR_SHOTS) for a look.
#include "../ingame_ui/ingame_ui_fixture.h"
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/time/clip.h"
#include "game/economy/partytime/party_time.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/net/data/contents_data.h"
#include "support/shot_path.h"

#include <cstdlib>

using namespace game;

namespace {

using test_support::ShotPath;

// Opens the real level start and restart popups during a party streak and reads back the figure's
// animation clip and the marks on the gauge. SetUp puts the player on level 31 with a streak at
// step two, and a test that needs another state changes it before it opens the popup. Clip and
// MarksShown turn what the popup shows into a name and a number to compare; the last test only
// saves pictures.
class PartyStartPopupTest : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        user().current_game_level = 31;
        Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20_-2^-1^3:3", "");
        LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.back();
        StartPartyStreak();
    }
    NetPartyTimeDataOnLogin& Party() { return *data->contentsData->PartyTimeDataOnLogin; }
    // The caller asserts partyCharacter first, as it is dereferenced here.
    static std::string Clip(LevelStartPopupBase& popup) {
        return popup.partyCharacter->fx_character->CurrentClip();
    }
    // Gives -1 when the gauge is missing or hidden, also by a hidden parent, which keeps that
    // apart from 0, a visible gauge with no mark set.
    static int MarksShown(eng::Object& popup) {
        auto* gauge = popup.GetInChildren<UIPartyTimeGage>(true);
        if (!gauge || !gauge->GetObject().ActiveInHierarchy()) return -1;
        int shown = 0;
        for (auto& mark : gauge->iconComplete)
            shown += mark && mark->ActiveSelf();
        return shown;
    }
};

TEST_F(PartyStartPopupTest, TheStartPopupShowsTheStepAndTheRestartPopupTheLoss) {
    auto* start = Popups().ShowPopup<LevelStartPopup>("LevelStartPopup", false);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->partyCharacter);
    Run(0.1f);
    EXPECT_EQ(Clip(*start), "PartyTime_ItemA2_Start");
    EXPECT_EQ(MarksShown(start->GetObject()), 2);
    Run(1.0f);
    EXPECT_EQ(Clip(*start), "PartyTime_ItemA2");
    Popups().ClearAll();
    Run(0.1f);

    // A loss is the step back at 0 with the lost step kept aside: 2 here, which picks the B2 clip.
    // Both are set before the popup opens, since showing the loss resets the kept step to 0.
    Party().oneClearStep = 0;
    Party().LastStepJustBeforeLoss = 2;
    auto* restart = Popups().ShowPopup<PopUpLevelRestart>("PopUpLevelRestart", false);
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->partyCharacter);
    Run(0.1f);
    EXPECT_EQ(Clip(*restart), "PartyTime_ItemB2_Start");
    EXPECT_EQ(Party().LastStepJustBeforeLoss, 0) << "a loss is shown once";
    EXPECT_EQ(MarksShown(restart->GetObject()), -1) << "the gauge is on the start popups only";
}

TEST_F(PartyStartPopupTest, WithoutPartyTimeNothingOfItShows) {
    // One level below the fixture's 31: the streak was started in SetUp, but at level 30 neither
    // the figure nor the gauge is shown.
    user().current_game_level = 30;
    auto* start = Popups().ShowPopup<LevelStartPopup>("LevelStartPopup", false);
    ASSERT_NE(start, nullptr);
    Run(0.5f);
    EXPECT_FALSE(start->partyCharacter->fx_character->GetObject().ActiveSelf());
    EXPECT_EQ(MarksShown(start->GetObject()), -1);
}

TEST_F(PartyStartPopupTest, PicturesOfTheStartPopupInItsStepTwoShow) {
    for (auto [name, w, h] : {std::tuple{"4x3", 1024, 768}, std::tuple{"16x9", 1280, 720}}) {
        auto headless = std::make_unique<eng::Headless>(w, h);
        eng::Object* camera = eng::Object::Create("Camera");
        camera->Add<eng::Camera>();
        ASSERT_NE(Popups().ShowPopup("LevelStartPopup", false), nullptr);
        headless->Step(90);
        // Checks that the capture succeeded, not what the picture shows.
        ASSERT_TRUE(headless->Capture(ShotPath(std::string("party_time_start_popup_") + name)));
        Popups().ClearAll();
        headless->Step(2);
        eng::Object::Destroy(camera);
    }
}

} // namespace
