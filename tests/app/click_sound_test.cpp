// The buttons' click in the real scenes: the title's start button clicks through the effects
// category, an item button of the puzzle scene plays only the click of its own, and a tap that
// opens or closes a popup plays only the popup's sound.
#include "app/app_setup.h"
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/audio/audio.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The cast is to a reference, so a backend of another type throws std::bad_cast here instead of
// giving a null to read through.
eng::RecordingAudio& Recorder() { return dynamic_cast<eng::RecordingAudio&>(*eng::Audio::Backend()); }

// Matches the whole id, and the total runs on across taps until the recorder is reset, so each
// test resets it just before the first tap it wants to count.
int Played(std::string_view id) {
    int n = 0;
    for (const auto& v : Recorder().Voices())
        n += v.id == id ? 1 : 0;
    return n;
}

TEST(ClickSound, TheTitlesStartButtonClicksAtTheEffectsVolume) {
    eng::Harness h;
    // The client is shared by the whole process, so this setting outlasts the harness; the last
    // line of the test switches it back.
    eng::HttpClient::Shared().SetOffline(true);
    app::RegisterScenes();
    eng::World::LoadScene("_0_Init");
    eng::Button* start = nullptr;
    // The lookup runs afresh on each poll, for up to ten seconds, because the button does not
    // exist until the login scene is active. The lambda fills start by reference, so on success it
    // points at a button that is both shown and ready to press.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            auto* login = eng::World::FindActive<LoginScene>();
            eng::Object* button = login ? eng::World::FindObject("StartButton") : nullptr;
            start = button ? button->Get<eng::Button>() : nullptr;
            return start && start->IsInteractable() && button->ActiveInHierarchy();
        },
        10.0f));
    AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, 50);
    // Drops whatever the title has played so far, so the count of 1 below belongs to the tap.
    Recorder().Reset();
    h.Tap(start->GetObject());
    h.Step(2);
    ASSERT_EQ(Played(DefineValues::SFX_Click), 1);
    const eng::SoundInfo* info = eng::Audio::Info(DefineValues::SFX_Click);
    ASSERT_TRUE(info);
    // The category's 50 acts as a factor of 0.5 on the sound's own volume: one listed at 0.8 must
    // be played at 0.4.
    EXPECT_FLOAT_EQ(Recorder().Last(DefineValues::SFX_Click)->volume, info->volume * 0.5f);
    eng::HttpClient::Shared().SetOffline(false);
}

TEST(ClickSound, AnItemButtonPlaysItsOwnClickAndAPopupTapOnlyThePopupsSound) {
    eng::Harness h;
    app_test::LoadPlayer(22); // the hammer opens at 21
    DataManager::MyInfo()->GetMyItemInfo(2)->item_cnt = 2;
    // A failed ASSERT inside a helper only returns from that helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 22));
    app_test::SkipLevelTutorial(h);
    UIHardItem* hammer = nullptr;
    for (UIHardItem* item : eng::World::FindAllActive<UIHardItem>())
        if (item->iid() == 2) hammer = item;
    ASSERT_TRUE(hammer && hammer->button);

    Recorder().Reset();
    h.Tap(hammer->button->GetObject());
    h.Run(0.2f);
    EXPECT_EQ(Played(SoundCommon::BUTTON_CLICK), 1);
    EXPECT_EQ(Played(DefineValues::SFX_Click), 0) << "the item button clicked twice";
    h.Tap(hammer->button->GetObject()); // disarms, in silence
    h.Run(0.2f);
    // The recorder was not reset after the first tap, so the 1 is that tap's click, and any click
    // on disarming would make it 2.
    EXPECT_EQ(Played(SoundCommon::BUTTON_CLICK) + Played(DefineValues::SFX_Click), 1);

    // A tap that opens or closes a popup plays the popup's sound alone.
    eng::Object* pause = eng::World::FindObject("btnPause");
    ASSERT_TRUE(pause);
    Recorder().Reset();
    h.Tap(*pause);
    h.Run(1.0f);
    EXPECT_EQ(Played(DefineValues::SFX_PopupOpen), 1);
    EXPECT_EQ(Played(DefineValues::SFX_Click), 0) << "pause clicked over the popup's sound";
    PopupBase* options = PopupManager::Instance().GetActivePopup();
    ASSERT_TRUE(options);
    eng::Object* close = options->GetObject().FindDeep("Close");
    ASSERT_TRUE(close && close->Get<eng::Button>());
    h.Tap(*close);
    h.Run(1.0f);
    // Nothing was reset since the pause tap, so the counts here cover both the opening and the
    // closing.
    EXPECT_EQ(Played(DefineValues::SFX_PopupClose), 1);
    EXPECT_EQ(Played(DefineValues::SFX_Click), 0) << "the close button clicked over the popup's sound";
    EXPECT_FALSE(PopupManager::Instance().GetActivePopup());
}

} // namespace
