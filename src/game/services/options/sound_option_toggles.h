#pragma once
// The music and effects switches that the lobby's and the level's option popups share: each
// switch has two faces (only one shown), drives its sound category (100 on, 0 off) and is stored
// in the device's local options. Every toggle, the two at opening included, counts as a sound
// change.
#include "engine/scene/lifetime.h"

#include <string>

namespace eng {
class Object;
}

namespace game {

class SoundOptionToggles {
public:
    eng::Ref<eng::Object> btnSFXOn, btnSFXOff;
    eng::Ref<eng::Object> btnBGMOn, btnBGMOff;
    bool _isSFXOn = false;
    bool _isBGMOn = false;

    // Shows the stored options by setting each state to its opposite and toggling it back. False,
    // with nothing changed, while there are no stored options (no game-info container).
    bool ShowStoredOptions();
    void ToggleSFX();
    void ToggleBGM();

    // The music this popup's scene plays when music comes on.
    virtual const char* SceneMusic() const = 0;

protected:
    SoundOptionToggles() = default;
    virtual ~SoundOptionToggles() = default;
};

} // namespace game
