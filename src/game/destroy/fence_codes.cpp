#include "game/destroy/fence_codes.h"

#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/destroy/destroy_manager.h"

#include <algorithm>
#include <initializer_list>

namespace game {

namespace {

using P = PositionType;

constexpr int E(std::initializer_list<int> sides) {
    int mask = 0;
    for (int s : sides)
        mask |= 1 << s;
    return mask;
}

struct Reach {
    P dir;
    int edges; // on the neighbour's tile
};

struct FenceCode {
    int own;
    Reach near[4];
    int nearCount;
    bool nearNeedsTile; // codes 16 to 26 reach out only from a cell with a tile
};

constexpr int kAll = E({0, 1, 2, 3, 4, 5});

// Index = code. The table is uneven on purpose: each code opens exactly the edges its pattern
// crosses, as the patterns were drawn (code 10 does more of the ring's work, 15 names no one).
constexpr FenceCode kCodes[27] = {
    /* 0 */ {0, {}, 0, false},
    /* 1 */ {E({0, 3}), {{P::Top, E({3})}, {P::Down, E({0})}}, 2, false},
    /* 2 */ {E({1, 4}), {{P::RightTop, E({4})}, {P::LeftDown, E({1})}}, 2, false},
    /* 3 */ {E({2, 5}), {{P::RightDown, E({5})}, {P::LeftTop, E({2})}}, 2, false},
    /* 4 */ {E({2, 3, 4}), {{P::Down, kAll}}, 1, false},
    /* 5 */ {E({1, 2, 3, 4, 5}), {{P::RightTop, E({3, 4})}}, 1, false},
    /* 6 */ {E({0, 1, 2, 4, 5}), {{P::RightTop, E({0, 3, 4, 5})}, {P::RightDown, E({0, 5})}}, 2, false},
    /* 7 */ {E({0, 1, 5}), {}, 0, false},
    /* 8 */ {E({0, 1, 2, 4, 5}), {{P::LeftDown, E({0, 1})}}, 1, false},
    /* 9 */ {E({1, 2, 3, 4, 5}), {{P::LeftDown, E({0, 1, 2, 3})}, {P::LeftTop, E({2, 3})}}, 2, false},
    /* 10 */
    {E({2, 3, 4, 5}),
     {{P::LeftTop, E({2, 4})},
      {P::LeftDown, E({1, 2, 4, 5})},
      {P::Down, E({0, 2, 3, 5})},
      {P::RightDown, E({3, 5})}},
     4,
     false},
    /* 11 */ {E({0, 3, 4, 5}), {{P::LeftDown, E({0, 1, 3, 4})}, {P::Down, E({0, 4})}}, 2, false},
    /* 12 */ {E({0, 1, 4, 5}), {{P::LeftTop, E({1, 2, 4, 5})}, {P::LeftDown, E({1, 5})}}, 2, false},
    /* 13 */ {E({0, 1, 2, 5}), {{P::Top, E({0, 2, 3, 5})}, {P::LeftTop, E({0, 2})}}, 2, false},
    /* 14 */ {E({0, 1, 2, 3}), {{P::RightTop, E({0, 1, 3, 4})}, {P::Top, E({1, 3})}}, 2, false},
    /* 15 */ {E({1, 2, 3, 4}), {}, 0, false},
    /* 16 */ {kAll, {}, 0, true}, // interleaved below: own edge k, then the neighbour's facing edge
    /* 17 */ {E({3, 4}), {{P::Down, E({0, 5})}}, 1, true},
    /* 18 */ {E({1, 2, 3, 4, 5}), {{P::Down, E({0})}}, 1, true},
    /* 19 */ {E({2, 3, 4}), {{P::Down, E({0, 1, 5})}}, 1, true},
    /* 20 */ {E({1, 2, 3, 4, 5}), {{P::Down, E({0})}}, 1, true},
    /* 21 */ {E({2, 3}), {{P::Down, E({0, 1})}}, 1, true},
    /* 22 */ {E({0, 1}), {{P::Top, E({2, 3})}}, 1, true},
    /* 23 */ {E({0, 1, 2, 4, 5}), {{P::Top, E({3})}}, 1, true},
    /* 24 */ {E({0, 1, 5}), {{P::Top, E({2, 3, 4})}}, 1, true},
    /* 25 */ {E({0, 1, 2, 4, 5}), {{P::Top, E({3})}}, 1, true},
    /* 26 */ {E({0, 5}), {{P::Top, E({3, 4})}}, 1, true},
};

bool Known(int code, bool combinationCodes) {
    if (code < 1 || code > 26) return false;
    if (combinationCodes) return true;
    return code <= 9 || code == 16;
}

// Opens side k when it carries a breakable fence; the test reads the kind, not the state, so an
// open edge is opened again (and its tile queued if it is not yet).
void OpenEdge(TileObject* tile, int side) {
    if (!tile || tile->fenceType[static_cast<std::size_t>(side)] != FenceKind::Breakable) return;
    tile->isFence[static_cast<std::size_t>(side)] = false;
    auto& queue = DestroyManager::Instance()->_fenceDeleteList;
    if (std::none_of(queue.begin(), queue.end(), [tile](const eng::Ref<TileObject>& t) { return t == tile; }))
        queue.emplace_back(*tile);
}

void OpenEdges(TileObject* tile, int mask) {
    for (int k = 0; k < kSideCount; ++k)
        if (mask & (1 << k)) OpenEdge(tile, k);
}

} // namespace

int FenceCodes::OwnEdges(int code) { return code >= 1 && code <= 26 ? kCodes[code].own : 0; }

void FenceCodes::Apply(DataPos pos, int code, bool combinationCodes) {
    if (!Known(code, combinationCodes)) return;
    GlobalDataManager* board = GlobalDataManager::Instance();
    const ObjectUtils utils = board->Utils();
    TileObject* own = board->SelectTile(pos.x, pos.y);
    const FenceCode& c = kCodes[code];
    if (code == 16) {
        if (!own) return;
        for (int k = 0; k < kSideCount; ++k) {
            OpenEdge(own, k);
            if (auto n = utils.GetPositionType(pos.x, pos.y, kSideNeighbour[k]))
                OpenEdge(board->SelectTile(n->x, n->y), FacingSide(k));
        }
        return;
    }
    OpenEdges(own, c.own);
    if (c.nearNeedsTile && !own) return;
    for (int i = 0; i < c.nearCount; ++i)
        if (auto n = utils.GetPositionType(pos.x, pos.y, c.near[i].dir))
            OpenEdges(board->SelectTile(n->x, n->y), c.near[i].edges);
}

} // namespace game
