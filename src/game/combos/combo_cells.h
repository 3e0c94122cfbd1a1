#pragma once
// What every combination routine shares: the cell rule by which a combination takes a cell, the
// rays it walks, the hand-over into the match list, the input blocker, and its effect pieces from
// the double-special-effect pool.
#include "game/board/geometry/object_utils.h"
#include "game/destroy/destroy_services.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

namespace game {
class HexaObject;
class TileObject;
} // namespace game

namespace game::combo {

using P = PositionType;

inline constexpr std::string_view kDoublePool = "PoolManager_DoubleSpecailEffet";

HexaObject* BlockAt(DataPos p);
TileObject* TileAt(DataPos p);
bool IsBareCushion(const HexaObject& b);

// The combination cell rule. An empty cell's paper goes to the tile test with both swapped
// blocks' colours; a UFO is taken only under a layer (and marked at once); any other block not yet
// taken is taken after the colour-tile test. False when a ray must end here: an uncovered cushion
// just taken. With `markAll` every block is marked as it is taken.
bool Take(DataPos p, HexaObject* b1, HexaObject* b2, BlockList& hits, bool ray, bool markAll = false);
// Each position: its fence code first (0: none), then the cell rule; a ray ends at a bare cushion.
void Strike(const std::vector<DataPos>& cells, int code, HexaObject* b1, HexaObject* b2, BlockList& hits,
            bool ray, bool markAll = false);
// The walk from the block's cell in one direction: thin, or thick with the neighbours.
std::vector<DataPos> Ray(const HexaObject& from, P dir, bool thick = false);
// Every hit the main list does not hold yet joins it, marked unless `mark` is false.
void HandOver(const BlockList& hits, BlockList& mainMatchList, bool mark = true);

void ShowBlocker(bool show);
void SetAllMatched();

// A piece from the double-special-effect pool at a position, scale 1; back only while still out.
eng::Object* TakeFx(std::string_view templateName, glm::vec3 position);
void GiveFx(const eng::Ref<eng::Object>& piece);
// "Turn by" is relative: the piece comes from the pool in its template's orientation.
void TurnBy(eng::Object* piece, float degrees);
// A rocket's turn from the upright art: 0, -60 or +60 degrees.
float AxisTurn(BlockType rocket);
bool IsRocket(BlockType t);

} // namespace game::combo
