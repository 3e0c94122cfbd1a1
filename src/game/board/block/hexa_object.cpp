/*
 * Runs a block on the board: which looks show, how hits strip its cover, how deletion starts,
 * hints, and the bubble a fish sends. The attribute record steers all of it: its cover type
 * selects both the cover picture and the branch a hit takes, and its cell finds the tile that
 * carries out deletion and shows hints. Changes to the record happen at once, while effects and
 * guard flags end later through timers. A new bubble holds the turn check until its landing effect
 * is over.
 */
#include "game/board/block/hexa_object.h"

#include "engine/scene/pool.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/block/block_selectors.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/random_box_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/refill/hexa_object_move_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

namespace {

// Local to the block, for its cover. The next two depths are set on the block object itself.
constexpr float kLayerDepth = -3.0f;
constexpr float kDeleteDepth = -12.0f;
constexpr float kTutorialDepth = -70.0f;
constexpr float kRestRaise = 0.03f;
// How long a slime hit blocks the next one. It is shorter than kLayerEffectSeconds, so a block
// takes hits again at 0.5 s while its cover comes back into view at 0.833 s.
constexpr double kGuardSeconds = 0.5;
constexpr double kRopeEffectSeconds = 0.767;
constexpr double kLayerEffectSeconds = 0.833;

void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}

void PlaySound(const char* id) { AudioManager::PlayEffect(id); }

eng::Object* CollectEffect(std::string_view name, int x, int y, float offsetY) {
    return BoardPools::SpawnEffect(BoardPools::kCollectEffect, name, ObjectUtils::GetPosFX(x, y, offsetY),
                                   0.0f);
}

// A negative index clears the part's picture; the rope effects use this to blank the parts they do
// not need. Without an effect, part or drawer nothing is changed.
void SetChildPicture(eng::Object* effect, std::string_view child, std::string_view table, int index) {
    if (!effect) return;
    eng::Object* part = effect->Require(child);
    if (!part) return;
    auto* drawer = part->Get<eng::Sprite>();
    if (!drawer) return;
    if (index < 0)
        drawer->Clear();
    else
        ImageManager::Set(drawer, table, index);
}

// The same picture on another drawer, or none.
void CopyPicture(const eng::Ref<eng::Sprite>& to, const eng::Ref<eng::Sprite>& from) {
    if (!to || !from) return;
    if (from->SpriteName().empty())
        to->Clear();
    else
        to->SetSprite(from->SpriteName());
}

} // namespace

HexaObject::HexaObject() {
    isRemoveTile = true;
    deletColorType = ColorType::None;
}

// The templates add at most one of the two selectors, and the obstacle blocks add neither, so both
// references can be empty.
void HexaObject::OnCreated() {
    hexaObjectMoveController = Get<HexaObjectMoveController>();
    normalBlockSelector = Get<NormalBlockSelector>();
    specialBlockSelector = Get<SpecialBlockSelector>();
}

void HexaObject::OnEnable() {
    // The setup below runs only on the first activation. A block taken from the pool again is made
    // ready by InitBlock instead.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    isDeleting = false;
    ShowIdle(true);
    Show(DropAnimationObj, false);
    Show(ReadyAnimationObj, false);
    Show(BubbleDropObj, false);
    // The falling-in-a-bubble look has its own drawer, which knows nothing of the block's colour
    // until this copy.
    CopyPicture(BubbleBlockImg, objImg);
    if (TileObject* tile = Tile()) {
        Show(tile->SpecialEffectObj, false);
        tile->InittDeleteTile();
    }
    ApplyLayerLook();
    isDeleteColorTile = false;
    deletColorType = ColorType::None;
    isRemoveTile = true;
    if (IsGrassCell()) DepthForCell();
}

TileObject* HexaObject::Tile() const {
    return CreateManagerLink::SelectTileData(hexaObjectAttribute.x, hexaObjectAttribute.y);
}

glm::vec3 HexaObject::RestPosition() const {
    glm::vec2 p = ObjectUtils::GetPos(hexaObjectAttribute.x, hexaObjectAttribute.y);
    return {p.x, p.y + kRestRaise, 0.0f};
}

// A top in state 1 uses its second look in place of Idle. Showing it also hides Idle, so the two
// never overlap; hiding it leaves Idle untouched.
void HexaObject::ShowIdle(bool show) {
    if (hexaObjectAttribute.obstacleType == ObstacleType::TopSpin) {
        if (auto* top = Get<TopSpinBlock>(); top && top->nowState == 1) {
            Show(top->SencondIdle, show);
            if (show) Show(IdleObj, false);
            return;
        }
    }
    Show(IdleObj, show);
}

