// The UFO's colour choice and its sweep: a beam to each block of the colour in turn, each block
// lighting up as its beam arrives, and a burst at the UFO at the end. Two twins: the chain sweep
// of a launched UFO, and the swap sweep of a UFO swapped with a block.
#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/global_data_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/destroy_pieces.h"
#include "game/destroy/match_destroy_ops.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/game_utils.h"
#include "game/match/match_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace game {

using namespace pieces;

namespace {

constexpr std::string_view kGame = BoardPools::kGameEffect;

// Row by row, y from 0 to the last row, x from 0 to 4; empty cells passed over.
template <class F> void ScanBoard(F&& visit) {
    GlobalDataManager* board = GlobalDataManager::Instance();
    // maxPositionY is itself a row, hence the <= here against the < for columns: with maxPositionY
    // 8, nine rows are visited.
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (HexaObject* b = board->SelectBlock(x, y)) visit(*b);
}

struct SweepKind {
    bool swap;
    float afterBeams; // added to 0.03 n after the last beam
    float burstZ;
    float afterBurst;
};
constexpr SweepKind kChain{false, 0.5f, 0.0f, 0.3f};
constexpr SweepKind kSwap{true, 0.2f, -748.0f, 0.5f};

// Both sweeps; `owner` is the manager the routine runs on.
eng::Routine Sweep(SweepKind kind, eng::Ref<eng::Component> owner, eng::Ref<HexaObject> ufo,
                   std::shared_ptr<BlockList> targets) {
    // Leaves before anything is touched, so in this case the blocker stays as it was and the swap
    // sets no delay.
    if (!ufo || !targets) co_return;
    const int ux = ufo->hexaObjectAttribute.x, uy = ufo->hexaObjectAttribute.y;
    // Fixed for the whole sweep: the timing counts targets that vanish on the way, and the shared
    // list must not shrink while the routine runs, as it is indexed up to n.
    const int n = static_cast<int>(targets->size());
    DestroyManager* dm = DestroyManager::Instance();
    ufo->SetDeleteBlock();
    if (dm->BlockBlocker) dm->BlockBlocker->SetActive(true);
    // Its 270 degrees about x orient particles in depth only; a flat piece keeps its face.
    eng::Ref<eng::Object> action(
        Take(kGame, GameUtils::TEMPLATE_WILD_ACTION_A, ObjectUtils::GetPosCollectFX(ux, uy, 0.0f)));
    if (action && !kind.swap) action->SetLocalScale(1.0f);
    // The UFO's cell was copied above and the action effect is a separate pooled object, so hiding
    // the UFO does not disturb the rest of the sweep.
    ufo->SetActive(false);
    // The swap publishes its delay before the first wait, 1.5 seconds for 10 targets. The chain
    // hands the same figure back from EffectUFO and queues its UFO for deletion here instead.
    if (kind.swap)
        MatchManager::Instance()->rainBowDelay = 1.2f + 0.03f * static_cast<float>(n);
    else
        dm->_deleteList.push_back(ufo);
    AudioManager::PlayEffect(SoundCommon::WILD_RAISER);

    const glm::vec3 from = ObjectUtils::GetPosFX(ux, uy, 0.0f);
    std::vector<eng::Ref<eng::Object>> beams;
    for (int i = 0; i < n; ++i) {
        eng::Ref<HexaObject> target = (*targets)[static_cast<std::size_t>(i)];
        // A target that is already gone gets no beam and no lighting, but its 0.03 second slot
        // below still passes, which keeps the rhythm in step with n.
        if (target) {
            const glm::vec3 to =
                ObjectUtils::GetPosFX(target->hexaObjectAttribute.x, target->hexaObjectAttribute.y, 0.0f);
            eng::Ref<eng::Object> beam(Take(kGame, GameUtils::TEMPLATE_WILD_LINE, from));
            if (beam) {
                if (!kind.swap) beam->SetLocalScale(1.0f);
                // Angle from the UFO to the target, with 0 along +x: a target straight above gives
                // 90 degrees, one directly to the left gives 180.
                const float angle = glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
                beam->SetLocalEuler({0.0f, 0.0f, angle});
                // The same 0.35 seconds as the timer that lights the block; change both together
                // or the block lights before or after its beam arrives.
                eng::Tween::LocalMove(*beam, to, 0.35f);
                beams.push_back(beam);
            }
            auto light = [target] {
                // The block can disappear while the beam is in flight, so it is tested again when
                // the timer fires.
                if (!target) return;
                target->SetDeleteBlock();
                target->StartWildAni(true);
            };
            if (owner) eng::Timers::After(0.35, light, {.owner = owner.Get()});
        }
        co_await eng::Seconds(0.03f);
    }
    co_await eng::Seconds(0.03f * static_cast<float>(n) + kind.afterBeams);

    glm::vec3 at = from;
    at.z = kind.burstZ;
    eng::Ref<eng::Object> burst(Take(kGame, GameUtils::TEMPLATE_WILD_BOOM, at));
    if (burst && !kind.swap) burst->SetLocalScale(1.0f);
    for (auto& beam : beams)
        Give(beam);
    // The chain ends its action effect and sound along with the beams, before the burst has played
    // out; the swap keeps both until after the burst's wait.
    if (!kind.swap) {
        AudioManager::StopEffect(SoundCommon::WILD_RAISER);
        Give(action);
    }
    co_await eng::Seconds(kind.afterBurst);
    if (kind.swap) {
        Give(action);
        AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    }
    AudioManager::PlayEffect(SoundCommon::WILD_DISAPPEAR);
    Give(burst);
}

} // namespace

