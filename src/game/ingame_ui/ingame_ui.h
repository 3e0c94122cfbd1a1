#pragma once
// The in-game screens' entry points for the app.
namespace eng {
class Object;
}

namespace game {

// Fills the puzzle scene's HUD canvas (the status bar's moves, the item buttons and pause, the
// success popup's contents) and wires the level flow's screen hooks: the start slide, the
// booster icons, the popup state, the offers' outcomes, the success coins, the add-moves effect,
// the booster recommendation. Call once the scene's managers and goal bar exist.
void InstallIngameUi(eng::Object& hudCanvas);
// Registers the in-game popup templates; once per process (repeats are ignored).
void RegisterIngameUi();

} // namespace game
