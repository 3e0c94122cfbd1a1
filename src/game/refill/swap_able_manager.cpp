/*
 * Answers whether the board still has a move, stopping at the first one found. CheckRemoveAble
 * walks the cells and puts each swappable block through the neighbour tests first and the trial
 * swap last. The neighbour tests share AnyOpenNeighbour, which passes over missing tiles and
 * fenced edges, and differ in the partner they accept. The trial swap changes the live board data
 * through CreateManager and reverts it before the next pair is tried.
 */
#include "game/refill/swap_able_manager.h"

#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/refill/create_manager.h"

namespace game {

namespace {

GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

// The neighbours in the order Top, RightTop, RightDown, Down, LeftDown, LeftTop, each with the
// block across an open pair, or none.
template <class F> bool AnyOpenNeighbour(const HexaObject& from, F&& counts) {
    GlobalDataManager* live = Live();
    const HexaObjectAttribute& a = from.hexaObjectAttribute;
    const TileObject* own = live->SelectTile(a.x, a.y);
    ObjectUtils utils = live->Utils();
    for (int side = 0; side < kSideCount; ++side) {
        auto n = utils.GetPositionType(a.x, a.y, kSideNeighbour[side]);
        if (!n) continue;
        const TileObject* other = live->SelectTile(n->x, n->y);
        if (!other) continue;
        // A fence may be recorded on either tile of the shared edge, so both are asked, the
        // neighbour about its facing side. A missing own tile counts as unfenced.
        if ((own && own->isFence[static_cast<std::size_t>(side)]) ||
            other->isFence[static_cast<std::size_t>(FacingSide(side))])
            continue;
        HexaObject* b = live->SelectBlock(n->x, n->y);
        if (b && counts(*b)) return true;
    }
    return false;
}

} // namespace

bool SwapAbleManager::CheckRemoveAble() {
    GlobalDataManager* live = Live();
    if (!live) return false;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= live->maxPositionY; ++y) {
            HexaObject* b = live->SelectBlock(x, y);
            if (!b || !b->hexaObjectAttribute.isSwapAble) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            // A cover bars the first two tests only; a covered block that is swappable still gets
            // the trial swap.
            const bool uncovered = IsUncovered(a.obstacleLayerType);
            if (a.blockType == BlockType::Rainbow && uncovered && CheckUseRainBow(*b)) return true;
            if (a.isSpecialBlock && uncovered && CheckUseSpecialXSpecial(*b)) return true;
            if (CheckRemoveAbleByNormal(*b)) return true;
        }
    return false;
}

bool SwapAbleManager::CheckUseRainBow(const HexaObject& ufo) {
    return AnyOpenNeighbour(ufo, [](const HexaObject& n) {
        const HexaObjectAttribute& a = n.hexaObjectAttribute;
        if (!a.isSwapAble) return false;
        // A covered UFO is no partner: that swap is a plain swap and always misses.
        if (a.blockType == BlockType::Rainbow) return IsUncovered(a.obstacleLayerType);
        if (a.blockType == BlockType::Normal || IsSpecial(a.blockType)) return true;
        // A pocket ball is a partner only while active; without its component the answer falls
        // through to false.
        if (a.obstacleType == ObstacleType::PocketBall)
            if (const auto* ball = n.Get<Pocket_Block>()) return ball->isActive;
        return false;
    });
}

bool SwapAbleManager::CheckUseSpecialXSpecial(const HexaObject& special) {
    return AnyOpenNeighbour(special, [](const HexaObject& n) {
        const HexaObjectAttribute& a = n.hexaObjectAttribute;
        return a.isSwapAble && a.isSpecialBlock && IsUncovered(a.obstacleLayerType);
    });
}

bool SwapAbleManager::CheckRemoveAbleByNormal(const HexaObject& block) {
    GlobalDataManager* live = Live();
    CreateManager* create = CreateManager::Instance();
    if (!live || !create) return false;
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    const int bx = a.x, by = a.y;
    const TileObject* own = live->SelectTile(bx, by);
    ObjectUtils utils = live->Utils();
    // Three sides suffice because CheckRemoveAble visits both ends of a pair: the one above a
    // block is tried from above as Down, the one at LeftTop from there as RightDown. Called for a
    // single block, this leaves three sides untested.
    for (Side side : {Side::RightTop, Side::RightDown, Side::Down}) {
        auto n = utils.GetPositionType(bx, by, kSideNeighbour[Code(side)]);
        if (!n) continue;
        const TileObject* other = live->SelectTile(n->x, n->y);
        if (!other || (own && own->isFence[static_cast<std::size_t>(Code(side))]) ||
            other->isFence[static_cast<std::size_t>(FacingSide(Code(side)))])
            continue;
        HexaObject* p = live->SelectBlock(n->x, n->y);
        if (!p || !p->hexaObjectAttribute.isSwapAble) continue;
        create->ConvertBlockData(bx, by, n->x, n->y);
        // The block now stands in the partner's cell and the partner in the block's.
        const bool match = utils.isStreak_1(n->x, n->y) || utils.isStreak_1(bx, by);
        // Must come before the return, or a found match would leave the pair swapped on the live
        // board.
        create->RevertBlockData();
        if (match) return true;
    }
    return false;
}

} // namespace game
