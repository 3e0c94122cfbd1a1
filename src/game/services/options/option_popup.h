#pragma once
// The two option popups: the lobby's (sound switches, social connect and disconnect, player id
// and version, help, quit) and the level's (sound switches, resume, leave the level). They share
// the switches and one view.
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/popup_base.h"
#include "game/services/options/sound_option_toggles.h"

namespace eng {
class Label;
}

namespace game {

class OptionPopup : public DefaultPopup, public SoundOptionToggles {
public:
    static constexpr const char* kMusic = "BGM_Title";
    static constexpr const char* kSoundCheckPlace = "1. LOBBY";

    eng::Ref<eng::Label> cauidText;
    eng::Ref<eng::Label> verText;
    eng::Ref<eng::Button> exitButton;
    eng::Ref<eng::Object> fbConnectButton, fbDisonnectButton;

    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override { return SimplePopup::PlayPopupOutAnimation(); }

    void OnToggleSFX();
    void OnToggleBGM();
    void OnGameExit();
    void OnDisconnectFB();
    void OnConnectFB();

    const char* SceneMusic() const override { return kMusic; }
};

class PopUpOptionIngame : public PopUpForIngame, public SoundOptionToggles {
public:
    static constexpr const char* kMusic = "BGM_Ingame";
    static constexpr const char* kSoundCheckPlace = "2. InGame";

    eng::Ref<eng::Object> popUpExit; // read by nothing

    void OnToggleSFX();
    void OnToggleBGM();
    // Queues the quit confirmation behind this popup, then closes this one.
    void GameExit();
    void Resume();

    const char* SceneMusic() const override { return kMusic; }

protected:
    void OnStart() override;
};

} // namespace game
