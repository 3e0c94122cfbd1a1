/*
 * Turns the pointer into board actions, frame by frame: a swap, a tap or drag of the armed item,
 * or a tutorial step. OnUpdate picks TutorialPath, DragMode or NormalMode; each finds its block
 * through HitTest, checks it against the target rules, and passes it to an item routine or to
 * MoveManager::SwapBlock. The armed item is a flag in GlobalDataManager, while the unfinished
 * gesture is kept in the Ref slots of the manager. SetItemUse with true lifts the valid targets
 * and makes fake blocks; the call with false lowers and despawns them.
 */
#include "game/input/input_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/cells/block_template.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/input/hint_manager.h"
#include "game/input/input_services.h"
#include "game/input/item_ids.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace game {

namespace {

using GGD = GameGlobalData;

constexpr float kHalfColumn = BoardGeometry::BlockWidth / 2.0f; // between visual columns
constexpr float kRowStep = BoardGeometry::BlockHeight;          // half a cell within a column
// Blocks rest this far above their cell centre. MakeFakeBlock adds it and Contains takes it off
// again, so the two must use the same value.
constexpr float kRestRaise = 0.03f;

GlobalDataManager* Flags() { return GlobalDataManager::Instance(); }
bool Ready() { return TimelineManager::Is(EventType::ReadyInput); }
bool PopupOpen() { return POPUP_DEFINE::POPUP_STATE != 0; }
DataPos CellOf(const HexaObject& b) { return {b.hexaObjectAttribute.x, b.hexaObjectAttribute.y}; }
bool SameCell(const HexaObject& b, const eng::Ref<HexaObject>& other) {
    return other && CellOf(*other) == CellOf(b);
}

// The cells of the board as non-overlapping hexagons: a point belongs to the nearest cell
// centre, so a point on the shared edge of two cells goes to one of them only.
bool InCellShape(glm::vec2 d) {
    // The shape is symmetric, so one quadrant is enough. The first test is the edge towards the
    // cell above or below, the second the edge towards the diagonal neighbour at (kHalfColumn,
    // kRowStep): a point is inside while its dot product with that offset is at most half the
    // offset's squared length. With an offset of (3, 2) the limit is 6.5, so the midpoint (1.5, 1)
    // gives 6.5 and is inside, while the neighbour's centre gives 13 and is out.
    float ax = std::abs(d.x), ay = std::abs(d.y);
    if (ay > kRowStep) return false;
    return ax * kHalfColumn + ay * kRowStep <= (kHalfColumn * kHalfColumn + kRowStep * kRowStep) * 0.5f;
}

// Only a block out of its pool and shown takes touches.
bool Answers(const HexaObject* b) {
    if (!b || !b->IsAlive()) return false;
    const eng::Object& o = b->GetObject();
    return o.ActiveInHierarchy() && eng::Pools::IsSpawned(&o);
}

bool Contains(const HexaObject& block, glm::vec2 world) {
    const eng::Object& o = block.GetObject();
    glm::vec2 local = world;
    if (const eng::Object* parent = o.Parent()) {
        // The block's position is local to its parent, so the touch is brought into the same space
        // first; a moved or scaled board container then needs no extra handling. Without a parent,
        // world and local space are the same.
        glm::vec3 p = glm::inverse(parent->WorldMatrix()) * glm::vec3(world, 1.0f);
        local = {p.x, p.y};
    }
    glm::vec3 at = o.LocalPosition();
    return InCellShape(local - glm::vec2(at.x, at.y - kRestRaise));
}

bool InList(const std::vector<DataPos>& cells, DataPos c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

void Play(const char* id) { AudioManager::PlayEffect(id); }

void SetDepth(eng::Object& o, float z) {
    glm::vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x, p.y, z});
}

bool InPreviewRule(const HexaObjectAttribute& a) {
    // These obstacles are item targets even when isRemoveAble is false; a kind not listed here
    // falls back on that flag.
    switch (a.obstacleType) {
    case ObstacleType::Lego:
    case ObstacleType::Pierrot:
    case ObstacleType::TopSpin:
    case ObstacleType::Cushion:
    case ObstacleType::BubbleFish_L:
    case ObstacleType::BubbleFish_R:
        return true;
    default:
        return a.isRemoveAble;
    }
}

