// The dispatch of a special swap to its combination, the finish after the combination's delay,
// the UFO swap with a block, and the two UFO combinations.
#include "game/combos/combo_manager.h"

#include "engine/scene/pool.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/combos/combo_cells.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/destroy_pieces.h"
#include "game/destroy/match_destroy_ops.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/game_utils.h"
#include "game/match/match_manager.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace game {

using namespace combo;

namespace {

// The kinds the dispatch tells apart; the three rocket axes are one kind.
enum class Kind { Ufo, Fly, Star, Tnt, Rocket, Other };

// Folds block types into the kinds the table is keyed by. Plain blocks and obstacles become Other,
// which has no row, so a pair containing one finds no combination.
Kind KindOf(BlockType t) {
    switch (t) {
    case BlockType::Rainbow:
        return Kind::Ufo;
    case BlockType::Fly:
        return Kind::Fly;
    case BlockType::Star:
        return Kind::Star;
    case BlockType::Triangle:
        return Kind::Tnt;
    case BlockType::Stripe1:
    case BlockType::Stripe2:
    case BlockType::Stripe3:
        return Kind::Rocket;
    default:
        return Kind::Other;
    }
}

// One row of the dispatch table: two kinds, then the combination, the quest counter it raises, and
// a fixed delay in seconds. A delay of 0 means the time returned by the combination's own routine
// is used.
struct Entry {
    Kind a, b; // either order
    ComboManager::Row row;
};

using Q = ComboQuests;

// Each pair of two special blocks matches exactly one row.
const Entry kTable[] = {
    {Kind::Ufo, Kind::Ufo, {Combo::UfoUfo, &Q::quest_ufo_ufo_create, 3.0f}},
    {Kind::Ufo, Kind::Fly, {Combo::UfoSpecial, &Q::quest_boomerang_ufo_create, 0.0f}},
    {Kind::Ufo, Kind::Star, {Combo::UfoSpecial, &Q::quest_turtle_ufo_create, 0.0f}},
    {Kind::Ufo, Kind::Tnt, {Combo::UfoSpecial, &Q::quest_tnt_ufo_create, 0.0f}},
    {Kind::Ufo, Kind::Rocket, {Combo::UfoSpecial, &Q::quest_rocket_ufo_create, 0.0f}},
    {Kind::Fly, Kind::Fly, {Combo::FlyFly, &Q::quest_boomerang_boomerang_create, 0.0f}},
    {Kind::Fly, Kind::Rocket, {Combo::FlyStripe, &Q::quest_rocket_boomerang_create, 0.0f}},
    {Kind::Fly, Kind::Tnt, {Combo::FlyTriangle, &Q::quest_boomerang_tnt_create, 0.0f}},
    {Kind::Fly, Kind::Star, {Combo::FlyStar, &Q::quest_boomerang_turtle_create, 0.0f}},
    {Kind::Rocket, Kind::Rocket, {Combo::StripeStripe, &Q::quest_rocket_rocket_create, 0.0f}},
    {Kind::Tnt, Kind::Rocket, {Combo::TriangleStripe, &Q::quest_rocket_tnt_create, 1.25f}},
    {Kind::Star, Kind::Rocket, {Combo::StarStripe, &Q::quest_rocket_turtle_create, 0.0f}},
    {Kind::Tnt, Kind::Tnt, {Combo::TriangleTriangle, &Q::quest_tnt_tnt_create, 1.616f}},
    {Kind::Star, Kind::Tnt, {Combo::StarTriangle, &Q::quest_tnt_turtle_create, 0.0f}},
    {Kind::Star, Kind::Star, {Combo::StarStar, &Q::quest_turtle_turtle_create, 2.1f}},
};

void SetCell(HexaObject& b, DataPos c) {
    b.hexaObjectAttribute.x = c.x;
    b.hexaObjectAttribute.y = c.y;
}

bool IsSpecialKind(BlockType t) { return KindOf(t) != Kind::Other; }

void ResetHints() {
    MatchManager* mm = MatchManager::Instance();
    if (mm->services.resetHintList) mm->services.resetHintList();
}

void SpendMove() {
    MatchManager* mm = MatchManager::Instance();
    if (mm->services.moveCount)
        mm->services.moveCount();
    else
        SharedLog::Write(LogLevel::Error, "ComboManager", "no moveCount service wired to the match manager");
}

} // namespace

