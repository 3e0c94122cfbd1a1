/*
 * Sends each change of the value through one private setter, which ignores repeats, refuses a
 * switch-off the group does not allow, then updates the checkmark, the group and the listeners in
 * that order. The group switches its other members off through the same setter with byGroup set,
 * so they pass that refusal and still fire their own listeners.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace eng {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify, bool byGroup) {
    if (on == isOn_) return;
    // In a group that needs one toggle on, only another toggle turning on switches this one off.
    if (!on && !byGroup && group_ && !group_->allowSwitchOff) return;
    isOn_ = on;
    ShowCheckmark();
    // Runs before the listeners below, so they already find the rest of the group off.
    if (on && group_) group_->TurnedOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
    if (checkmark) checkmark->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        if (isOn_) group->TurnedOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllOff() {
    // Listeners called from the loop may regroup toggles and change toggles_, so the loop walks a
    // copy.
    auto snapshot = toggles_;
    for (auto& t : snapshot)
        if (t) t->Set(false, true, true);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // References whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
    auto snapshot = toggles_;
    for (auto& t : snapshot)
        if (t && t.Get() != on && t->IsOn()) t->Set(false, true, true);
}

} // namespace eng
