// The combinations of boomerangs, rockets, TNTs and turtles: each takes its cells by the
// combination cell rule, clears their fences, starts its effects and returns its delay.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/combos/combo_cells.h"
#include "game/combos/combo_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/destroy_pieces.h"
#include "game/destroy/match_destroy_ops.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/game_utils.h"
#include "game/match/match_manager.h"

#include <algorithm>
#include <string>

namespace game {

using namespace combo;
using G = GameUtils;

namespace {

// A code of 0 stands for no fence work: the loops that go cell by cell skip CheckDeleteFenceType
// for it, while the ring cells with a code clear their own fence. Keep the order of the entries,
// as cells are collected and struck in table order.
struct RayCode {
    P dir;
    int code;
};

// The turtle's six rays with their axis codes, in striking order.
constexpr RayCode kStarRays[] = {{P::LeftTop, 3}, {P::RightTop, 2}, {P::Top, 1},
                                 {P::Down, 1},    {P::LeftDown, 2}, {P::RightDown, 3}};

// The TNT's twelve cells: the ring with its codes, then the two-step cells without.
constexpr RayCode kTriangle[] = {
    {P::Top, 4},         {P::LeftTop, 9},    {P::LeftDown, 8},  {P::Down, 7},
    {P::RightDown, 6},   {P::RightTop, 5},   {P::LeftTopx2, 0}, {P::LeftDownx2, 0},
    {P::RightDownx2, 0}, {P::RightTopx2, 0}, {P::LeftX2, 0},    {P::RightX2, 0},
};

// Two TNTs: the twelve above, then four cells of the third ring and the ring's far side.
constexpr RayCode kTwoTnts[] = {
    {P::Top, 4},
    {P::LeftTop, 9},
    {P::LeftDown, 8},
    {P::Down, 7},
    {P::RightDown, 6},
    {P::RightTop, 5},
    {P::LeftTopx2, 0},
    {P::LeftDownx2, 0},
    {P::RightDownx2, 0},
    {P::RightTopx2, 0},
    {P::LeftX2, 0},
    {P::RightX2, 0},
    {P::RightTopTopRightTop, 17},
    {P::RightTopTop, 18},
    {P::Topx2, 19},
    {P::LeftTopTop, 20},
    {P::LeftTopTopLeftTop, 21},
    {P::LeftDownDownLeftDown, 22},
    {P::LeftDownDown, 23},
    {P::Downx2, 24},
    {P::RightDownDown, 25},
    {P::RightDownDownRightDown, 26},
};

// The six second-ring cells between a turtle's rays, with their codes.
constexpr RayCode kGapCells[] = {{P::LeftTopTop, 15},    {P::LeftX2, 14},  {P::LeftDownDown, 13},
                                 {P::RightDownDown, 12}, {P::RightX2, 11}, {P::RightTopTop, 10}};

// A rocket's line: its two rays and their code.
struct Axis {
    P first, second;
    int code;
};
// Call it with a rocket's type only: every type other than Stripe2 and Stripe3 falls through to
// the vertical line with code 1. The code is 1, 2 or 3, never 0, which lets the rocket pair use it
// as dupleCase with 0 left free for crossing lines.
Axis AxisOf(BlockType rocket) {
    switch (rocket) {
    case BlockType::Stripe2:
        return {P::LeftDown, P::RightTop, 2};
    case BlockType::Stripe3:
        return {P::LeftTop, P::RightDown, 3};
    default:
        return {P::Top, P::Down, 1};
    }
}

ObjectUtils Utils() { return GlobalDataManager::Instance()->Utils(); }
// The partner carries the swap cell's coordinates during the combination, so for either block of
// the pair this gives the centre of the pattern, not the cell the partner came from.
DataPos Own(const HexaObject& b) { return {b.hexaObjectAttribute.x, b.hexaObjectAttribute.y}; }
glm::vec3 FxAt(const HexaObject& b) {
    return ObjectUtils::GetPosFX(b.hexaObjectAttribute.x, b.hexaObjectAttribute.y, 0.0f);
}
int Colour(const HexaObject& b) { return Code(b.hexaObjectAttribute.colorType); }
// Falls back to 1 when the block has no real colour. RocketHalves subtracts 1 to get a table
// index, so the fallback lands on entry 0 and a colourless block does not index by its raw code.
int SafeColour(const HexaObject& b) { return IsRealColor(b.hexaObjectAttribute.colorType) ? Colour(b) : 1; }

// Drops refs that are empty and returns borrowed pointers. Use the result at once and do not store
// it, since it keeps no hold on the blocks.
std::vector<HexaObject*> Raw(const BlockList& list) {
    std::vector<HexaObject*> raw;
    for (const auto& b : list)
        if (b) raw.push_back(b.Get());
    return raw;
}

void CountBoomerang(HexaObject& b) {
    const HexaObjectAttribute& a = b.hexaObjectAttribute;
    GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, &b);
}

// Three flights from the boomerang to random targets, none picked twice; each target joins the
// exclusion list and, unless `hits` is null, the hit list. The last flight's time.
float Flights(HexaObject& boomerang, BlockList& except, BlockList* hits, bool countAfterSecond) {
    DestroyManager* dm = DestroyManager::Instance();
    float t = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The raw list is rebuilt on each pass because the previous target has just joined
        // `except`; building it once before the loop would let a later flight pick the same block
        // again.
        HexaObject* target = ObjectUtils::GetRandomBlockByFly(boomerang, Raw(except));
        // With no target left the flights stop early. The result is then the time of the last
        // flight that did start, or 0 if none did, which is why callers take the maximum with
        // their own effect's time.
        if (!target) break;
        t = dm->ShowFlyBlockFX(boomerang, *target);
        except.emplace_back(*target);
        if (hits) hits->emplace_back(*target);
        // Counting depends on how many flights start. With countAfterSecond and three targets the
        // boomerang is counted at i = 1 and again at i = 2; with two targets once, with one not at
        // all. Without the flag only a third flight counts it.
        if ((i == 1 && countAfterSecond) || i == 2) CountBoomerang(boomerang);
    }
    return t;
}

