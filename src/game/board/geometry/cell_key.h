#pragma once
// The board rectangle and the dictionary key of a cell. Rows are doubled: cells of one
// column two rows apart are vertical neighbours, the rows between hold the diagonals.
#include <string>
#include <string_view>

namespace game {

inline constexpr int kColumnCount = 5; // x 0..4
inline constexpr int kRowCount = 17;   // y 0..16, counted downwards

constexpr bool IsBoardCell(int x, int y) { return x >= 0 && x < kColumnCount && y >= 0 && y < kRowCount; }

// "x_y" ("0_0" to "4_16"); the empty text, the key of no cell, outside the board.
std::string_view XYString(int x, int y);

} // namespace game
