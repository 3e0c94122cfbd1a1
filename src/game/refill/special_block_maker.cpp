// The special block a match earns: the old block of the cell goes, the special is made in its
// place and shown when its creation effect reaches it.
#include "engine/time/timer.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/refill/create_manager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using Done = std::function<void()>;

// The caller's completion, only while the special's phase still stands: a covered cell sets
// none, and its wave has long gone on to the refill.
void Complete(const Done& done) {
    if (done && TimelineManager::Is(EventType::MakingSpecialBlock_Start)) done();
}

void After(double seconds, std::function<void()> action) { eng::Timers::After(seconds, std::move(action)); }

void ShowBlock(const eng::Ref<HexaObject>& block) {
    if (block) block->SetActive(true);
}

void Return(const eng::Ref<eng::Object>& effect) {
    if (effect) BoardPools::ReturnEffect(effect.Get());
}

eng::Object* Effect(std::string_view name, int x, int y) {
    return BoardPools::SpawnEffect(BoardPools::kGameEffect, name, ObjectUtils::GetPosFX(x, y, 0.0f), 0.0f);
}

eng::Sprite* ChildSprite(eng::Object* effect, std::string_view path) {
    eng::Object* child = effect ? effect->Require(path) : nullptr;
    return child ? child->Get<eng::Sprite>() : nullptr;
}

void CopySprite(eng::Sprite* to, const HexaObject& from) {
    if (!to) return;
    std::string name = from.objImg ? from.objImg->SpriteName() : std::string();
    // A block without a picture clears the sprite, so an effect handed out again does not show the
    // picture of the block it served before.
    if (name.empty())
        to->Clear();
    else
        to->SetSprite(name);
}

} // namespace

// Clears the cell and spawns the special in the board data at once; the display catches up on
// timers. For a special, `done` does not run inside the call but 0.5 seconds later through
// Complete, so it is dropped if the turn has left the phase by then. `sources` may be null, which
// only leaves out their effects.
void CreateManager::MakeSpecialBlock(ColorType color, BlockType type,
                                     const std::vector<eng::Ref<HexaObject>>* sources, int posX, int posY,
                                     std::function<void()> done) {
    HexaObject* old = SelectBlockData(posX, posY);
    // A cover protects the cell: the block under it stays and no special is made.
    if (old && !IsUncovered(old->hexaObjectAttribute.obstacleLayerType)) {
        After(0.5, [done] { Complete(done); });
        return;
    }
    if (old) {
        const HexaObjectAttribute& a = old->hexaObjectAttribute;
        if (a.isSpecialBlock || a.obstacleType == ObstacleType::PocketBall)
            DestroyManagerLink::DeleteImmediately(*old);
        else
            DestroyManagerLink::DeleteImmediately1(*old);
    }
    // Set before the spawn, so that even when SpawnBlocks returns null the delayed Complete can
    // find the phase standing and run `done`.
    TimelineManager::Set(EventType::MakingSpecialBlock_Start);
    HexaObject* made =
        SpawnBlocks({.x = posX, .y = posY, .colorType = color, .blockType = type}, ShownBlocksContainer());
    if (!made) {
        After(0.5, [done] { Complete(done); });
        return;
    }
    DestroyManagerLink::LeaveDeleteList(*made);
    if (sources)
        for (const eng::Ref<HexaObject>& source : *sources)
            if (source) DestroyManagerLink::ShowSpecialEffectMatch(*source, *made);
    if (!IsSpecial(type)) return;

    AudioManager::PlayEffect(SoundCommon::ROCKET_CREATIVE, false);
    // The delayed actions hold references, tested in ShowBlock and Return, since the block or
    // effect may be gone when a timer fires.
    eng::Ref<HexaObject> s(made);
    switch (type) {
    case BlockType::Fly: {
        eng::Ref<eng::Object> mover = Effect("EffectMover", posX, posY);
        eng::Ref<eng::Object> creation = Effect("FX_Block2x2Creation", posX, posY);
        CopySprite(ChildSprite(creation.Get(), "Boomerang"), *made);
        if (creation && mover) {
            // The creation effect hangs under the mover, so the position set on the mover below
            // carries both.
            creation->SetParent(mover.Get(), false);
            creation->SetLocalPosition({0.0f, 0.0f, -4.0f});
            creation->SetLocalScale(1.0f);
        }
        if (mover) {
            mover->SetPosition(ObjectUtils::GetPosFX(posX, posY, 0.0f));
            mover->SetLocalScale(1.0f);
        }
        made->SetActive(false);
        // Shown at 0.3, so the block and its effect overlap until 0.5, when the child is returned
        // before its parent.
        After(0.3, [s] { ShowBlock(s); });
        After(0.5, [done, creation, mover] {
            Complete(done);
            Return(creation);
            Return(mover);
        });
        break;
    }
    case BlockType::Star: {
        std::string name = "FX_BlockTurtleCreation" + std::string(ColorLetter(color));
        // A colour that is not real gets no creation effect. The timers run all the same and
        // Return ignores the null, so the block still appears at 0.633.
        eng::Ref<eng::Object> effect = IsRealColor(color) ? Effect(name, posX, posY) : nullptr;
        made->SetActive(false);
        After(0.5, [done] { Complete(done); });
        // The reveal comes 0.133 seconds after the completion, so the turn may already have moved
        // on when the block shows.
        After(0.633, [s, effect] {
            ShowBlock(s);
            Return(effect);
        });
        break;
    }
    case BlockType::Stripe1:
    case BlockType::Stripe2:
    case BlockType::Stripe3: {
        static constexpr std::string_view kNames[] = {"FX_BlockRocketCreation", "FX_BlockRocketCreationR",
                                                      "FX_BlockRocketCreationL"};
        // The three stripe codes must follow one another: Stripe1 gives index 0, Stripe2 index 1
        // with the R effect, and Stripe3 index 2 with the L effect.
        eng::Ref<eng::Object> effect = Effect(kNames[Code(type) - Code(BlockType::Stripe1)], posX, posY);
        if (eng::Sprite* rocket = ChildSprite(effect.Get(), "BlockRocet/Rocet"))
            ImageManager::Set(rocket, "SpecialBlock", Code(color) + 16);
        made->SetActive(false);
        After(0.5, [done, s, effect] {
            Complete(done);
            ShowBlock(s);
            Return(effect);
        });
        break;
    }
    case BlockType::Triangle: {
        eng::Ref<eng::Object> effect = Effect("FX_BlockTNTCreation", posX, posY);
        CopySprite(ChildSprite(effect.Get(), "BlockTNT/tnt_b"), *made);
        made->SetActive(false);
        // The reveal is 0.033 seconds ahead of the return, so the block is already there when the
        // effect goes.
        After(0.467, [s] { ShowBlock(s); });
        After(0.5, [done, effect] {
            Complete(done);
            Return(effect);
        });
        break;
    }
    case BlockType::Rainbow: {
        eng::Ref<eng::Object> effect = Effect("FX_BlockWildCreation", posX, posY);
        // Here the effect goes back before the completion, at 0.4 against 0.5, so the two need
        // separate timers.
        After(0.4, [s, effect] {
            ShowBlock(s);
            Return(effect);
        });
        After(0.5, [done] { Complete(done); });
        break;
    }
    default:
        break;
    }
}

} // namespace game