// Walks each ray from the block's cell and strikes it as a list of its own. With withCodes false
// every ray goes in with code 0, for a second sweep along a line whose fence codes the first sweep
// has already used.
void StrikeRays(HexaObject& from, std::initializer_list<RayCode> rays, HexaObject* b1, HexaObject* b2,
                BlockList& hits, bool withCodes = true) {
    for (RayCode r : rays)
        Strike(Ray(from, r.dir), withCodes ? r.code : 0, b1, b2, hits, true);
}

// A named child that shows a sprite the combination sets; a missing child is reported.
void Dress(eng::Object* piece, const char* child, const std::string& sprite) {
    if (!piece) return;
    eng::Object* o = piece->Find(child);
    if (!o) {
        eng::World::ReportException(std::string("effect ") + piece->Name() + " without child " + child);
        return;
    }
    pieces::ShowSprite(o, sprite);
}

// The tables are indexed from 0 while colour codes start at 1: colour 3 takes entry 2 of both the
// upper and the lower half.
void RocketHalves(eng::Object* piece, const HexaObject& colourOf) {
    pieces::SetTable(piece, "BlockRocetUp", "rocketUpImage", SafeColour(colourOf) - 1);
    pieces::SetTable(piece, "BlockRocetDown", "rocketDownImage", SafeColour(colourOf) - 1);
}

} // namespace

// --- boomerangs -------------------------------------------------------------------------------------

float ComboManager::GetFlyXFlyBlock(HexaObject* block, HexaObject* targetBlock, BlockList& mainMatchList) {
    ShowBlocker(true);
    if (block) block->SetDeleteBlock();
    if (targetBlock) {
        targetBlock->SetDeleteBlock();
        targetBlock->isRemoveTile = false;
    }
    // No hit list is passed to Flights here, because `except` starts empty and so ends up holding
    // exactly the flight targets. That same list is what gets handed over. Anything added to it
    // before the flights would be handed over as a hit too.
    BlockList except;
    float t = block ? Flights(*block, except, nullptr, false) : 0.0f;
    combo::HandOver(except, mainMatchList);
    SetAllMatched();
    return t;
}

