// The pictures that fly from a cell to its goal slot, and what their landing does to the slot.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/live/board_pools.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/goals/goal_icons.h"
#include "game/goals/goal_manager.h"

#include <cmath>

namespace game {

namespace {

constexpr float kGlowSeconds = 0.7f;
constexpr float kHeldSeconds = 0.7f; // a freed bear or a bunny shows before it flies
constexpr float kPlaneSeconds = 0.467f;
// A punch lasts 0.4 s: 0.2 s up to 1.15 times the size and 0.2 s back down.
constexpr float kPunchScale = 1.15f, kPunchHalf = 0.2f;
constexpr const char* kCollectTemplate = "FX_BlockCollect";
constexpr const char* kPlaneTemplate = "FX_PaperPlane";

std::string PictureOf(const eng::Sprite* sprite) { return sprite ? sprite->SpriteName() : std::string{}; }

// The picture of a counted block, by the kind of thing that was counted.
std::string FlyingPicture(HexaObject& block, ObstacleType obstacleType) {
    // The picture sits in a different place per kind: Lego on the idle object or one of its
    // children, Tick and Bubble on the layer image. A missing sprite gives an empty name, which
    // SetChildPicture ignores.
    switch (obstacleType) {
    case ObstacleType::Lego: {
        eng::Object* idle = block.IdleObj.Get();
        const eng::Sprite* s = idle ? idle->Get<eng::Sprite>() : nullptr;
        if (!s && idle) s = idle->GetInChildren<eng::Sprite>();
        return PictureOf(s);
    }
    case ObstacleType::Tick:
    case ObstacleType::Bubble:
        return PictureOf(block.LayerImg.Get());
    case ObstacleType::Bunny:
        return GoalIcons::GetImageName(BlockType::Blank, ColorType::None, ObstacleType::Bunny);
    default:
        return PictureOf(block.objImg.Get());
    }
}

void SetChildPicture(eng::Object& effect, std::string_view child, const std::string& sprite) {
    eng::Object* c = effect.Require(child);
    if (!c) return;
    if (auto* s = c->Get<eng::Sprite>(); s && !sprite.empty()) s->SetSprite(sprite);
}

// The effect's own motion (its particles) and its picture.
void SetAnimated(eng::Object& effect, bool on) {
    if (eng::Object* p = effect.Find("Particles")) p->SetActive(on);
}
void SetVisible(eng::Object& effect, bool on) {
    if (eng::Object* b = effect.Find("Block")) b->SetActive(on);
    SetAnimated(effect, on);
}

glm::vec2 XY(glm::vec3 p) { return {p.x, p.y}; }

} // namespace

double GoalManager::CalculateDistanceDestination(float x1, float y1, float x, float y) {
    double dx = static_cast<double>(x1) - x, dy = static_cast<double>(y1) - y;
    return std::sqrt(dx * dx + dy * dy);
}

float GoalManager::FlightSeconds(glm::vec2 from, glm::vec2 to) {
    // A flight takes 0.3 s plus 0.125 s per board unit: a slot 4 units away is reached in 0.3 +
    // 0.5 = 0.8 s.
    return static_cast<float>(0.3 + 0.125 * CalculateDistanceDestination(from.x, from.y, to.x, to.y));
}

void GoalManager::ShowGoalFX(eng::Object* fx) {
    if (!fx) return;
    // Switching off first makes a glow that still shows from an earlier landing activate afresh.
    fx->SetActive(false);
    fx->SetActive(true);
    eng::Ref<eng::Object> glow(fx);
    eng::Timers::After(kGlowSeconds, [glow] {
        if (glow) glow->SetActive(false);
    });
}

void PunchText(eng::Label* text) {
    if (!text) return;
    eng::Ref<eng::Object> t(&text->GetObject());
    eng::Tween::Scale(*t, kPunchScale, kPunchHalf).OnComplete([t] {
        if (t) eng::Tween::Scale(*t, 1.0f, kPunchHalf);
    });
}

// Lowers the number on the label only; colCount is lowered separately by CountMatched and
// CheckSandTile. An empty label means the goal is done: glow and sound still play, but nothing is
// subtracted.
void LandOnSlot(const GoalSlot& slot, bool punch) {
    GoalManager::ShowGoalFX(slot.glow.Get());
    AudioManager::PlayEffect(SoundCommon::COLLECT_UI);
    if (punch) PunchText(slot.text.Get());
    std::optional<int> count = CountOf(slot.text.Get());
    if (!count) return;
    // A label of "3" becomes "2" and is left at that. A label of "1" gives 0, so the check mark
    // appears and the text is emptied; the completion sound plays only if the mark was not showing
    // yet.
    int left = *count - 1;
    slot.text->SetText(std::to_string(left));
    if (left > 0) return;
    if (!slot.check || !slot.check->ActiveSelf()) AudioManager::PlayEffect(SoundCommon::GOAL_COMPLETE);
    if (slot.check) slot.check->SetActive(true);
    slot.text->SetText("");
}

void GoalManager::Fly(eng::Object& effect, glm::vec2 from, const GoalSlot& slot, bool punch,
                      bool restoreAnimation) {
    eng::Ref<eng::Object> fx(&effect);
    // Copied because the completion callback runs after this call has returned, when the caller's
    // reference may no longer hold.
    GoalSlot target = slot;
    // Without an icon the effect stays where it is for the minimum 0.3 s, then lands and counts as
    // usual.
    glm::vec2 to = target.icon ? XY(target.icon->GetObject().Position()) : from;
    float seconds = FlightSeconds(from, to);
    // Two tweens of equal length move x and y with their own easing, which bends the path. The
    // landing hangs on the y tween alone, so it happens once per flight.
    eng::Tween::MoveX(effect, to.x, seconds).SetEase(eng::Ease::InSine);
    eng::Tween::MoveY(effect, to.y, seconds).SetEase(anim1).OnComplete([fx, target, punch, restoreAnimation] {
        // The pool hands the effect out again as it is: give the next flight its motion back.
        if (fx && restoreAnimation) SetAnimated(*fx, true);
        BoardPools::ReturnEffect(fx.Get());
        LandOnSlot(target, punch);
    });
}

// Shows one counted block travelling to its slot. Where no effect can fly, the slot is landed on
// at once, or its label would stay above the real count.
void GoalManager::AnimateCollect(HexaObject* block, const GoalSlot& slot, ObstacleType obstacleType, int) {
    if (!block) {
        // Nothing to fly from: count the slot down at once so the goal can still finish.
        log_.LogError("a counted goal had no block to fly from");
        LandOnSlot(slot, true);
        return;
    }
    const HexaObjectAttribute& a = block->hexaObjectAttribute;
    // The cell is taken now: a held flight reappears there even if the block has moved on.
    const glm::vec3 cell = ObjectUtils::GetPosFXForGoal(a.x, a.y, 0.0f);
    const glm::vec2 from = XY(block->GetObject().Position());
    eng::Object* effect = BoardPools::SpawnEffect(BoardPools::kCollectEffect, kCollectTemplate, cell, 0.0f);
    if (!effect) {
        LandOnSlot(slot, true);
        return;
    }
    SetChildPicture(*effect, "Block", FlyingPicture(*block, obstacleType));
    AudioManager::PlayEffect(SoundCommon::BLOCK_COLLECT);
    const bool held = obstacleType == ObstacleType::Pack || obstacleType == ObstacleType::Bunny;
    if (!held) {
        Fly(*effect, from, slot, true);
        return;
    }
    effect->SetLocalScale(1.5f);
    // While held, a Pack picture shows without particles; a Bunny effect hides both picture and
    // particles.
    SetAnimated(*effect, false);
    const bool bunny = obstacleType == ObstacleType::Bunny;
    if (bunny) SetVisible(*effect, false);
    eng::Ref<eng::Object> fx(effect);
    eng::Ref<GoalManager> self(this);
    eng::Ref<HexaObject> source(block);
    GoalSlot target = slot;
    // The effect, the manager or the block may be gone after the wait, so each is tested again.
    // Without the manager the effect goes back to the pool with its particles on.
    eng::Timers::After(kHeldSeconds, [self, fx, source, target, cell, from, bunny] {
        if (!fx) return;
        if (!self) {
            SetAnimated(*fx, true);
            BoardPools::ReturnEffect(fx.Get());
            return;
        }
        // A bunny shows again with its motion; a freed bear flies on still.
        if (bunny) SetVisible(*fx, true);
        fx->SetPosition(cell);
        // The distance is measured as the flight starts, from where the block stands then.
        glm::vec2 start = source ? XY(source->GetObject().Position()) : from;
        // Only Pack still has its particles off here and needs them restored on landing; Bunny got
        // them back above.
        self->Fly(*fx, start, target, true, !bunny);
    });
}

// --- paper ------------------------------------------------------------------------------------

void GoalManager::CheckSandTile(TileObject& tile, int color) {
    if (GameGlobalData::GAME_MODE != GameGlobalData::GAME_TILE) return;
    // Slot 1 belongs to colour paper only when both papers have a slot; otherwise all paper counts
    // in slot 0.
    const std::size_t s = BothPapers() && color >= 1 ? 1 : 0;
    colCount[s] -= 1;
    // A count of 1 drops to 0 and its paper still flies. A count of 0 drops to -1, is put back to
    // 0 and nothing flies.
    if (colCount[s] >= 0) {
        CheckSandTile_Collect(tile, color);
        return;
    }
    colCount[s] = 0;
}

// Works in two stages: a plane folds up at the cell, then a second effect with the same picture
// flies to the slot.
void GoalManager::CheckSandTile_Collect(TileObject& tile, int color) {
    if (GameGlobalData::GAME_MODE != GameGlobalData::GAME_TILE) return;
    const TileObjectAttribute& a = tile.tileObjectAttribute;
    const glm::vec3 cell = ObjectUtils::GetPosFX(a.x, a.y, 0.0f);
    const glm::vec2 from = XY(tile.GetObject().Position());
    const std::string picture = GoalIcons::PaperImage(color);
    eng::Object* plane = BoardPools::SpawnEffect(BoardPools::kCollectEffect, kPlaneTemplate, cell, 0.0f);
    if (plane) SetChildPicture(*plane, "PaperPlane", picture);
    eng::Ref<eng::Object> planeRef(plane);
    eng::Ref<GoalManager> self(this);
    eng::Timers::After(kPlaneSeconds, [self, planeRef, cell, from, picture, color] {
        BoardPools::ReturnEffect(planeRef.Get());
        if (!self) return;
        // The group is looked up once the plane has played, so the flight aims at the layout shown
        // then; with none shown, nothing flies.
        const int n = self->ShownGroup();
        if (n == 0) return;
        const int s = n == 1 ? 0 : (self->BothPapers() && color >= 1 ? 1 : 0);
        GoalSlot* slot = self->Slot(n, s);
        if (!slot) return;
        eng::Object* effect =
            BoardPools::SpawnEffect(BoardPools::kCollectEffect, kCollectTemplate, cell, 0.0f);
        if (!effect) {
            LandOnSlot(*slot, n != 4);
            return;
        }
        SetChildPicture(*effect, "Block", picture);
        effect->SetLocalScale(n >= 3 ? 1.3f : 1.0f);
        self->Fly(*effect, from, *slot, n != 4);
    });
}

} // namespace game
