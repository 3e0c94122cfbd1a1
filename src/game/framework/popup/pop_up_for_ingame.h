#pragma once
// Popups of the puzzle scene: they rise from two screen heights below and take their close
// button from the template. And the staged opening of the older in-game popups.
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/framework/popup/popup_base.h"

#include <functional>
#include <glm/vec2.hpp>

namespace game {

class PopUpForIngame : public DefaultPopup {
public:
    eng::Ref<eng::Button> btnClose;
    static inline eng::Static<bool> ISPOPUP{false}; // read by nothing

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    // The rectangle stored when the popup was made.
    glm::vec2 StoredRectSize() const { return _rect; }

protected:
    void OnCreated() override;

private:
    glm::vec2 _rect{0.0f};
};

// Opens a popup in staged parts: the background stretches open, then the title bar, two
// characters, the middle and the bottom follow. Every part may be absent.
class PopupTween : public eng::Component {
public:
    eng::Ref<eng::Object> MainBG, UITop, UiMid, UIBot, CharFemale, CharMale;

    // The callback runs at 0.38 s, while the middle and bottom still bounce.
    void ShowPopup(std::function<void()> callback);
    // The callback runs one frame later, without waiting for the background's squash.
    void ClosePopup(std::function<void()> callback);

private:
    eng::Routine Open(std::function<void()> callback);
    eng::Routine CloseLater(std::function<void()> callback);
    eng::RoutineHandle running_;
};

} // namespace game