float ComboManager::GetFlyXStripeBlock(HexaObject& stripeBlock, HexaObject& movedBlock, bool isStripe,
                                       BlockList& mainMatchList) {
    ShowBlocker(true);
    stripeBlock.SetDeleteBlock();
    movedBlock.SetDeleteBlock();
    (isStripe ? movedBlock : stripeBlock).isRemoveTile = false;
    BlockList hits;
    const Axis axis = AxisOf(stripeBlock.hexaObjectAttribute.blockType);
    StrikeRays(movedBlock, {{axis.first, axis.code}, {axis.second, axis.code}}, &stripeBlock, &movedBlock,
               hits);
    float delay = std::max(0.0f, DestroyManager::Instance()->ShowSpecialBlockFX(stripeBlock, &movedBlock));
    // A copy, not a reference: Flights appends to both lists, and the rocket must be excluded from
    // targeting without becoming a hit. Starting from the struck cells keeps the flights off
    // blocks the line already takes, so the line has to be struck first.
    BlockList except = hits;
    except.emplace_back(stripeBlock);
    // The delay covers whichever ends later, the rocket's effect or the last flight. If the effect
    // gives 0.8 and the last flight 1.1, the finish waits 1.1 seconds; a negative effect time was
    // already raised to 0.
    delay = std::max(delay, Flights(movedBlock, except, &hits, true));
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    return delay;
}

float ComboManager::GetFlyXTriangleBlock(HexaObject& block, HexaObject* targetBlock,
                                         BlockList& mainMatchList) {
    ShowBlocker(true);
    block.SetDeleteBlock();
    if (targetBlock) targetBlock->SetDeleteBlock();
    std::vector<DataPos> cells;
    const ObjectUtils utils = Utils();
    // Directions for which GetPositionType gives no cell are skipped, so near an edge fewer than
    // twelve cells are struck. Fences are cleared here by each cell's own code, which is why the
    // single Strike below gets code 0.
    for (RayCode r : kTriangle)
        if (auto p = utils.GetPositionType(block.hexaObjectAttribute.x, block.hexaObjectAttribute.y, r.dir)) {
            cells.push_back(*p);
            if (r.code) MatchDestroyOps::CheckDeleteFenceType(*p, r.code);
        }
    BlockList hits;
    Strike(cells, 0, &block, targetBlock, hits, false);
    float delay = std::max(0.0f, DestroyManager::Instance()->ShowSpecialBlockFX(block, targetBlock));
    // Without a partner there is no boomerang to launch: the cells are still taken and the delay
    // is the TNT effect's alone.
    if (targetBlock) {
        BlockList except = hits;
        except.emplace_back(block);
        delay = std::max(delay, Flights(*targetBlock, except, &hits, true));
    }
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    return delay;
}

float ComboManager::GetFlyXStarBlock(HexaObject& block, HexaObject& targetBlock, BlockList& mainMatchList) {
    ShowBlocker(true);
    block.SetDeleteBlock();
    targetBlock.SetDeleteBlock();
    BlockList hits;
    // The rays are struck before the exclusion list is copied from `hits`, so the boomerang flies
    // to blocks the turtle's six rays have not reached. The turtle is the centre and the partner
    // is the one that flies.
    for (RayCode r : kStarRays)
        Strike(Ray(block, r.dir), r.code, &block, &targetBlock, hits, true);
    const float launch = std::max(0.0f, DestroyManager::Instance()->ShowSpecialBlockFX(block, &targetBlock));
    BlockList except = hits;
    except.emplace_back(block);
    const float last = Flights(targetBlock, except, &hits, true);
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    return std::max(launch, last);
}

// --- rocket with rocket ------------------------------------------------------------------------------

