#pragma once
// The popup class chain. A popup is made by the popup manager, plays in, may be pushed aside by a
// newer one (and waits on the stack), and plays out and is destroyed when it closes.
#include "engine/time/tween.h"
#include "game/framework/ui/ui_object.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
} // namespace eng

namespace game {

// The screen height in canvas units that popups are parked by (the design height).
inline constexpr float kPopupScreenHeight = 1440.0f;

class PopupBase : public UIObject {
public:
    // The frame number at which the popup was made.
    int FrameCreated() const { return frameCreated_; }
    // Between its Close and its destruction.
    bool IsClosing() const { return closing_; }

    virtual void OnPopupClosed();
    virtual void Close();
    virtual void PlayPopupInAnimation() = 0;
    virtual eng::Sequence PlayPopupOutAnimation() = 0;
    virtual void PopupCreated();
    virtual void HideSelf();
    virtual void ShowSelf();
    virtual void PlayPopupOutFast() = 0;
    virtual bool IgnoreBackButton() { return false; }

protected:
    void SetFrameCreated(int frame) { frameCreated_ = frame; }

private:
    friend class PopupManager;
    int frameCreated_ = 0;
    bool closing_ = false;
};

// Slides in from its start position to the centre and out below the screen.
class SimplePopup : public PopupBase {
public:
    std::vector<eng::Ref<eng::Button>> buttons;
    glm::vec3 startPos{0.0f};
    float EffectDuration = 0.0f;
    // 1.5 screen heights below the centre, measured when the popup is made: in canvas units, so
    // that the slide leaves the screen whatever the window's size.
    glm::vec3 outPos{0.0f, -1.5f * kPopupScreenHeight, 0.0f};

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    void PlayPopupOutFast() override;
    virtual void PlayedIn() {}

    bool IsPlayingIn() const { return _inAnimation.IsActive(); }

protected:
    // The creation hook: the tagged logger.
    void OnCreated() override;
    void EnableButtons(bool enabled);
    // Moves to the centre over `seconds` (exponential ease-out), then enables the buttons.
    void SlideIn(float seconds);
    const TLog& Logger();

    std::optional<TLog> myLog;
    eng::Sequence _inAnimation;
};

class DefaultPopup : public SimplePopup {
public:
    std::function<void()> OnPopupClosedAction;
    void SetPopupClosedAction(std::function<void()> action) { OnPopupClosedAction = std::move(action); }
    void OnPopupClosed() override;
};

// Covers the screen: no slide, and the back key passes it by.
class FullScreenPopup : public DefaultPopup {
public:
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    bool IgnoreBackButton() override { return true; }
};

class ErrorPopup : public DefaultPopup {
public:
    eng::Ref<eng::Label> errorMessage;
    void SetErrorMessage(std::string message, std::function<void()> onClose);
};

class ExitPopup : public DefaultPopup {
public:
    void QuitApp();
};

} // namespace game
