/*
 * Parks an in-game popup two screen heights below its place and slides it up, and separately runs
 * the staged opening and closing of the older popups. PopUpForIngame builds on the SimplePopup
 * steps: PopupCreated disables the buttons and the end of the slide enables them. PopupTween keeps
 * one coroutine in running_, so a new show or close stops the one before it.
 */
#include "game/framework/popup/pop_up_for_ingame.h"

#include "engine/time/clock.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "game/framework/type_name.h"

namespace game {

void PopUpForIngame::OnCreated() {
    DefaultPopup::OnCreated();
    GetObject().SetActive(true);
    // The close button is optional. When set, it calls the virtual Close, so an override in a
    // subclass takes effect.
    if (btnClose) btnClose->onClick.Add(eng::Callback<>(this, &PopupBase::Close));
}

void PopUpForIngame::PopupCreated() {
    myLog.emplace(TypeName(typeid(*this)), true);
    SimplePopup::PopupCreated();
    SetFrameCreated(static_cast<int>(eng::Time::FrameCount()));
    EnableButtons(false);
    _rect = GetObject().RectSize();
    // Must follow SimplePopup::PopupCreated, which puts the popup at startPos. With a height of
    // 1440, y becomes -2880.
    GetObject().SetLocalPosition({0.0f, -2.0f * kPopupScreenHeight, 1.0f});
}

void PopUpForIngame::PlayPopupInAnimation() {
    // Not kept as the in-sequence: an out animation started meanwhile does not stop it.
    eng::Ref<PopUpForIngame> self(this);
    eng::Tween::LocalMove(GetObject(), {0.0f, 0.0f, 0.0f}, 0.5f)
        .SetEase(eng::Ease::OutExpo)
        .OnComplete([self] {
            // The popup may be destroyed within the half second, so the reference is tested first.
            if (self) self->EnableButtons(true);
        });
}

// --- PopupTween ----------------------------------------------------------------------------------

namespace {
void SetScale(const eng::Ref<eng::Object>& o, glm::vec3 s) {
    if (o) o->SetLocalScale(s);
}
void Activate(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void PopupTween::ShowPopup(std::function<void()> callback) {
    running_.Stop();
    running_ = eng::StartRoutine(*this, Open(std::move(callback)));
}

eng::Routine PopupTween::Open(std::function<void()> callback) {
    using eng::Ease;
    using eng::Tween;
    constexpr glm::vec3 tiny{0.01f, 0.01f, 0.01f};
    SetScale(UITop, tiny);
    SetScale(UiMid, tiny);
    SetScale(UIBot, tiny);
    if (MainBG) {
        // A flat strip, 2.5 % of the full height, grows to full size in 0.15 s, inside the 0.2 s
        // wait below.
        MainBG->SetLocalScale({1.0f, 0.025f, 0.1f});
        Tween::Scale(*MainBG, 1.0f, 0.15f).SetEase(Ease::Linear);
    }
    for (auto* c : {&CharFemale, &CharMale})
        if (*c) (*c)->SetLocalPosition((*c)->LocalPosition() - glm::vec3(0.0f, kPopupScreenHeight, 0.0f));
    co_await eng::Seconds(0.2f);

    // The middle and bottom become active at a scale of 0.01 and stay nearly invisible until their
    // own tweens start, at 0.33 s and 0.38 s.
    for (auto* o : {&UITop, &UiMid, &UIBot, &CharFemale, &CharMale})
        Activate(*o, true);
    if (UITop) {
        UITop->SetLocalScale({0.025f, 1.0f, 0.1f});
        Tween::Scale(*UITop, 1.0f, 0.08f).SetEase(Ease::Linear);
    }
    if (CharFemale) Tween::LocalMoveY(*CharFemale, 0.0f, 0.4f).SetEase(Ease::OutCirc);
    co_await eng::Seconds(0.08f);

    if (CharMale) Tween::LocalMoveY(*CharMale, 0.0f, 0.4f).SetEase(Ease::OutCirc);
    co_await eng::Seconds(0.05f);

    if (UiMid) Tween::Scale(*UiMid, 1.0f, 0.5f).SetEase(Ease::OutBounce);
    co_await eng::Seconds(0.05f);

    if (UIBot) Tween::Scale(*UIBot, 1.0f, 0.5f).SetEase(Ease::OutBounce);
    if (callback) callback();
}

void PopupTween::ClosePopup(std::function<void()> callback) {
    // A popup closed before 0.38 s never runs its opening callback.
    running_.Stop();
    for (auto* o : {&UITop, &UiMid, &UIBot, &CharFemale, &CharMale})
        Activate(*o, false);
    if (MainBG) eng::Tween::ScaleY(*MainBG, 0.0f, 0.2f).SetEase(eng::Ease::InBack);
    running_ = eng::StartRoutine(*this, CloseLater(std::move(callback)));
}

eng::Routine PopupTween::CloseLater(std::function<void()> callback) {
    co_await eng::NextFrame{};
    if (callback) callback();
}

} // namespace game
