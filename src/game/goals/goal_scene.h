#pragma once
// The goals' part of the puzzle scene: the goal model with its status bar, the score holder, the
// level result checker with its hidden success popup, and the answers the level flow asks of
// them. The scene builder calls InstallGoals once, after its managers exist.
namespace eng {
class Object;
}

namespace game {

class GoalManager;
class LevelResultChecker;

struct GoalsInScene {
    GoalManager* goals = nullptr;
    LevelResultChecker* result = nullptr;
    eng::Object* hud = nullptr;
    eng::Object* bar = nullptr;
};

// `managers` holds the scene's managers; the HUD canvas is made at the scene's root.
GoalsInScene InstallGoals(eng::Object& managers);
// The level flow's hooks for goals and the level end (isMissionSuccess, initGoals, goal texts,
// the shown group, the pogo goal, the finale and the failure).
void WireGoalServices();

} // namespace game
