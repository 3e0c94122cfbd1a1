#pragma once
// A start booster's toggle on the start popups: lock, count, selection (queued in the
// lobby-to-level storage), the booster shop when none is owned, the party-time free booster and
// the preselection from the recommendation popup. And the icon that flies to its block.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/board/state/level_state.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

class BoosterTutorialView;

class UIBooster : public eng::Component {
public:
    BOOSTER_IID iid = BOOSTER_IID::ROCKET;
    eng::Ref<eng::Object> goCount, goLock, goIconCheck, iconFree, limitTimeObject;
    eng::Ref<eng::Label> txtCount, txtTime;
    int PartyTimeStep = 1;
    int tutorialProgressCode = 16;
    float ShakeDuration = 0.5f, ShakeStrength = 10.0f;
    int ShakeVibrato = 20;
    float ShakeRandomness = 0.0f;

    int IidToInt() const { return static_cast<int>(iid); }
    bool IsOn() const { return _isOn; }
    bool IsLock() const { return _isLock; }

    void Init();
    void OnSelectBooster();
    void SetUse();
    void Cancel();
    void PopUpBoosterShop();
    void Shake();
    void CheckLock();
    void UpdateCount();
    void CheckRecommendFromRecommendPopUp();
    void SetPartyTimeMode();
    // The booster tutorial: the free mark instead of the count, and a tap selects without owning.
    void SetTutorialMode(BoosterTutorialView* view);
    bool IsTutorialMode() const { return static_cast<bool>(tutorialView_); }
    // The countdown of the booster's timer (keyed by its name): while it runs the time shows
    // instead of the count and taps do nothing.
    void SetLimitTime();
    void TickLimitTime(float remaining);
    // What a pick during the countdown should do is not settled yet: nothing.
    void SetUseOnTimeLimit() {}

    // The booster's enum name ("ROCKET", "TNT", "WILD").
    static const char* Name(BOOSTER_IID id);

protected:
    void OnEnable() override { Init(); }
    // A hidden button keeps no tutorial and hears no countdown.
    void OnDisable() override;
    void OnDestroyed() override;

private:
    bool _isLock = false, _isOn = false, _canUseTimeLimit = false;
    eng::Ref<BoosterTutorialView> tutorialView_;
    bool listening_ = false;
    void StopListening();
};

// The start booster's icon: flies at a speed to its block, then calls back and goes back to its
// pool.
class FxOneTryBooster : public eng::Component {
public:
    eng::Ref<eng::Sprite> imgIcon;
    // The icon of a booster type (BOOMERANG 0, ROCKET 1, TNT 2, TURTLE 3, UFO 4).
    void SetIcon(int boosterType);
    void MoveToPosition(glm::vec3 targetWorldPos, float speed, std::function<void()> onArrive);
    // The same flight over a fixed time instead of at a speed.
    void MoveToDuration(glm::vec3 targetWorldPos, float duration, std::function<void()> onArrive);
    // The turn flow's flight of a spawned icon; an object without the component lands at once.
    static void Fly(eng::Object& icon, glm::vec3 to, float speed, std::function<void()> onArrive);

private:
    eng::Routine moveTo(glm::vec3 target, float speed, std::function<void()> onArrive);
    eng::Routine moveToDuration(glm::vec3 target, float duration, std::function<void()> onArrive);
    void Arrive(glm::vec3 target, const std::function<void()>& onArrive);
};

} // namespace game