bool HasCoveringLayer(const HexaObjectAttribute& a) {
    int layer = Code(a.obstacleLayerType);
    // The test is a range over the enum codes with both ends included, so it depends on the order
    // of ObstacleLayerType: a new covering layer must get a code between Tick_1 and Jandi_5 to
    // count.
    return layer >= Code(ObstacleLayerType::Tick_1) && layer <= Code(ObstacleLayerType::Jandi_5);
}

} // namespace

bool IsWaitingPocketBall(const HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // A covered ball is not counted as waiting, and a block without a Pocket_Block component gives
    // false as well.
    if (a.obstacleType != ObstacleType::PocketBall || !IsUncovered(a.obstacleLayerType)) return false;
    const auto* ball = block.Get<Pocket_Block>();
    return ball && !ball->isActive;
}

void InputManager::OnCreated() {
    ResetDownUpAttrs();
    tutorialObject = {};
    // The arming state is process-wide: a level left with an item armed must not start armed.
    GlobalDataManager* g = Flags();
    g->isPunchGunButton = g->isScssorsButton = g->isNetButton = g->isDartButton = g->isSapButton = false;
    GGD::isUseInGameItem = false;
    GGD::isCheckItemTurn = false;
}

void InputManager::ResetDownUpAttrs() { downUpAttrs = {}; }

// --- hit test -----------------------------------------------------------------------------------

HexaObject* InputManager::HitTest(glm::vec2 screenPoint) const {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return nullptr;
    glm::vec2 world = camera->ScreenToWorld(screenPoint);
    // Fake blocks are asked first; they are made on cells where SelectBlock finds no block.
    for (const auto& fake : fakeBlocks)
        if (Answers(fake.Get()) && Contains(*fake, world)) return fake.Get();
    GlobalDataManager* board = Flags();
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            HexaObject* b = board->SelectBlock(x, y);
            // An entry left behind by a block that went back to its pool and came out again
            // elsewhere names a block of another cell: it does not answer for this one.
            if (!Answers(b) || b->hexaObjectAttribute.x != x || b->hexaObjectAttribute.y != y) continue;
            // The first hit ends the scan. A point exactly on a shared edge passes the shape test
            // of both cells, and the one with the lower y, then the lower x, gets it.
            if (Contains(*b, world)) return b;
        }
    return nullptr;
}

HexaObject* InputManager::BlockUnderPointer() const { return HitTest(eng::Input::PointerPosition()); }

// --- target rules ---------------------------------------------------------------------------------

bool InputManager::IsAbleToUseItem(const HexaObject& block) const {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // Either rule is enough: a block that is neither removable nor a listed obstacle can still be
    // hit for the sake of its covering layer.
    return InPreviewRule(a) || HasCoveringLayer(a);
}

bool InputManager::IsScissorsTap(const HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    return a.isRemoveAble && IsUncovered(a.obstacleLayerType);
}

bool InputManager::IsShovelTarget(const HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    bool kind =
        a.isRemoveAble || a.obstacleType == ObstacleType::TopSpin || a.obstacleType == ObstacleType::Cushion;
    // The shovel reaches through a Bubble but through no other covering; the kind of block must
    // fit as well, so a Bubble over an unsuitable obstacle is refused.
    return kind && (IsUncovered(a.obstacleLayerType) || a.obstacleLayerType == ObstacleLayerType::Bubble);
}

bool InputManager::IsOnPaper(const HexaObject& block) {
    TileObject* tile = block.Tile();
    return tile && tile->isPaperTile;
}

// --- preview and fake blocks --------------------------------------------------------------------

void InputManager::LiftTile(int x, int y, bool lifted) const {
    if (TileObject* t = Flags()->SelectTile(x, y)) lifted ? t->SetItemTile() : t->initItemTile();
}