void HexaObject::SetDepth(float z) {
    glm::vec3 p = GetObject().LocalPosition();
    GetObject().SetLocalPosition({p.x, p.y, z});
}

void HexaObject::DepthForCell() {
    // Each grass row gets its own depth, which settles how neighbouring rows overlap: row 5 lies
    // at -0.5 and row 6 at -0.6. Other cells are flat at 0.
    SetDepth(IsGrassCell() ? -(static_cast<float>(hexaObjectAttribute.y) / 10.0f) : 0.0f);
}

void HexaObject::ApplyLayerLook() {
    ObstacleLayerType layer = hexaObjectAttribute.obstacleLayerType;
    // Stays negative for a type without a cover picture, and the cover is then hidden.
    int picture = -1;
    std::string_view table;
    if (IsRopeLayer(layer)) {
        table = "tickImage";
        picture = layer == ObstacleLayerType::Tick_2 ? 1 : 0;
    } else if (IsSlimeLayer(layer)) {
        table = "packImage";
        // Five hits left show entry 4, one hit left shows entry 0.
        picture = LayerHits(layer) - 1;
    } else if (layer == ObstacleLayerType::Bubble) {
        table = "bubbleImage";
        picture = 0;
    }
    if (picture < 0) {
        Show(LayerObject, false);
        return;
    }
    if (LayerObject) {
        LayerObject->SetActive(true);
        LayerObject->SetLocalPosition({0.0f, 0.0f, kLayerDepth});
    }
    if (LayerImg) ImageManager::Set(LayerImg.Get(), table, picture);
}

// Readies a block whose record is already filled in, as ChangeBlock does for a reused one. The
// cell in the record finds the tile, and the cover type decides the look, so a call before the
// record is set would work on the wrong cell.
void HexaObject::InitBlock() {
    ShowIdle(true);
    isDeleting = false;
    Show(DropAnimationObj, false);
    Show(ReadyAnimationObj, false);
    Show(BubbleDropObj, false);
    if (TileObject* tile = Tile()) {
        Show(tile->SpecialEffectObj, false);
        tile->InittDeleteTile();
    }
    isDeleteColorTile = false;
    // The first activation clears this to None; here it takes the block's own colour.
    deletColorType = hexaObjectAttribute.colorType;
    SetDepth(0.0f);
    ApplyLayerLook();
    if (hexaObjectAttribute.obstacleLayerType == ObstacleLayerType::Bubble)
        CopyPicture(BubbleBlockImg, objImg);
    // Has to follow the reset to depth 0, which would otherwise flatten the grass rows.
    if (IsGrassCell()) DepthForCell();
}

void HexaObject::AfterDelay(double seconds, std::function<void(HexaObject&)> action) {
    // Tied to the component, not to its visibility: it fires while the block waits in its pool.
    eng::Ref<HexaObject> self(this);
    // The action receives the block as its argument and is skipped if the component is gone, so
    // callers need not capture the block themselves.
    eng::Timers::After(seconds,
                       [self, action = std::move(action)] {
                           if (self) action(*self);
                       },
                       {.owner = this});
}

// For half a second slime and bubble hits are ignored. Rope hits do not look at isFlag and still
// count.
void HexaObject::StopDeleteLayer() {
    isFlag = true;
    AfterDelay(kGuardSeconds, [](HexaObject& b) { b.isFlag = false; });
}