void ComboManager::After(double seconds, std::function<void()> action) {
    eng::Timers::After(seconds, std::move(action), {.owner = this});
}

// Each row is tried in both orders, so the table lists a pair once: Stripe2 with Triangle becomes
// Rocket with Tnt and matches the Tnt and Rocket row the second way. The result points into the
// static table and stays valid; it is null when the pair has no row.
const ComboManager::Row* ComboManager::Dispatch(BlockType first, BlockType second) {
    const Kind a = KindOf(first), b = KindOf(second);
    for (const Entry& e : kTable)
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return &e.row;
    return nullptr;
}

// --- the UFO with a special -------------------------------------------------------------------------

struct ComboManager::UfoRun {
    // Filled by the beams as they land. It is shared because the tween callbacks, the routine and
    // the manager hold it for different lengths of time.
    std::shared_ptr<BlockList> converted = std::make_shared<BlockList>();
    // Set by whichever comes first, the routine or FinishSpecial.
    bool handedOver = false;
};

// Makes the converted blocks the list to destroy. The guard matters: after the first call
// matchList and the converted list are the same object, so a second call would empty it. A beam
// that lands after the hand-over still adds its block, because the list is shared and not copied.
void ComboManager::HandOver(UfoRun& run) {
    if (run.handedOver) return;
    run.handedOver = true;
    matchList->clear();
    matchList = run.converted;
}

// --- the dispatch -----------------------------------------------------------------------------------

float ComboManager::Run(const Row& row, HexaObject& first, HexaObject& second) {
    BlockList& list = *matchList;
    const BlockType t1 = first.hexaObjectAttribute.blockType;
    // These two sort the swapped blocks by role whatever the swap order. With a Triangle first and
    // a Stripe1 second, pick(Rocket) gives the second block and other(Rocket) the first. They rely
    // on the row having matched, because pick falls back to the second block without testing its
    // kind.
    auto pick = [&](Kind k) -> HexaObject& { return KindOf(t1) == k ? first : second; };
    auto other = [&](Kind k) -> HexaObject& { return KindOf(t1) == k ? second : first; };
    switch (row.combo) {
    case Combo::UfoUfo:
        return CheckRainBowXRainBow(first, second);
    case Combo::UfoSpecial:
        eng::StartRoutine(*this,
                          CheckRainBowXSpecial(eng::Ref<HexaObject>(first), eng::Ref<HexaObject>(second)));
        // The routine writes this delay before its first wait, and it is read straight after the
        // start. Moving that write behind a wait would hand back the value of an earlier swap.
        return MatchManager::Instance()->rainBowDelay;
    case Combo::FlyFly:
        return GetFlyXFlyBlock(&first, &second, list);
    case Combo::FlyStripe:
        return GetFlyXStripeBlock(pick(Kind::Rocket), other(Kind::Rocket), KindOf(t1) == Kind::Rocket, list);
    case Combo::FlyTriangle:
        return GetFlyXTriangleBlock(pick(Kind::Tnt), &other(Kind::Tnt), list);
    case Combo::FlyStar:
        return GetFlyXStarBlock(pick(Kind::Star), other(Kind::Star), list);
    case Combo::StripeStripe:
        // Cleared before the routine runs, so that FinishSpecial acts only on a value set during
        // this combination.
        MatchManager::Instance()->isDoppleRocket = false;
        return GetStripeXStripeBlock({&first, &second}, list);
    case Combo::TriangleStripe:
        return GetTriangleXStripeBlock(pick(Kind::Rocket), other(Kind::Rocket), list);
    case Combo::StarStripe:
        return GetStarXStripeBlock(pick(Kind::Rocket), other(Kind::Rocket), list);
    case Combo::TriangleTriangle:
        return GetTriangleXTriangleBlock(first, second, list);
    case Combo::StarTriangle:
        return GetStarXTriangleBlock(pick(Kind::Tnt), other(Kind::Tnt), list);
    case Combo::StarStar:
        return GetStarXStarBlock(first, second, list);
    }
    return 0.0f;
}