void InputManager::SetItemUse(bool isActive, int type) {
    GlobalDataManager* board = Flags();
    // Switching off ignores the type and walks the whole board, so it needs no record of what was
    // lifted. CancelItem passes -1 for that reason.
    if (!isActive) {
        for (int y = 0; y <= board->maxPositionY; ++y)
            for (int x = 0; x < kColumnCount; ++x) {
                if (HexaObject* b = board->SelectBlock(x, y)) SetDepth(b->GetObject(), 0.0f);
                LiftTile(x, y, false);
            }
        DeleteFakeBlocks();
        return;
    }
    GGD::isCheckItemTurn = true;
    // The turn check is already set at this point, so an id outside the item range still leaves
    // isCheckItemTurn true but lifts nothing.
    if (type < kFirstItemId || type > kLastItemId) return;
    auto lift = [this](HexaObject& b) {
        SetDepth(b.GetObject(), kLiftedBlockDepth);
        LiftTile(b.hexaObjectAttribute.x, b.hexaObjectAttribute.y, true);
    };
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            HexaObject* b = board->SelectBlock(x, y);
            TileObject* tile = board->SelectTile(x, y);
            if (type == 3) {
                // Same rule as the tap in NormalMode, so the lifted blocks are the ones the shovel
                // accepts.
                if (b && IsShovelTarget(*b)) lift(*b);
            } else if (type == 6) {
                if (b) {
                    if (IsScissorsTap(*b) && IsOnPaper(*b)) lift(*b);
                } else if (tile && tile->isPaperTile) {
                    // An empty paper cell has no block for HitTest to return, so a fake one is put
                    // there to take the touch.
                    MakeFakeBlock(x, y);
                    LiftTile(x, y, true);
                }
            } else {
                if (b) {
                    // Together these two tests equal IsAbleToUseItem, the rule the drag release
                    // applies. A Cushion under Tick_1 meets both and is lifted twice, which ends
                    // at the same depth because the depth is set, not added.
                    if (InPreviewRule(b->hexaObjectAttribute)) lift(*b);
                    if (HasCoveringLayer(b->hexaObjectAttribute)) lift(*b);
                } else if (tile && IsWhitePaperTile(tile->tileObjectAttribute.tileType)) {
                    MakeFakeBlock(x, y);
                    LiftTile(x, y, true);
                }
            }
        }
}

HexaObject* InputManager::MakeFakeBlock(int x, int y) {
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameBlock);
    if (!pool) return nullptr;
    glm::vec2 at = ObjectUtils::GetPos(x, y);
    eng::Object* object =
        pool->Spawn(TemplateName(BlockTemplate::Normal_Block), CreateManagerLink::ShownBlocksContainer(),
                    {at.x, at.y + kRestRaise, 0.0f});
    auto* block = object ? object->Get<HexaObject>() : nullptr;
    if (!block) return nullptr;
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    // Pooled objects keep the attributes of their last use, so they are wiped before the cell is
    // written. HitTest does not compare the cell of a fake block, but the item code reads x and y
    // from here.
    a = {};
    a.x = x;
    a.y = y;
    a.blockType = BlockType::Fake;
    a.colorType = ColorType::Random;
    // With this flag the fake block passes the target rules that ask for a removable block.
    a.isRemoveAble = true;
    object->SetLocalScale(1.0f);
    if (auto* look = object->Get<NormalBlockSelector>()) look->SetColor(ColorType::Random);
    fakeBlocks.emplace_back(*block);
    return block;
}

void InputManager::DeleteFakeBlocks() {
    for (auto& fake : fakeBlocks)
        if (fake) eng::Pools::Despawn(&fake->GetObject());
    fakeBlocks.clear();
}

std::vector<eng::Ref<HexaObject>> InputManager::GetTriangleOnlyBlocks(const HexaObject& block) const {
    // The six direct neighbours, then six cells two steps out. The centre is not part of the
    // pattern, so Highlight appends the target itself.
    static constexpr PositionType kPattern[] = {
        PositionType::Top,         PositionType::RightTop,   PositionType::RightDown,
        PositionType::Down,        PositionType::LeftDown,   PositionType::LeftTop,
        PositionType::LeftTopx2,   PositionType::RightTopx2, PositionType::LeftDownx2,
        PositionType::RightDownx2, PositionType::LeftX2,     PositionType::RightX2};
    GlobalDataManager* board = Flags();
    ObjectUtils utils = board->Utils();
    std::vector<eng::Ref<HexaObject>> out;
    for (PositionType t : kPattern) {
        auto cell = utils.GetPositionType(block.hexaObjectAttribute.x, block.hexaObjectAttribute.y, t);
        // Near the rim some pattern cells do not exist; they are skipped, as are cells without a
        // block, so the result may hold fewer than twelve blocks.
        if (!cell) continue;
        HexaObject* b = board->SelectBlock(cell->x, cell->y);
        if (b && std::find(out.begin(), out.end(), b) == out.end()) out.emplace_back(*b);
    }
    return out;
}

