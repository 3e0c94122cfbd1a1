#pragma once
// The lobby's guided first placement: after the first prologue a five-step scenario shows the
// first slot, the drag, the design choice and the rental button, with the screen and the back
// key held while it runs.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"
#include "game/lobby/tutorial/tutorial_senario_base.h"
#include "game/net/data/user_info.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Tutorial_FirstSlot : public TutorialSenarioBase {
public:
    std::string prefDragAnimation, prefFinger;
    std::vector<eng::Ref<eng::Object>> step3Targets;
    std::string prefStartButtonFinger = "FX_TutoFingerBelow";
    std::vector<eng::Ref<eng::Object>> step4Targets;
    std::function<void()> onTutorialEnd;

    void StartTutorial(eng::Object* blocker, std::function<void()> endAction) override;
    void EndTutorial() override;
    bool CheckAvailibility() override;

protected:
    void OnCreated() override;
};

class TutorialManager_Lobby : public eng::Component {
public:
    static TutorialManager_Lobby* Instance() { return instance.Get(); }
    // Safe without a lobby.
    static bool InProgress() { return Instance() && Instance()->IsTutorialInProgress(); }
    static bool Next(Enum_TutorialCode code) { return Instance() && Instance()->MoveNextStep(code); }

    eng::Ref<eng::Object> blocker;
    std::map<Enum_TutorialCode, eng::Ref<TutorialSenarioBase>> dicTutorialInfo;
    eng::Ref<Tutorial_FirstSlot> first_step;
    bool isTutorialInProgress = false;
    eng::Ref<TutorialSenarioBase> currentTutorial;
    std::function<void()> onEndCallBack;

    bool IsTutorialInProgress() const { return isTutorialInProgress; }
    void CreateTutorial(Enum_TutorialCode code, const std::vector<eng::Ref<eng::Object>>& objects);
    bool TutorialStart(Enum_TutorialCode code, std::function<void()> endAction);
    bool TutorialAvailibilityCheck(Enum_TutorialCode code) const;
    bool CheckAvailibility(Enum_TutorialCode code);
    bool MoveNextStep(Enum_TutorialCode code);
    void SetEndTutorial();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline eng::Static<eng::Ref<TutorialManager_Lobby>> instance;
    TLog myLog{"TutorialManager_Lobby", true};
};

// Builds the blocker (a dim frame round a see-through circle) under `parent`, hidden.
eng::Object* BuildTutorialBlocker(eng::Object* parent);

} // namespace game
