// What the board shows while a special block's blast waits: the launch of a rocket, TNT or
// turtle, the boomerang's flight, and the crush, despawn and creation effects of single blocks.
// These only show; the hit lands when the caller's timer runs out.
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/destroy_pieces.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/game_utils.h"

namespace game {

namespace pieces {

// Returns null when the pool does not exist, so callers test the piece before they use it.
eng::Object* Take(std::string_view poolName, std::string_view templateName, glm::vec3 localPosition,
                  eng::Object* parent) {
    eng::Pool* pool = BoardPools::Get(poolName);
    return pool ? pool->Spawn(templateName, parent, localPosition) : nullptr;
}

// Does nothing for an empty ref or a piece that is no longer spawned, so timers can call it
// without checking first.
void Give(const eng::Ref<eng::Object>& piece) {
    // Tweens die with it and it goes back under its pool, whoever held it meanwhile.
    if (piece && eng::Pools::IsSpawned(piece.Get()))
        eng::Pools::Despawn(piece.Get(), 0.0f, {.killTweens = true, .reparentToGroup = true});
}

void ShowSprite(eng::Object* holder, const std::string& spriteName) {
    if (!holder) return;
    if (auto* s = holder->Get<eng::Sprite>()) s->SetSprite(spriteName);
}

// A null piece is reported the same way as a missing child, and the picture is left alone in both
// cases.
void SetTable(eng::Object* piece, std::string_view child, std::string_view table, int index) {
    eng::Object* o = piece ? piece->Find(child) : nullptr;
    if (!o) {
        eng::World::ReportException(std::string("effect without child ") + std::string(child));
        return;
    }
    ImageManager::Set(o->Get<eng::Sprite>(), table, index);
}

// A missing sprite gives an empty name, which DressTurtle takes as "keep the picture the piece
// has".
std::string SpriteOf(const eng::Ref<eng::Sprite>& s) { return s ? s->SpriteName() : std::string(); }

} // namespace pieces

using namespace pieces;

namespace {

constexpr std::string_view kGame = BoardPools::kGameEffect;

const char* TntPiece(ColorType c) {
    using G = GameUtils;
    switch (c) {
    case ColorType::Red:
        return G::TEMPLATE_TNT_ACTION_A_RED;
    case ColorType::Orange:
        return G::TEMPLATE_TNT_ACTION_A_ORANGE;
    case ColorType::Yellow:
        return G::TEMPLATE_TNT_ACTION_A_YELLOW;
    case ColorType::Green:
        return G::TEMPLATE_TNT_ACTION_A_GREEN;
    case ColorType::Blue:
        return G::TEMPLATE_TNT_ACTION_A_BLUE;
    case ColorType::Purple:
        return G::TEMPLATE_TNT_ACTION_A_VIOLET;
    case ColorType::Pink:
        return G::TEMPLATE_TNT_ACTION_A_PINK;
    default:
        return G::TEMPLATE_TNT_ACTION_A_RED; // no colour of its own: the red fuse
    }
}

// Every direct child that shows a sprite takes the block's picture.
void DressTurtle(eng::Object* piece, const std::string& sprite) {
    if (!piece || sprite.empty()) return;
    for (std::size_t i = 0; i < piece->ChildCount(); ++i)
        if (auto* s = piece->Child(i)->Get<eng::Sprite>()) s->SetSprite(sprite);
}

// Colours that are not real ones share the "B" crush effect, so there is a name for every block.
std::string CrushName(ColorType c) {
    return std::string(GameUtils::TEMPLATE_BASIC_BLOCK_MATCH) +
           std::string(IsRealColor(c) ? ColorLetter(c) : "B");
}

} // namespace

// Starts the launch effect and returns the seconds the caller waits before the hit: 1.0 for
// rockets, TNT and turtles, 0 for the other types, which show nothing here. A target block only
// moves the effect to its cell; type, colour and pictures still come from the launching block.
float DestroyManager::ShowSpecialBlockFX(HexaObject& block, HexaObject* effectTargetBlock) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    const HexaObjectAttribute& at = effectTargetBlock ? effectTargetBlock->hexaObjectAttribute : a;
    const glm::vec3 cell = ObjectUtils::GetPosFX(at.x, at.y, 0.0f);
    const int colour = Code(a.colorType);
    // The timers below run after this call has returned, so they hold a ref and test it in place
    // of using the block directly.
    eng::Ref<HexaObject> self(block);
    switch (a.blockType) {
    case BlockType::Stripe1:
    case BlockType::Stripe2:
    case BlockType::Stripe3: {
        const char* name = a.blockType == BlockType::Stripe1   ? GameUtils::TEMPLATE_ROCKET_ACTION
                           : a.blockType == BlockType::Stripe2 ? GameUtils::TEMPLATE_ROCKET_ACTION_RIGHT
                                                               : GameUtils::TEMPLATE_ROCKET_ACTION_LEFT;
        eng::Ref<eng::Object> createFX(Take(kGame, name, cell));
        if (createFX) {
            // The Stripe1 picture on every axis: the template turns it.
            const int safe = IsRealColor(a.colorType) ? colour : 1;
            // The table holds eight entries per block type, offset by the raw colour code. The two
            // half-rocket tables start at colour code 1 instead, so code 1 reads entry 0, and a
            // block without a real colour also falls back to entry 0.
            SetTable(createFX.Get(), "BlockRocet", "SpecialBlock", Code(BlockType::Stripe1) * 8 + colour);
            SetTable(createFX.Get(), "BlockRocetUp", "rocketUpImage", safe - 1);
            SetTable(createFX.Get(), "BlockRocetDown", "rocketDownImage", safe - 1);
            createFX->SetLocalScale(1.0f);
        }
        // Hidden because the effect draws the rocket itself while it shakes in the cell.
        block.SetActive(false);
        AudioManager::PlayEffect(SoundCommon::ROCKET_ACTION);
        // The same 0.466 s as kShot in the rocket template, where the whole rocket gives way to
        // its two halves; change both together or the sound and the block's return drift from the
        // picture.
        After(0.466, [self] {
            AudioManager::PlayEffect(SoundCommon::ROCKET_SHOOT);
            if (self) self->SetActive(true);
        });
        // This is the length of the rocket clip, so the halves keep flying for 0.583 s after the
        // caller's 1.0 s wait is over.
        After(1.583, [createFX] { Give(createFX); });
        return 1.0f;
    }
    case BlockType::Triangle: {
        AudioManager::PlayEffect(SoundCommon::TNT_ACTION);
        eng::Ref<eng::Object> actionAFX(Take(kGame, TntPiece(a.colorType), cell));
        // One second matches both the fuse's life and the returned wait, so the boom appears as
        // the hit lands; it then stays for 0.5 s, until 1.5 s after launch.
        After(1.0, [this, actionAFX, cell] {
            AudioManager::PlayEffect(SoundCommon::TNT_BOMB);
            Give(actionAFX);
            // Its 270 degrees about x only orient particles in depth; flat pieces keep their face.
            eng::Ref<eng::Object> boom(Take(kGame, GameUtils::TEMPLATE_TNT_ACTION_BOOM, cell));
            After(0.5, [boom] { Give(boom); });
        });
        return 1.0f;
    }
    case BlockType::Star: {
        eng::Ref<eng::Object> actionAFX(Take(kGame, GameUtils::TEMPLATE_TURTLE_ACTION_A, cell));
        AudioManager::PlayEffect(SoundCommon::TURTLE_ACTION);
        DressTurtle(actionAFX.Get(), SpriteOf(block.objImg));
        // The delays follow the lengths of the two turtle clips: piece A for 0.3 s and piece B for
        // 0.7 s, which together fill the returned 1.0 s. The picture is read again here, and if
        // the block is gone piece B keeps the one it has.
        After(0.3, [this, self, actionAFX, cell] {
            AudioManager::PlayEffect(SoundCommon::TURTLE_SHOOT);
            eng::Ref<eng::Object> actionBFX(Take(kGame, GameUtils::TEMPLATE_TURTLE_ACTION_B, cell));
            if (self) DressTurtle(actionBFX.Get(), SpriteOf(self->objImg));
            Give(actionAFX);
            After(0.7, [actionBFX] { Give(actionBFX); });
        });
        return 1.0f;
    }
    default:
        return 0.0f;
    }
}

