// The boomerang's target and the replacement of a block by a special block.
#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_records.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/move_manager_link.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"

#include <algorithm>

namespace game {

namespace {

using Pool = std::vector<HexaObject*>;

// Each entry is equally likely, so a block listed twice has twice the chance. The pool must not be
// empty; the callers check that first. Range leaves out its upper bound, which keeps the index
// below size().
HexaObject* Draw(const Pool& pool) {
    return pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))];
}

bool Contains(const std::vector<HexaObject*>& list, const HexaObject* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Which kinds of target the open goals ask for. With no flag set, the search falls back on
// obstacles, covers and plain blocks.
struct Preferences {
    bool pocket = false, pierrot = false, top = false, lego = false, pogo = false, tile = false;
};

Preferences ReadPreferences() {
    Preferences p;
    const int mode = GameGlobalData::GAME_MODE;
    // Turns on a flag for each goal still open. The parameter decides whether an open Pack goal
    // counts as a wish for Lego blocks: yes in collect mode, no in tile mode.
    auto openGoals = [&p](bool packTurnsLegoOn) {
        const auto& goals = GameGlobalData::collectList;
        for (std::size_t k = 0; k < goals.size(); ++k) {
            // Goals already met no longer pull the boomerang.
            if (!goals[k] || GoalManagerLink::RemainCount(static_cast<int>(k)) <= 0) continue;
            switch (goals[k]->collectObjectType.obstacleType) {
            case ObstacleType::PocketBall:
                p.pocket = true;
                break;
            case ObstacleType::Pierrot:
                p.pierrot = true;
                break;
            case ObstacleType::TopSpin:
                p.top = true;
                break;
            case ObstacleType::Lego:
                p.lego = true;
                break;
            case ObstacleType::Pack:
                // Keeps a flag set by an earlier Lego goal; a plain assignment would clear it in
                // tile mode when a Pack goal comes later in the list.
                p.lego = p.lego || packTurnsLegoOn;
                break;
            default:
                break;
            }
        }
    };
    if (mode == GameGlobalData::GAME_COLLECT) {
        openGoals(true);
    } else if (mode == GameGlobalData::GAME_TILE) {
        p.tile = GoalManagerLink::GetSandTileCount() > 0;
        openGoals(false);
    } else if (mode == GameGlobalData::GAME_POGOSTIC) {
        p.pogo = GameGlobalData::INGAME_STATE == GameGlobalData::GAME_PLAY;
    }
    return p;
}

} // namespace

