// The launch of one special block, its blast shape and the end of its effect (the chain step).
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/fence_codes.h"
#include "game/destroy/match_destroy_ops.h"
#include "game/match/match_manager.h"
#include "game/turn/timeline_manager.h"

namespace game {

namespace {

using P = PositionType;

// One run of positions visited in order; a ray ends at an uncovered cushion.
struct Run {
    std::vector<DataPos> cells;
    // Must be as long as cells, since Walk reads both with the same index. Code 0 means the cell
    // gets no fence check.
    std::vector<int> codes; // per cell
    bool ray = true;
};

// The thin ray from the block's cell: tiled cells nearest first, the last one repeated when a
// block stands there (the walk's own rule).
std::vector<DataPos> Ray(const HexaObject& from, P dir) {
    std::vector<DataPos> cells;
    GlobalDataManager::Instance()->Utils().GetPositionsOfDirection(&from.hexaObjectAttribute, dir, cells,
                                                                   BlockType::Normal);
    return cells;
}

// Gives each cell of the ray the same code and leaves `ray` true, so Walk ends this run at a bare
// cushion.
Run RayRun(const HexaObject& from, P dir, int code) {
    Run r;
    r.cells = Ray(from, dir);
    r.codes.assign(r.cells.size(), code);
    return r;
}

DataPos Own(const HexaObject& b) { return {b.hexaObjectAttribute.x, b.hexaObjectAttribute.y}; }

bool IsBareCushion(const HexaObject& b) {
    return b.hexaObjectAttribute.obstacleType == ObstacleType::Cushion &&
           IsUncovered(b.hexaObjectAttribute.obstacleLayerType);
}

// The cell rule of single special blocks: fence code first, then the paper under an empty cell,
// or the block taken with the colour-tile test. False when a ray must stop here.
bool Visit(DestroyManager& dm, const HexaObject& launcher, DataPos p, int code, bool ray, BlockList& result) {
    // Done before the block lookup, so fences are handled on empty cells too, and on the cushion
    // cell that ends a ray.
    if (code) dm.CheckDeleteFenceType(p, code);
    HexaObject* b = CreateManagerLink::SelectBlockData(p.x, p.y);
    if (!b) {
        if (TileObject* tile = CreateManagerLink::SelectTileData(p.x, p.y)) {
            if (IsWhitePaperTile(tile->tileObjectAttribute.tileType))
                tile->SetSandTile(ColorType::None, false);
            if (IsColorTile(tile->tileObjectAttribute.tileType))
                tile->SetSandTile(launcher.hexaObjectAttribute.colorType, false);
        }
        // An empty cell, or one without a tile, never stops a ray.
        return true;
    }
    // A block already collected is passed over without a second tile check. This absorbs the
    // repeated last cell of a ray: cells A, B, B give A and B once.
    if (Holds(result, b)) return true;
    dm.checkDeleteColorTile(*b, launcher.hexaObjectAttribute.colorType);
    result.emplace_back(*b);
    // The cushion is added before the stop, so it is hit itself while the cells behind it are
    // spared: A, cushion, C yields A and the cushion.
    return !(ray && IsBareCushion(*b));
}

// All runs share one result, so a block reached by two runs is listed once, at its first visit.
// The break leaves the current run alone; the next run still starts from its own first cell.
BlockList Walk(DestroyManager& dm, const HexaObject& launcher, const std::vector<Run>& runs) {
    BlockList result;
    for (const Run& run : runs)
        for (std::size_t i = 0; i < run.cells.size(); ++i)
            if (!Visit(dm, launcher, run.cells[i], run.codes[i], run.ray, result)) break;
    return result;
}

// Rockets: the own cell joins the first run, behind (Stripe1, Stripe3) or in front of (Stripe2)
// its ray, so a cushion in that ray spares the rocket's own fences in the first case only.
struct RocketShape {
    P first, second;
    bool ownInFront;
    int code;
};
constexpr RocketShape kRockets[] = {
    {P::Top, P::Down, false, 1},          // Stripe1
    {P::LeftDown, P::RightTop, true, 2},  // Stripe2
    {P::LeftTop, P::RightDown, false, 3}, // Stripe3
};

// For Stripe1 with cells t1, t2 above and own cell o, the first run is t1, t2, o, all with code 1.
// A bare cushion at t1 ends it before o, so the block at o is not collected by that run either.
// The opposite ray is a run of its own and is walked regardless.
BlockList Rocket(DestroyManager& dm, HexaObject& block, const RocketShape& s) {
    Run first;
    if (s.ownInFront) first.cells.push_back(Own(block));
    for (DataPos p : Ray(block, s.first))
        first.cells.push_back(p);
    if (!s.ownInFront) first.cells.push_back(Own(block));
    first.codes.assign(first.cells.size(), s.code);
    return Walk(dm, block, {first, RayRun(block, s.second, s.code)});
}

// The turtle's six rays and their axis codes, in visiting order.
constexpr std::pair<P, int> kStarRays[] = {{P::LeftTop, 3}, {P::RightTop, 2}, {P::Top, 1},
                                           {P::Down, 1},    {P::LeftDown, 2}, {P::RightDown, 3}};

// The TNT: six neighbours with their codes, then six two-step cells without.
constexpr std::pair<P, int> kTriangle[] = {
    {P::Top, 4},         {P::LeftTop, 9},    {P::LeftDown, 8},  {P::Down, 7},
    {P::RightDown, 6},   {P::RightTop, 5},   {P::LeftTopx2, 0}, {P::LeftDownx2, 0},
    {P::RightDownx2, 0}, {P::RightTopx2, 0}, {P::LeftX2, 0},    {P::RightX2, 0},
};

// Pairs each existing cell around the block with its code, in table order. Directions that yield
// no position are dropped, so a block at the edge gets fewer than twelve pairs.
std::vector<std::pair<DataPos, int>> TriangleCells(const HexaObjectAttribute& a) {
    const ObjectUtils utils = GlobalDataManager::Instance()->Utils();
    std::vector<std::pair<DataPos, int>> cells;
    for (auto [dir, code] : kTriangle)
        if (auto p = utils.GetPositionType(a.x, a.y, dir)) cells.push_back({*p, code});
    return cells;
}

} // namespace

BlockList DestroyManager::GetStripe1Blocks(HexaObject& block) { return Rocket(*this, block, kRockets[0]); }
BlockList DestroyManager::GetStripe2Blocks(HexaObject& block) { return Rocket(*this, block, kRockets[1]); }
BlockList DestroyManager::GetStripe3Blocks(HexaObject& block) { return Rocket(*this, block, kRockets[2]); }

// The own cell is in none of the runs built here, so its fences are handled separately with code
// 16, before the rays are walked.
BlockList DestroyManager::GetStarBlock(HexaObject& block) {
    CheckDeleteFenceType(Own(block), 16);
    std::vector<Run> runs;
    for (auto [dir, code] : kStarRays)
        runs.push_back(RayRun(block, dir, code));
    return Walk(*this, block, runs);
}

BlockList DestroyManager::GetTriangleBlocks(HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    CheckDeleteFenceType({a.x, a.y}, 16);
    const auto cells = TriangleCells(a);
    // Fences of all six neighbours are handled before any block is collected. The run below
    // therefore carries code 0 throughout; passing the real codes again would apply each fence
    // check twice.
    for (auto [p, code] : cells)
        if (code) CheckDeleteFenceType(p, code);
    Run run;
    // These cells surround the block and do not lie behind one another, so a bare cushion must not
    // cut off the rest of the list.
    run.ray = false;
    for (auto [p, code] : cells) {
        run.cells.push_back(p);
        run.codes.push_back(0);
    }
    BlockList result = Walk(*this, block, {run});
    RemoveFirst(result, &block); // a fake block is never on the board; a real one is its own centre
    return result;
}

// Collects the same cells as GetTriangleBlocks but touches neither fences nor tiles, so it can be
// asked for the area without changing the board through them.
BlockList DestroyManager::GetTriangleOnlyBlocks(HexaObject& block) {
    BlockList result;
    for (auto [p, code] : TriangleCells(block.hexaObjectAttribute))
        if (HexaObject* b = CreateManagerLink::SelectBlockData(p.x, p.y); b && !Holds(result, b))
            result.emplace_back(*b);
    return result;
}

void DestroyManager::CheckDeleteFenceType(DataPos pos, int type) { FenceCodes::Apply(pos, type, false); }

// Sets a flag on the tile under the block and leaves its type alone, unlike the empty-cell case in
// Visit, which changes the tile at once. The tile's colour must equal color1.
void DestroyManager::checkDeleteColorTile(HexaObject& block, ColorType color1) {
    if (!MatchDestroyOps::MayMarkTile(block)) return;
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    TileObject* tile = CreateManagerLink::SelectTileData(a.x, a.y);
    if (tile && IsColorTile(tile->tileObjectAttribute.tileType) && tile->colorType == color1)
        tile->isDeleteColor = true;
}

// --- the launch ---------------------------------------------------------------------------------

struct DestroyManager::Launch {
    // Filled at launch and read again when the timer ends; the timer's callback shares ownership,
    // so the list outlives the launching call.
    BlockList bucketList;
    bool isUfoDelete = false;
    // Seconds until EndOfEffect; zero or less means no timer is set.
    float effectTime = 0.0f;
};

// Adds everything being deleted to FlyExceptList first, so a random pick avoids those blocks and
// earlier targets still on the list. A tutorial cell holding a block wins over the random pick and
// is not checked against that list.
HexaObject* DestroyManager::BoomerangTarget(HexaObject& boomerang) {
    for (auto& b : _deleteList)
        if (b && !Holds(FlyExceptList, b.Get())) FlyExceptList.push_back(b);
    if (services.tutorialBoomerangCell)
        if (auto cell = services.tutorialBoomerangCell())
            if (HexaObject* b = CreateManagerLink::SelectBlockData(cell->x, cell->y)) return b;
    std::vector<HexaObject*> except;
    for (auto& b : FlyExceptList)
        if (b) except.push_back(b.Get());
    return ObjectUtils::GetRandomBlockByFly(boomerang, except);
}

// Starts one special block: collects its targets, marks them now and schedules their destruction
// for the end of the effect. Returns true when that timer was set, false for null, a normal block
// or an effect without duration.
bool DestroyManager::GetBlockBySpecialBlock(HexaObject* block) {
    if (!block || block->hexaObjectAttribute.blockType == BlockType::Normal) return false;
    auto launch = std::make_shared<Launch>();
    // Must come before the targets are chosen: BoomerangTarget excludes what is in this list, so a
    // boomerang cannot pick itself, and the last filter below uses it to drop the launcher from
    // its own bucket.
    if (!InDeleteList(*block)) _deleteList.emplace_back(*block);
    block->SetDeleteBlock();

    bool boomerang = false;
    // Adds one entry per launch, which EndOfEffect takes off again, and announces the start of the
    // effect.
    auto counted = [] {
        MatchManager::Instance()->effectSpecialList.push_back(1);
        TimelineManager::Set(EventType::SpecialBlockEffect_Start);
    };
    switch (block->hexaObjectAttribute.blockType) {
    case BlockType::Rainbow:
        launch->isUfoDelete = true;
        launch->effectTime = EffectUFO(*block, launch->bucketList);
        // Counted while its sweep runs, so no wave ends under it; it sets no phase.
        if (launch->effectTime > 0.0f) MatchManager::Instance()->effectSpecialList.push_back(1);
        break;
    case BlockType::Triangle:
        launch->effectTime = ShowSpecialBlockFX(*block, nullptr);
        launch->bucketList = GetTriangleBlocks(*block);
        counted();
        break;
    case BlockType::Star:
        launch->effectTime = ShowSpecialBlockFX(*block, nullptr);
        launch->bucketList = GetStarBlock(*block);
        counted();
        break;
    case BlockType::Stripe1:
        launch->effectTime = ShowSpecialBlockFX(*block, nullptr);
        launch->bucketList = GetStripe1Blocks(*block);
        counted();
        break;
    case BlockType::Stripe2:
        launch->effectTime = ShowSpecialBlockFX(*block, nullptr);
        launch->bucketList = GetStripe2Blocks(*block);
        counted();
        break;
    case BlockType::Stripe3:
        launch->effectTime = ShowSpecialBlockFX(*block, nullptr);
        launch->bucketList = GetStripe3Blocks(*block);
        counted();
        break;
    case BlockType::Fly:
        // Without a target nothing is counted and effectTime stays 0, so the launch returns false
        // although the boomerang itself is already marked deleted.
        if (HexaObject* target = BoomerangTarget(*block)) {
            boomerang = true;
            ShowFlyBlockFX(*block, *target);
            launch->bucketList = {eng::Ref<HexaObject>(*target)};
            if (!Holds(FlyExceptList, target)) FlyExceptList.emplace_back(*target);
            counted();
            launch->effectTime = 0.95f;
        }
        break;
    default:
        break;
    }

    BlockList& bucket = launch->bucketList;
    // Empty references go first because the loops below dereference each entry unchecked.
    std::erase_if(bucket, [](const eng::Ref<HexaObject>& r) { return !r; });
    // Blocks skipped in this loop are merely left unmarked; they stay in the bucket unless the
    // filter below removes them.
    for (auto& b : bucket) {
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        const bool uncovered = IsUncovered(a.obstacleLayerType);
        if (uncovered && a.blockType == BlockType::Rainbow) continue;
        if (uncovered && a.obstacleType == ObstacleType::PocketBall) {
            const auto* ball = b->Get<Pocket_Block>();
            // A ball that is inactive or lacks its component is not marked here, but still reaches
            // the end step.
            if (!ball || !ball->isActive) continue;
        }
        if (a.obstacleType == ObstacleType::PogoStick_Start || a.obstacleType == ObstacleType::PogoStick_End)
            continue;
        if (boomerang) {
            eng::Ref<HexaObject> target = b;
            // The boomerang's target is marked when it is nearly reached, at 0.95 - 0.2 = 0.75 s,
            // instead of at launch. The reference is tested then, as the block may be gone by that
            // time.
            After(launch->effectTime - 0.2f, [target] {
                if (target) target->SetDeleteBlock();
            });
        } else {
            b->SetDeleteBlock();
        }
    }
    // An uncovered rainbow is initialised through InitBlock and taken out, so this blast does not
    // destroy it. Blocks already in the delete list are dropped as well, which keeps them from
    // being handed on a second time.
    std::erase_if(bucket, [this](const eng::Ref<HexaObject>& b) {
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        if (a.blockType == BlockType::Rainbow && IsUncovered(a.obstacleLayerType)) {
            b->InitBlock();
            return true;
        }
        return InDeleteList(*b);
    });

    if (launch->effectTime <= 0.0f) return false;
    // The manager may be gone when the timer fires, so the callback holds a reference it can test
    // instead of a bare `this`.
    eng::Ref<DestroyManager> self(this);
    After(launch->effectTime, [self, launch] {
        if (self) self->EndOfEffect(launch);
    });
    return true;
}

// Removes this launch's entry and announces the end before passing the bucket on for destruction.
// Launches overlap, but each pushes the same value 1, so it does not matter whose entry is popped.
void DestroyManager::EndOfEffect(const std::shared_ptr<Launch>& launch) {
    UseColorList.clear();
    auto& effects = MatchManager::Instance()->effectSpecialList;
    // Popping an empty list would be undefined behaviour, so the count may already be empty here.
    if (!effects.empty()) effects.pop_back();
    TimelineManager::Set(EventType::SpecialBlockEffect_End);
    DestoryBlocks_re(launch->bucketList, nullptr, launch->isUfoDelete, nullptr);
}

} // namespace game
