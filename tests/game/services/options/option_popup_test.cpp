/*
 * Tests the two option popups, the one in the lobby and the one inside a level. Their shared sound
 * switches run through one parameterised test, which follows a tap from the visible face to the
 * stored option, the category volume, the playing music and the reported event. The other tests
 * cover what belongs to one popup: the social login state, the loading blocker during a connect,
 * and the way out of a level.
 */
#include "engine/ui/button.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/net/data/user_info.h"
#include "game/services/options/option_popup.h"
#include "options_fixture.h"

using namespace game;

namespace {

// One row of the shared test: the popup to open, the music that plays behind it and the place its
// events must name.
struct Twin {
    const char* templateName;
    const char* music;
    const char* place;
};

class OptionTwinTest : public ServicePopupTest, public ::testing::WithParamInterface<Twin> {};

// Gives null for a missing face as well as for a face without a button.
eng::Button* Face(const eng::Ref<eng::Object>& face) { return face ? face->Get<eng::Button>() : nullptr; }

// Both popups run the same switches: the stored state is shown, each tap flips its category
// between silent and full volume, stores the option and reports the count with the popup's place.
TEST_P(OptionTwinTest, SwitchesShowStoreAndDriveTheVolumes) {
    const Twin& twin = GetParam();
    DataManager& dm = Player(/*music*/ false, /*effects*/ true);
    AudioManager::SetCategoryVolume(AudioManager::kCategoryBgm, 250); // clamped to full
    EXPECT_EQ(AudioManager::CategoryVolume(AudioManager::kCategoryBgm), 100);
    // Started before the popup opens, so there is something for the stored "music off" to stop.
    eng::Audio::PlayMusic(twin.music);
    // Expectations on the count are relative to this value, so it does not matter what earlier
    // tests added to it.
    const int before = UserStatisticInfo::GetSoundStateChangeCount();

    eng::Object* made = PopupManager::Instance().ShowPopup(twin.templateName, false);
    ASSERT_NE(made, nullptr);
    // Casts across from the popup base to the shared switches, which lets one test body serve both
    // popup classes.
    auto* toggles = dynamic_cast<SoundOptionToggles*>(made->Get<PopupBase>());
    ASSERT_NE(toggles, nullptr) << "both popups carry the shared switches";
    harness->Run(1.0f);

    EXPECT_FALSE(toggles->btnBGMOn->ActiveSelf());
    EXPECT_TRUE(toggles->btnBGMOff->ActiveSelf());
    EXPECT_TRUE(toggles->btnSFXOn->ActiveSelf());
    EXPECT_FALSE(toggles->btnSFXOff->ActiveSelf());
    EXPECT_EQ(UserStatisticInfo::GetSoundStateChangeCount(), before + 2) << "opening counts both switches";
    EXPECT_EQ(AudioManager::CategoryVolume(AudioManager::kCategoryBgm), 0);
    EXPECT_EQ(AudioManager::CategoryVolume(AudioManager::kCategorySfx), 100);
    EXPECT_EQ(Sounds().PlayingCount(twin.music), 0) << "music off stops what plays";
    EXPECT_TRUE(Events("SESSION_SOUND_CHECK").empty()) << "opening reports nothing";

    harness->Tap(*toggles->btnSFXOn);
    harness->Step(2);
    EXPECT_FALSE(dm.gameInfo->localOption.Option_SFX);
    EXPECT_EQ(AudioManager::CategoryVolume(AudioManager::kCategorySfx), 0);
    EXPECT_TRUE(toggles->btnSFXOff->ActiveSelf());

    // The visible face shows the present state, so tapping the "off" face is what turns the music
    // on.
    harness->Tap(*toggles->btnBGMOff);
    harness->Step(2);
    EXPECT_TRUE(dm.gameInfo->localOption.Option_BGM);
    EXPECT_EQ(AudioManager::CategoryVolume(AudioManager::kCategoryBgm), 100);
    EXPECT_EQ(Sounds().PlayingCount(twin.music), 1);
    // Music is on at this point: the first press turns it off, the second on again, and one voice
    // must remain.
    Face(toggles->btnBGMOn)->onClick.Invoke(); // a second "on" would start a second voice
    Face(toggles->btnBGMOff)->onClick.Invoke();
    EXPECT_EQ(Sounds().PlayingCount(twin.music), 1);

    auto checks = Events("SESSION_SOUND_CHECK");
    // One effects tap, one music tap and the two direct presses make four. Opening had already
    // moved the count by two without an event, so they carry before + 3 to before + 6.
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(Param(checks[0], "WHERE_DID_YOU_CHANGED"), twin.place);
    EXPECT_EQ(Param(checks[0], "DID_SOUND_CHANGED_COUNT"), std::to_string(before + 3));
    EXPECT_EQ(Param(checks[3], "DID_SOUND_CHANGED_COUNT"), std::to_string(before + 6));

    // The options are the game info's: they survive its save and the next opening shows them.
    ASSERT_TRUE(dm.gameInfo->SaveDataToTextFile().ok());
    // Reads the file into a separate object, so the values below come from what was saved and not
    // from memory.
    auto reloaded =
        DataManager::LoadDataFromCache<GameInfoContainer>(false, DefineValues::DEF_GameInfoCacheFileName);
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->localOption.Option_BGM);
    EXPECT_FALSE(reloaded->localOption.Option_SFX);
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

// The template name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores. A new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Twins, OptionTwinTest,
                         ::testing::Values(Twin{"OptionPopup", "BGM_Title", "1. LOBBY"},
                                           Twin{"IngameOptionPopUp", "BGM_Ingame", "2. InGame"}),
                         [](const auto& info) { return std::string(info.param.templateName); });