std::vector<eng::Ref<HexaObject>> InputManager::GetDartBlocks(HexaObject& block) const {
    GlobalDataManager* board = Flags();
    ObjectUtils utils = board->Utils();
    std::vector<eng::Ref<HexaObject>> out;
    for (PositionType ray :
         {PositionType::LeftTop, PositionType::RightDown, PositionType::LeftDown, PositionType::RightTop}) {
        std::vector<DataPos> cells;
        // Each of the four diagonal rays is collected into its own list, and the merge drops
        // blocks already found. The target goes in last, so the result is never empty.
        utils.GetPositionsOfDirection(&block.hexaObjectAttribute, ray, cells, BlockType::Normal);
        for (DataPos c : cells) {
            HexaObject* b = board->SelectBlock(c.x, c.y);
            if (b && std::find(out.begin(), out.end(), b) == out.end()) out.emplace_back(*b);
        }
    }
    out.emplace_back(block);
    return out;
}

// --- arming ---------------------------------------------------------------------------------------

void InputManager::ShowBlocker(bool shown) {
    InputServices& hooks = InputHooks();
    // A registered hook replaces the manager's own blocker object entirely; the two are not
    // switched together.
    if (hooks.blockBlocker)
        hooks.blockBlocker(shown);
    else if (BlockBlocker)
        BlockBlocker->SetActive(shown);
}

void InputManager::CancelItem() {
    // A running effect can't be cancelled, since clearing the flags and fake blocks now would pull
    // them from under it.
    if (isItemActive) return;
    Play(SoundCommon::BUTTON_CLICK);
    GlobalDataManager* g = Flags();
    // The shovel needs its extra clean-up, and the flag must be read before the line below clears
    // it.
    if (g->isSapButton) {
        if (GameManager* flow = InScene<GameManager>()) flow->InitTile();
        ResetShovelObject();
    }
    g->isPunchGunButton = g->isScssorsButton = g->isNetButton = g->isDartButton = g->isSapButton = false;
    SetItemUse(false, -1);
    GGD::isUseInGameItem = false;
    GGD::isCheckItemTurn = false;
    ShowBlocker(false);
}

void InputManager::ResetShovelObject() {
    if (shovelObject[0]) shovelObject[0]->InitBlock();
    shovelObject = {};
}

void InputManager::ResetItemFingerEffect() {
    // The effect may already have gone back to its pool by itself, so it is despawned only while
    // still spawned. The Ref is dropped in both cases.
    if (ItemFingerAniObject && eng::Pools::IsSpawned(ItemFingerAniObject.Get()))
        eng::Pools::Despawn(ItemFingerAniObject.Get());
    ItemFingerAniObject.Reset();
}

// --- the frame --------------------------------------------------------------------------------------

void InputManager::OnUpdate() {
    float dt = eng::Time::Delta();
    // The idle cues run before any branch, so they also advance in tutorials, with a popup open
    // and while an item effect runs; their own code has to decide when to pause.
    if (HintManager* hint = InScene<HintManager>()) hint->initHintManager(dt);
    if (GameManager* flow = InScene<GameManager>()) {
        flow->ShowJackIdle(dt);
        flow->ShowBallRoadFX(dt);
    }
    if (GGD::isTutorial) {
        TutorialPath();
        return;
    }
    GlobalDataManager* g = Flags();
    // Scissors and shovel are taps and have no branch here: NormalMode handles them. It also runs
    // when an aimed item is armed but input is closed, and therefore repeats the gate in its own
    // tests.
    bool open = Ready() && !isItemActive && !PopupOpen();
    if (g->isPunchGunButton && open)
        DragMode(2);
    else if (g->isNetButton && open)
        DragMode(5);
    else if (g->isDartButton && open)
        DragMode(4);
    else
        NormalMode();
}