// Takes one hit off the cover. The type is read once at the top and each branch but the last
// returns, so one call removes at most one level: a rope of two becomes a rope of one and is not
// hit again. A block without a cover is left alone.
void HexaObject::SetLayerDelete() {
    HexaObjectAttribute& a = hexaObjectAttribute;
    const ObstacleLayerType layer = a.obstacleLayerType;
    // Copied because the Pack case deletes the block, and its cell is still needed afterwards for
    // the changed position and the effect.
    const int x = a.x, y = a.y;

    if (layer == ObstacleLayerType::Tick_2) {
        SetDepth(0.0f);
        MatchManagerLink::AddChangedPosition(x, y);
        // The first of two rope hits does not count toward the goal; that happens when the last
        // rope goes.
        a.obstacleLayerType = ObstacleLayerType::Tick_1;
        eng::Object* fx = CollectEffect("FX_Rope", x, y, 0.03f);
        SetChildPicture(fx, "Block", "", -1);
        SetChildPicture(fx, "Rope", "tickImage", 0);
        if (LayerImg) ImageManager::Set(LayerImg.Get(), "tickImage", 0);
        eng::Ref<eng::Object> effect(fx);
        // isDeleting stays set until the rope effect is over.
        AfterDelay(kRopeEffectSeconds, [effect](HexaObject& b) {
            b.isDeleting = false;
            BoardPools::ReturnEffect(effect.Get());
        });
        return;
    }
    if (layer == ObstacleLayerType::Tick_1) {
        SetDepth(0.0f);
        MatchManagerLink::AddChangedPosition(x, y);
        GoalManagerLink::CollectCheck(BlockType::Blank, ColorType::None, ObstacleType::Tick, this);
        a.obstacleLayerType = ObstacleLayerType::None;
        // A ball still waiting stays fixed and cannot be removed, even without its rope; it has to
        // become active first.
        const bool waitingBall = a.obstacleType == ObstacleType::PocketBall && Get<Pocket_Block>() &&
                                 !Get<Pocket_Block>()->isActive;
        if (waitingBall) {
            a.isDropAble = a.isSwapAble = a.isRemoveAble = false;
        } else if (a.obstacleType == ObstacleType::Lego || a.obstacleType == ObstacleType::Pierrot ||
                   a.obstacleType == ObstacleType::BubbleFish_L ||
                   a.obstacleType == ObstacleType::BubbleFish_R) {
            // Wooden blocks, Pierrot boxes and fish are fixed: losing the rope frees nothing.
        } else {
            a.isDropAble = a.isSwapAble = true;
            // Only plain blocks take part in shuffles, so specials and obstacles gain movement
            // alone.
            if (a.blockType == BlockType::Normal) a.isShuffleAble = true;
        }
        isDeleting = false;
        eng::Object* fx = CollectEffect("FX_Rope", x, y, 0.0f);
        SetChildPicture(fx, "Block", "", -1);
        SetChildPicture(fx, "Rope", "", -1);
        PlaySound(SoundCommon::DESTROY_TICK);
        Show(LayerObject, false);
        if (LayerImg) LayerImg->Clear();
        eng::Ref<eng::Object> effect(fx);
        AfterDelay(kRopeEffectSeconds, [effect](HexaObject&) { BoardPools::ReturnEffect(effect.Get()); });
        return;
    }
    if (IsSlimeLayer(layer) && layer != ObstacleLayerType::Pack_1) {
        // A second hit inside the guard time is dropped, so one blow cannot take two levels.
        if (isFlag) return;
        const int hits = LayerHits(layer); // 2..5
        // Five hits left play the first sound, four or three the second, two the third.
        PlaySound(hits == 5   ? SoundCommon::SLIME_DELETE
                  : hits >= 3 ? SoundCommon::SLIME_DELETE_3
                              : SoundCommon::SLIME_DELETE_2);
        isFlag = true;
        // Relies on consecutive slime codes. From four hits left the type drops to three, and the
        // picture is 4 - 2 = entry 2, the same entry ApplyLayerLook gives for three hits.
        a.obstacleLayerType = static_cast<ObstacleLayerType>(Code(layer) - 1);
        if (LayerImg) ImageManager::Set(LayerImg.Get(), "packImage", hits - 2);
        eng::Object* fx = CollectEffect("FX_Slime0" + std::to_string(hits), x, y, 0.0f);
        // The picture is already the weaker one, but the cover stays hidden under the splash and
        // returns when the effect ends.
        Show(LayerObject, false);
        AfterDelay(kGuardSeconds, [](HexaObject& b) {
            if (auto* top = b.Get<TopSpinBlock>()) top->isFlag = false;
            b.isDeleting = false;
            b.isFlag = false;
            b.SetDepth(0.0f);
        });
        eng::Ref<eng::Object> effect(fx);
        AfterDelay(kLayerEffectSeconds, [effect](HexaObject& b) {
            Show(b.LayerObject, true);
            BoardPools::ReturnEffect(effect.Get());
        });
        return;
    }
    if (layer == ObstacleLayerType::Pack_1) {
        if (isFlag) return;
        PlaySound(SoundCommon::SLIME_DELETE);
        isFlag = true;
        a.obstacleLayerType = ObstacleLayerType::None;
        Show(LayerObject, false);
        if (LayerImg) LayerImg->Clear();
        // With the last slime gone, what the block may do depends on what was under it.
        switch (a.obstacleType) {
        case ObstacleType::PocketBall:
            // A ball that is not active yet keeps its flags, so it stays locked after the slime is
            // gone.
            if (auto* ball = Get<Pocket_Block>(); ball && ball->isActive) {
                a.isDropAble = a.isSwapAble = a.isRemoveAble = true;
                Show(ball->IdleEffect, true);
            }
            break;
        case ObstacleType::TopSpin:
            a.isDropAble = a.isSwapAble = true;
            // The block's own flag is raised here and lowered by the 0.5 s timer below, like those
            // of the Lego and Pierrot cases.
            if (auto* top = Get<TopSpinBlock>()) top->isFlag = true;
            break;
        case ObstacleType::Lego:
            a.isDropAble = a.isSwapAble = false;
            if (auto* lego = Get<Lego_Block>()) lego->isFlag = true;
            break;
        case ObstacleType::Cushion:
            a.isDropAble = a.isSwapAble = true;
            // A cushion can move and fall, but is not removed as a block.
            a.isRemoveAble = false;
            if (auto* cushion = Get<Cushion_Block>()) cushion->SetCushion();
            break;
        case ObstacleType::Pierrot:
            a.isDropAble = a.isSwapAble = false;
            if (auto* jack = Get<PierotBlock>()) jack->isFlag = true;
            break;
        case ObstacleType::BubbleFish_L:
        case ObstacleType::BubbleFish_R:
            // A fish stays fixed and is never removed as a block.
            break;
        case ObstacleType::Pack:
            BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_Slimebear01",
                                    ObjectUtils::GetPosCollectFX(x, y, 0.0f), 0.75f);
            // This block goes together with its last slime. The steps after the switch still run
            // for its cell.
            DestroyManagerLink::DeleteImmediately(*this);
            break;
        default:
            a.isDropAble = a.isSwapAble = a.isRemoveAble = true;
            if (a.blockType == BlockType::Normal) {
                a.isShuffleAble = true;
                // A freed plain block drops the guard at once, while the other kinds wait for the
                // timer.
                isFlag = false;
            }
            break;
        }
        MatchManagerLink::AddChangedPosition(x, y);
        eng::Object* fx = CollectEffect("FX_Slime01", x, y, 0.0f);
        eng::Ref<eng::Object> effect(fx);
        AfterDelay(kGuardSeconds, [](HexaObject& b) {
            if (auto* top = b.Get<TopSpinBlock>()) top->isFlag = false;
            if (auto* lego = b.Get<Lego_Block>()) lego->isFlag = false;
            if (auto* jack = b.Get<PierotBlock>()) jack->isFlag = false;
            b.isDeleting = false;
            b.isFlag = false;
            b.SetDepth(0.0f);
        });
        AfterDelay(kLayerEffectSeconds, [effect](HexaObject&) { BoardPools::ReturnEffect(effect.Get()); });
        return;
    }
    if (layer == ObstacleLayerType::Bubble) {
        // The guard is read but not raised here. With the type set to None below, a repeated call
        // finds no branch and does nothing.
        if (isFlag) return;
        PlaySound(SoundCommon::BUBBLE_POP);
        GoalManagerLink::CollectCheck(BlockType::Blank, ColorType::None, ObstacleType::Bubble, this);
        a.obstacleLayerType = ObstacleLayerType::None;
        MatchManagerLink::AddChangedPosition(x, y);
        Show(LayerObject, false);
        if (LayerImg) LayerImg->Clear();
        eng::Object* fx = CollectEffect("FX_BubblePop", x, y, 0.0f);
        AfterDelay(kGuardSeconds, [](HexaObject& b) {
            if (auto* top = b.Get<TopSpinBlock>()) top->isFlag = false;
            b.isDeleting = false;
        });
        eng::Ref<eng::Object> effect(fx);
        AfterDelay(kLayerEffectSeconds, [effect](HexaObject&) { BoardPools::ReturnEffect(effect.Get()); });
    }
}

