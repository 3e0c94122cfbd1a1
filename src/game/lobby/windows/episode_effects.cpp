/*
 * Plays two timed lobby effects: the episode clear show, a coroutine that zooms its object while
 * the slots pop up one after another, and the blueprint panel, which slides in and closes by
 * button or by timer. The clear show holds the loading blocker from its first step until just
 * before its callback. The panel hides the lobby bars on opening and brings them back once it has
 * slid away.
 */
#include "game/lobby/windows/episode_effects.h"

#include "engine/render/sprite.h"
#include "engine/time/clip.h"
#include "engine/time/tween.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/slots/ui_episode_slot_item.h"

namespace game {

void UIEpisodeClearEffect::PlayEpisodeClearEffect(const std::vector<eng::Ref<UIEpisodeSlotItem>>& slots,
                                                  std::function<void()> done) {
    onComplete = std::move(done);
    eng::StartRoutine(*this, CoEpisodeClearEffect(this, slots));
}

// The slots are taken by value because the coroutine goes on after the caller's list may be gone.
eng::Routine UIEpisodeClearEffect::CoEpisodeClearEffect(eng::Ref<UIEpisodeClearEffect> self,
                                                        std::vector<eng::Ref<UIEpisodeSlotItem>> slots) {
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker(true);
    if (self->clearEffectAnimator) {
        self->clearEffectAnimator->GetObject().SetActive(true);
        self->clearEffectAnimator->SetEnabled(true);
        self->clearEffectAnimator->SetTrigger("UIEpisodeCompleteA");
    }
    co_await eng::Seconds(1.25f);
    // The slots are hidden just before the object jumps to double size, and CoSlotEffect shows
    // them again one by one.
    for (auto& slot : slots)
        if (slot) slot->SetForEpisodeClearEffectHide();
    self->GetObject().SetLocalScale(2.0f);
    co_await eng::Seconds(0.3f);
    float n = static_cast<float>(slots.size());
    // Started without waiting, so the slots pop while the zoom below runs. Its own 0.4 second
    // delay lets the first slot appear as the zoom reaches 1.25.
    eng::StartRoutine(*self, CoSlotEffect(slots));
    eng::Sequence s = eng::Sequence::Create();
    s.Append(eng::Tween::Scale(self->GetObject(), 1.25f, 0.4f));
    // The length grows with the slots, and the maximum keeps it from going negative when there are
    // none.
    s.Append(eng::Tween::Scale(self->GetObject(), 1.0f, std::max(0.0f, 0.12f * n - 0.103f)));
    // With five slots this waits 1.047 seconds while the zoom takes 0.897, so the second trigger
    // comes after the zoom has settled.
    co_await eng::Seconds(0.12f * n + 0.447f);
    if (self->clearEffectAnimator) self->clearEffectAnimator->SetTrigger("UIEpisodeCompleteB");
    co_await eng::Seconds(2.33f);
    if (self->clearEffectAnimator) {
        self->clearEffectAnimator->SetEnabled(false);
        self->clearEffectAnimator->GetObject().SetActive(false);
    }
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
    if (self->onComplete) {
        // Copied so that the callback may start the effect again, which replaces onComplete, while
        // it is still running.
        auto done = self->onComplete;
        done();
    }
}

eng::Routine UIEpisodeClearEffect::CoSlotEffect(std::vector<eng::Ref<UIEpisodeSlotItem>> slots) {
    co_await eng::Seconds(0.4f);
    for (auto& slot : slots) {
        if (slot) {
            slot->SetForEpisodeClearEffectShow();
            eng::Sequence pop = eng::Sequence::Create();
            pop.Append(eng::Tween::Scale(slot->GetObject(), 1.1f, 0.12f));
            pop.Append(eng::Tween::Scale(slot->GetObject(), 1.0f, 0.305f));
        }
        // Waited for a missing slot too, so the rhythm stays the same for the rest.
        co_await eng::Seconds(0.12f);
    }
}

void UIBluePrintEffect::OnCreated() {
    UIObjectBase::OnCreated();
    // Taken at creation, before any opening moves the front, as the place UIClose slides it back
    // to.
    if (_Front) _originPos = _Front->LocalPosition();
}

void UIBluePrintEffect::SetImage(const std::string& sprite) {
    if (imageBack && !sprite.empty()) imageBack->SetSprite(sprite);
}

void UIBluePrintEffect::UIOpen() {
    open_ = true;
    if (goBlocker) goBlocker->SetActive(true);
    GetObject().SetActive(true);
    if (_Front) eng::Tween::Move(*_Front, glm::vec3(0.0f, 0.0f, _Front->Position().z), 2.0f);
    RegisterCloseButtonEvent(eng::Callback<>(this, &UIBluePrintEffect::UIClose));
    // Opening again restarts the four seconds; an older timer would close the panel early.
    autoClose_.Cancel();
    eng::Ref<UIBluePrintEffect> self(this);
    autoClose_ = eng::Timers::After(4.0,
                                    [self] {
                                        if (self) self->UIClose();
                                    },
                                    {.owner = this});
    UILobbyMain::HideBars();
}

void UIBluePrintEffect::UIClose() {
    // The button and the timer can both ask to close, and only the first request after an opening
    // counts.
    if (!open_) return;
    open_ = false;
    autoClose_.Cancel();
    RemoveCloseButtonEvent();
    if (!_Front) return;
    // The opening slide lasts 2 seconds and may still be running; it would pull against the way
    // back.
    eng::Tween::KillTarget(*_Front);
    eng::Ref<UIBluePrintEffect> self(this);
    // The panel, its blocker and the bars change only when the slide has ended, so the way out
    // stays visible.
    eng::Tween::LocalMove(*_Front, _originPos, 1.0f).OnComplete([self] {
        if (!self) return;
        self->GetObject().SetActive(false);
        if (self->goBlocker) self->goBlocker->SetActive(false);
        UILobbyMain::ShowBars(false);
    });
}

} // namespace game