void ComboManager::CheckSpecial() {
    MatchManager* mm = MatchManager::Instance();
    GameGlobalData::missMatchHintCount = 0;
    // A fresh list: a routine of an earlier combination may still hold the old one.
    matchList = std::make_shared<BlockList>();
    mm->matchList.clear();
    // Drops the run of an earlier UFO swap; otherwise FinishSpecial could hand over its converted
    // blocks.
    ufoRun_.reset();
    const auto& changed = mm->changedPositionList;
    const DataPos cell0 = !changed.empty() ? changed[0] : DataPos{-1, -1};
    const DataPos cell1 = changed.size() > 1 ? changed[1] : DataPos{-1, -1};
    HexaObject* first = BlockAt(cell0);
    HexaObject* second = BlockAt(cell1);
    // While the combination runs, the second block reports the first cell, so routines that read
    // its coordinates work from there. FinishSpecial writes its real cell back.
    if (second) SetCell(*second, cell0);

    float delay = 0.0f;
    bool isSpecialByRainbow = false;
    const Row* row = first && second ? Dispatch(first->hexaObjectAttribute.blockType,
                                                second->hexaObjectAttribute.blockType)
                                     : nullptr;
    if (row) {
        ++*row->quest;
        isSpecialByRainbow = row->combo == Combo::UfoSpecial;
        const float returned = Run(*row, *first, *second);
        // The fixed delay wins over the returned one: Tnt with Rocket finishes after 1.25 seconds
        // whatever its routine returns, while Fly with Fly, whose row holds 0, waits for the
        // returned time.
        delay = row->fixedDelay > 0.0f ? row->fixedDelay : returned;
    } else {
        // The finish is still scheduled, with a delay of 0, so the second block gets its cell back
        // and the blocker is lifted.
        log_.LogError("a special swap that is no combination");
    }
    if (first) first->SetActive(false);
    if (second) second->SetActive(false);

    // The timer holds references and not plain pointers, because the manager or either block may
    // be gone when it fires; the callback and FinishSpecial test them.
    eng::Ref<ComboManager> self(this);
    eng::Ref<HexaObject> a = first ? eng::Ref<HexaObject>(*first) : eng::Ref<HexaObject>();
    eng::Ref<HexaObject> b = second ? eng::Ref<HexaObject>(*second) : eng::Ref<HexaObject>();
    After(delay, [self, a, b, cell1, isSpecialByRainbow] {
        if (self) self->FinishSpecial(a, b, cell1, isSpecialByRainbow);
    });
}

void ComboManager::FinishSpecial(eng::Ref<HexaObject> first, eng::Ref<HexaObject> second, DataPos cell1,
                                 bool isSpecialByRainbow) {
    MatchManager* mm = MatchManager::Instance();
    DestroyManager* dm = DestroyManager::Instance();
    // With this flag set, the tile at the second cell gets its colour test and one paper hit here,
    // on top of what the rays did. The flag is then cleared, so the hit happens once.
    if (mm->isDoppleRocket) {
        if (TileObject* tile = TileAt(cell1)) {
            MatchDestroyOps::checkDeleteColorTile_ByTile(
                tile, first ? first->hexaObjectAttribute.colorType : ColorType::None,
                second ? second->hexaObjectAttribute.colorType : ColorType::None);
            tile->SetSandTile(ColorType::None, false);
        }
        mm->isDoppleRocket = false;
    }
    // Done before the miss check, because both outcomes need the block back in its real cell.
    if (second) SetCell(*second, cell1);
    ShowBlocker(false);
    // The combinations raise allMatched when they take effect. Without it the swap is treated as a
    // miss, and this function returns before it spends a move.
    if (!mm->allMatched) {
        mm->MatchMiss();
        return;
    }
    ResetHints();
    // Needed for large swaps. The routine hands over after about 0.06 * n + 0.5 seconds, this
    // finish comes at 1.4 + 0.03 * n: with 10 targets that is 1.1 against 1.7, but with 40 it is
    // 2.9 against 2.6, and the finish gets here first.
    if (isSpecialByRainbow && ufoRun_) HandOver(*ufoRun_);
    ufoRun_.reset();
    // Bound only after the hand-over, which points matchList at another list; an earlier reference
    // would name the emptied one.
    BlockList& list = *matchList;
    // An uncovered UFO is not destroyed through the list; one under a layer stays in, because the
    // hit is meant for its layer.
    std::erase_if(list, [](const eng::Ref<HexaObject>& r) {
        return !r || (r->hexaObjectAttribute.blockType == BlockType::Rainbow &&
                      IsUncovered(r->hexaObjectAttribute.obstacleLayerType));
    });
    for (const eng::Ref<HexaObject>& b : {first, second}) {
        if (!b) continue;
        // The swapped blocks are taken out first so that each is handled once. In a UFO swap the
        // UFO is deleted at once and its partner goes back in at the end; in other swaps both join
        // the delete list instead, unless they are already there.
        RemoveFirst(list, b.Get());
        if (isSpecialByRainbow) {
            if (b->hexaObjectAttribute.blockType == BlockType::Rainbow)
                dm->DeleteImmediately(*b);
            else
                list.push_back(b);
        } else if (!dm->InDeleteList(*b)) {
            dm->_deleteList.push_back(b); // destroyed with the hit cells, never launched
        }
    }
    mm->ResetChangedPosition();
    // The UFO path runs as a routine and so receives the shared list, which stays alive even if a
    // later swap replaces matchList.
    if (isSpecialByRainbow)
        eng::StartRoutine(*dm, dm->DestoryBlocks_reByRainBow(matchList, {}, false));
    else
        dm->DestoryBlocks_re(list, nullptr, false, nullptr);
    mm->allMatched = false;
    SpendMove();
}