void InputManager::TutorialPath() {
    InputServices& hooks = InputHooks();
    // A lambda rather than a stored bool, because FireTutorialItem may start an effect between the
    // two uses and the second test must see that.
    auto gate = [this] {
        return !GGD::isCheckingTurn && eng::Input::PointerHeld() && Ready() && !isItemActive;
    };
    auto cells = [&hooks] { return hooks.movePos ? hooks.movePos() : std::optional<std::vector<DataPos>>{}; };
    if (gate() && !PopupOpen() && !tutorialObject[0] && GGD::INGAME_STATE == GGD::GAME_PLAY) {
        if (HexaObject* b = BlockUnderPointer()) {
            auto allowed = cells();
            // A missing movePos hook, or one that returns no list, refuses the touch just like a
            // cell outside the list.
            if (!allowed || !InList(*allowed, CellOf(*b))) {
                log_.Log("no tuto");
                return;
            }
            tutorialObject[0] = b;
            FireTutorialItem(*b);
        }
    }
    if (!(gate() && tutorialObject[0] && !tutorialObject[1])) return;
    if (GGD::INGAME_STATE != GGD::GAME_PLAY) return;
    HexaObject* b = BlockUnderPointer();
    if (!b || GGD::isUseInGameItem) return;
    auto allowed = cells();
    // The second cell must be allowed and differ from the first. Adjacency is not tested here, so
    // movePos has to list cells that can be swapped with each other.
    if (allowed && InList(*allowed, CellOf(*b)) && tutorialObject[0] != b) tutorialObject[1] = b;
    if (!tutorialObject[1]) return;
    if (hooks.closeTutorial) hooks.closeTutorial();
    TimelineManager::Set(EventType::Swap_Start);
    if (HintManager* hint = InScene<HintManager>()) hint->StopHint();
    if (MoveManager* moves = InScene<MoveManager>())
        moves->SwapBlock(CellOf(*tutorialObject[0]), CellOf(*tutorialObject[1]));
    tutorialObject = {};
}

void InputManager::FireTutorialItem(HexaObject& b) {
    GlobalDataManager* g = Flags();
    if (g->isPunchGunButton) {
        if (IsAbleToUseItem(b))
            UsePunchGunItem(b, true);
        else
            tutorialObject[0].Reset();
    }
    if (g->isScssorsButton && IsScissorsTap(b)) UseSissorItem(b, true);
    if (g->isNetButton) {
        if (IsAbleToUseItem(b))
            UseNetGunItem(b, true);
        else
            tutorialObject[0].Reset();
    }
    if (g->isDartButton) {
        if (IsAbleToUseItem(b))
            UseDartItem(b, true);
        else
            tutorialObject[0].Reset();
    }
    if (g->isSapButton) {
        log_.Log("tuto");
        if (IsShovelTarget(b))
            UseSapItem(b, true);
        else
            tutorialObject[0].Reset();
    }
}

void InputManager::NormalMode() {
    GlobalDataManager* g = Flags();
    HintManager* hint = InScene<HintManager>();
    auto forced = [hint] { return hint && hint->isForceHint && HintManagerLink::HasHint(); };
    const HintList& shown = HintManagerLink::nowHintList;

    if (eng::Input::PointerDown() && Ready() && !isItemActive && !PopupOpen()) {
        if (HexaObject* b = BlockUnderPointer()) {
            downUpAttrs[0] = b;
            // While a forced hint is shown, only its two blocks may start a gesture. The return
            // also keeps this press from firing an item tap or going on to the swap test in the
            // same frame.
            if (forced()) {
                if (!SameCell(*b, shown.moveBlock) && !SameCell(*b, shown.targetBlock))
                    downUpAttrs[0].Reset();
                return;
            }
            if (g->isScssorsButton) {
                if (IsScissorsTap(*b)) UseSissorItem(*b, false);
            } else if (g->isSapButton) {
                if (IsShovelTarget(*b))
                    UseSapItem(*b, false);
                else
                    downUpAttrs[0].Reset();
            }
        }
    }

    // The swap happens during the drag, as soon as the pointer is over another cell, and does not
    // wait for the release. The Ref in slot 0 is tested here, which is what makes the unchecked
    // use of first below valid.
    if (!GGD::isCheckingTurn && eng::Input::PointerHeld() && Ready() && !isItemActive && downUpAttrs[0] &&
        !downUpAttrs[1] && GGD::INGAME_STATE == GGD::GAME_PLAY) {
        HexaObject* b = BlockUnderPointer();
        if (b && !GGD::isUseInGameItem) {
            downUpAttrs[1] = b;
            HexaObject* first = downUpAttrs[0].Get();
            if (first == b || !first->hexaObjectAttribute.isSwapAble || !b->hexaObjectAttribute.isSwapAble) {
                // Still on the first cell, or over a block that can't be swapped: slot 1 is
                // emptied but slot 0 stays, so the drag may continue to another cell.
                downUpAttrs[1].Reset();
            } else {
                DataPos from = CellOf(*first), to = CellOf(*b);
                // Worked out before StopHint, because shown refers to the live hint and not to a
                // copy.
                bool hinted = !forced() || SameCell(*b, shown.moveBlock) || SameCell(*b, shown.targetBlock);
                if (ObjectUtils::IsAroundPosition(from.x, from.y, to.x, to.y) && hinted) {
                    TimelineManager::Set(EventType::Swap_Start);
                    if (hint) hint->StopHint();
                    if (MoveManager* moves = InScene<MoveManager>()) moves->SwapBlock(from, to);
                }
                // Reaching a second swappable block ends the gesture whether or not it swapped.
                // Jumping two cells away in one frame therefore does nothing, and a new press is
                // needed.
                ResetDownUpAttrs();
            }
        }
    }

    if (eng::Input::PointerUp() && Ready() && !isItemActive) ResetDownUpAttrs();
}