// Picks one colour no earlier UFO has taken, appends its removable blocks to blockList and starts
// the chain sweep. Returns the seconds to allow for it: 1.5 for 10 blocks, 0 when no colour is
// left.
float DestroyManager::EffectUFO(HexaObject& UFOBlock, BlockList& blockList) {
    UFOBlock.InitBlock();
    std::vector<ColorType> colours;
    ScanBoard([&colours](HexaObject& b) {
        ColorType c = b.hexaObjectAttribute.colorType;
        // Blocks that cannot be removed count towards the choice too, so the chosen colour may
        // yield an empty sweep list; the routine still starts and the result is then 1.2.
        if (c != ColorType::None && std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    });
    // UseColorList lives on the manager across calls, so UFOs launched one after another take
    // different colours for as long as its entries stay.
    std::erase_if(colours, [this](ColorType c) {
        return std::find(UseColorList.begin(), UseColorList.end(), c) != UseColorList.end();
    });
    if (colours.empty()) {
        _deleteList.emplace_back(UFOBlock);
        return 0.0f;
    }
    const ColorType chosen =
        colours[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(colours.size())))];
    UseColorList.push_back(chosen);
    // Shared with the routine, which goes on reading it after this call has returned; blockList
    // belongs to the caller and receives copies of the references.
    auto sweepList = std::make_shared<BlockList>();
    ScanBoard([&](HexaObject& b) {
        if (b.hexaObjectAttribute.isRemoveAble && b.hexaObjectAttribute.colorType == chosen &&
            !Holds(*sweepList, &b))
            sweepList->emplace_back(b);
    });
    for (auto& b : *sweepList)
        blockList.push_back(b);
    eng::StartRoutine(*this, ShowRainbowEffect(eng::Ref<HexaObject>(UFOBlock), sweepList));
    return 1.2f + 0.03f * static_cast<float>(sweepList->size());
}

eng::Routine DestroyManager::ShowRainbowEffect(eng::Ref<HexaObject> rainbowBlock,
                                               std::shared_ptr<BlockList> mainMatchList) {
    return Sweep(kChain, eng::Ref<eng::Component>(*this), std::move(rainbowBlock), std::move(mainMatchList));
}

void MatchDestroyOps::GetBlockByRainBowSwap(BlockList& mainMatchList, ColorType matchColor) {
    BlockList gathered;
    ScanBoard([&](HexaObject& b) {
        if (b.hexaObjectAttribute.isRemoveAble && b.hexaObjectAttribute.colorType == matchColor)
            gathered.emplace_back(b);
    });
    // Blocks the caller already holds are skipped, so the list gains no duplicates and its earlier
    // entries keep their places.
    for (auto& b : gathered)
        if (!Holds(mainMatchList, b.Get())) mainMatchList.push_back(b);
    // Set even when no block of the colour was found.
    MatchManager::Instance()->allMatched = true;
}

eng::Routine MatchDestroyOps::ShowRainbowEffect(eng::Ref<HexaObject> rainbowBlock,
                                                std::shared_ptr<BlockList> mainMatchList) {
    return Sweep(kSwap, eng::Ref<eng::Component>(*MatchManager::Instance()), std::move(rainbowBlock),
                 std::move(mainMatchList));
}

} // namespace game