namespace {

// State shared by the timers of one rocket pair and kept alive by them through a shared_ptr.
// dupleCase is 0 when the lines cross and otherwise the axis code of the common line. `blocks`
// gathers the first sweep and, on a common line, the second one too. The rockets are refs, tested
// again whenever a timer fires.
struct TwoRockets {
    eng::Ref<HexaObject> first, second;
    BlockList blocks;
    std::vector<DataPos> duplepositionList;
    int dupleCase = 0;
    eng::Ref<eng::Object> createFXA, createFXB, createFXB1;
};

// The shared line's two rays, in the order the early hit and the second sweep take them.
Axis SharedLine(int dupleCase) {
    // For case 3 the two rays come in the opposite order to AxisOf. The order matters because
    // EarlyHit goes through the cells in sequence and may stop on the way, so the two functions
    // cannot simply replace each other.
    switch (dupleCase) {
    case 2:
        return {P::LeftDown, P::RightTop, 2};
    case 3:
        return {P::RightDown, P::LeftTop, 3};
    default:
        return {P::Top, P::Down, 1};
    }
}

float DupleTurn(int dupleCase) { return dupleCase == 2 ? -60.0f : dupleCase == 3 ? 60.0f : 0.0f; }

// One hit along the shared line: layers, the obstacles that take a hit in place, paper under
// empty cells; it ends at a bare cushion.
void EarlyHit(const TwoRockets& r) {
    // This runs from a timer, so either rocket may be gone by now; its colour then counts as None
    // and the hit still goes on.
    const ColorType c1 = r.first ? r.first->hexaObjectAttribute.colorType : ColorType::None;
    const ColorType c2 = r.second ? r.second->hexaObjectAttribute.colorType : ColorType::None;
    for (DataPos p : r.duplepositionList) {
        HexaObject* b = BlockAt(p);
        if (!b) {
            TileObject* tile = TileAt(p);
            const int type = tile ? Code(tile->tileObjectAttribute.tileType) : 0;
            // Only a cell without a block gets its tile hit here, and only for tile codes 105 to
            // 124, both included. A missing tile gives type 0 and fails the range.
            if (tile && type >= 105 && type <= 124) {
                MatchDestroyOps::checkDeleteColorTile_ByTile(tile, c1, c2);
                tile->SetSandTile(ColorType::None, false);
            }
            continue;
        }
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        const int layer = Code(a.obstacleLayerType);
        // A layer with code 1 to 8 takes the whole hit, and the obstacle under it is left alone.
        // Grass is found through the same layer field, so only a grass layer with a code outside
        // that range gets to the default branch below.
        if (layer >= 1 && layer <= 8) {
            b->SetLayerDelete();
        } else {
            switch (a.obstacleType) {
            case ObstacleType::Lego:
                if (auto* lego = b->Get<Lego_Block>()) lego->SetState(true);
                break;
            case ObstacleType::Pierrot:
                if (auto* pierrot = b->Get<PierotBlock>()) pierrot->SetState();
                break;
            case ObstacleType::TopSpin:
                if (auto* top = b->Get<TopSpinBlock>()) top->SetState();
                break;
            case ObstacleType::Cushion:
                break;
            case ObstacleType::BubbleFish_R:
            case ObstacleType::BubbleFish_L:
                if (auto* fish = b->Get<BubbleFish_Block>()) fish->isTwiceBubble = true;
                break;
            default:
                if (IsGrassLayer(a.obstacleLayerType))
                    if (auto* grass = b->Get<Jandi_Block>()) grass->SetState();
                break;
            }
        }
        // The test follows the hit, so it judges the block as the hit left it. The list holds both
        // rays one after the other, and the return ends the whole walk: with dupleCase 1, a bare
        // cushion above the swap cell also leaves the cells below it without this early hit.
        if (IsBareCushion(*b)) return;
    }
}

} // namespace

float ComboManager::GetStripeXStripeBlock(std::vector<HexaObject*> block, BlockList& mainMatchList) {
    ShowBlocker(true);
    // SameOrCross dereferences the first two entries without a test, so this check is its
    // precondition. Entries beyond the second are not used.
    if (block.size() < 2 || !block[0] || !block[1]) return 0.0f;
    return SameOrCross(std::move(block), mainMatchList);
}