// --- drag aims ----------------------------------------------------------------------------------------

void InputManager::ClearHighlight() {
    // Marks come off before the Refs are dropped, as the Refs are the only record here of which
    // blocks were marked.
    if (ItemMoveBlock) ItemMoveBlock->ItemMoveChecInit();
    for (auto& b : MoveListBlock)
        if (b) b->ItemMoveChecInit();
    MoveListBlock.clear();
    ItemMoveBlock.Reset();
}

void InputManager::Highlight(HexaObject& target, int iid) {
    ItemMoveBlock = target;
    if (iid == 2) {
        target.ItemMoveCheck();
        return;
    }
    if (iid == 5) {
        MoveListBlock = GetTriangleOnlyBlocks(target);
        MoveListBlock.emplace_back(target);
    } else {
        MoveListBlock = GetDartBlocks(target);
        MoveListBlock.emplace_back(target);
    }
    for (auto& b : MoveListBlock)
        if (b) b->ItemMoveCheck();
}

void InputManager::DragMode(int iid) {
    // A quick click can go down and up within the frame that armed the item; its release would
    // otherwise cancel the item at once.
    if (eng::Time::FrameCount() == armedFrame) return;
    auto pointerWorld = [] {
        eng::Camera* camera = eng::Camera::Main();
        glm::vec2 p = camera ? camera->ScreenToWorld(eng::Input::PointerPosition()) : glm::vec2(0.0f);
        return glm::vec3(p.x, p.y, kFingerDepth);
    };
    if (eng::Input::PointerDown()) {
        isItemTouchDown = true;
        ResetItemFingerEffect();
        const char* finger = iid == 2 ? "FX_PunchGunIdle" : iid == 5 ? "FX_NetGunIdle" : "FX_DartIdle";
        ItemFingerAniObject = BoardPools::SpawnEffect(BoardPools::kGameUI, finger, pointerWorld(), 0.0f);
    } else if (eng::Input::PointerHeld()) {
        if (ItemFingerAniObject) ItemFingerAniObject->SetPosition(pointerWorld());
        HexaObject* b = BlockUnderPointer();
        if (b && IsAbleToUseItem(*b)) {
            // The marks are rebuilt only when the target changes, not on each frame the pointer
            // rests on the same block.
            if (ItemMoveBlock != b) {
                ClearHighlight();
                Highlight(*b, iid);
            }
        } else {
            ClearHighlight();
        }
    }
    // A release counts only if its press was seen in this mode, so letting go of a touch that
    // began before arming neither fires nor cancels the item.
    if (!eng::Input::PointerUp() || !isItemTouchDown) return;
    if (iid == 2 && ItemMoveBlock) ItemMoveBlock->ItemMoveChecInit();
    ItemMoveBlock.Reset();
    ResetItemFingerEffect();
    isItemTouchDown = false;
    // The target is looked up again at the release point rather than taken from the last
    // highlight. Letting go off the board or over an unsuitable block disarms the item.
    HexaObject* b = BlockUnderPointer();
    if (!b || !IsAbleToUseItem(*b)) {
        CancelItem();
        return;
    }
    if (iid == 2)
        UsePunchGunItem(*b, false);
    else if (iid == 5)
        UseNetGunItem(*b, false);
    else
        UseDartItem(*b, false);
}

} // namespace game