// --- the UFO swapped with a block ---------------------------------------------------------------------

void ComboManager::CheckRainBowMatch() {
    MatchManager* mm = MatchManager::Instance();
    DestroyManager* dm = DestroyManager::Instance();
    GameGlobalData::missMatchHintCount = 0;
    // Cleared so that the timer below cannot use the delay of an earlier swap.
    mm->rainBowDelay = 0.0f;
    matchList = std::make_shared<BlockList>();
    mm->matchList.clear();
    eng::Ref<HexaObject> ufo, start;
    for (std::size_t i = 0; i < 2 && i < mm->changedPositionList.size(); ++i) {
        HexaObject* b = BlockAt(mm->changedPositionList[i]);
        if (!b) break;
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        if (a.blockType == BlockType::Rainbow) {
            ufo = eng::Ref<HexaObject>(*b);
            dm->DeleteImmediately(*b);
        } else if (a.blockType == BlockType::Normal || a.obstacleType == ObstacleType::PocketBall ||
                   a.obstacleType == ObstacleType::RandomBox ||
                   (IsSpecialKind(a.blockType) && a.obstacleLayerType == ObstacleLayerType::Bubble)) {
            // The partner's colour decides what is collected. A special block under a bubble
            // counts here as a plain coloured block, and so do pocket balls and random boxes.
            MatchDestroyOps::GetBlockByRainBowSwap(*matchList, a.colorType);
            start = eng::Ref<HexaObject>(*b);
        }
    }
    eng::StartRoutine(*mm, MatchDestroyOps::ShowRainbowEffect(ufo, matchList));
    mm->ResetChangedPosition();
    // Without a match no finish is scheduled, and so no move is spent.
    if (!mm->allMatched) return;
    eng::Ref<ComboManager> self(this);
    After(mm->rainBowDelay, [self, start] {
        if (self) self->FinishRainBow(start);
    });
}

void ComboManager::FinishRainBow(eng::Ref<HexaObject>) {
    MatchManager* mm = MatchManager::Instance();
    ResetHints();
    SpendMove();
    DestroyManager::Instance()->DestoryBlocks_re(*matchList, nullptr, true, nullptr);
    mm->allMatched = false;
}

// --- UFO with UFO ---------------------------------------------------------------------------------------

namespace {

// The whole-board rule: whether a block is taken, and whether it hands its tile the forced clear.
bool TakenByTwoUfos(const HexaObjectAttribute& a, bool& forceTile) {
    const bool covered = !IsUncovered(a.obstacleLayerType);
    forceTile = false;
    // Removable blocks are taken and clear the tile beneath them, with the UFO as the exception:
    // it is taken only when covered, and then without the tile clear.
    if (a.isRemoveAble) {
        if (a.blockType == BlockType::Rainbow) return covered;
        forceTile = true;
        return true;
    }
    // Among blocks that are not removable, the listed obstacles are taken with or without a layer
    // and leave their tile alone. Any other is taken only when covered, and then its tile is
    // cleared too.
    switch (a.obstacleType) {
    case ObstacleType::Lego:
    case ObstacleType::Pierrot:
    case ObstacleType::TopSpin:
    case ObstacleType::Cushion:
    case ObstacleType::BubbleFish_R:
    case ObstacleType::BubbleFish_L:
        return true;
    default:
        forceTile = covered;
        return covered;
    }
}

} // namespace