// Carries a copy of the block to the target in three timed stages: a 0.25 s charge at the start
// cell, a 0.7 s jump, then booms at both cells for 0.65 s. The returned 0.95 s is 0.25 + 0.7, the
// moment of landing, so the booms outlast the caller's wait. The real block is not moved here.
float DestroyManager::ShowFlyBlockFX(HexaObject& block, HexaObject& target) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    eng::Ref<eng::Object> effectMover(Take(kGame, GameUtils::TEMPLATE_EFFECT_MOVER, {}));
    eng::Ref<eng::Object> dummyBlock(Take(kGame, GameUtils::TEMPLATE_DUMMY_BLOCK, {}));
    if (dummyBlock) {
        // The idle object's sprite is preferred, and the block's own image serves when there is no
        // idle object or it has no sprite.
        ShowSprite(dummyBlock.Get(), block.IdleObj && block.IdleObj->Get<eng::Sprite>()
                                         ? block.IdleObj->Get<eng::Sprite>()->SpriteName()
                                         : SpriteOf(block.objImg));
        if (effectMover) dummyBlock->SetParent(effectMover.Get());
        // Set after the parent, since the position and scale are meant relative to the mover that
        // carries the piece.
        dummyBlock->SetLocalPosition({0.0f, 0.0f, -400.0f});
        dummyBlock->SetLocalScale(1.0f);
    }
    eng::Ref<eng::Object> action1FX(Take(kGame, GameUtils::TEMPLATE_BLOCK_2X2_ACTION, {}));
    // Taken at launch, so the jump heads for where the target stood even if it moves or disappears
    // during the charge. The boom at landing reads the target's cell afresh and is skipped if the
    // target is gone.
    const glm::vec3 targetTransformPosition = target.GetObject().Position();
    AudioManager::PlayEffect(SoundCommon::FLY_CREATIVE);
    if (effectMover) {
        if (action1FX) action1FX->SetParent(effectMover.Get());
        if (dummyBlock) dummyBlock->SetAsLastSibling();
        effectMover->SetLocalPosition(ObjectUtils::GetPosFX(a.x, a.y, 0.0f));
        effectMover->SetLocalScale(1.0f);
    }
    eng::Ref<HexaObject> self(block), aim(target);
    After(0.25, [this, self, aim, effectMover, dummyBlock, action1FX, targetTransformPosition] {
        Give(action1FX);
        if (self) ShowDestroyEffectOnly(*self);
        eng::Ref<eng::Object> action2FX(Take(kGame, GameUtils::TEMPLATE_BLOCK_2X2_ACTION_TAIL, {}));
        if (effectMover) {
            if (action2FX) action2FX->SetParent(effectMover.Get());
            if (dummyBlock) dummyBlock->SetAsLastSibling();
            if (self)
                effectMover->SetLocalPosition(
                    ObjectUtils::GetPosFX(self->hexaObjectAttribute.x, self->hexaObjectAttribute.y, 0.0f));
        }
        // Six turns in 3 s is 720 degrees a second, so about 504 degrees are seen in the 0.7 s
        // flight before Give ends the tween.
        if (dummyBlock) eng::Tween::Turn(*dummyBlock, 2160.0f, 3.0f).SetEase(eng::Ease::Linear);
        AudioManager::PlayEffect(SoundCommon::FLY_SHOOT);
        if (effectMover)
            eng::Tween::Jump(*effectMover, targetTransformPosition, 0.5f, 1, 0.7f)
                .SetEase(eng::Ease::InOutSine);
        After(0.7, [this, self, aim, effectMover, dummyBlock, action2FX] {
            eng::Ref<eng::Object> boomFX, boomFX1;
            if (aim)
                boomFX = eng::Ref<eng::Object>(Take(
                    kGame, GameUtils::TEMPLATE_BLOCK_2X2_ACTION_BOOM,
                    ObjectUtils::GetPosFX(aim->hexaObjectAttribute.x, aim->hexaObjectAttribute.y, 0.0f)));
            if (self)
                boomFX1 = eng::Ref<eng::Object>(Take(
                    kGame, GameUtils::TEMPLATE_BLOCK_2X2_ACTION_BOOM,
                    ObjectUtils::GetPosFX(self->hexaObjectAttribute.x, self->hexaObjectAttribute.y, 0.0f)));
            // The tail and the dummy hang under the mover, so they go back to the pool first and
            // the mover last.
            Give(action2FX);
            Give(dummyBlock);
            Give(effectMover);
            After(0.65, [boomFX, boomFX1] {
                Give(boomFX1);
                Give(boomFX);
            });
        });
    });
    return 0.95f;
}

