#pragma once
// The base of every window the back key can close: popups and the lobby's own windows. A window
// registers one back action (normally its own close) and withdraws it when it closes.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"

#include <functional>
#include <optional>

namespace game {

class UIObject : public eng::Component {
public:
    eng::Callback<> onCloseEvent; // the back action, kept after it is withdrawn

    // Stores the action and hands it to the back key; an empty action is refused with an error.
    void RegisterCloseButtonEvent(eng::Callback<> action);
    // Withdraws the newest back action of this window (the stored action stays set).
    virtual void RemoveCloseButtonEvent();
};

// A lobby window that is not a popup.
class UIObjectBase : public UIObject {
public:
    virtual void UIOpen() = 0;
    virtual void UIClose() = 0;

protected:
    void OnCreated() override;
    std::optional<TLog> myLog;
};

// A window closed by the back key: opening registers its close, closing withdraws it.
class UIObjectBackButtonBase : public UIObjectBase {
public:
    void UIOpen() override;
    void UIClose() override;
};

// A window opened and closed with an effect and a scale punch.
class UIObjectWithEffectBase : public UIObjectBase {
public:
    // UIEffectPlayer components (fx/ui_effect_player.h); none plays nothing.
    eng::Ref<eng::Component> openEffect;
    eng::Ref<eng::Component> closeEffect;
    std::function<void()> eventOpenAnimationEnd;
    std::function<void()> eventCloseAnimationEnd;

    void UIOpen() override;
    void UIClose() override;
    virtual void PlayOpenAnimation(std::function<void()> endAnimation);
    virtual void PlayCloseAnimation(std::function<void()> endAnimation);
    void PlayEffect(eng::Ref<eng::Component> effect, bool autoReturnEffectPool,
                    std::function<void()> effectPlayEnd = {});

private:
    void Punch();
    eng::RoutineHandle effectRoutine_;
};

} // namespace game
