/*
 * Runs a number on a label from one value to another and lets the caller cut it short. Play and
 * Skip share the label as the tween's target, which is how either one finds and stops a running
 * count.
 */
#include "game/framework/fx/number_auto_count_effect.h"

#include "engine/render/label.h"
#include "engine/time/tween.h"

namespace game {

void NumberAutoCountEffect::Play(int startNum, int endValue, float durationSec,
                                 std::function<void()> OnComplete) {
    // Stored before the label check, so Skip can still call it when there is no label to count on.
    AllComplete = OnComplete;
    if (!targetText) return;
    eng::Label& text = *targetText;
    eng::Tween::KillTarget(text);
    text.SetText(std::to_string(startNum));
    eng::Ref<eng::Label> label = targetText;
    auto tween = eng::Tween::IntValue(
        startNum, endValue, durationSec,
        [label](int value) {
            if (label) label->SetText(std::to_string(value));
        },
        &text);
    tween.OnComplete([label, endValue, OnComplete] {
        if (label) label->SetText(std::to_string(endValue));
        if (OnComplete) OnComplete();
    });
}

void NumberAutoCountEffect::Skip() {
    if (targetText) {
        eng::Tween::KillTarget(*targetText);
        targetText->SetText(std::to_string(endNum));
    }
    if (AllComplete) {
        // Runs a copy, because the action may call Play, which replaces AllComplete while it is
        // executing.
        auto action = AllComplete;
        action();
    }
}

} // namespace game