// Starts deletion by handing it to the tile in the block's cell. Pogo blocks and sleeping fish
// refuse it, and so does a waiting ball with nothing over it. A waiting ball under a cover passes,
// because the cover can still be hit.
void HexaObject::SetDeleteBlock() {
    const HexaObjectAttribute& a = hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::PogoStick_Start || a.obstacleType == ObstacleType::PogoStick_End ||
        a.obstacleType == ObstacleType::BubbleFish_Sleep)
        return;
    if (a.obstacleType == ObstacleType::PocketBall && IsUncovered(a.obstacleLayerType)) {
        if (auto* ball = Get<Pocket_Block>(); ball && !ball->isActive) return;
    }
    if (!IsAlive() || GetObject().IsDestroyed()) return;
    SetDepth(kDeleteDepth);
    if (TileObject* tile = Tile()) {
        Show(tile->SpecialEffectObj, true);
        tile->SetDeleteTile();
    }
}

// Switches the idle and cover looks, not the object, so the component and its timers carry on.
void HexaObject::SetActive(bool isActive) {
    if (IdleObj) ShowIdle(isActive);
    Show(LayerObject, isActive);
}

// Passes the colour to whichever component draws this kind of block; the record is not written
// here but left to that component. Kinds with no matching component keep their look.
void HexaObject::ChangeColor(ColorType color) {
    const HexaObjectAttribute& a = hexaObjectAttribute;
    if (a.blockType == BlockType::Normal)
        if (auto* normal = Get<NormalBlockSelector>()) normal->SetColor(color);
    if (a.isSpecialBlock)
        if (auto* special = Get<SpecialBlockSelector>()) special->SetTypeAndColor(a.blockType, color);
    if (a.obstacleType == ObstacleType::PocketBall)
        if (auto* ball = Get<Pocket_Block>()) ball->SetColor(color);
    if (a.obstacleType == ObstacleType::RandomBox)
        if (auto* box = Get<RandomBox_Block>()) box->SetColor(color);
}

