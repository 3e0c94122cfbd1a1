#pragma once
// Around the episode screens: the view the slot widgets live under (it shifts on wide screens
// while a slot's design window is open), the career/special toggle pair, and the episode button.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Toggle;
}

namespace game {

class UIEpisodeSlotItem;
class DecorationItemSlot;
class UICareerEpisodeCoverFlowController;
class UISpecialEpisodeCoverFlowController;

using SlotList = std::vector<eng::Ref<UIEpisodeSlotItem>>;

class UIEpisodeView : public eng::Component {
public:
    std::shared_ptr<SlotList> mySlotList = std::make_shared<SlotList>();

    void SetMySlotList(std::shared_ptr<SlotList> list) { mySlotList = std::move(list); }
    // Destroys the widgets and empties the shared list, so neither window resets a dead widget.
    void ClearSlots();
    void CheckMoveUpAndDown(const DecorationItemSlot* const& slot);
    void CheckReturnDefaultPos(const bool& confirmed);
    static bool CanMoveByFactor();

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void StopListening();
    bool listening_ = false;
};

class UIEpisodeWindowBroker : public eng::Component {
public:
    eng::Ref<UICareerEpisodeCoverFlowController> careerEpisodeWindowController;
    eng::Ref<eng::Toggle> careerToggle;
    eng::Ref<UISpecialEpisodeCoverFlowController> specialEpisodeWindowController;
    eng::Ref<eng::Toggle> specialToggle;
    eng::Ref<eng::Object> toggleGroup;

    void OnEpisodeWindowOpen();
    void CheckCurrentEpisodeType();
    void CheckSpecialEpisodeEnterEnable();
    void OnToggleSelet(eng::Toggle* toggle);
    void closeToggleGroup(const std::string& type);

protected:
    void OnCreated() override;
    void OnStart() override;
};

class UIButtonOpenEpisodeWidnow : public eng::Component {
public:
    eng::Ref<eng::Object> iconNew;
    void CheckExistNewEpisode();
    void OnClick();

protected:
    void OnStart() override { CheckExistNewEpisode(); }
};

} // namespace game
