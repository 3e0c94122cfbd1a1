#pragma once
// The design choice window: one picture per design of the open slot, a marker on the chosen one,
// confirm and cancel. It tells the slot widget one integer: a design index, -1 cancel, 999 confirm.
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
    int choiceCount_ = 0;
};

// Builds the window, hidden, under `parent`.
UISlotItemSelectWindow* BuildSlotItemSelectWindow(eng::Object* parent);

} // namespace game