// --- crush, despawn, creation --------------------------------------------------------------------

void DestroyManager::ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect) {
    if (!IsOut(block)) return;
    HexaObjectAttribute& a = block.hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::PocketBall) GameManagerLink::SetPoketIndex();
    // Sound, crush effect and quest count go together: with isEffect false, or for a RandomBox,
    // the block still disappears but no colour quest advances.
    if (isEffect && a.obstacleType != ObstacleType::RandomBox) {
        // A null counter means there is nothing to count for this colour.
        if (int* counter = DestroyQuests::ForColor(a.colorType)) ++*counter;
        AudioManager::PlayEffect(SoundCommon::DESTROY_BLOCK);
        eng::Ref<eng::Object> destroyFX(
            Take(kGame, CrushName(a.colorType), ObjectUtils::GetPosFX(a.x, a.y, 0.0f)));
        if (destroyFX) destroyFX->SetLocalScale(1.0f);
        After(1.0, [destroyFX] { Give(destroyFX); });
    }
    DespawnBlock(block);
    if (!a.isChangePogo) {
        CreateManagerLink::DeleteBlockData(block);
        return;
    }
    a.isChangePogo = false;
    // The cell is copied before the block's data is deleted, because the pogo start has to be
    // placed there afterwards.
    const int x = a.x, y = a.y;
    CreateManagerLink::DeleteBlockData(block);
    eng::Object* object = Take(BoardPools::kGameBlock, "PogoStart", {}, CreateManagerLink::Blocks.Get());
    HexaObject* pogo = object ? object->Get<HexaObject>() : nullptr;
    if (!pogo) return;
    object->SetLocalScale(1.0f);
    const glm::vec2 at = ObjectUtils::GetPos(x, y);
    object->SetLocalPosition({at.x, at.y + 0.03f, 0.0f});
    HexaObjectAttribute& p = pogo->hexaObjectAttribute;
    // A pooled object can still carry values from earlier use, so all attributes are reset first;
    // the cell and kind are filled in before the block is entered in the board data.
    p = {};
    p.x = x;
    p.y = y;
    p.colorType = ColorType::None;
    p.blockType = BlockType::Blank;
    p.obstacleType = ObstacleType::PogoStick_Start;
    p.modeIndex = 0;
    p.isObstacle = true;
    CreateManagerLink::InsertBlockData(*pogo);
    GameManagerLink::pogoObject = eng::Ref<HexaObject>(*pogo);
    // The link above is set directly, while this hook passes the cell on to the GameManager; if
    // the hook was never filled, only the link is updated.
    if (services.setPogoObject) services.setPogoObject(DataPos{x, y});
}