// Picks the block to fly to. Bunnies win outright; otherwise one pass over the board sorts blocks
// into pools, and the pools are tried in order: main, the goal pools, plain blocks, then the
// excluded blocks. If all are empty the flying block itself is returned.
HexaObject* ObjectUtils::GetRandomBlockByFly(HexaObject& flyBlock,
                                             const std::vector<HexaObject*>& exceptBlock) {
    GlobalDataManager* board = GlobalDataManager::Instance();
    // Bunnies first; the list also holds the bunnies of boards not in play, which are skipped.
    Pool bunnies;
    for (const auto& ref : GameManagerLink::BunnyObjects) {
        HexaObject* bunny = ref.Get();
        if (!bunny || Contains(exceptBlock, bunny)) continue;
        const HexaObjectAttribute& a = bunny->hexaObjectAttribute;
        if (board->SelectBlock(a.x, a.y) != bunny) continue;
        bunnies.push_back(bunny);
    }
    if (!bunnies.empty()) return Draw(bunnies);

    const Preferences prefs = ReadPreferences();
    Pool main, plain, pocket, pierrot, top, lego, pogo, tile;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= board->maxPositionY; ++y) {
            HexaObject* b = board->SelectBlock(x, y);
            if (!b || DestroyManagerLink::InDeleteList(*b) || Contains(exceptBlock, b)) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            if (a.obstacleType == ObstacleType::PogoStick_Start ||
                a.obstacleType == ObstacleType::PogoStick_End)
                continue;
            // A Pierrot is left out here, so a bare one never enters the main pool; it can be
            // reached through its own pool when its goal is open.
            const bool obstacle = a.isObstacle && a.obstacleType != ObstacleType::Pierrot;
            const bool covered = !IsUncovered(a.obstacleLayerType);
            const bool tick = IsRopeLayer(a.obstacleLayerType);
            const bool isBall = a.obstacleType == ObstacleType::PocketBall;
            const auto* ballState = isBall ? b->Get<Pocket_Block>() : nullptr;
            const bool active = isBall && ballState && ballState->isActive;
            const bool waiting = isBall && !active;
            // A pocket ball not yet active and with nothing covering it. SetDeleteBlock does
            // nothing to such a ball, so it is kept out of the main pool.
            const bool bareWaiting = waiting && !covered;
            const bool obstacleOrCovered = obstacle || covered;
            // A block may be added several times, and each copy raises its chance. With only a
            // pocket goal open, a bare Lego obstacle enters twice, as an obstacle and under the
            // pocket rule. A covered one enters three times, so the odds between them are 2 to 3.
            auto addMain = [&main, b](bool rule) {
                if (rule) main.push_back(b);
            };

            if ((a.blockType == BlockType::Normal && a.obstacleLayerType == ObstacleLayerType::None) ||
                (IsSpecial(a.blockType) && a.blockType != BlockType::Rainbow &&
                 a.obstacleLayerType == ObstacleLayerType::None))
                plain.push_back(b);
            addMain(obstacle && !bareWaiting);
            // A covered block counts, except a waiting ball held by a rope.
            addMain(covered && !(waiting && tick));
            if (prefs.pocket) {
                // The three cases cannot overlap: active balls under a cover, waiting balls under
                // a cover other than a rope, and anything that is not a ball but is an obstacle or
                // covered.
                addMain((active && covered) || (waiting && covered && !tick) ||
                        (!isBall && obstacleOrCovered));
                if (active) pocket.push_back(b);
            }
            if (prefs.pierrot) {
                // The goal's own kind goes to its own pool and not to main a further time. The
                // Pierrot, top and Lego rules share this shape.
                addMain(a.obstacleType != ObstacleType::Pierrot && obstacleOrCovered && !bareWaiting);
                if (a.obstacleType == ObstacleType::Pierrot) pierrot.push_back(b);
            }
            if (prefs.top) {
                addMain(a.obstacleType != ObstacleType::TopSpin && obstacleOrCovered && !bareWaiting);
                if (a.obstacleType == ObstacleType::TopSpin) top.push_back(b);
            }
            if (prefs.lego) {
                addMain(a.obstacleType != ObstacleType::Lego && obstacleOrCovered && !bareWaiting);
                if (a.obstacleType == ObstacleType::Lego) lego.push_back(b);
            }
            TileObject* t = board->SelectTile(x, y);
            if (prefs.pogo && t) {
                const bool someObstacle = a.obstacleType != ObstacleType::None && !isBall;
                // On a Pogo_Tile only active balls and other obstacles join the pogo pool. On
                // other tiles marked isPogoTile, whatever block stands there joins it.
                if (t->tileObjectAttribute.tileType == TileType::Pogo_Tile) {
                    addMain((waiting && covered) || someObstacle);
                    if (active || someObstacle) pogo.push_back(b);
                } else if (t->isPogoTile) {
                    pogo.push_back(b);
                }
            }
            if (prefs.tile && t) {
                const TileType type = t->tileObjectAttribute.tileType;
                // Compares enum codes, both ends included, so it depends on the order of the
                // TileType values between these two.
                const bool paper = Code(type) >= Code(TileType::Sand_Tile_Lv1) &&
                                   Code(type) <= Code(TileType::Pogo_Tile_Sand_level2);
                if (!paper && !t->isColorTile) {
                    addMain(obstacleOrCovered && !bareWaiting);
                } else {
                    addMain(waiting && covered);
                    // Here the tile under the block is what counts, so plain blocks join as well.
                    // A waiting ball is left out.
                    if (!waiting) tile.push_back(b);
                }
            }
        }

    const int moves = MoveManagerLink::MoveCount();
    // The main pool normally decides. With no moves left and a pocket or pogo goal open it is
    // passed over, so that this flight can go to the goal itself.
    if (!main.empty() && !((prefs.pocket || prefs.pogo) && moves == 0)) return Draw(main);
    // Each later draw replaces an earlier one, so when several goals are open Lego beats top, top
    // beats Pierrot, Pierrot beats pocket and pocket beats tile.
    HexaObject* target = nullptr;
    if (prefs.tile && !tile.empty()) target = Draw(tile);
    if (prefs.pocket) {
        // The draw gives 0 to 99, and r <= 50 holds for 51 of those values, so the chance is 51%.
        // With no moves left the draw does not matter.
        int r = eng::Random::Range(0, 100);
        if ((moves == 0 || r <= 50) && !pocket.empty()) target = Draw(pocket);
    }
    if (prefs.pierrot && !pierrot.empty()) target = Draw(pierrot);
    if (prefs.top && !top.empty()) target = Draw(top);
    if (prefs.lego && !lego.empty()) target = Draw(lego);
    if (prefs.pogo) {
        int r = eng::Random::Range(0, 100);
        if ((moves == 0 || r <= 50) && !pogo.empty()) target = Draw(pogo);
    }
    if (target) return target;
    if (!plain.empty()) return Draw(plain);
    if (!exceptBlock.empty()) return Draw(exceptBlock);
    return &flyBlock;
}

