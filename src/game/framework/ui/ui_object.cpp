/*
 * Links windows to the back key and plays their opening and closing effects. A
 * UIObjectBackButtonBase registers its own UIClose on opening and withdraws it on closing. A
 * UIObjectWithEffectBase does not touch the back key; it starts an optional effect and a scale
 * punch, and calls its end callbacks without waiting for either.
 */
#include "game/framework/ui/ui_object.h"

#include "game/framework/fx/ui_effect_player.h"

#include "engine/time/tween.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/type_name.h"

namespace game {

void UIObject::RegisterCloseButtonEvent(eng::Callback<> action) {
    if (!action.IsSet()) {
        SharedLog::Write(LogLevel::Error, TypeName(typeid(*this)), "onCloseEvent == null");
        return;
    }
    onCloseEvent = action;
    // With no handler present the action is only stored, and the back key does not know of it.
    if (auto* handler = BackButtonHandler::Instance()) handler->RegisterEvent(std::move(action));
}

void UIObject::RemoveCloseButtonEvent() {
    if (!onCloseEvent.IsSet()) return;
    if (auto* handler = BackButtonHandler::Instance()) handler->RemoveEvent(onCloseEvent);
}

// Done here and not in a constructor, where typeid(*this) would name the base class and not the
// real window. An override that skips this leaves myLog empty.
void UIObjectBase::OnCreated() { myLog.emplace(TypeName(typeid(*this)), true); }

void UIObjectBackButtonBase::UIOpen() {
    // UIClose is virtual, so the back key reaches the override of a derived window.
    RegisterCloseButtonEvent(eng::Callback<>(this, &UIObjectBackButtonBase::UIClose));
}

void UIObjectBackButtonBase::UIClose() { RemoveCloseButtonEvent(); }

void UIObjectWithEffectBase::UIOpen() {
    if (openEffect) PlayEffect(openEffect, false);
    PlayOpenAnimation(eventOpenAnimationEnd);
}

void UIObjectWithEffectBase::UIClose() {
    if (closeEffect) PlayEffect(closeEffect, false);
    PlayCloseAnimation(eventCloseAnimationEnd);
}

namespace {
// The arguments are taken by value, so the routine owns them while it waits.
eng::Routine WaitThenRun(float seconds, std::function<void()> done) {
    co_await eng::Seconds(seconds);
    if (done) done();
}
} // namespace

void UIObjectWithEffectBase::PlayEffect(eng::Ref<eng::Component> effect, bool /*autoReturnEffectPool*/,
                                        std::function<void()> effectPlayEnd) {
    auto* player = effect ? dynamic_cast<UIEffectPlayer*>(effect.Get()) : nullptr;
    if (!player) {
        if (effect && myLog) myLog->LogError("the effect cannot be played: " + effect->Name());
        // Nothing will play, so the end is reported at once and the caller is not left waiting.
        if (effectPlayEnd) effectPlayEnd();
        return;
    }
    // One wait runs at a time: starting another effect drops the end callback of an earlier one
    // that is still waiting.
    effectRoutine_.Stop();
    float length = player->PlayEffect(false);
    effectRoutine_ = eng::StartRoutine(*this, WaitThenRun(length, std::move(effectPlayEnd)));
}

void UIObjectWithEffectBase::Punch() {
    eng::Ref<eng::Object> self(GetObject());
    eng::Tween::PunchScale(GetObject(), {0.1f, 0.1f, 0.1f}, 0.25f, 10, 1.0f).OnComplete([self] {
        // Puts the scale back to exactly 1, so these windows are expected to rest at that scale.
        if (self) self->SetLocalScale(1.0f);
    });
}

void UIObjectWithEffectBase::PlayOpenAnimation(std::function<void()> endAnimation) {
    // Stops a punch still running and resets the scale, otherwise a window reopened quickly would
    // punch from a half-way size.
    eng::Tween::KillTarget(GetObject());
    GetObject().SetLocalScale(1.0f);
    Punch();
    if (endAnimation) endAnimation(); // does not wait for the punch
}

void UIObjectWithEffectBase::PlayCloseAnimation(std::function<void()> endAnimation) {
    Punch();
    if (endAnimation) endAnimation();
}

} // namespace game
