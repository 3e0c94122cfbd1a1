/*
 * Builds the goal objects of a puzzle scene and connects the level flow to them. InstallGoals
 * creates the HUD canvas and the goal model first, because the goal bar is built from both, then
 * the result checker with its finale step and popup, and ends with WireGoalServices. The hooks set
 * there capture no object: they look up the goal manager or the checker at each call, or read a
 * static flag, so they also cope when neither exists.
 */
#include "game/goals/goal_scene.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/board/live/goal_manager_link.h"
#include "game/framework/fx/pool_manager.h"
#include "game/goals/goal_bar_view.h"
#include "game/goals/goal_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/goals/score_manager.h"
#include "game/turn/finale_controller.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

namespace game {

GoalsInScene InstallGoals(eng::Object& managers) {
    GoalsInScene made;
    made.hud = BuildIngameHudCanvas();
    made.goals = eng::Object::Create("GoalManager", &managers)->Add<GoalManager>();
    made.bar = BuildGoalBar(*made.hud, *made.goals);
    eng::Object::Create("ScoreManager", &managers)->Add<ScoreManager>();
    made.result = eng::Object::Create("LevelResultChecker", &managers)->Add<LevelResultChecker>();
    made.result->finaleController =
        eng::Object::Create("FinaleController", &managers)->Add<FinaleController>();
    made.result->uiIngameLeftPanel = made.bar;
    // The in-game screens fill the success popup; the checker only switches it on.
    eng::Object* success = eng::Object::Create("PopUpLevelSuccess", made.hud);
    success->SetActive(false);
    made.result->popUpLevelSuccess = success;
    // The +3 and +5 move grants fly to this label. Without a move manager it stays unset, and the
    // flight heads for the world origin.
    if (MoveManager* moves = InScene<MoveManager>()) made.result->txtMove = moves->MoveCountText;
    // The move grants fly an effect of the goods pool, handed out by the scene's effect factory.
    if (!eng::Pools::Find(PoolNames::GOODS)) {
        eng::Object* group = eng::Object::Create(PoolNames::GOODS, &managers);
        eng::Pools::Create(PoolNames::GOODS, *group);
    }
    // Created only when absent, so an instance that already exists is kept.
    if (!QmPoolManager::Instance()) eng::Object::Create("QmPoolManager", &managers)->Add<QmPoolManager>();
    if (!EffectFactory::Instance()) eng::Object::Create("EffectFactory", &managers)->Add<EffectFactory>();
    WireGoalServices();
    return made;
}

// The lambdas capture nothing, so a second call just sets the same answers again.
void WireGoalServices() {
    TurnServices& s = Turn();
    // Without a goal manager the level does not count as won.
    s.isMissionSuccess = [] {
        GoalManager* g = InScene<GoalManager>();
        return g && g->isMissionSuccess();
    };
    s.initGoals = [](const std::vector<std::shared_ptr<CollectObject>>& goals) {
        if (GoalManager* g = InScene<GoalManager>()) g->Init(goals);
    };
    s.hasJackCollect = []() -> bool { return GoalManagerLink::hasJackCollect; };
    s.goalText = [](std::string_view name) -> std::optional<std::string> {
        GoalManager* g = InScene<GoalManager>();
        return g ? g->GoalText(name) : std::nullopt;
    };
    s.isGoalGroupShown = [](std::string_view group) {
        GoalManager* g = InScene<GoalManager>();
        return g && g->IsGroupShown(group);
    };
    s.checkPogoMode = [] {
        if (GoalManager* g = InScene<GoalManager>()) g->CheckPogoMode();
    };
    s.levelFinale = [] {
        if (LevelResultChecker* r = LevelResultChecker::Find()) r->Finale();
    };
    s.levelFail = [] {
        if (LevelResultChecker* r = LevelResultChecker::Find()) r->LevelFail();
    };
}

} // namespace game