// Swaps a block for a special one in the same cell, keeping its colour and cover. Returns null
// when the pool, the spawned object or its HexaObject is missing; after a failed spawn the old
// block is already off the board.
HexaObject* ObjectUtils::ChangeBlock(HexaObject& block, BlockType blockType, bool isUfo, bool isNoRandom) {
    // A copy, not a reference: the old object goes back to the pool, and if it was a special block
    // itself the spawn below could return it and clear this very record.
    const HexaObjectAttribute old = block.hexaObjectAttribute;
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameBlock);
    if (!pool) return nullptr;
    pool->Despawn(&block.GetObject());
    CreateManagerLink::DeleteBlockData(block);

    // Blocks made during play go under the block container of the board in play.
    eng::Object* object = pool->Spawn("Special_Block", CreateManagerLink::ShownBlocksContainer());
    if (!object) return nullptr;
    auto* made = object->Get<HexaObject>();
    if (!made) return nullptr;
    // A stripe asked for with isNoRandom true gets a drawn direction: adding 0, 1 or 2 to Stripe1
    // relies on the three stripe codes being consecutive.
    if ((blockType == BlockType::Stripe1 || blockType == BlockType::Stripe2 ||
         blockType == BlockType::Stripe3) &&
        isNoRandom)
        blockType = static_cast<BlockType>(Code(BlockType::Stripe1) + eng::Random::Range(0, 3));

    // A pooled object keeps its earlier life's marks: start from a fresh record.
    HexaObjectAttribute& a = made->hexaObjectAttribute;
    a = {};
    a.x = old.x;
    a.y = old.y;
    if (auto* selector = object->Get<SpecialBlockSelector>())
        selector->SetTypeAndColor(blockType, old.colorType);
    glm::vec2 p = GetPos(old.x, old.y);
    object->SetLocalPosition({p.x, p.y + 0.03f, 0.0f});
    // Comes after the selector, which stores the old colour even for a Rainbow; a Rainbow must end
    // up with no colour.
    a.colorType = blockType == BlockType::Rainbow ? ColorType::None : old.colorType;
    a.obstacleType = ObstacleType::None;
    a.blockType = blockType;
    a.obstacleLayerType = old.obstacleLayerType;
    a.isSwapAble = a.isDropAble = true;
    a.isShuffleAble = false;
    a.isSpecialBlock = a.isRemoveAble = true;
    // A rope pins the block, so this has to follow the lines that set the flags to true.
    if (IsRopeLayer(old.obstacleLayerType)) a.isSwapAble = a.isDropAble = a.isShuffleAble = false;
    // Reads the cell, colour and cover from the record, so the record must be complete first.
    made->InitBlock();
    CreateManagerLink::InsertBlockData(*made);
    // The new block is sent into deletion at once, through its tile.
    if (isUfo) made->SetDeleteBlock();
    return made;
}

} // namespace game