// Collects the whole board now but strikes later: blocks are marked and papers hit at 2.5 seconds,
// and destruction starts at 3.0 when FinishSpecial runs. The delay returned here equals the fixed
// one in the table row.
float ComboManager::CheckRainBowXRainBow(HexaObject& block, HexaObject&) {
    ShowBlocker(true);
    auto tiles = std::make_shared<std::vector<eng::Ref<TileObject>>>();
    const int maxY = GlobalDataManager::Instance()->maxPositionY;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= maxY; ++y) {
            MatchDestroyOps::CheckDeleteFenceType({x, y}, 16);
            if (HexaObject* b = BlockAt({x, y})) {
                bool forceTile = false;
                if (TakenByTwoUfos(b->hexaObjectAttribute, forceTile)) {
                    matchList->emplace_back(*b);
                    if (forceTile) b->isDeleteColorTile = true;
                }
            } else if (TileObject* t = TileAt({x, y})) {
                // Only cells without a block get here; paper under a block is dealt with through
                // that block's isDeleteColorTile flag and colour-tile test.
                const TileType type = t->tileObjectAttribute.tileType;
                if (IsWhitePaperTile(type)) {
                    tiles->emplace_back(*t);
                } else if (IsColorTile(type)) {
                    // Without this flag SetSandTile would refuse the hit below, which carries no
                    // block colour.
                    t->isDeleteColor = true;
                    tiles->emplace_back(*t);
                }
            }
        }
    AudioManager::PlayEffect(SoundCommon::WILD_WILD_ACTION);
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    eng::Ref<eng::Object> fx(
        pieces::Take(BoardPools::kGameEffect, "FX_BlockWxWAction", ObjectUtils::GetPosFX(a.x, a.y, 0.0f)));
    if (fx) fx->SetLocalScale(1.0f);
    // The timer keeps its own hold on the list, since the next CheckSpecial replaces matchList
    // with a fresh one.
    std::shared_ptr<BlockList> list = matchList;
    After(2.5, [list] {
        for (auto& b : *list)
            if (b) {
                MatchDestroyOps::checkDeleteColorTile(*b);
                b->SetDeleteBlock();
            }
    });
    After(2.5, [tiles] {
        for (auto& t : *tiles)
            if (t) t->SetSandTile(ColorType::None, false);
    });
    // The effect outlasts the finish at 3.0 seconds by one more second before it goes back to its
    // pool.
    After(4.0, [fx] { pieces::Give(fx); });
    SetAllMatched();
    return 3.0f;
}

// --- UFO with a special ------------------------------------------------------------------------------

