#pragma once
// The in-game item bar's behaviour: five slots for the items 2 to 6 (hammer, shovel, dart, bomb,
// scissors). It shows each item's count or a buy badge, locks an item below the `unlock_level`
// of its row in the server's item table, hides the scissors on boards without paper, arms and
// disarms an item when its button is pressed, opens the item shop when the player has none, and
// gives the tutorial its switches over the buttons. The in-game interface builds the slots'
// objects and binds each button's click to UseItem with its item id. The skip button (five times
// the speed, once) stands hidden in the bar's scene, its click bound to ClickSkipButton; only a
// call of ShowSkipButton brings it up, and no step of a level makes one.
#include "engine/scene/callback.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/ref_slot.h"
#include "game/framework/singleton.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class Object;
class Label;
class Selectable;
} // namespace eng

namespace game {

class UIManager final : public Singleton<UIManager> {
public:
    // Slot n (0 to 4) is item id n + 2.
    struct ItemSlot {
        eng::Ref<eng::Object> CntObject;   // the count badge
        eng::Ref<eng::Object> AddObject;   // the buy badge
        eng::Ref<eng::Object> BadgeObject; // what holds both, when one object does: goes with the lock
        eng::Ref<eng::Label> Text;         // the count
        eng::Ref<eng::Object> Rect;        // the item's face
        eng::Ref<eng::Object> FreeObject;  // the free badge of an item tutorial
        eng::Ref<eng::Object> UnlockObject;
        eng::Ref<eng::Selectable> ItemButton;
    };
    std::array<ItemSlot, 5> slots;
    eng::Ref<eng::Object> object5; // the whole scissors slot
    // The skip button and the bottom bar it takes the place of, both the item bar's scene's.
    eng::RefSlot<eng::Object> SkipObject{"UIManager::SkipObject"};
    eng::RefSlot<eng::Object> BotUIRect{"UIManager::BotUIRect"};
    bool isSetItem = false;
    bool isShowAni = false;
    bool isSkip = false;
    // Opens the obstacle explanation popup (its tutorial play popup); none: nothing opens.
    std::function<void()> showObstaclePopup;

    static constexpr float kSkipTimeScale = 5.0f;

    // The count of an item as the player's records hold it; a missing record counts as 0.
    static int ItemCount(int iid);
    // Locked by the item table for the player's stored level.
    static bool IsLocked(int iid);

    void BotUIInit();
    void UseItem(int idx);
    // The click action of an item button: UseItem with its id, held by this bar.
    eng::Callback<> ItemButtonAction(int idx);
    void BuyItem(int idx);
    void SetUIButtonClose();
    void SetUIButtonOpen();
    void SetUIButtonOpenIdx(int idx);
    void InitFreeCheck();
    void InitDepth() {}
    void SetDepth(int) {}
    void InitPositions() {}
    void StopPunchGunAnimation() {}
    void ShowPunchGunAnimation() { isShowAni = true; }
    void PauseButton();
    void ShowSkipButton();
    void HideSkipButton();
    void ClickSkipButton();
    void ClickObstacleTutorialButton();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Disarm();
};

} // namespace game
