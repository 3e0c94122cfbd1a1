#pragma once
// Makes the button on its object play a click when pressed, through the sound manager (so the
// effects switch silences it). A template may name another sound.
#include "engine/scene/object.h"
#include "game/framework/game_state.h"

#include <string>

namespace eng {
class Button;
}

namespace game {

class UIClickSound : public eng::Component {
public:
    eng::Ref<eng::Button> _targetButton;
    std::string ClickSoundName = DefineValues::SFX_Click;

    // Every button the interface kit makes clicks from then on.
    static void GiveEveryButtonAClick();
    // For a button whose press plays a sound of its own: the shared click is taken off again.
    static void KeepOwnSound(eng::Object& button);
    // A popup opened or closed: its sound stands for the tap that did it, so the click of the same
    // frame gives way.
    static void PopupSoundPlayed();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void PlayClick();
};

} // namespace game
