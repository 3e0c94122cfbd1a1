#pragma once
// The design choice window: one picture per design of the open slot, a marker on the chosen one,
// confirm and cancel. It tells the slot widget one integer: a design index, -1 cancel, 999 confirm.
#include "engine/render/sprite_atlas.h"
#include "engine/scene/callback.h"
#include "game/framework/ui/ui_object.h"

#include <array>

namespace eng {
class Sprite;
}

namespace game {

class DecorationItemSlot;

class UISlotItemSelectWindow : public UIObjectWithEffectBase {
public:
    static constexpr int kChoices = 3;
    std::array<eng::Ref<eng::Sprite>, kChoices> imageSelectable;
    std::array<eng::Ref<eng::Object>, kChoices> imageSelectableBG;
    eng::Ref<eng::Object> selectMarker;
    eng::Ref<eng::Object> goUIObjects;
    eng::Ref<eng::Object> openEffectPos, closeEffectPos;
    eng::Callback<int> currentSelectAction;
    int nCurrentSlotIdx = -1;

    void OpenSlotItemSelectWindow(const DecorationItemSlot& slot, eng::Callback<int> handler);
    // Starts decoding the pages of the slot's designs and icons, and keeps them until the window
    // closes: a design tapped in the window shows in the room without a decode in that frame.
    // Opening the window does it too; a slot about to open it does it sooner.
    void PrepareDesigns(const DecorationItemSlot& slot);
    void Init(const DecorationItemSlot& slot);
    void OnSelectObject(int index);
    void OnConfirmButton();
    void OnCancelButton();
    void Close(bool isConfirm);
    bool IsOpen(int slotIndex);
    bool IsShown() const;
    // How many designs the open slot offers (at most three).
    int ChoiceCount() const { return choiceCount_; }
    void PlayCloseAnimation(std::function<void()> end) override;

private:
    void MarkChoice(int index);
    bool effectsMade_ = false;
    eng::PageHold designPages_;
    int preparedSlot_ = -1;
    int choiceCount_ = 0;
};

// Builds the window, hidden, under `parent`.
UISlotItemSelectWindow* BuildSlotItemSelectWindow(eng::Object* parent);

} // namespace game