float ComboManager::SameOrCross(std::vector<HexaObject*> block, BlockList& mainMatchList) {
    HexaObject& b0 = *block[0];
    HexaObject& b1 = *block[1];
    b0.SetActive(false);
    b1.SetActive(false);
    auto r = std::make_shared<TwoRockets>();
    r->first = eng::Ref<HexaObject>(b0);
    r->second = eng::Ref<HexaObject>(b1);
    const glm::vec3 at = FxAt(b0);
    r->createFXA = eng::Ref<eng::Object>(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionA, at));
    // The index picks the Stripe1 row of eight sprites whatever the rocket's axis, plus the
    // colour: colour 3 gives Stripe1's code times 8, plus 3. The axis is shown by turning the
    // piece afterwards.
    pieces::SetTable(r->createFXA.Get(), "rocet01", "SpecialBlock",
                     Code(BlockType::Stripe1) * 8 + Colour(b0));
    const BlockType t0 = b0.hexaObjectAttribute.blockType, t1 = b1.hexaObjectAttribute.blockType;
    TurnBy(r->createFXA.Get(), AxisTurn(t0));
    const Axis a0 = AxisOf(t0), a1 = AxisOf(t1);
    StrikeRays(b0, {{a0.first, a0.code}, {a0.second, a0.code}}, &b0, &b1, r->blocks);
    if (t0 == t1) {
        // The shared line's cells are collected now, while the first rocket is certainly there,
        // because the early hit uses them 0.7 seconds later.
        r->dupleCase = a0.code;
        const Axis shared = SharedLine(r->dupleCase);
        for (P dir : {shared.first, shared.second})
            for (DataPos p : Ray(b0, dir))
                r->duplepositionList.push_back(p);
    } else {
        // The second rocket's line is also struck from the first one's cell, so the two lines
        // cross at the swap cell.
        StrikeRays(b0, {{a1.first, a1.code}, {a1.second, a1.code}}, &b0, &b1, r->blocks);
        b1.isRemoveTile = false;
    }
    AudioManager::PlayEffect(SoundCommon::ROCKET_ACTION);
    if (r->createFXA) r->createFXA->SetLocalScale(1.0f);

    eng::Ref<ComboManager> self(this);
    After(0.416, [r, at] {
        if (!r->first) return;
        r->createFXB = eng::Ref<eng::Object>(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionB, at));
        RocketHalves(r->createFXB.Get(), *r->first);
        TurnBy(r->createFXB.Get(), AxisTurn(r->first->hexaObjectAttribute.blockType));
        // Crossing rockets shoot together, so both pieces appear at 0.416. On a shared line the
        // second piece waits for its own timer at 1.083 and uses the second rocket's colours.
        if (r->dupleCase == 0 && r->second) {
            r->createFXB1 = eng::Ref<eng::Object>(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionB, at));
            RocketHalves(r->createFXB1.Get(), *r->first); // the first rocket's colours on both
            TurnBy(r->createFXB1.Get(), AxisTurn(r->second->hexaObjectAttribute.blockType));
        }
        AudioManager::PlayEffect(SoundCommon::ROCKET_SHOOT);
    });
    // On a shared line the steps are: first shot at 0.416, early hit at 0.7, second shot at 1.083,
    // second sweep at 1.2, finish at 1.6. The sweep must stay ahead of the returned delay, because
    // the finish takes the match list as it stands then.
    float delay = 1.25f;
    if (r->dupleCase != 0) {
        delay = 1.6f;
        After(0.7, [r] { EarlyHit(*r); });
        After(1.083, [r, at] {
            r->createFXB1 = eng::Ref<eng::Object>(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionB, at));
            if (r->second) RocketHalves(r->createFXB1.Get(), *r->second);
            TurnBy(r->createFXB1.Get(), DupleTurn(r->dupleCase));
            AudioManager::PlayEffect(SoundCommon::ROCKET_SHOOT);
        });
        After(1.2, [self, r] {
            if (!self || !r->first) return;
            const Axis shared = SharedLine(r->dupleCase);
            StrikeRays(*r->first, {{shared.first, 0}, {shared.second, 0}}, r->first.Get(), r->second.Get(),
                       r->blocks, false);
            // The mainMatchList reference belongs to the call that has long returned, so the timer
            // goes through the manager and adds to the list it holds at this moment.
            combo::HandOver(r->blocks, *self->matchList);
        });
    }
    MatchManager::Instance()->isDoppleRocket = true;
    After(delay, [r] {
        GiveFx(r->createFXA);
        GiveFx(r->createFXB);
        GiveFx(r->createFXB1);
    });
    combo::HandOver(r->blocks, mainMatchList);
    SetAllMatched();
    return delay;
}

