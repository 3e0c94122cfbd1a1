// The five item effects: each plays its sound and pooled effect, closes input while it runs, and
// schedules its hit, its spending and its end on one-shot timers of the input manager, so they
// end with the puzzle scene.
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/destroy/destroy_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/input/hint_manager.h"
#include "game/input/input_manager.h"
#include "game/input/input_services.h"
#include "game/input/item_ids.h"
#include "game/match/match_manager.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"
#include "game/turn/game_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>

namespace game {

namespace {
using GGD = GameGlobalData;

GlobalDataManager* Flags() { return GlobalDataManager::Instance(); }
DataPos CellOf(const HexaObject& b) { return {b.hexaObjectAttribute.x, b.hexaObjectAttribute.y}; }
void Play(const char* id) { AudioManager::PlayEffect(id); }

void ResetHint() {
    if (HintManager* hint = InScene<HintManager>()) hint->ResetHintList();
}

void TutorialNext() {
    if (InputServices& h = InputHooks(); h.closeNextStep) h.closeNextStep();
}

bool Listed(const std::vector<eng::Ref<HexaObject>>& list, const HexaObject* b) {
    return std::any_of(list.begin(), list.end(), [b](const eng::Ref<HexaObject>& r) { return r == b; });
}

// Null entries stay in the list; the loops that read it test each reference themselves.
void DropWaitingBalls(std::vector<eng::Ref<HexaObject>>& list) {
    std::erase_if(list, [](const eng::Ref<HexaObject>& b) { return b && IsWaitingPocketBall(*b); });
}

// Destruction's own blast shapes and fence breaking.
DestroyManager* Destruction() { return DestroyManager::Instance(); }

} // namespace

// The state of one item use, shared by its timer steps through a shared_ptr. The cell and the kind
// of target are noted at the tap, because the block may be gone or changed when a later step runs.
struct InputManager::Firing {
    eng::Ref<HexaObject> target;
    DataPos cell;
    std::vector<eng::Ref<HexaObject>> list;
    bool isFake = false;
    bool isTutorial = false;
    bool isPierrot = false;
    eng::Ref<eng::Object> effect, effectB, putA, putB;
    DataPos first, second; // the shovel's two cells at the second tap
};

// True when the level being played is the tutorial's level and its item code is the one of this
// item. Scissors have id 6 but code 15, so ids must pass through ItemTutorialCode before they are
// compared. With either hook unset the answer is false.
bool InputManager::IsItemTutorialLevel(int iid) {
    InputServices& h = InputHooks();
    if (!h.itemTutorialLevel || !h.itemTutoIndex) return false;
    return GGD::NowPlayLevel == h.itemTutorialLevel() && h.itemTutoIndex() == ItemTutorialCode(iid);
}

// Runs a step once after the delay. The timer is owned by this manager and the step also tests the
// reference, so the raw `this` that the steps capture is not used after the manager is gone.
void InputManager::After(double seconds, std::function<void()> step) {
    eng::Ref<InputManager> self(this);
    eng::Timers::After(seconds,
                       [self, step = std::move(step)] {
                           if (self) step();
                       },
                       {.owner = this});
}

eng::Object* InputManager::SpawnUIEffect(const char* templateName, glm::vec3 localPosition) {
    return BoardPools::SpawnEffect(BoardPools::kGameUI, templateName, localPosition, 0.0f);
}

// An effect that is gone or already back in its pool is skipped, so a second return of the same
// effect does nothing.
void InputManager::ReturnUIEffect(const eng::Ref<eng::Object>& effect) {
    if (effect && eng::Pools::IsSpawned(effect.Get())) BoardPools::ReturnEffect(effect.Get());
}

// Takes one item from the player's count and reports the use. In the item's own tutorial it does
// neither, so the taught use is free. The hook, when set, replaces the network message; the two
// are not both sent.
void InputManager::Spend(int iid) {
    if (IsItemTutorialLevel(iid)) return;
    if (game::UserInfo* me = DataManager::MyInfo()) me->UpdateItemCount(iid, -1);
    InputServices& h = InputHooks();
    if (h.sendItemUse)
        h.sendItemUse(iid);
    else
        NetworkMessageFunctions::Net_IngameItemUse(iid);
}

// The cells are read from the blocks at the moment of the hit, not at the tap, and blocks that are
// gone are left out. Destruction is then asked for by cell through the turn flow's hook.
void InputManager::Destroy(const std::vector<eng::Ref<HexaObject>>& blocks) {
    std::vector<DataPos> cells;
    for (const auto& b : blocks)
        if (b) cells.push_back(CellOf(*b));
    TurnServices& s = Turn();
    if (HasHook(bool(s.destroyBlocks), "destroyBlocks"))
        s.destroyBlocks(std::move(cells), {}, false, std::nullopt);
}

// Clears the paper on the target's tile. It reads the cell from the target itself, so the target
// must still carry its attributes when this runs.
void InputManager::PaperHit(const HexaObject& target) const {
    if (TileObject* t = Flags()->SelectTile(target.hexaObjectAttribute.x, target.hexaObjectAttribute.y))
        t->SetSandTile(ColorType::None, false);
}

void InputManager::EndTutorialCell(bool isTutorial) {
    if (isTutorial) tutorialObject[0].Reset();
}

// A paper hit alone runs no settle: when it met the last goal, the level is decided here.
void InputManager::EndFakeUse(bool wasFake) {
    if (!wasFake) return;
    TurnServices& s = Turn();
    if (s.isMissionSuccess && s.isMissionSuccess())
        if (GameManager* flow = InScene<GameManager>()) flow->initGames();
}

// --- hammer -----------------------------------------------------------------------------------

void InputManager::UsePunchGunItem(HexaObject& block, bool isTutorial) {
    // The hammer hits at 0.8 seconds and ends at 2.017, which is also the life of its effect. From
    // the tap to the end isItemActive stays true.
    auto f = std::make_shared<Firing>();
    f->target = block;
    f->cell = CellOf(block);
    f->isTutorial = isTutorial;
    // Noted now because the end step needs it, and by then the hit at 0.8 has been carried out on
    // the block.
    f->isPierrot = block.hexaObjectAttribute.obstacleType == ObstacleType::Pierrot;
    Play(SoundCommon::INGAME_ITEM_PUNCH);
    isItemActive = true;
    f->effect =
        SpawnUIEffect("FX_IngameItemHandHammer_marovia", ObjectUtils::GetPosFX(f->cell.x, f->cell.y, 0.0f));
    ResetHint();
    // A fake target is not put in the list for destruction. Its tile gets the paper hit instead,
    // and the list stays empty.
    if (block.hexaObjectAttribute.blockType == BlockType::Fake)
        f->isFake = true;
    else
        f->list.emplace_back(block);
    // Spend comes before TutorialNext because it compares the item with the tutorial's current
    // code, and the next step may set another one. The item use is closed last, after the target
    // has been read.
    After(0.8, [this, f] {
        Spend(2);
        ItemUseCounters::QuestIncreasePunchGun();
        if (f->isTutorial) TutorialNext();
        ShowBlocker(false);
        if (f->isFake) {
            if (f->target) PaperHit(*f->target);
        } else {
            Destroy(f->list);
        }
        SetItemUse(false, -1);
    });
    // The item flags are cleared before the turn flow is started again, so initGames finds the
    // item finished.
    After(2.017, [this, f] {
        ReturnUIEffect(f->effect);
        isItemActive = false;
        GGD::isUseInGameItem = false;
        Flags()->isPunchGunButton = false;
        if (f->isPierrot)
            if (GameManager* flow = InScene<GameManager>()) flow->initGames();
        EndTutorialCell(f->isTutorial);
        EndFakeUse(f->isFake);
    });
}

// --- scissors ---------------------------------------------------------------------------------

void InputManager::UseSissorItem(HexaObject& block, bool isTutorial) {
    // Scissors work only on a paper tile. On any other tile the method returns before it starts a
    // timer or changes a flag, so nothing is spent.
    TileObject* tile = block.Tile();
    if (!tile || !tile->isPaperTile) return;
    tile->isDeleteColor = true;
    auto f = std::make_shared<Firing>();
    f->target = block;
    f->cell = CellOf(block);
    f->isTutorial = isTutorial;
    After(SCISSORS_SOUND_DELAY, [] { Play(SoundCommon::INGAME_ITEM_SCISSORS); });
    isItemActive = true;
    ResetHint();
    ShowBlocker(false);
    if (block.hexaObjectAttribute.blockType == BlockType::Fake)
        f->isFake = true;
    else
        f->list.emplace_back(block);
    // The preview goes now: a fake target goes back to its pool and is read from there.
    SetItemUse(false, -1);
    f->effect = SpawnUIEffect("FX_Scissors", ObjectUtils::GetPosFX(f->cell.x, f->cell.y, 0.0f));
    // The cut comes at 1.917 seconds, late in the 2.333 of the effect. The tutorial is closed
    // through closeTutorial, which does not show a following step, unlike the closeNextStep that
    // the other items use.
    After(1.917, [this, f] {
        if (f->isTutorial)
            if (InputServices& h = InputHooks(); h.closeTutorial) h.closeTutorial();
        if (f->isFake) {
            if (f->target) PaperHit(*f->target);
        } else {
            Destroy(f->list);
        }
        ItemUseCounters::QuestIncreaseScissors();
        Spend(6);
    });
    // As with the hammer, the flags go first and EndFakeUse comes last, since it may start the
    // turn flow.
    After(2.333, [this, f] {
        ReturnUIEffect(f->effect);
        isItemActive = false;
        GGD::isUseInGameItem = false;
        Flags()->isScssorsButton = false;
        EndTutorialCell(f->isTutorial);
        EndFakeUse(f->isFake);
    });
}

// --- bomb -------------------------------------------------------------------------------------

void InputManager::UseNetGunItem(HexaObject& block, bool isTutorial) {
    // The bomb chooses and marks its blocks at the tap, destroys them at 0.8 seconds and ends at
    // 2.0. Blocks that enter the area after the tap are not added.
    auto f = std::make_shared<Firing>();
    f->target = block;
    f->cell = CellOf(block);
    f->isTutorial = isTutorial;
    Play(SoundCommon::INGAME_ITEM_NETGUN);
    ResetHint();
    ShowBlocker(false);
    // Closing the tutorial step hides the board blocker, and a following step shows it again. The
    // bomb's own ShowBlocker(true) must therefore come after this call.
    if (isTutorial) TutorialNext();
    SetItemUse(false, -1);
    isItemActive = true;
    f->effect = SpawnUIEffect("FX_IngameItemTNT_marovia", ObjectUtils::GetPosFX(f->cell.x, f->cell.y, 0.0f));
    // The blast shape may hold empty references or the same block twice; both are filtered here,
    // so a block is marked and destroyed once.
    for (auto& b : Destruction()->GetTriangleBlocks(block))
        if (b && !Listed(f->list, b.Get())) f->list.push_back(b);
    // A fake target stays out of the list; its tile is lifted until the hit at 0.8. A real target
    // is added here if the blast shape did not contain it.
    if (block.hexaObjectAttribute.blockType == BlockType::Fake) {
        f->isFake = true;
        LiftTile(f->cell.x, f->cell.y, true);
    } else if (!Listed(f->list, &block)) {
        f->list.emplace_back(block);
    }
    ShowBlocker(true);
    // Waiting balls are dropped before the marking loop, so they are neither marked for deletion
    // now nor destroyed at the hit.
    DropWaitingBalls(f->list);
    for (auto& b : f->list)
        if (b) b->SetDeleteBlock();
    // The paper hit comes before Destroy, while the target can still be read, and the tile lifted
    // at the tap is put down again.
    After(0.8, [this, f] {
        Spend(5);
        ItemUseCounters::QuestIncreaseNetGun();
        if (f->isFake && f->target) {
            PaperHit(*f->target);
            LiftTile(f->cell.x, f->cell.y, false);
        }
        Destroy(f->list);
    });
    After(2.0, [this, f] {
        ReturnUIEffect(f->effect);
        GGD::isUseInGameItem = false;
        Flags()->isNetButton = false;
        isItemActive = false;
        EndTutorialCell(f->isTutorial);
    });
}

// --- dart -------------------------------------------------------------------------------------

void InputManager::UseDartItem(HexaObject& block, bool isTutorial) {
    // The dart gathers its blocks along four rays at the tap, destroys them at 0.8 seconds and
    // ends at 1.333. The rays form two lines through the target, each made of two opposite
    // directions.
    auto f = std::make_shared<Firing>();
    f->target = block;
    f->cell = CellOf(block);
    f->isTutorial = isTutorial;
    Play(SoundCommon::INGAME_ITEM_DART);
    ShowBlocker(false);
    SetItemUse(false, -1);
    ResetHint();
    isItemActive = true;
    if (isTutorial) TutorialNext();
    f->effect = SpawnUIEffect("FX_Dart", ObjectUtils::GetPosFX(f->cell.x, f->cell.y, 0.0f));
    auto fence = [](DataPos c, int code) { Destruction()->CheckDeleteFenceType(c, code); };
    GlobalDataManager* board = Flags();
    ObjectUtils utils = board->Utils();
    // The number is the fence code passed on for the cells of that ray. Opposite directions share
    // one: LeftTop and RightDown use 3, LeftDown and RightTop use 2.
    const std::pair<PositionType, int> rays[] = {{PositionType::LeftTop, 3},
                                                 {PositionType::RightDown, 3},
                                                 {PositionType::LeftDown, 2},
                                                 {PositionType::RightTop, 2}};
    for (auto [ray, code] : rays) {
        std::vector<DataPos> cells;
        utils.GetPositionsOfDirection(&block.hexaObjectAttribute, ray, cells, BlockType::Normal);
        // Fences on the rays, and paper on cells without a block, are dealt with at once, at the
        // tap. Cells with a block only add it to the list, and that block waits for the hit at
        // 0.8.
        for (DataPos c : cells) {
            fence(c, code);
            HexaObject* b = board->SelectBlock(c.x, c.y);
            if (!b) {
                if (TileObject* t = board->SelectTile(c.x, c.y)) t->SetSandTile(ColorType::None, false);
            } else if (!Listed(f->list, b)) {
                f->list.emplace_back(*b);
            }
        }
    }
    // The target's own cell is settled after the rays: a fake one has its tile lifted, a real one
    // joins the list unless a ray already brought it.
    if (block.hexaObjectAttribute.blockType == BlockType::Fake) {
        f->isFake = true;
        LiftTile(f->cell.x, f->cell.y, true);
    } else if (!Listed(f->list, &block)) {
        f->list.emplace_back(block);
    }
    DropWaitingBalls(f->list);
    ShowBlocker(true);
    for (auto& b : f->list)
        if (b) b->SetDeleteBlock();
    // Here the blocks are destroyed first and the fake target's tile follows; the two do not
    // overlap, since a fake target is not added to the list by the branch above.
    After(0.8, [this, f] {
        Spend(4);
        ItemUseCounters::QuestIncreaseDart();
        Destroy(f->list);
        if (f->isFake && f->target) {
            PaperHit(*f->target);
            LiftTile(f->cell.x, f->cell.y, false);
        }
    });
    After(1.333, [this, f] {
        ReturnUIEffect(f->effect);
        GGD::isUseInGameItem = false;
        Flags()->isDartButton = false;
        isItemActive = false;
        EndTutorialCell(f->isTutorial);
    });
}

// --- shovel -----------------------------------------------------------------------------------

eng::Object* InputManager::ShovelEffect(const char* templateName, HexaObject& shown, const HexaObject& at) {
    // `shown` gives the pictures and `at` gives the cell, so a block can be drawn over another
    // block's place. The put-down of the first block passes the first as `shown` and the second as
    // `at`.
    eng::Object* fx = SpawnUIEffect(
        templateName, ObjectUtils::GetPosFX(at.hexaObjectAttribute.x, at.hexaObjectAttribute.y, 0.0f));
    if (!fx) return nullptr;
    if (eng::Object* face = fx->Require("Block"))
        if (auto* sprite = face->Get<eng::Sprite>()) {
            // A pooled effect can still carry the picture of its last use, or the template's
            // block_any. The sprite is therefore either set or cleared on each spawn; the layer
            // below follows the same rule.
            if (shown.objImg && !shown.objImg->SpriteName().empty())
                sprite->SetSprite(shown.objImg->SpriteName());
            else
                sprite->Clear();
        }
    if (eng::Object* layer = fx->Require("Block/LayerImage"))
        if (auto* sprite = layer->Get<eng::Sprite>()) {
            bool bubble = shown.hexaObjectAttribute.obstacleLayerType == ObstacleLayerType::Bubble;
            if (bubble && shown.LayerImg && !shown.LayerImg->SpriteName().empty())
                sprite->SetSprite(shown.LayerImg->SpriteName());
            else
                sprite->Clear();
        }
    return fx;
}

// The shovel swaps two blocks and needs two taps. The first tap only remembers its block; the
// second starts the swap, and only that path spends the item.
void InputManager::UseSapItem(HexaObject& block, bool isTutorial) {
    auto& slot = shovelObject;
    if (!slot[0]) {
        slot[0] = block;
        if (!isTutorial)
            if (TileObject* t = block.Tile())
                t->HintObjectSetActive(true,
                                       std::array<bool, kSideCount>{true, true, true, true, true, true});
        block.StartWildAni(false);
        // TutorialNext runs first because closing a step resets the tutorial state of that step's
        // blocks. Marking the block before it could have the mark taken away again.
        if (isTutorial) {
            TutorialNext();
            block.SetTutorialBlock();
            tutorialObject[0].Reset();
        }
        return;
    }
    // A second tap on the same block is ignored, and so is any tap while the second slot is
    // filled, that is, while a swap is running.
    if (slot[0] == &block || slot[1]) return;

    auto f = std::make_shared<Firing>();
    f->isTutorial = isTutorial;
    slot[0]->InitBlock();
    slot[1] = block;
    if (isTutorial) TutorialNext();
    isItemActive = true;
    if (TileObject* t = slot[0]->Tile()) t->HintObjectSetActive(false, std::nullopt);
    ResetHint();
    // The steps below hold their own references to the blocks and do not read the slots, which are
    // emptied at the end of the swap.
    eng::Ref<HexaObject> a = slot[0], b = slot[1];
    // Both cells are noted before anything moves; convertBlockData later gets exactly this pair.
    f->first = CellOf(*a);
    f->second = CellOf(*b);
    f->effect = ShovelEffect("FX_ToyShovelA", *a, *a);
    a->SetActive(false);
    Play(SoundCommon::INGAME_ITEM_SHOVEL_UP);

    // The second block runs the same course as the first, 0.2 seconds behind. The first is lifted
    // at 0, travels from 0.417 to 0.917 and is put down until 1.334; the second does so at 0.2,
    // 0.617 to 1.117, and 1.534.
    After(0.2, [this, f, b] {
        Play(SoundCommon::INGAME_ITEM_SHOVEL_UP);
        if (!b) return;
        f->effectB = ShovelEffect("FX_ToyShovelA", *b, *b);
        b->SetActive(false);
    });
    // Only the effect travels; the hidden block stays where it is, so its position still serves as
    // the goal for the other one. The effect keeps its own z.
    After(0.417, [this, f, b] {
        if (f->effect && b) {
            glm::vec3 to = b->GetObject().LocalPosition();
            eng::Tween::LocalMove(*f->effect, {to.x, to.y, f->effect->LocalPosition().z}, 0.5f);
        }
        Spend(3);
        ItemUseCounters::QuestIncreaseShovel();
    });
    After(0.617, [f, a] {
        if (f->effectB && a) {
            glm::vec3 to = a->GetObject().LocalPosition();
            eng::Tween::LocalMove(*f->effectB, {to.x, to.y, f->effectB->LocalPosition().z}, 0.5f);
        }
    });
    After(0.917, [this, f, a, b] {
        ReturnUIEffect(f->effect);
        Play(SoundCommon::INGAME_ITEM_SHOVEL_DOWN);
        if (a && b) f->putA = ShovelEffect("FX_ToyShovelB", *a, *b);
    });
    // The put-down picture is spawned before convertBlockData, because it takes its cell from the
    // first block, which still has its old one. After the conversion the two blocks' data are
    // exchanged.
    After(1.117, [this, f, a, b] {
        ReturnUIEffect(f->effectB);
        Play(SoundCommon::INGAME_ITEM_SHOVEL_DOWN);
        if (a && b) f->putB = ShovelEffect("FX_ToyShovelB", *b, *a);
        TurnServices& s = Turn();
        if (HasHook(bool(s.convertBlockData), "convertBlockData")) s.convertBlockData(f->first, f->second);
    });
    // Shows a block again at the cell in its attributes, so it must run after convertBlockData at
    // 1.117. The cell is also reported to the match manager as changed.
    auto place = [](const eng::Ref<HexaObject>& block) {
        if (!block) return;
        block->SetActive(true);
        const HexaObjectAttribute& at = block->hexaObjectAttribute;
        glm::vec2 p = ObjectUtils::GetPos(at.x, at.y);
        block->GetObject().SetLocalPosition({p.x, p.y, 0.0f});
        if (MatchManager* match = InScene<MatchManager>()) match->AddChangedPosition(at.x, at.y);
    };
    After(1.334, [this, f, a, place] {
        ReturnUIEffect(f->putA);
        ShowBlocker(false);
        SetItemUse(false, -1);
        place(a);
    });
    // The last step clears the shovel's state. The slots are emptied before isItemActive goes off,
    // so the next use starts with a first tap again.
    After(1.534, [this, f, b, place] {
        ReturnUIEffect(f->putB);
        place(b);
        Flags()->isSapButton = false;
        GGD::isUseInGameItem = false;
        if (GameManager* flow = InScene<GameManager>()) flow->InitTile();
        ResetDownUpAttrs();
        ResetShovelObject();
        isItemActive = false;
        TimelineManager::Set(EventType::Sap_End);
        EndTutorialCell(f->isTutorial);
    });
}

} // namespace game
