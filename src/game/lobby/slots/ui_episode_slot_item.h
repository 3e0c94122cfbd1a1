#pragma once
// One decoration slot on the house picture: its decoration, an icon with name and price, and a
// drag-to-confirm icon, driven by five states. The episode window owns the rules of which slots
// are offered; the widget owns the steps of one placement.
#include "engine/scene/callback.h"
#include "game/framework/ui/ui_fsm.h"
#include "game/framework/ui/ui_object.h"
#include "game/lobby/data/episode_data.h"

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

namespace eng {
class Sprite;
class Label;
class Button;
} // namespace eng

namespace game {

class UISlotItemSelectWindow;
class UICutscene;
class UIEpisodeSlotItem;
class UIDragDrop;
class UIEffectPlayer;
class UILobbyStartButton;
class UILobbyBtnAdReward;
class UITopUIGroupInfo;

enum class EnumEpisodeSlotState {
    NotActivated = 0,
    IconActivated = 1,
    IconSelectConfirm = 2,
    ItemSelectable = 3,
    ItemSelected = 4
};

using DeleBoolReturnType = std::function<bool(int)>;
using DeleVec3ReturnType = std::function<glm::vec3(int)>;

class UISlotBase : public UIState {
public:
    UISlotBase(UIEpisodeSlotItem* item, EnumEpisodeSlotState id);
    void OnExit(Enum_TransitionState exitState) override;
    eng::Ref<UIEpisodeSlotItem> uiSlotItem;
};

class UISlot_NotActivated : public UISlotBase {
public:
    explicit UISlot_NotActivated(UIEpisodeSlotItem* item)
        : UISlotBase(item, EnumEpisodeSlotState::NotActivated) {}
    void OnEnter() override;
};

class UISlot_IconActivated : public UISlotBase {
public:
    explicit UISlot_IconActivated(UIEpisodeSlotItem* item)
        : UISlotBase(item, EnumEpisodeSlotState::IconActivated) {}
    void OnEnter() override;
    void OnAction() override;
};

class UISlot_IconSelectConfirm : public UISlotBase {
public:
    explicit UISlot_IconSelectConfirm(UIEpisodeSlotItem* item);
    void OnEnter() override;
    void OnExit(Enum_TransitionState exitState) override;
    void OnDrop();

    eng::Ref<UIDragDrop> uiDragDrop;
    float mySlotAngle = 0.0f;
    eng::Ref<eng::Object> spawnedDragSlotEffect, spawnedFinger;
    eng::Ref<UILobbyStartButton> startButton;
    eng::Ref<UILobbyBtnAdReward> adButton;
    eng::Ref<UITopUIGroupInfo> uiTopUiGroupInfo;
};

class UISlot_ItemSelectable : public UISlotBase {
public:
    explicit UISlot_ItemSelectable(UIEpisodeSlotItem* item)
        : UISlotBase(item, EnumEpisodeSlotState::ItemSelectable) {}
    void OnEnter() override;
    void OnExit(Enum_TransitionState exitState) override;
    void OnAction() override;
    void OnSelection(int index);

    int nLastSelectedIdx = 0;
    DeleBoolReturnType playCutscene;
    eng::Callback<> OnConfirmSlotItem;
};

class UISlot_ItemSelected : public UISlotBase {
public:
    explicit UISlot_ItemSelected(UIEpisodeSlotItem* item)
        : UISlotBase(item, EnumEpisodeSlotState::ItemSelected) {}
    void OnEnter() override;
    void OnExit(Enum_TransitionState exitState) override;
    void OnAction() override;
    void OnSelection(int index);

    eng::Callback<> OnConfirmSlotItem;
    int nLastSelectedIdx = 0;
};

class UIEpisodeSlotItem : public UIObjectWithEffectBase {
public:
    eng::Ref<eng::Object> goIconGroup, goIconActivated, goIconSelectable;
    eng::Ref<eng::Sprite> slotIcon, slotIconDrag, decorationImage;
    eng::Ref<eng::Button> slotButton;
    eng::Ref<eng::Label> textItemName, textPrice;

