/*
 * Shows and hides the waiting cover and joins two events that may come in either order: the end of
 * the level-enter intro and the level's request to start. IsGameStartEffectEnd remembers the first
 * and onEffectComplete holds the second. Complete closes the cover and runs the callback only when
 * both are there.
 */
#include "game/framework/ui/ui_loading_blocker.h"

#include "engine/render/sprite.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/ui/small_components.h"

namespace game {

namespace {
constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

void BlockBack(bool block) {
    if (auto* handler = BackButtonHandler::Instance()) handler->BlockBackButton(block);
}
} // namespace

void UILoadingBlocker::ShowLoadingBlocker(bool bHideLoadingAnimation) {
    if (goFX_LoadingText) goFX_LoadingText->SetActive(!bHideLoadingAnimation);
    if (goBlocker) {
        goBlocker->color = bHideLoadingAnimation ? kClear : kWhite;
        goBlocker->GetObject().SetActive(true);
    }
    BlockBack(true);
}

void UILoadingBlocker::CloseLoadingBlocker() {
    if (goBlocker) {
        goBlocker->color = kWhite;
        goBlocker->GetObject().SetActive(false);
    }
    BlockBack(false);
}

bool UILoadingBlocker::IsShown() const { return goBlocker && goBlocker->GetObject().ActiveInHierarchy(); }

void UILoadingBlocker::ShowGameEnterEffect() {
    // A hook that is not set counts as a normal level.
    bool hard = isHardLevel && isHardLevel();
    eng::Ref<eng::Object> intro = hard ? goFX_Intro_hard : goFX_Intro;
    ShowLoadingBlocker(false);
    // Cleared before the intro plays, so that a LetsLevelStart call during it only stores its
    // callback. The flag then stays true until the next intro.
    IsGameStartEffectEnd = false;
    if (!intro) {
        SharedLog::Write(LogLevel::Error, kFullName, "the level-enter intro is missing");
        // A missing intro counts as one that has ended, otherwise the level would wait under the
        // cover for an end that nothing reports.
        OnIntroFinished();
        return;
    }
    // Off and on again, so that an intro still showing from the last level replays.
    intro->SetActive(false);
    animationCallback = intro->Get<AnimationEventCallback>();
    if (animationCallback) {
        eng::Ref<UILoadingBlocker> self(this);
        animationCallback->onAnimationFinished = [self] {
            if (self) self->OnIntroFinished();
        };
    } else {
        SharedLog::Write(LogLevel::Error, kFullName, "the intro has no animation-end relay");
    }
    intro->SetActive(true);
    // Without a relay no end will be reported, so the intro ends here at once.
    if (!animationCallback) OnIntroFinished();
}

void UILoadingBlocker::OnIntroFinished() {
    if (animationCallback) animationCallback->onAnimationFinished = nullptr;
    IsGameStartEffectEnd = true;
    Complete();
}

void UILoadingBlocker::LetsLevelStart(std::function<void()> effectCompleteCallback) {
    onEffectComplete = std::move(effectCompleteCallback);
    if (IsGameStartEffectEnd) Complete();
}

void UILoadingBlocker::Complete() {
    if (!onEffectComplete) return; // the level asks later, and completes then
    if (goFX_Intro) goFX_Intro->SetActive(false);
    if (goFX_Intro_hard) goFX_Intro_hard->SetActive(false);
    CloseLoadingBlocker();
    // The callback is taken out and the member cleared before the call, so it runs once and may
    // itself store a new callback through LetsLevelStart. The explicit nullptr is needed because a
    // moved-from std::function is not guaranteed to be empty.
    auto run = std::move(onEffectComplete);
    onEffectComplete = nullptr;
    run();
}

} // namespace game
