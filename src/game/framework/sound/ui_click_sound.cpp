#include "game/framework/sound/ui_click_sound.h"

#include "engine/scene/static.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/sound/audio_manager.h"

#include <cstdint>
#include <optional>

namespace game {

namespace {

// The frame of the last popup sound; a world reset forgets it.
std::optional<std::uint64_t>& PopupSoundFrame() {
    static eng::Static<std::optional<std::uint64_t>> frame;
    return frame;
}

} // namespace

void UIClickSound::GiveEveryButtonAClick() {
    eng::ui::SetButtonMadeHook([](eng::Object& button) {
        if (!button.Get<UIClickSound>()) button.Add<UIClickSound>();
    });
}

void UIClickSound::KeepOwnSound(eng::Object& button) {
    if (auto* click = button.Get<UIClickSound>()) button.RemoveComponent(click);
}

void UIClickSound::OnStart() {
    _targetButton = Get<eng::Button>();
    if (_targetButton) _targetButton->onClick.Add(eng::Callback<>(this, &UIClickSound::PlayClick));
}

void UIClickSound::OnDestroyed() {
    if (_targetButton) _targetButton->onClick.Remove(eng::Callback<>(this, &UIClickSound::PlayClick));
}

void UIClickSound::PopupSoundPlayed() { PopupSoundFrame() = eng::Time::FrameCount(); }

// Runs after the handlers the button's builder set (it is added when this component starts), so a
// popup that the tap opened or closed has already played its sound.
void UIClickSound::PlayClick() {
    if (PopupSoundFrame() == eng::Time::FrameCount()) return;
    AudioManager::PlayEffect(ClickSoundName);
}

} // namespace game
