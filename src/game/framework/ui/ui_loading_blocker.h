#pragma once
// The full-screen cover that takes every touch while the game waits, and the level-enter intro.
// Showing it blocks the back key; closing frees it. One blocker serves login, lobby and level, so
// its object is kept across scene loads (but not across a restart).
#include "engine/scene/hook.h"
#include "game/framework/singleton.h"

#include <functional>

namespace eng {
class Sprite;
}

namespace game {

class AnimationEventCallback;

class UILoadingBlocker : public Singleton<UILoadingBlocker> {
public:
    static constexpr std::string_view kFullName = "UILoadingBlocker";

    eng::Ref<eng::Sprite> goBlocker;
    eng::Ref<eng::Object> goFX_LoadingText;
    eng::Ref<eng::Object> goFX_Intro;
    eng::Ref<eng::Object> goFX_Intro_hard;
    bool IsGameStartEffectEnd = false;
    eng::Ref<AnimationEventCallback> animationCallback;
    std::function<void()> onEffectComplete;

    // Whether the level about to be played is a hard one, read from the record the start popups
    // keep for it; the app sets it.
    static inline eng::Hook<bool()> isHardLevel{"UILoadingBlocker::isHardLevel"};

    // Transparent without the loading text when asked, otherwise white with it.
    void ShowLoadingBlocker(bool bHideLoadingAnimation = false);
    void CloseLoadingBlocker();
    bool IsShown() const;
    void ShowGameEnterEffect();
    // Runs the callback once the intro has ended (at once when it already has).
    void LetsLevelStart(std::function<void()> effectCompleteCallback);

private:
    void OnIntroFinished();
    void Complete();
};

} // namespace game
