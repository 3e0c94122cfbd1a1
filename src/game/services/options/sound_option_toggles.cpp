/*
 * Keeps each switch's state, faces, volume and stored option in step. Both toggles flip the state
 * first and derive the rest from it, and opening a popup runs through the same path, so that it
 * also applies the stored sound settings.
 */
#include "game/services/options/sound_option_toggles.h"

#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/log.h"
#include "game/framework/sound/audio_manager.h"
#include "game/net/data/user_info.h"

namespace game {

namespace {

constexpr int kFull = 100;
constexpr int kOff = 0;

void ShowFace(const eng::Ref<eng::Object>& on, const eng::Ref<eng::Object>& off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

} // namespace

bool SoundOptionToggles::ShowStoredOptions() {
    LocalGameOption* stored = DataManager::LocalOption();
    if (!stored) {
        TLog("SoundOptionToggles").LogError("no stored sound options: the game info is not loaded");
        return false;
    }
    // With effects stored as on, the state is set to off and the toggle turns it back on: the lit
    // face shows, the volume becomes 100 and the same value is stored again.
    _isSFXOn = !stored->Option_SFX;
    ToggleSFX();
    _isBGMOn = !stored->Option_BGM;
    ToggleBGM();
    return true;
}

void SoundOptionToggles::ToggleSFX() {
    _isSFXOn = !_isSFXOn;
    ShowFace(btnSFXOn, btnSFXOff, _isSFXOn);
    AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, _isSFXOn ? kFull : kOff);
    // Without stored options the switch still works but is not remembered.
    if (LocalGameOption* stored = DataManager::LocalOption()) stored->Option_SFX = _isSFXOn;
    UserStatisticInfo::IncreaseSoundStateChangeCount();
}

void SoundOptionToggles::ToggleBGM() {
    _isBGMOn = !_isBGMOn;
    ShowFace(btnBGMOn, btnBGMOff, _isBGMOn);
    // The mute is lifted and the volume restored before the music starts.
    eng::Audio::SetCategoryMuted(AudioManager::kCategoryBgm, !_isBGMOn);
    if (_isBGMOn) {
        AudioManager::SetCategoryVolume(AudioManager::kCategoryBgm, kFull);
        AudioManager::PlayBGM(SceneMusic(), true);
    } else {
        // Music off stops every playing sound, effects included.
        AudioManager::StopAll();
        AudioManager::SetCategoryVolume(AudioManager::kCategoryBgm, kOff);
    }
    if (LocalGameOption* stored = DataManager::LocalOption()) stored->Option_BGM = _isBGMOn;
    UserStatisticInfo::IncreaseSoundStateChangeCount();
}

} // namespace game
