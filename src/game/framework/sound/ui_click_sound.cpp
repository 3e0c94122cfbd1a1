#include "game/framework/sound/ui_click_sound.h"

#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/sound/audio_manager.h"

namespace game {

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

void UIClickSound::PlayClick() { AudioManager::PlayEffect(ClickSoundName); }

} // namespace game
