#pragma once
// Places destruction in the puzzle scene and wires it to its neighbours: the match manager's and
// the turn flow's destruction hooks, the level flow's combo counter, tiles and pogo block.
namespace eng {
class Object;
}

namespace game {

class DestroyManager;

// The scene's DestroyManager under `managers`, with its input blocker over the board.
DestroyManager* PlaceDestroyManager(eng::Object& managers);
// Fills the hooks; call after the match manager and the level flow are placed.
void WireDestroyServices();
// The effect templates destruction spawns, over the shared effect rows.
void RegisterDestroyTemplates();

} // namespace game