    eng::Callback<int> onSelected;
    eng::Callback<> onConfirmSlotItem;
    eng::Callback<> onCancelSlotItem;
    DeleBoolReturnType onAbleToBePlaced;
    DeleVec3ReturnType onGetNewPosition;
    int slotItemListIndex = -1;
    glm::vec3 currentIconGroupPos{0.0f};
    UIFSM fsm;
    eng::Ref<UISlotItemSelectWindow> uiSlotItemSelectWindow;
    eng::Ref<UICutscene> uiCutscene;
    std::function<void(int)> onSelectWindowSelectionEvent;

    // The slot lives in `episode`, which the widget keeps alive.
    void Init(std::shared_ptr<EpisodeData> episode, int slotIndex, UISlotItemSelectWindow* selectWindow,
              UICutscene* cutscene, eng::Callback<int> selected, int listIndex,
              DeleBoolReturnType ableToBePlaced, eng::Callback<> confirm, eng::Callback<> cancel,
              DeleVec3ReturnType getNewPosition);
    DecorationItemSlot* MySlotInfo() const { return mySlotInfo; }
    const std::shared_ptr<EpisodeData>& Episode() const { return episode_; }

    void SetSlotAsDefaultState(bool setDisable);
    void OnClickIcon();
    void ClickCurrentState();
    bool IsNowSelected() const;
    int currentState() const;
    void ChangeState(EnumEpisodeSlotState id) { fsm.Transition(static_cast<int>(id)); }
    void OnSelectObject(int index);
    void OpenSelectWindow();
    void CloseSelectWindow();
    bool IsOpenSelectWindow();
    bool PlayCutscene(int);
    void SetSlotImage(int designIndex);
    void SetIconPosition(glm::vec3 world);
    void SetForEpisodeClearEffectHide();
    void SetForEpisodeClearEffectShow();
    void PlayObjectSelectEffect();
    void PlayInstallCompletedEffect();
    void PlayTimedEffect(const std::string& templateName);
    bool SpawnAnimatedObject(int designIndex);
    void ClearAllAnimatedObj();
    void ShowIcons(bool activated, bool selectable);

    template <class S> S* State(EnumEpisodeSlotState id) const {
        auto it = states_.find(static_cast<int>(id));
        return it == states_.end() ? nullptr : dynamic_cast<S*>(it->second.get());
    }

private:
    void ShowDecoration(const std::string& sprite);
    std::shared_ptr<EpisodeData> episode_;
    DecorationItemSlot* mySlotInfo = nullptr;
    std::map<int, std::shared_ptr<UIState>> states_;
};

// The entered episode kind's progress: a placement's save, its counts and codes.
namespace entered_progress {
void SaveSlot(int slotIndex, int designIndex, int price, std::uint32_t version, std::function<void()> done);
int PlacedSlotCount();
int EpisodeNo();
int EpisodeSubNo();
int EpisodeCode();
} // namespace entered_progress

// Registers the slot widget template "UIEpisodeSlotItem".
void RegisterSlotItemTemplate();
// The template's icon group, badge, name and price, in canvas units: small enough that two of
// them 145 apart stand clear of each other, and the size the lobby's boundary leaves room for.
inline constexpr float kSlotIconGroupWidth = 150.0f;
inline constexpr float kSlotIconGroupHeight = 150.0f;
// The spacing is in screen pixels, so on a large screen the group is drawn no wider than this.
inline constexpr float kSlotIconGroupMaxPixels = 100.0f;
// The group's scale at a given number of screen pixels per canvas unit.
inline float SlotIconGroupScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f) pixelsPerUnit = 1.0f;
    return std::min(1.0f, kSlotIconGroupMaxPixels / (kSlotIconGroupWidth * pixelsPerUnit));
}
// An animated design's template "{itemID}_anim": its frames "{itemID}_anim0", ... looped.
void RegisterAnimatedDecorationTemplate(const std::string& name);

} // namespace game
