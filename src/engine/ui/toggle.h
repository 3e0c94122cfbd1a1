#pragma once
// An on/off switch, alone or in a group where one is on at a time. Setting the value from code
// fires the change listeners only when the value really changes.
#include "engine/ui/button.h"

#include <vector>

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Listeners<bool> onValueChanged;
    Ref<Object> checkmark; // shown while on

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnCreated() override { ShowCheckmark(); }
    void OnDestroyed() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify, bool byGroup = false);
    void ShowCheckmark();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    Toggle* ActiveToggle() const;
    void SetAllOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace eng
