#pragma once
// The puzzle scene "Ingame_LandScape".

namespace game {

// Builds the scene: camera, the board containers (a block and a tile container for the main
// board and for each sub-board, 13 units apart), the managers, the live board's services and
// the canvas that the in-game interface fills.
void BuildIngameScene();

// How many sub-boards the scene has room for.
inline constexpr int kSubBoardSlots = 3;

} // namespace game