// --- TNT with rocket -------------------------------------------------------------------------------

namespace {

struct SideLine {
    P start, instead;
    bool belowEdge; // the start is replaced when it lies below row 16 (else above row 0)
};
struct ThreeLines {
    float turn;
    int code;
    P first, second;
    SideLine side1, side2;
    P fx2, fx3; // where the side rockets stand (diagonals)
};

// Describes three parallel lines: the middle one through the swap cell and two side lines that
// start at neighbours. All three share the turn, the code and the two directions. For Stripe1 the
// last two entries are placeholders, since its side rockets are placed by half a block width
// instead.
ThreeLines LinesOf(BlockType rocket) {
    switch (rocket) {
    case BlockType::Stripe2:
        return {-60.0f,
                2,
                P::RightTop,
                P::LeftDown,
                {P::Top, P::LeftTop, false},
                {P::Down, P::RightDown, true},
                P::LeftTop,
                P::RightDown};
    case BlockType::Stripe3:
        return {60.0f,
                3,
                P::LeftTop,
                P::RightDown,
                {P::Top, P::RightTop, false},
                {P::Down, P::LeftDown, true},
                P::RightTop,
                P::LeftDown};
    default:
        return {0.0f,
                1,
                P::Top,
                P::Down,
                {P::RightTop, P::RightDown, false},
                {P::LeftTop, P::LeftDown, false},
                P::Top,
                P::Top};
    }
}

void StrikeHalf(DataPos start, P dir, int code, HexaObject& rocket, HexaObject& tnt, BlockList& hits) {
    std::vector<DataPos> cells;
    Utils().GetPositionsOfDirection_StarStripe(start, dir, cells);
    Strike(cells, code, &rocket, &tnt, hits, true);
}

} // namespace

float ComboManager::GetTriangleXStripeBlock(HexaObject& block, HexaObject& targetBlock,
                                            BlockList& mainMatchList) {
    ShowBlocker(true);
    const glm::vec3 at = FxAt(block);
    eng::Ref<eng::Object> fxA(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionA, at));
    pieces::SetTable(fxA.Get(), "rocet01", "SpecialBlock", Code(BlockType::Stripe1) * 8 + Colour(block));
    const BlockType type = block.hexaObjectAttribute.blockType;
    const ThreeLines l = LinesOf(type);
    TurnBy(fxA.Get(), l.turn);
    BlockList hits;
    const DataPos swap = Own(block);
    StrikeHalf(swap, l.first, l.code, block, targetBlock, hits);
    StrikeHalf(swap, l.second, l.code, block, targetBlock, hits);
    for (int side = 0; side < 2; ++side) {
        const SideLine& s = side == 0 ? l.side1 : l.side2;
        DataPos start = ObjectUtils::GetPositionWithPositionType_SS(swap.x, swap.y, s.start);
        // The neighbour may lie off the board, so its row is tested before use. For a Stripe2
        // rocket in the top row, Top can give a row below 0, and the side line starts from LeftTop
        // instead. On the lower side row 16 is still accepted and 17 is replaced.
        if (s.belowEdge ? start.y > 16 : start.y < 0)
            start = ObjectUtils::GetPositionWithPositionType_SS(swap.x, swap.y, s.instead);
        const bool firstHalf = side == 0 ? start.x <= 4 : start.x >= 0;
        if (firstHalf) StrikeHalf(start, l.first, l.code, block, targetBlock, hits);
        StrikeHalf(start, l.second, l.code, block, targetBlock, hits);
    }
    if (fxA) fxA->SetLocalScale(1.0f);
    AudioManager::PlayEffect(SoundCommon::TNTXROCKET_ACTION);

    // The list is shared because the three shooting pieces are added by a later timer; the
    // clean-up at 1.55 then gives back these and the first piece together.
    auto fx = std::make_shared<std::vector<eng::Ref<eng::Object>>>();
    fx->push_back(fxA);
    eng::Ref<HexaObject> rocket(block);
    After(0.416, [fx, rocket, at, swap, l, type] {
        AudioManager::PlayEffect(SoundCommon::TNTXROCKET_SHOOT);
        glm::vec3 where[3] = {at, at, at};
        if (type == BlockType::Stripe1) {
            where[1].x -= 0.5f * BoardGeometry::BlockWidth;
            where[2].x += 0.5f * BoardGeometry::BlockWidth;
        } else {
            const DataPos p2 = ObjectUtils::GetPositionWithPositionType_SS(swap.x, swap.y, l.fx2);
            const DataPos p3 = ObjectUtils::GetPositionWithPositionType_SS(swap.x, swap.y, l.fx3);
            where[1] = ObjectUtils::GetPosFX(p2.x, p2.y, 0.0f);
            where[2] = ObjectUtils::GetPosFX(p3.x, p3.y, 0.0f);
        }
        for (const glm::vec3& w : where) {
            eng::Ref<eng::Object> b(TakeFx(G::TEMPLATE_ROCKLET_ROCKETACTionB, w));
            if (rocket) RocketHalves(b.Get(), *rocket);
            TurnBy(b.Get(), l.turn);
            fx->push_back(b);
        }
    });
    // Later than the returned 1.25, so the rockets stay visible for another 0.3 seconds after the
    // finish has handed the cells to destruction.
    After(1.55, [fx] {
        for (auto& piece : *fx)
            GiveFx(piece);
    });
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    return 1.25f;
}

