#pragma once
// The puzzle scene's status bar: the level label and the four goal slot groups, on a camera
// canvas so that a slot's world position reads in board units; and the goal effects the
// flights spawn.
namespace eng {
class Object;
}

namespace game {

class GoalManager;

// A camera canvas for the in-game interface, matched on height so it scales with the board, in
// front of the board and behind the flying goal pictures.
eng::Object* BuildIngameHudCanvas();
// The status bar under `canvas`, its slot objects handed to `goals`.
eng::Object* BuildGoalBar(eng::Object& canvas, GoalManager& goals);
// "FX_PaperPlane" (its child "PaperPlane" folds up over the plane's 0.467 s).
void RegisterGoalEffects();

} // namespace game
