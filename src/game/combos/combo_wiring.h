#pragma once
// Places the combinations in the puzzle scene and fills the match manager's and the turn flow's
// combination hooks (two specials swapped, a UFO swapped with a block).
namespace eng {
class Object;
}

namespace game {

class ComboManager;

// The scene's ComboManager under `managers`; makes the double-special-effect pool when the scene
// has none.
ComboManager* PlaceComboManager(eng::Object& managers);
// Fills the hooks; call after the match manager and the combination manager are placed.
void WireComboServices();
// The effect templates of the combinations.
void RegisterComboTemplates();

} // namespace game