TEST_F(ServicePopupTest, LobbyOptionsShowTheSocialFaceTheIdAndTheVersion) {
    Player(true, true);
    auto& social = platform::DesktopSocial::Current();
    // Scripted before the calls it applies to. The login takes 0.1 s, well inside the 0.3 s run
    // below.
    social.Script().loginSeconds = 0.1;
    social.Script().initialiseSeconds = 0.0;
    social.Initialise({}, {});
    harness->Step(2);
    bool answered = false;
    social.LogIn({}, [&](const platform::LoginResult&) { answered = true; });
    harness->Run(0.3f);
    // The popup is opened only after this, since the test wants to see the face for a player who
    // is logged in.
    ASSERT_TRUE(answered && social.IsLoggedIn());

    auto* popup = PopupManager::Instance().ShowPopup<OptionPopup>("OptionPopup", false);
    ASSERT_NE(popup, nullptr);
    harness->Run(1.0f);
    EXPECT_FALSE(popup->fbConnectButton->ActiveSelf());
    EXPECT_TRUE(popup->fbDisonnectButton->ActiveSelf());
    EXPECT_EQ(popup->cauidText->Text(), "TV-42");
    // Only the prefix is fixed, so a new version number does not break the test.
    EXPECT_EQ(popup->verText->Text().rfind("v. ", 0), 0u) << popup->verText->Text();
}

TEST_F(ServicePopupTest, ASocialConnectAnsweredWithoutLoginClosesTheBlockerAndStays) {
    Player(true, true);
    // Built before the connect call, which shows it at once.
    BuildLoadingBlocker();
    // The service still answers, only without a login. The blocker must close on such an answer
    // too, and no restart may be pending.
    platform::DesktopSocial::Current().Script().refuseLogin = true;
    auto* popup = PopupManager::Instance().ShowPopup<OptionPopup>("OptionPopup", false);
    ASSERT_NE(popup, nullptr);
    popup->OnConnectFB();
    EXPECT_TRUE(UILoadingBlocker::Instance()->IsShown());
    harness->Run(1.0f);
    EXPECT_FALSE(UILoadingBlocker::Instance()->IsShown());
    EXPECT_FALSE(SceneController::IsRestartPending());
}

TEST_F(ServicePopupTest, TheLevelsOptionsQueueTheQuitPopupAndClose) {
    Player(true, true);
    // A bare popup under the name that the exit asks for. It is enough to see which popup comes
    // up.
    eng::World::RegisterTemplate("IngameQuitPopUp", [](eng::Object& root) {
        root.Add<DefaultPopup>()->startPos = {0.0f, -2000.0f, 0.0f};
    });
    auto* popup = PopupManager::Instance().ShowPopup<PopUpOptionIngame>("IngameOptionPopUp", false);
    ASSERT_NE(popup, nullptr);
    harness->Run(1.0f);
    popup->GameExit();
    // Long enough for the options to close and for the queued popup to take their place.
    harness->Run(1.5f);
    PopupBase* now = PopupManager::Instance().GetActivePopup();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Name(), "IngameQuitPopUp");
}

} // namespace