void HexaObject::StartWildAni(bool isEffect) {
    ObstacleType o = hexaObjectAttribute.obstacleType;
    // These two have no ready look to play, so they keep the one they show.
    if (o == ObstacleType::TopSpin || o == ObstacleType::Cushion) return;
    Show(IdleObj, false);
    Show(DropAnimationObj, false);
    Show(ReadyAnimationObj, true);
    Show(BubbleDropObj, false);
    Show(ReaduParticleObj, isEffect);
}

// The record says bubble at once, so hits from now on treat the block as covered. The bubble
// picture itself is set only in ShowBubbleFX, after the flight has landed.
void HexaObject::ChangeBubble(HexaObject& startBlock) {
    hexaObjectAttribute.obstacleLayerType = ObstacleLayerType::Bubble;
    if (LayerObject) {
        LayerObject->SetActive(true);
        LayerObject->SetLocalPosition({0.0f, 0.0f, kLayerDepth});
    }
    CopyPicture(BubbleBlockImg, objImg);
    // Holds the turn check while the bubble is on its way; ShowBubbleFX lowers it at the end.
    GameGlobalData::isCheckingTurn = true;
    eng::StartRoutine(*this, BubbleMoveAnimation(eng::Ref<HexaObject>(startBlock)));
    PlaySound(SoundCommon::BUBBLE_FISH_GENERATE);
}

