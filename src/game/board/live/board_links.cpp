// The board's side of its neighbours' services, until the neighbours take them over.
#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/cells/block_template.h"
#include "game/board/level/level_records.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/live/move_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/random_box_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/statics.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
bool resetRegistered = false;

void EraseRef(std::vector<eng::Ref<HexaObject>>& list, const HexaObject& block) {
    std::erase_if(list, [&](const eng::Ref<HexaObject>& r) { return r == &block || !r; });
}
} // namespace

void ResetBoardLinks() {
    GoalManagerLink::collectCheck = {};
    GoalManagerLink::checkSandTile = {};
    GoalManagerLink::changeGoalTextForJack = {};
    GoalManagerLink::changeGoalTextForPockeBall = {};
    GoalManagerLink::changeGoalTextForTopSpin = {};
    GoalManagerLink::hasJackCollect = GoalManagerLink::hasBubbleCollect = false;
    GoalManagerLink::bubbleCollectCount = 0;
    GoalManagerLink::anim1 = {};
    GoalManagerLink::remainCount = {};
    GoalManagerLink::sandTileCount = {};
    MatchManagerLink::changedPositionList.clear();
    HintManagerLink::nowHintList = {};
    MoveManagerLink::moveCount = 0;
    GameManagerLink::BunnyObjects.clear();
    GameManagerLink::JackBlockList.clear();
    GameManagerLink::PocketList.clear();
    GameManagerLink::BubbleFishObject.clear();
    GameManagerLink::poketIndex = GameManagerLink::makeBubbleCount = GameManagerLink::showedSubLevelCount = 0;
    GameManagerLink::needToBubbleFishSleep = false;
    GameManagerLink::pogoObject.Reset();
    GameManagerLink::pogoGoalObject.Reset();
    GameManagerLink::resetJackIdle = {};
    GameManagerLink::showPogoLoad = {};
    DestroyManagerLink::deleteList.clear();
    DestroyManagerLink::deleteImmediately = {};
    DestroyManagerLink::showDestroyEffectAndDespawnBlock = {};
    DestroyManagerLink::destroyBlock = {};
    CreateManagerLink::Blocks.Reset();
    CreateManagerLink::SubBlocks.clear();
    CreateManagerLink::randomColorList.clear();
    CreateManagerLink::spawnBlocks = {};
}

void RegisterBoardLinkReset() { OnWorldReset(resetRegistered, &ResetBoardLinks); }

void MatchManagerLink::AddChangedPosition(int x, int y) {
    RegisterBoardLinkReset();
    changedPositionList.push_back({x, y});
}

// --- turn flow ----------------------------------------------------------------------------------

void GameManagerLink::AddBunny(HexaObject& cell) {
    RegisterBoardLinkReset();
    BunnyObjects.emplace_back(cell);
}
void GameManagerLink::RemoveBunny(const HexaObject& cell) { EraseRef(BunnyObjects, cell); }

void GameManagerLink::SetPoketIndex() {
    ++poketIndex;
    for (std::size_t i = 0; i < PocketList.size(); ++i) {
        HexaObject* ball = PocketList[i].Get();
        if (!ball || ball->hexaObjectAttribute.modeIndex != poketIndex) continue;
        if (auto* pocket = ball->Get<Pocket_Block>()) {
            pocket->isActive = true;
            pocket->SetActive();
        }
    }
}

int GameManagerLink::GetBubbleCount() {
    GlobalDataManager* board = GlobalDataManager::Instance();
    int count = 0;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= board->maxPositionY; ++y)
            if (HexaObject* b = board->SelectBlock(x, y);
                b && b->hexaObjectAttribute.obstacleLayerType == ObstacleLayerType::Bubble)
                ++count;
    return count;
}

void GameManagerLink::CheckBubbleFish() {
    // By index, reading the size each step: a shot may put every fish to sleep and empty the list.
    for (std::size_t i = 0; i < BubbleFishObject.size(); ++i) {
        HexaObject* fish = BubbleFishObject[i].Get();
        if (!fish) continue;
        if (auto* f = fish->Get<BubbleFish_Block>(); f && f->isReadyToShot) f->ShootBubble();
    }
    makeBubbleCount = 0;
}

