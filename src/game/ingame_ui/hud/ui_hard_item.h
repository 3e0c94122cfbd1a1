#pragma once
// One in-game item button of the bottom bar as it shows itself: the lock on the first five
// levels, the count or the buy mark, the free mark of its tutorial, and a shake. Arming the item
// and its shop belong to the item bar. And the shake that draws the eye to an item near the end
// of a level being replayed.
#include "engine/scene/object.h"
#include "engine/time/timer.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {
class Label;
class Button;
} // namespace eng

namespace game {

struct MyItemInfo;
class IntObservable;
class CanvasChangeOrder;
class UIHardItemTutorialView;

enum class INGAME_HARD_ITEM_UI_STATE : int { LOCK = 0, BUY = 1, USE = 2 };

class UIHardItem : public eng::Component {
public:
    int _iid = 2;
    eng::Ref<eng::Object> lockCoverObject, selectedEffect, countObject, iconPlus, iconFree;
    eng::Ref<eng::Label> txtCount;
    eng::Ref<eng::Button> button;
    int tutorialProgressServerCode = 0;
    float ShakeDuration = 0.5f, ShakeStrength = 10.0f;
    int ShakeVibrato = 20;
    float ShakeRandomness = 0.0f;
    bool isTutorialOn = false;
    // The button's canvases raised above an item tutorial's dark.
    std::vector<eng::Ref<CanvasChangeOrder>> canvasChangeOrders;
    eng::Ref<UIHardItemTutorialView> _tutorialView;

    int iid() const { return _iid; }
    INGAME_HARD_ITEM_UI_STATE State() const { return _currentState; }

    void LevelStart();
    void SetUnLockLevel();
    void SetTutorialIcon();
    void UpdateCount();
    bool CanSelect() const;
    // The button's own tap handler: it only asks CanSelect.
    void SelectItem();
    void Shake();
    void SetTutorialMode(UIHardItemTutorialView* view);
    void ChangeLayerForTutorial();
    void ChangeLayerReturnTutorialEnd();
    bool IsTutorialLevel() const { return false; }
    void UseCompleteTutorial();
    void UseCancel();

protected:
    void OnDestroyed() override;

private:
    INGAME_HARD_ITEM_UI_STATE _currentState = INGAME_HARD_ITEM_UI_STATE::USE;
    bool hasRecord_ = false;
    // The record outlives the scene: the subscription ends with the button.
    std::vector<std::pair<std::weak_ptr<IntObservable>, int>> subscriptions_;
};

class HardItemRecommendController : public eng::Component {
public:
    std::vector<eng::Ref<UIHardItem>> dicUIHardItems; // in the scene's order; the hammer first
    // Item id -> the player held a record of it when the level started. Counts are read live
    // from the record; an item without one counts as 0 for the whole level.
    std::map<int, bool> dicMyItemInfos;
    eng::Ref<UIHardItem> targetUIItem; // the button chosen for the coming shake
    bool OneceClickItem = false;

    bool IsLevelEnough() const;
    static bool CheckLevelPlayCount();
    void GetMyItemInfos();
    void AddTimeObserver();
    // Chooses targetUIItem; false when no button qualifies.
    bool CheckTargetItem() { return GetTargetItem(); }
    bool GetTargetItem();
    void Tick();
    void GoRecommend();
    void AddItemClickEvents();
    void RemoveItemClickEvent();
    void OnItemClicked();

protected:
    void OnStart() override;

private:
    int Count(int iid) const;
    std::vector<int> watched_;
    eng::TimerHandle timer_;
};

} // namespace game
