/*
 * Finds the swap worth most on the live board by trying candidates in the board data and putting
 * the data back after each one. ChooseSwap walks the neighbour pairs through ForEachPair, gives
 * special pairs a fixed score, and exchanges the others so that TryShapes can ask the match
 * manager what they form and Reach can count what the match touches. The match manager reports
 * through its shared allMatched flag, so that flag is cleared around the checks and once more at
 * the end. AnySwap uses the same walk but scores nothing.
 */
#include "swap_bot.h"

#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/framework/game_state.h"
#include "game/match/match_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <set>
#include <vector>

namespace playtest {

namespace {

using namespace game;
using GGD = GameGlobalData;

// Each unordered pair of neighbours once: the other three sides are seen from the partner.
constexpr PositionType kForward[] = {PositionType::RightTop, PositionType::RightDown, PositionType::Down};

enum class Family { FiveLine, YShape, TXV, FourLine, Rhombus, ThreeLine };
struct FamilyRank {
    Family family;
    int score;
};
// What a swap earns at once, richest first: the UFO, turtle, TNT, rocket, boomerang, a plain line.
constexpr FamilyRank kFamilies[] = {{Family::FiveLine, 60}, {Family::YShape, 50},  {Family::TXV, 45},
                                    {Family::FourLine, 40}, {Family::Rhombus, 30}, {Family::ThreeLine, 10}};
constexpr int kSpecialPair = 200;
// A tried swap adds its reach to a shape's rank, so these fixed scores are high but not strict
// ceilings. A five-line of five wanted blocks that makes one wanted special gets 60 + 5 * 6 + 5 +
// 40 = 135, still below 150; each thing it touches adds 3 more.
constexpr int kUfoSwap = 150;
constexpr int kGoalBlock = 6;    // a matched block a goal still wants
constexpr int kGoalSpecial = 40; // a special of a kind a goal still wants
constexpr int kTouched = 3;      // an obstacle, layer or paper the match reaches

// The checks report a hit through one common flag, so the special type left in the slot tells
// whether the hit belongs to this family. A plain line is checked without a slot and fits as it
// is; for the others an empty slot is a miss.
bool KindFits(Family family, const MatchManager::Slot& slot) {
    if (family == Family::ThreeLine) return true;
    if (!slot) return false;
    BlockType t = slot->specialMatchType;
    switch (family) {
    case Family::FiveLine:
        return t == BlockType::Rainbow;
    case Family::YShape:
        return t == BlockType::Star;
    case Family::TXV:
        return t == BlockType::Triangle;
    case Family::FourLine:
        return t == BlockType::Stripe1 || t == BlockType::Stripe2 || t == BlockType::Stripe3;
    default:
        return t == BlockType::Fly;
    }
}

void RunFamily(MatchManager& match, Family family, std::vector<MatchBlock>& list, DataPos c,
               MatchManager::Slot& slot) {
    switch (family) {
    case Family::FiveLine:
        match.CheckMatch_5LineMatch_re(list, c, slot);
        break;
    case Family::YShape:
        match.CheckMatchYType(list, c, slot);
        break;
    // The three checks share one list, slot and flag, so TryShapes judges them as one family with
    // one score.
    case Family::TXV:
        match.CheckMatchXType(list, c, slot);
        match.CheckMatchVType_re(list, c, slot);
        match.CheckMatchTType(list, c, slot);
        break;
    case Family::FourLine:
        match.Check4Line_re(list, c, slot);
        break;
    case Family::Rhombus:
        match.CheckMatchTwoByTwo(list, c, slot);
        break;
    case Family::ThreeLine:
        match.CheckMatch_3LineMatch(list, c);
        break;
    }
}

struct Goals {
    std::vector<ColorType> colours; // colours still wanted; Random for any colour
    std::vector<BlockType> specials;
};

// The index into collectList is also the one RemainCount takes, so entries are skipped in place
// and not filtered beforehand. Obstacle goals are left out because Reach scores obstacles without
// asking for their kind.
Goals OpenGoals() {
    Goals g;
    for (std::size_t i = 0; i < GGD::collectList.size(); ++i) {
        const auto& goal = GGD::collectList[i];
        if (!goal || GoalManagerLink::RemainCount(static_cast<int>(i)) <= 0) continue;
        const ObjectType& kind = goal->collectObjectType;
        if (kind.obstacleType != ObstacleType::None) continue;
        if (kind.blockType == BlockType::Normal || kind.blockType == BlockType::Blank)
            g.colours.push_back(kind.colorType);
        else
            g.specials.push_back(kind.blockType);
    }
    return g;
}

// One open goal for Random makes every colour wanted; with no colour goals nothing is.
bool Wanted(const Goals& goals, ColorType colour) {
    for (ColorType c : goals.colours)
        if (c == colour || c == ColorType::Random) return true;
    return false;
}

// Rank 0 means that no shape was made. The cells are a set, so a cell shared by two shapes counts
// once.
struct Trial {
    int rank = 0;
    std::set<std::pair<int, int>> cells;
    BlockType made = BlockType::Normal;
};

// The best shape each changed cell makes in the exchanged board.
Trial TryShapes(MatchManager& match, DataPos a, DataPos b) {
    Trial best;
    // Either end of the swap can complete a shape. The ranks are not added but the cells are
    // joined: a four-line at one end and a separate three-line at the other give rank 40 and seven
    // cells.
    for (DataPos c : {b, a}) {
        for (const FamilyRank& f : kFamilies) {
            std::vector<MatchBlock> list;
            MatchManager::Slot slot;
            // A flag left set by an earlier check would make this family look matched.
            match.allMatched = false;
            RunFamily(match, f.family, list, c, slot);
            bool hit = match.allMatched && KindFits(f.family, slot) && list.size() > 2;
            match.allMatched = false;
            if (!hit) continue;
            // Strictly greater, so when both ends make shapes of equal rank the special made at b,
            // tried first, is kept.
            if (f.score > best.rank) {
                best.rank = f.score;
                best.made = slot ? slot->specialMatchType : BlockType::Normal;
            }
            for (MatchBlock m : list)
                if (m) best.cells.insert({m->x, m->y});
            // The families are listed richest first, so the first hit is the best this cell can
            // give.
            break;
        }
    }
    return best;
}

// Reads the board as it stands, so it has to run while the exchange is in place. Three matched
// cells, two of them wanted, beside one obstacle give 2 * 6 + 3 + 3 = 18.
int Reach(const GlobalDataManager& board, const std::set<std::pair<int, int>>& cells, const Goals& goals) {
    int score = 0;
    std::set<std::pair<int, int>> touched;
    for (auto [x, y] : cells) {
        const HexaObjectAttribute* m = board.SelectBlockData(x, y);
        if (m && Wanted(goals, m->colorType)) score += kGoalBlock;
        if (m && !IsUncovered(m->obstacleLayerType)) score += kTouched;
        if (const TileCell* t = board.SelectTileData(x, y); t && IsPaperTile(t->attribute.tileType))
            score += kTouched;
        // An obstacle beside several matched cells counts once, through the touched set, and one
        // that is itself a matched cell is not counted here.
        for (DataPos n : board.Utils().GetAroundPositionList(x, y))
            if (const HexaObjectAttribute* o = board.SelectBlockData(n.x, n.y);
                o && o->isObstacle && !cells.contains({n.x, n.y}) && touched.insert({n.x, n.y}).second)
                score += kTouched;
    }
    return score + static_cast<int>(cells.size());
}

// Goes row by row from y = 0 and along x within a row. This order settles ties in ChooseSwap and
// decides what AnySwap returns, so changing it changes which swaps are played.
template <class Visit> void ForEachPair(const GlobalDataManager& board, Visit&& visit) {
    for (int y = 0; y <= board.maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            HexaObject* a = board.SelectBlock(x, y);
            if (!a || !a->hexaObjectAttribute.isSwapAble) continue;
            for (PositionType dir : kForward) {
                auto cell = board.Utils().GetPositionType(x, y, dir);
                if (!cell) continue;
                HexaObject* b = board.SelectBlock(cell->x, cell->y);
                if (!b || !b->hexaObjectAttribute.isSwapAble) continue;
                if (MoveManager::IsFenced(board, {x, y}, *cell, dir)) continue;
                visit(*a, *b, DataPos{x, y}, *cell);
            }
        }
}

} // namespace

std::optional<SwapChoice> ChooseSwap() {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    MatchManager* match = eng::World::FindActive<MatchManager>();
    TurnServices& s = Turn();
    if (!board || !match || !s.convertBlockData || !s.revertBlockData) return std::nullopt;
    Goals goals = OpenGoals();
    std::optional<SwapChoice> best;
    ForEachPair(*board, [&](HexaObject& a, HexaObject& b, DataPos from, DataPos to) {
        const HexaObjectAttribute& ra = a.hexaObjectAttribute;
        const HexaObjectAttribute& rb = b.hexaObjectAttribute;
        int score = 0;
        // The kind is judged before any exchange, and the two special kinds are scored without
        // touching the board data.
        switch (MoveManager::SwapKind(ra, rb)) {
        case MoveManager::BlockMovePositionType::SpecialSwap:
            score = kSpecialPair;
            break;
        case MoveManager::BlockMovePositionType::RainBowSwap:
            score =
                kUfoSwap + (Wanted(goals, ra.colorType) || Wanted(goals, rb.colorType) ? kGoalSpecial : 0);
            break;
        default: {
            // Exchanging two blocks alike in colour and type leaves the same pattern, so there is
            // nothing to try.
            if (ra.colorType == rb.colorType && ra.blockType == rb.blockType) return;
            s.convertBlockData(from, to);
            Trial t = TryShapes(*match, from, to);
            int reach = t.rank > 0 ? Reach(*board, t.cells, goals) : 0;
            // The revert comes after Reach, which needs the exchanged board, and before the return
            // below, so that a swap making nothing also leaves the data as it was.
            s.revertBlockData(from, to);
            if (t.rank == 0) return;
            score = t.rank + reach;
            // Each open goal for the made kind adds its own bonus, so two goals for the same kind
            // add 80.
            for (BlockType wanted : goals.specials)
                if (wanted == t.made) score += kGoalSpecial;
            break;
        }
        }
        if (!best || score > best->score) best = SwapChoice{from, to, score};
    });
    match->allMatched = false;
    return best;
}

std::optional<SwapChoice> AnySwap() {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    if (!board) return std::nullopt;
    std::optional<SwapChoice> first;
    ForEachPair(*board, [&](HexaObject&, HexaObject&, DataPos from, DataPos to) {
        // The walk has no early exit; later pairs are visited and ignored.
        if (!first) first = SwapChoice{from, to, 0};
    });
    return first;
}

} // namespace playtest