void GameManagerLink::ChangeBubble(int idx, HexaObject& startBlock) {
    if (idx < 1) return;
    GlobalDataManager* board = GlobalDataManager::Instance();
    std::vector<eng::Ref<HexaObject>> candidates;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= board->maxPositionY; ++y) {
            HexaObject* b = board->SelectBlock(x, y);
            if (!b) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            if (!IsUncovered(a.obstacleLayerType)) continue;
            if (a.blockType == BlockType::Normal || a.obstacleType == ObstacleType::RandomBox ||
                a.obstacleType == ObstacleType::PocketBall || a.isSpecialBlock)
                candidates.emplace_back(b);
        }
    eng::Ref<HexaObject> fish(startBlock);
    for (int i = 0; i < idx && !candidates.empty(); ++i) {
        if (GoalManagerLink::hasBubbleCollect && GetBubbleCount() >= GoalManagerLink::bubbleCollectCount) {
            SleepBubbleFishBlock();
            continue;
        }
        int pick = eng::Random::Range(0, static_cast<int>(candidates.size()));
        eng::Ref<HexaObject> target = candidates[static_cast<std::size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        if (target && fish) target->ChangeBubble(*fish);
        if (fish)
            if (auto* f = fish->Get<BubbleFish_Block>()) f->ShootAnimation();
    }
}

void GameManagerLink::SleepBubbleFishBlock() {
    auto fish = std::move(BubbleFishObject);
    BubbleFishObject.clear();
    for (auto& f : fish)
        if (f)
            if (auto* b = f->Get<BubbleFish_Block>()) b->SetSleep();
}

void GameManagerLink::CheckBubbleFishSleep() {
    if (GetBubbleCount() >= GoalManagerLink::bubbleCollectCount) SleepBubbleFishBlock();
}

void GameManagerLink::ResetJackIdle() {
    if (resetJackIdle) resetJackIdle();
}
void GameManagerLink::ShowPogoLoad() {
    if (showPogoLoad) showPogoLoad();
}

// --- destruction ------------------------------------------------------------------------------

bool DestroyManagerLink::InDeleteList(const HexaObject& block) {
    return std::any_of(deleteList.begin(), deleteList.end(),
                       [&](const eng::Ref<HexaObject>& r) { return r == &block; });
}

void DestroyManagerLink::DeleteImmediately(HexaObject& block) {
    RegisterBoardLinkReset();
    if (deleteImmediately)
        deleteImmediately(block);
    else
        DefaultDeleteImmediately(block);
}
void DestroyManagerLink::ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect) {
    if (showDestroyEffectAndDespawnBlock)
        showDestroyEffectAndDespawnBlock(block, isEffect);
    else
        DefaultShowDestroyEffectAndDespawnBlock(block, isEffect);
}
void DestroyManagerLink::DestroyBlock(HexaObject* block) {
    if (destroyBlock)
        destroyBlock(block);
    else
        DefaultDestroyBlock(block);
}

void DestroyManagerLink::CheckTileObject(HexaObject& block) {
    if (!block.isRemoveTile) {
        block.isRemoveTile = true;
        return;
    }
    if (TileObject* tile = block.Tile()) tile->SetSandTile(block.deletColorType, block.isDeleteColorTile);
}

void DestroyManagerLink::DefaultDeleteImmediately(HexaObject& block) {
    const HexaObjectAttribute a = block.hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::PocketBall) {
        if (auto* ball = block.Get<Pocket_Block>()) ball->DeleteEffectPocketBall();
    } else {
        GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, &block);
    }
    CheckTileObject(block);
    block.InitBlock();
    ShowDestroyEffectAndDespawnBlock(block, true);
}

void DestroyManagerLink::DefaultShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect) {
    eng::Object& object = block.GetObject();
    if (!eng::Pools::IsSpawned(&object)) return;
    const HexaObjectAttribute a = block.hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::PocketBall) GameManagerLink::SetPoketIndex();
    if (isEffect && a.obstacleType != ObstacleType::RandomBox) {
        std::string name =
            "FX_BlockCrush" + std::string(IsRealColor(a.colorType) ? ColorLetter(a.colorType) : "B");
        BoardPools::SpawnEffect(BoardPools::kGameEffect, name, ObjectUtils::GetPosFX(a.x, a.y, 0.0f), 1.0f);
        AudioManager::PlayEffect(SoundCommon::DESTROY_BLOCK);
    }
    eng::Pools::Despawn(&object);
    CreateManagerLink::DeleteBlockData(block);
    if (a.isChangePogo) {
        SpawnRequest pogo{.x = a.x,
                          .y = a.y,
                          .colorType = ColorType::None,
                          .blockType = BlockType::Blank,
                          .obstacleType = ObstacleType::PogoStick_Start,
                          .isObstacle = true};
        GameManagerLink::pogoObject =
            CreateManagerLink::SpawnBlocks(pogo, CreateManagerLink::ShownBlocksContainer());
    }
}