double HexaObject::CalculateDistanceDestination(float x1, float y1, float x2, float y2) {
    double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

eng::Routine HexaObject::BubbleMoveAnimation(eng::Ref<HexaObject> startBlock) {
    TurnCheckRelease release;
    co_await eng::Seconds(0.2f);
    // A fish gone by now, or no flight effect at hand, sends no flight: the bubble lands at once.
    eng::Object* fx = nullptr;
    if (startBlock && startBlock->GetObject().ActiveInHierarchy()) {
        const HexaObjectAttribute& fish = startBlock->hexaObjectAttribute;
        glm::vec3 from = ObjectUtils::GetPosFX(fish.x, fish.y, 0.0f);
        // Moves the start to the side by 0.751, left for one kind of fish and right for the other.
        if (fish.obstacleType == ObstacleType::BubbleFish_L) from.x -= 0.751f;
        if (fish.obstacleType == ObstacleType::BubbleFish_R) from.x += 0.751f;
        fx = BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_BlockCollect", from, 0.0f);
    }
    if (fx) {
        SetChildPicture(fx, "Block", "bubbleImage", 0);
        fx->SetLocalScale(0.5f);
        eng::Tween::Scale(*fx, 1.0f, 0.16f);
        glm::vec3 to = GetObject().Position();
        glm::vec3 fishAt = startBlock->GetObject().Position();
        // The time grows with the distance: 4 units take 4 * 0.125 + 0.3 = 0.8 s, and even a very
        // short flight lasts 0.3 s.
        float seconds =
            static_cast<float>(CalculateDistanceDestination(to.x, to.y, fishAt.x, fishAt.y) * 0.125 + 0.3);
        // X and Y run as separate tweens of the same length, so different easing bends the path
        // while both arrive together.
        eng::Tween::MoveX(*fx, to.x, seconds).SetEase(eng::Ease::InSine);
        eng::Ref<eng::Object> effect(fx);
        // The tween's callback and the wait below share this flag. Being owned by both, it stays
        // valid if the routine ends before the tween does.
        auto landed = std::make_shared<bool>(false);
        eng::Tween::MoveY(*fx, to.y, seconds).SetEase(GoalManagerLink::anim1).OnComplete([landed] {
            *landed = true;
        });
        // An effect taken back early ends the flight as well.
        co_await eng::WaitUntil(
            [landed, effect] { return *landed || !effect || !eng::Pools::IsSpawned(effect.Get()); });
        BoardPools::ReturnEffect(effect.Get());
    }
    co_await ShowBubbleFX();
}

// Ends every bubble, with or without a flight. The picture appears on the cover after half a
// second, when the effect goes back, and only then is the turn check let go.
eng::Routine HexaObject::ShowBubbleFX() {
    const HexaObjectAttribute& a = hexaObjectAttribute;
    eng::Ref<eng::Object> fx(CollectEffect("FX_BubbleFishBubble", a.x, a.y, 0.0f));
    PlaySound(SoundCommon::BUBBLE_FISH_POP);
    co_await eng::Seconds(0.5f);
    if (LayerImg) ImageManager::Set(LayerImg.Get(), "bubbleImage", 0);
    BoardPools::ReturnEffect(fx.Get());
    // Lowered before the fish are asked whether they may sleep, so that check no longer runs under
    // the hold.
    GameGlobalData::isCheckingTurn = false;
    if (GoalManagerLink::hasBubbleCollect) GameManagerLink::CheckBubbleFishSleep();
}

// Tells which sides of this cell lie on the edge of the hinted group. A side starts as true and
// turns false when its neighbour belongs to the same hint, so with two hinted neighbours exactly
// those two sides are false. Sides at the board's rim or facing an empty cell stay true.
std::array<bool, kSideCount> HexaObject::HintArroundCheck() const {
    std::array<bool, kSideCount> open;
    open.fill(true);
    const HintList& hint = HintManagerLink::nowHintList;
    ObjectUtils utils = GlobalDataManager::Instance()->Utils();
    for (int side = 0; side < kSideCount; ++side) {
        auto cell = utils.GetPositionType(hexaObjectAttribute.x, hexaObjectAttribute.y, kSideNeighbour[side]);
        if (!cell) continue;
        HexaObject* block = CreateManagerLink::SelectBlockData(cell->x, cell->y);
        if (!block) continue;
        bool inGroup = std::any_of(hint.hintAbleList.begin(), hint.hintAbleList.end(),
                                   [block](const eng::Ref<HexaObject>& r) { return r == block; });
        // A block of the suggested swap also counts as part of the hint when its colour differs
        // from the hint's.
        bool partner = (hint.moveBlock == block || hint.targetBlock == block) &&
                       block->hexaObjectAttribute.colorType != hint.color;
        if (inGroup || partner) open[side] = false;
    }
    return open;
}

void HexaObject::ShowHintMotion() {
    if (TileObject* tile = Tile()) tile->HintObjectSetActive(true, HintArroundCheck());
}

void HexaObject::StopHintMotion() {
    if (!IsAlive()) return;
    // Puts the block back on its cell, undoing any shift left by the motion.
    GetObject().SetLocalPosition(RestPosition());
    if (TileObject* tile = Tile()) tile->HintObjectSetActive(false, std::nullopt);
}

void HexaObject::ItemMoveCheck() {
    if (!IsAlive()) return;
    const HexaObjectAttribute& a = hexaObjectAttribute;
    // A ball that cannot be removed yet gets no highlight.
    if (a.obstacleType == ObstacleType::PocketBall && !a.isRemoveAble) return;
    if (TileObject* tile = Tile()) Show(tile->SpecialEffectObj, true);
}

void HexaObject::ItemMoveChecInit() {
    if (!IsAlive()) return;
    if (TileObject* tile = Tile()) Show(tile->SpecialEffectObj, false);
}

void HexaObject::SetTutorialBlock() {
    if (IsAlive()) SetDepth(kTutorialDepth);
}

void HexaObject::SetTutorialBlockInit() {
    // Goes back to the depth of the cell and not simply to 0, so a block on grass regains its
    // row's depth.
    if (IsAlive()) DepthForCell();
}

} // namespace game