// --- TNT with TNT ----------------------------------------------------------------------------------

float ComboManager::GetTriangleXTriangleBlock(HexaObject& block, HexaObject& block1,
                                              BlockList& mainMatchList) {
    ShowBlocker(true);
    block.SetActive(false);
    block1.SetActive(false);
    const DataPos swap = Own(block);
    // The swap cell is not in kTwoTnts, which lists only the cells around it, so its fence is
    // cleared separately with its own code.
    MatchDestroyOps::CheckDeleteFenceType(swap, 16);
    std::vector<DataPos> cells;
    const ObjectUtils utils = Utils();
    for (RayCode r : kTwoTnts)
        if (auto p = utils.GetPositionType(swap.x, swap.y, r.dir)) {
            cells.push_back(*p);
            if (r.code) MatchDestroyOps::CheckDeleteFenceType(*p, r.code);
        }
    BlockList hits;
    Strike(cells, 0, &block, &block1, hits, false);
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    const glm::vec3 at = FxAt(block);
    eng::Ref<eng::Object> fxA(TakeFx(G::TEMPLATE_TNT_TNT_A, at));
    Dress(fxA.Get(), "TNT01", pieces::SpriteOf(block.objImg));
    AudioManager::PlayEffect(SoundCommon::TNTXTNT_ACTION);
    // The second piece does not exist yet when the lambdas are made. Both capture this shared
    // slot: the timer at 1.616 fills it and the one at 2.276 gives the piece back. A plain ref
    // captured by value would leave the second timer with an empty copy.
    auto fxB = std::make_shared<eng::Ref<eng::Object>>();
    // Its 270 degrees about x orient particles in depth only; a flat piece keeps its face.
    After(1.616, [fxB, at] { *fxB = eng::Ref<eng::Object>(TakeFx(G::TEMPLATE_TNT_TNT_B, at)); });
    After(2.276, [fxB, fxA] {
        GiveFx(*fxB);
        GiveFx(fxA);
    });
    // Equal to the second piece's start, so the finish comes as that piece appears.
    return 1.616f;
}

// --- turtle with rocket or TNT ---------------------------------------------------------------------

float ComboManager::GetStarXStripeBlock(HexaObject& stripeBlock, HexaObject& movedBlock,
                                        BlockList& mainMatchList) {
    const BlockType t = stripeBlock.hexaObjectAttribute.blockType;
    const char* effect = t == BlockType::Stripe2   ? G::TEMPLATE_ROCKLET_TURTLEACTionR
                         : t == BlockType::Stripe3 ? G::TEMPLATE_ROCKLET_TURTLEACTionL
                                                   : G::TEMPLATE_ROCKLET_TURTLEACTion;
    return StarWith(stripeBlock, movedBlock, mainMatchList, effect, SoundCommon::TURTLEXROCKET_ACTION);
}

