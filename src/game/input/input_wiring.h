#pragma once
// The touch input, the hint and the item bar in the puzzle scene.
namespace eng {
class Object;
}

namespace game {

// The effects of the five items and their aims, as pooled templates.
void RegisterInputEffectTemplates();
// Places InputManager, HintManager and UIManager under `managers`, with the board blocker, and
// fills the turn flow's hint hooks. The scene calls it after the turn managers are placed.
void PlaceInputManagers(eng::Object* managers);
// Fills the turn flow's hooks for the hints from the scene's managers.
void WireInputServices();

} // namespace game