eng::Routine ComboManager::CheckRainBowXSpecial(eng::Ref<HexaObject> block1, eng::Ref<HexaObject> block2) {
    if (!block1 || !block2) co_return;
    eng::Ref<ComboManager> self(this);
    auto run = std::make_shared<UfoRun>();
    // Published so that FinishSpecial can take over the converted blocks if it runs before this
    // routine's own hand-over.
    ufoRun_ = run;
    MatchManager* mm = MatchManager::Instance();
    const int ux = block1->hexaObjectAttribute.x, uy = block1->hexaObjectAttribute.y;
    ShowBlocker(true);
    // Its 270 degrees about x orient particles in depth only; a flat piece keeps its face.
    eng::Ref<eng::Object> action(pieces::Take(BoardPools::kGameEffect, GameUtils::TEMPLATE_WILD_ACTION_A,
                                              ObjectUtils::GetPosCollectFX(ux, uy, 0.0f)));
    if (action) action->SetLocalScale(1.0f);
    eng::Ref<HexaObject> partner = block2;
    // Either block may be the UFO. The partner is the other one, and its colour selects the
    // targets while its type is what they turn into.
    if (block1->hexaObjectAttribute.blockType == BlockType::Rainbow) {
        block1->SetDeleteBlock();
    } else if (block2->hexaObjectAttribute.blockType == BlockType::Rainbow) {
        block2->SetDeleteBlock();
        partner = block1;
    }
    const ColorType colour = partner->hexaObjectAttribute.colorType;
    const BlockType kind = partner->hexaObjectAttribute.blockType;
    std::shared_ptr<BlockList> targets = matchList;
    // The partner goes in before the scan, so it receives the first beam and the Holds test below
    // keeps it from being added a second time.
    targets->push_back(partner);
    partner->hexaObjectAttribute.isSpecialBlock = false;
    block1->SetActive(false);
    block2->SetActive(false);
    const int maxY = GlobalDataManager::Instance()->maxPositionY;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= maxY; ++y)
            if (HexaObject* b = BlockAt({x, y}); b && b->hexaObjectAttribute.isRemoveAble &&
                                                 b->hexaObjectAttribute.colorType == colour &&
                                                 !Holds(*targets, b))
                targets->emplace_back(*b);
    SetAllMatched();
    const int n = static_cast<int>(targets->size());
    // Beams start 0.03 seconds apart and fly for 0.35, so with 10 targets the last lands at about
    // 0.62 seconds and the finish follows at 1.7. Changing the spacing or the flight time means
    // checking this sum again.
    mm->rainBowDelay = 1.4f + 0.03f * static_cast<float>(n);
    AudioManager::PlayEffect(SoundCommon::WILD_RAISER);

    const glm::vec3 from = ObjectUtils::GetPosFX(ux, uy, 0.0f);
    std::vector<eng::Ref<eng::Object>> beams;
    for (int i = 0; i < n; ++i) {
        eng::Ref<HexaObject> entry = (*targets)[static_cast<std::size_t>(i)];
        eng::Ref<eng::Object> beam(
            pieces::Take(BoardPools::kGameEffect, GameUtils::TEMPLATE_WILD_LINE, from));
        if (beam && entry) {
            beam->SetLocalScale(1.0f);
            const glm::vec3 to =
                ObjectUtils::GetPosFX(entry->hexaObjectAttribute.x, entry->hexaObjectAttribute.y, 0.0f);
            // A target on the starting cell gives no direction, so its beam keeps the turn it came
            // with.
            if (to.x != from.x || to.y != from.y)
                beam->SetLocalEuler({0.0f, 0.0f, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))});
            // The conversion rides on the beam's arrival.
            eng::Tween::LocalMove(*beam, to, 0.35f).OnComplete([run, entry, kind] {
                // The target can disappear during the flight and is then left out.
                if (!entry) return;
                const HexaObjectAttribute& a = entry->hexaObjectAttribute;
                HexaObject* now = entry.Get();
                // Plain blocks and random boxes turn into the partner's type, and a box also
                // counts for its quest. Other targets, the partner among them, join the converted
                // list unchanged.
                if (a.blockType == BlockType::Normal) {
                    now = ObjectUtils::ChangeBlock(*entry, kind, true, true);
                } else if (a.obstacleType == ObstacleType::RandomBox) {
                    ++DestroyQuests::quest_random_remove;
                    now = ObjectUtils::ChangeBlock(*entry, kind, true, true);
                }
                if (now) run->converted->emplace_back(*now);
            });
            beams.push_back(beam);
        }
        co_await eng::Seconds(0.03f);
        // The manager can be gone after any wait, so it is tested each time before the routine
        // goes on.
        if (!self) co_return;
    }
    // Added to the spacing waits in the loop, this puts the hand-over at about 0.06 * n + 0.5
    // seconds, which leaves the last beam time to land.
    co_await eng::Seconds(0.03f * static_cast<float>(n) + 0.5f);
    if (!self) co_return;
    // Does nothing when FinishSpecial has already handed over.
    self->HandOver(*run);
    glm::vec3 at = from;
    at.z = 0.0f;
    eng::Ref<eng::Object> burst(pieces::Take(BoardPools::kGameEffect, GameUtils::TEMPLATE_WILD_BOOM, at));
    if (burst) burst->SetLocalScale(1.0f);
    for (auto& beam : beams)
        pieces::Give(beam);
    pieces::Give(action);
    AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    co_await eng::Seconds(0.3f);
    if (!self) co_return;
    AudioManager::PlayEffect(SoundCommon::WILD_DISAPPEAR);
    pieces::Give(burst);
}

} // namespace game