float ComboManager::GetStarXTriangleBlock(HexaObject& stripeBlock, HexaObject& movedBlock,
                                          BlockList& mainMatchList) {
    return StarWith(stripeBlock, movedBlock, mainMatchList, G::TEMPLATE_TNT_TURTLE_A,
                    SoundCommon::TNTXTURTLE_ACTION);
}

float ComboManager::StarWith(HexaObject& stripeBlock, HexaObject& movedBlock, BlockList& mainMatchList,
                             std::string_view effect, std::string_view sound) {
    ShowBlocker(true);
    stripeBlock.SetActive(false);
    movedBlock.SetActive(false);
    BlockList hits;
    for (RayCode r : kStarRays)
        Strike(Ray(movedBlock, r.dir), r.code, &stripeBlock, &movedBlock, hits, true);
    std::vector<DataPos> gaps;
    const ObjectUtils utils = Utils();
    // Measured from stripeBlock while the rays start at movedBlock; the patterns share a centre
    // only because the partner carries the swap cell's coordinates. Fences are cleared for every
    // gap cell on the board, but only cells holding a block go on to be struck.
    for (RayCode g : kGapCells)
        if (auto p = utils.GetPositionType(stripeBlock.hexaObjectAttribute.x,
                                           stripeBlock.hexaObjectAttribute.y, g.dir)) {
            MatchDestroyOps::CheckDeleteFenceType(*p, g.code);
            if (BlockAt(*p)) gaps.push_back(*p);
        }
    eng::Ref<eng::Object> fx(TakeFx(effect, FxAt(movedBlock)));
    const std::string turtle = pieces::SpriteOf(movedBlock.objImg);
    Dress(fx.Get(), "rocet01", turtle);
    Dress(fx.Get(), "rocet02", pieces::SpriteOf(stripeBlock.objImg));
    for (const char* piece : {"TurtleB01", "TurtleB02", "TurtleB03", "TurtleB04", "TurtleB05", "TurtleB06"})
        Dress(fx.Get(), piece, turtle);
    AudioManager::PlayEffect(sound);
    After(2.667, [fx] { GiveFx(fx); });
    Strike(gaps, 0, &stripeBlock, &movedBlock, hits, false);
    combo::HandOver(hits, mainMatchList);
    SetAllMatched();
    return 2.667f;
}

// --- turtle with turtle ----------------------------------------------------------------------------

float ComboManager::GetStarXStarBlock(HexaObject& block, HexaObject& block1, BlockList& mainMatchList) {
    ShowBlocker(true);
    block.SetActive(false);
    block1.SetActive(false);
    std::vector<DataPos> cells;
    // The six walks are joined into one list and struck in a single call, unlike the other turtle
    // combinations, which strike ray by ray with a code for each axis.
    for (RayCode r : kStarRays) {
        std::vector<DataPos> walk = Ray(block, r.dir, true);
        cells.insert(cells.end(), walk.begin(), walk.end());
    }
    BlockList hits;
    Strike(cells, 16, &block, &block1, hits, false, true);
    combo::HandOver(hits, mainMatchList, false);
    SetAllMatched();
    eng::Ref<eng::Object> fx(TakeFx(G::TEMPLATE_TURTLE_TURTLE, FxAt(block)));
    const std::string one = pieces::SpriteOf(block.objImg), two = pieces::SpriteOf(block1.objImg);
    const char* names[] = {"rocet01",   "rocet02",   "TurtleB01", "TurtleB02",
                           "TurtleB03", "TurtleB04", "TurtleB05", "TurtleB06"};
    // The sprites alternate: rocet01 and the odd-numbered turtle pieces show the first block,
    // rocet02 and the even-numbered ones the second, so each turtle supplies three of the six
    // flying pieces. The order of `names` carries this pairing.
    for (int i = 0; i < 8; ++i)
        Dress(fx.Get(), names[i], i % 2 == 0 ? one : two);
    AudioManager::PlayEffect(SoundCommon::TURTLEXTURTLE_ACTION);
    // The effect outlives the returned 2.1 by 0.4 seconds, so it is still on screen while the
    // finish runs.
    After(2.5, [fx] { GiveFx(fx); });
    return 2.1f;
}

} // namespace game