// Shows the crush and nothing more: no sound, no quest count, and the block stays. ShowFlyBlockFX
// uses it at take-off.
void DestroyManager::ShowDestroyEffectOnly(HexaObject& block) {
    if (!IsOut(block)) return;
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    eng::Ref<eng::Object> fx(Take(kGame, CrushName(a.colorType), ObjectUtils::GetPosFX(a.x, a.y, 0.0f)));
    After(0.5, [fx] { Give(fx); });
}

// Flies a glowing copy of the block into the match target. A null block returns 0, but one that
// fails IsOut still returns 0.5, so the caller waits just as long with nothing shown.
float DestroyManager::ShowSpecialEffectMatch(HexaObject* block, eng::Object& matchTarget) {
    if (!block) return 0.0f;
    if (!IsOut(*block)) return 0.5f;
    eng::Ref<eng::Object> dummyBlock(Take(kGame, GameUtils::TEMPLATE_DUMMY_BLOCK, {}));
    eng::Ref<eng::Object> glowFX(Take(kGame, GameUtils::TEMPLATE_BLOCK_SPECIAL_GLOW, {}));
    if (dummyBlock && glowFX) {
        ShowSprite(dummyBlock.Get(), SpriteOf(block->objImg));
        dummyBlock->SetLocalScale(1.0f);
        // The copy swells to 1.15 times the target's scale in 0.2 s and shrinks to 1 in another
        // 0.2 s, so the pulse is over at 0.4 s, before the 0.5 s move ends.
        const glm::vec3 up = matchTarget.LocalScale() * 1.15f;
        eng::Ref<eng::Object> copy = dummyBlock;
        eng::Tween::Scale(*dummyBlock, up, 0.2f).SetEase(eng::Ease::InCirc).OnComplete([copy] {
            // The second tween starts only if the copy is still out of its pool, otherwise it
            // would rescale a piece already given back.
            if (copy && eng::Pools::IsSpawned(copy.Get()))
                eng::Tween::Scale(*copy, glm::vec3(1.0f), 0.2f).SetEase(eng::Ease::OutCirc);
        });
        // Only the glow is moved below; the copy travels with it as its child, so the order of
        // parent first, then local position, matters.
        dummyBlock->SetParent(glowFX.Get());
        dummyBlock->SetLocalPosition({0.0f, 0.0f, -2.0f});
        const HexaObjectAttribute& a = block->hexaObjectAttribute;
        glowFX->SetLocalPosition(ObjectUtils::GetPosFX(a.x, a.y, 0.0f));
        glm::vec3 to = matchTarget.LocalPosition();
        // Both positions are local, so the glow and the target need parents with matching frames
        // for the flight to end on the target.
        eng::Tween::LocalMove(*glowFX, to, 0.5f).SetEase(eng::Ease::InOutBack);
    }
    // Runs even if only one of the two pieces could be taken, so a lone piece is not left on the
    // board; the copy goes back before the glow that holds it.
    After(0.5, [dummyBlock, glowFX] {
        Give(dummyBlock);
        Give(glowFX);
    });
    return 0.5f;
}

} // namespace game