void DestroyManagerLink::DefaultDestroyBlock(HexaObject* block) {
    if (!block || block->isFlag || block->isDeleting) return;
    block->InitBlock();
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    ObstacleLayerType layer = a.obstacleLayerType;
    if (IsRopeLayer(layer) || IsSlimeLayer(layer) || layer == ObstacleLayerType::Bubble) {
        block->SetLayerDelete();
        return;
    }
    if (a.isRemoveAble) {
        block->GotoDelete();
        if (a.obstacleType == ObstacleType::PocketBall) {
            if (auto* ball = block->Get<Pocket_Block>()) ball->DeleteEffectPocketBall();
        } else {
            GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, block);
        }
        CheckTileObject(*block);
        ShowDestroyEffectAndDespawnBlock(*block, true);
        return;
    }
    if (IsGrassLayer(layer)) {
        if (auto* grass = block->Get<Jandi_Block>()) grass->SetState();
    } else {
        switch (a.obstacleType) {
        case ObstacleType::Lego:
            if (auto* lego = block->Get<Lego_Block>()) lego->SetState(false);
            break;
        case ObstacleType::TopSpin:
            if (auto* top = block->Get<TopSpinBlock>()) top->SetState();
            break;
        case ObstacleType::Cushion:
            if (auto* cushion = block->Get<Cushion_Block>()) cushion->SetState();
            break;
        case ObstacleType::Pierrot:
            if (auto* jack = block->Get<PierotBlock>()) jack->SetState();
            break;
        case ObstacleType::BubbleFish_L:
        case ObstacleType::BubbleFish_R:
            if (auto* fish = block->Get<BubbleFish_Block>()) fish->SetState();
            break;
        case ObstacleType::PogoStick_Start:
            eng::Pools::Despawn(&block->GetObject());
            CreateManagerLink::DeleteBlockData(*block);
            return;
        default:
            return;
        }
    }
    if (block->IsAlive() && eng::Pools::IsSpawned(&block->GetObject())) {
        glm::vec3 p = block->GetObject().LocalPosition();
        block->GetObject().SetLocalPosition({p.x, p.y, 0.0f});
    }
}

// --- board builder -----------------------------------------------------------------------------

HexaObject* CreateManagerLink::SelectBlockData(int x, int y) {
    return GlobalDataManager::Instance()->SelectBlock(x, y);
}
TileObject* CreateManagerLink::SelectTileData(int x, int y) {
    return GlobalDataManager::Instance()->SelectTile(x, y);
}

void CreateManagerLink::InsertBlockData(HexaObject& block) {
    if (GlobalDataManager::Instance()->InsertBlock(block) &&
        block.hexaObjectAttribute.obstacleType == ObstacleType::Pierrot)
        GameManagerLink::JackBlockList.emplace_back(block);
}
void CreateManagerLink::DeleteBlockData(HexaObject& block) {
    GlobalDataManager::Instance()->DeleteBlock(block);
}

TileObject* CreateManagerLink::SpawnTile(const TileObjectAttribute& attribute, eng::Object* tilesTransform) {
    RegisterBoardLinkReset();
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameUI);
    if (!pool) return nullptr;
    glm::vec2 at = ObjectUtils::GetPosTile(attribute.x, attribute.y);
    eng::Object* object = pool->Spawn("BackgroundTile", tilesTransform, {at.x, at.y, 0.0f});
    auto* tile = object ? object->Get<TileObject>() : nullptr;
    if (!tile) return nullptr;
    tile->tileObjectAttribute = attribute;
    tile->SetTile();
    GlobalDataManager* board = GlobalDataManager::Instance();
    board->InsertTile(*tile);
    if (attribute.topLayerType == TopLayerType::Warp_Start)
        board->StartWarp[attribute.tileIndex] = {attribute.x, attribute.y};
    return tile;
}

eng::Object* CreateManagerLink::ShownBlocksContainer() {
    int shown = GameManagerLink::showedSubLevelCount;
    if (shown > 0 && shown <= static_cast<int>(SubBlocks.size()) &&
        SubBlocks[static_cast<std::size_t>(shown - 1)])
        return SubBlocks[static_cast<std::size_t>(shown - 1)].Get();
    return Blocks.Get();
}

HexaObject* CreateManagerLink::SpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform) {
    RegisterBoardLinkReset();
    return spawnBlocks ? spawnBlocks(request, blocksTransform) : DefaultSpawnBlocks(request, blocksTransform);
}

HexaObject* CreateManagerLink::DefaultSpawnBlocks(const SpawnRequest& r, eng::Object* blocksTransform) {
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameBlock);
    if (!pool) return nullptr;
    BlockTemplate kind = TemplateFor(r.blockType, r.obstacleType, r.obstacleLayerType);
    eng::Object* object = pool->Spawn(TemplateName(kind), blocksTransform);
    if (!object) return nullptr;
    auto* block = object->Get<HexaObject>();
    if (!block) {
        eng::World::ReportException(std::string("block template without a block: ") +
                                    std::string(TemplateName(kind)));
        return nullptr;
    }
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    a = {};
    a.x = r.x;
    a.y = r.y;
    a.colorType = r.colorType;
    if (a.colorType == ColorType::Random && r.isSub == 0 && !randomColorList.empty())
        a.colorType = randomColorList[static_cast<std::size_t>(
            eng::Random::Range(0, static_cast<int>(randomColorList.size())))];
    a.blockType = r.blockType;
    a.obstacleType = r.obstacleType;
    a.obstacleLayerType = r.obstacleLayerType;
    a.modeIndex = r.modeIndex;
    a.isObstacle = r.isObstacle;
    a.isAround = a.isPoint = false;
    block->isFlag = false;
    block->isDeleting = false;
    glm::vec3 rest = block->RestPosition();
    object->SetLocalPosition(rest);

    auto flags = [&a](bool remove, bool swap, bool drop, bool shuffle) {
        a.isRemoveAble = remove;
        a.isSwapAble = swap;
        a.isDropAble = drop;
        a.isShuffleAble = shuffle;
    };
    switch (kind) {
    case BlockTemplate::JandiBlock:
        if (auto* grass = object->Get<Jandi_Block>()) {
            grass->isBunny = r.obstacleType == ObstacleType::Bunny;
            grass->SetImage(Code(r.obstacleLayerType) - Code(ObstacleLayerType::Jandi_1));
        }
        a.blockType = BlockType::Blank;
        a.colorType = ColorType::None;
        a.obstacleType = r.obstacleType == ObstacleType::Bunny ? ObstacleType::Bunny : ObstacleType::None;
        a.isObstacle = true;
        flags(false, false, false, false);
        a.isSpecialBlock = false;
        if (a.obstacleType == ObstacleType::Bunny) GameManagerLink::AddBunny(*block);
        break;
    case BlockTemplate::Normal_Block:
        flags(true, true, true, true);
        if (auto* s = object->Get<NormalBlockSelector>()) s->SetColor(a.colorType);
        break;
    case BlockTemplate::Poketball_Block:
        ++GameGlobalData::pocketBallCount;
        flags(false, false, false, false);
        if (auto* ball = object->Get<Pocket_Block>()) {
            ball->isActive = false;
            ball->isDelete = false;
            ball->SetActive();
        }
        break;
    case BlockTemplate::LegoBlcok:
        flags(false, false, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* lego = object->Get<Lego_Block>()) lego->SetImage();
        break;
    case BlockTemplate::TopSpinBlock:
        flags(false, true, true, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* top = object->Get<TopSpinBlock>()) top->SetTopSpin();
        break;
    case BlockTemplate::JackBlock:
    case BlockTemplate::PogoEnd:
    case BlockTemplate::PackBlock:
        flags(false, false, false, false);
        a.colorType = ColorType::None;
        break;
    case BlockTemplate::PogoStart:
        flags(false, false, false, false);
        a.colorType = ColorType::None;
        object->SetLocalPosition({rest.x, rest.y, -1.0f});
        break;
    case BlockTemplate::RandomBox_Block:
        if (auto* box = object->Get<RandomBox_Block>()) box->SetColor(a.colorType);
        flags(true, true, true, true);
        break;
    case BlockTemplate::Cushion:
        flags(false, true, true, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* cushion = object->Get<Cushion_Block>()) cushion->SetCushion();
        break;
    case BlockTemplate::BubbleFishBlock:
        flags(false, false, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* fish = object->Get<BubbleFish_Block>())
            fish->SetImage(r.obstacleType == ObstacleType::BubbleFish_R ? 1 : 0);
        GameManagerLink::BubbleFishObject.emplace_back(*block);
        break;
    case BlockTemplate::Special_Block:
        flags(true, true, true, false);
        a.isSpecialBlock = true;
        if (auto* s = object->Get<SpecialBlockSelector>()) s->SetTypeAndColor(a.blockType, a.colorType);
        break;
    }
    if (IsSlimeLayer(a.obstacleLayerType)) {
        a.isSwapAble = a.isDropAble = a.isShuffleAble = a.isRemoveAble = false;
        block->StopDeleteLayer();
    } else if (IsRopeLayer(a.obstacleLayerType)) {
        a.isSwapAble = a.isDropAble = a.isShuffleAble = false;
    }
    block->InitBlock();
    if (r.isSub == 0) InsertBlockData(*block);
    return block;
}

} // namespace game
