/*
 * Decides whether shuffling can help a board, permutes the blocks in the board data and then plays
 * the change on screen. InitShuffle drives it: Decide fills the candidate lists, OnShuffleAble
 * repeats ShuffleRun until an arrangement passes, and SettingColor shows the result over time.
 * When Decide returns, shufflAbleBlocks and BlocksPos are parallel, entry i of one belonging to
 * entry i of the other. The data changes at once and the pictures follow later, so the shuffle is
 * over only at Shuffle_End or Shuffle_Fail.
 */
#include "game/refill/shuffle_manager.h"

#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/refill/create_manager.h"
#include "game/refill/swap_able_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <map>

namespace game {

namespace {

GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

bool CandidateCover(ObstacleLayerType l) { return IsUncovered(l) || l == ObstacleLayerType::Bubble; }

void StopHint() {
    if (auto& stop = Turn().stopHint) stop();
}

// The two pictures that fade: the idle picture and, under a bubble, the bubble.
std::vector<eng::Sprite*> FadePictures(HexaObject& b) {
    std::vector<eng::Sprite*> out;
    if (b.IdleObj) {
        eng::Object* image = b.IdleObj->Find("Image");
        if (auto* s = image ? image->Get<eng::Sprite>() : b.IdleObj->Get<eng::Sprite>()) out.push_back(s);
    }
    if (b.hexaObjectAttribute.obstacleLayerType == ObstacleLayerType::Bubble && b.LayerImg)
        out.push_back(b.LayerImg.Get());
    return out;
}

} // namespace

void ShuffleManager::OnCreated() {
    if (ShuffleText) ShuffleText->SetActive(false);
}

// Tries the ordinary candidates first, then the same tests with the special list added, and last
// the cases that specials decide. ShuffleRun permutes whatever the lists hold on return, so blocks
// found only in the special list stay put when the first stage succeeds.
bool ShuffleManager::Decide() {
    shufflAbleBlocks.clear();
    shufflAbleSpecialBlocks.clear();
    BlocksPos.clear();
    GlobalDataManager* live = Live();
    if (!live) return false;
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= live->maxPositionY; ++y) {
            HexaObject* b = live->SelectBlock(x, y);
            if (!b) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            const bool uncovered = IsUncovered(a.obstacleLayerType);
            if (a.isShuffleAble && a.isRemoveAble && CandidateCover(a.obstacleLayerType)) {
                shufflAbleBlocks.emplace_back(b);
                BlocksPos.push_back({x, y});
            }
            if (a.isSpecialBlock && a.isRemoveAble && CandidateCover(a.obstacleLayerType))
                shufflAbleSpecialBlocks.emplace_back(b);
            if (a.isRemoveAble && a.obstacleType == ObstacleType::PocketBall && uncovered)
                shufflAbleSpecialBlocks.emplace_back(b);
            if (a.obstacleType == ObstacleType::TopSpin && uncovered) shufflAbleSpecialBlocks.emplace_back(b);
            if (a.obstacleType == ObstacleType::Cushion && uncovered) shufflAbleSpecialBlocks.emplace_back(b);
        }
    if (IsShuffleAble() && IsSuffleAblePos()) return true;
    if (shufflAbleSpecialBlocks.empty()) return false;
    for (const auto& e : shufflAbleSpecialBlocks)
        if (e) {
            shufflAbleBlocks.push_back(e);
            BlocksPos.push_back({e->hexaObjectAttribute.x, e->hexaObjectAttribute.y});
        }
    if (IsShuffleAble() && IsSuffleAblePos()) return true;
    const std::size_t extras = shufflAbleSpecialBlocks.size();
    if (extras >= 2 && IsSuffleAbleForSpecial()) return true;
    if (extras == 1 && shufflAbleSpecialBlocks[0] &&
        shufflAbleSpecialBlocks[0]->hexaObjectAttribute.blockType == BlockType::Rainbow) {
        ObjectUtils utils = live->Utils();
        for (glm::ivec2 p : BlocksPos)
            if (utils.isStreakForSpecial(p.x, p.y)) return true;
    }
    return false;
}

// Moves no block, but stops the hint and refills the candidate lists, so nothing may rely on their
// earlier contents after this call.
bool ShuffleManager::isShuffle() {
    StopHint();
    return Decide();
}

void ShuffleManager::InitShuffle() {
    StopHint();
    TimelineManager::Set(EventType::Shuffle_Start);
    if (!Decide() || !OnShuffleAble()) TimelineManager::Set(EventType::Shuffle_Fail);
}

// True as soon as three candidates share one real colour: red, blue, red, red returns at the
// fourth, while two each of four colours gives false.
bool ShuffleManager::IsShuffleAble() const {
    std::map<ColorType, int> counts;
    for (const auto& b : shufflAbleBlocks)
        if (b && IsRealColor(b->hexaObjectAttribute.colorType))
            if (++counts[b->hexaObjectAttribute.colorType] >= 3) return true;
    return false;
}

bool ShuffleManager::IsSuffleAblePos() const {
    ObjectUtils utils = Live()->Utils();
    for (glm::ivec2 p : BlocksPos)
        if (utils.isStreak(p.x, p.y)) return true;
    return false;
}

bool ShuffleManager::IsSuffleAbleForSpecial() const {
    ObjectUtils utils = Live()->Utils();
    for (glm::ivec2 p : BlocksPos)
        if (utils.isStreakForSpecial(p.x, p.y)) {
            // Only entries with isSpecialBlock count, so a list of two with one unflagged entry
            // gives 1 and false. The count does not depend on the cell, so the first cell that
            // passes settles the answer.
            int specials = 0;
            for (const auto& e : shufflAbleSpecialBlocks)
                if (e && e->hexaObjectAttribute.isSpecialBlock) ++specials;
            return specials >= 2;
        }
    return false;
}

// A Fisher-Yates shuffle. For three cells, i = 0 draws from 0 to 2, i = 1 from 1 to 2 and i = 2
// only itself; Range must leave out its upper bound, or the index would pass the end.
void ShuffleManager::shuffleListV(std::vector<glm::ivec2>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        std::swap(list[static_cast<std::size_t>(i)],
                  list[static_cast<std::size_t>(eng::Random::Range(i, n))]);
}

void ShuffleManager::ShuffleRun() {
    CreateManager* create = CreateManager::Instance();
    shuffleListV(BlocksPos);
    for (std::size_t i = 0; i < shufflAbleBlocks.size() && i < BlocksPos.size(); ++i) {
        HexaObject* b = shufflAbleBlocks[i].Get();
        if (!b) continue;
        // Only the cells were shuffled, so block i goes to the cell now at i. Its starting cell is
        // read afresh, because an earlier conversion may have moved it.
        create->ConvertBlockData(b->hexaObjectAttribute.x, b->hexaObjectAttribute.y, BlocksPos[i].x,
                                 BlocksPos[i].y);
    }
}

// Scans the whole board and not just the candidates, since a moved block can match one that
// stayed.
bool ShuffleManager::CheckStreakAble() {
    GlobalDataManager* live = Live();
    ObjectUtils utils = live->Utils();
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= live->maxPositionY; ++y)
            if (HexaObject* b = live->SelectBlock(x, y);
                b && b->hexaObjectAttribute.isRemoveAble && utils.isStreak_1(x, y))
                return true;
    return false;
}

bool ShuffleManager::OnShuffleAble() {
    // ShuffleRun reorders BlocksPos, so the starting cells, still matched to the blocks by index,
    // are copied first.
    const std::vector<glm::ivec2> before = BlocksPos;
    int tries = 0;
    // The count rises only after a rejected arrangement. If the 200th is good, the loop stops with
    // tries at 199; if it is rejected, tries becomes 200, which tells the test below that none
    // fitted.
    do {
        ShuffleRun();
    } while ((CheckStreakAble() || !SwapAbleManager::CheckRemoveAble()) && ++tries < kPermutationLimit);
    if (tries >= kPermutationLimit) {
        // Bounded: no arrangement fits, so every entry goes back to the cell it came from.
        CreateManager* create = CreateManager::Instance();
        for (std::size_t i = 0; i < shufflAbleBlocks.size() && i < before.size(); ++i)
            if (HexaObject* b = shufflAbleBlocks[i].Get())
                create->ConvertBlockData(b->hexaObjectAttribute.x, b->hexaObjectAttribute.y, before[i].x,
                                         before[i].y);
        BlocksPos = before;
        log_.LogError("no arrangement without a match and with a move after " +
                      std::to_string(kPermutationLimit) + " tries");
        return false;
    }
    // The display keeps its own copy: a later decision refills the lists while it runs.
    eng::StartRoutine(*this, SettingColor(shufflAbleBlocks));
    return true;
}

// Takes 2.1 seconds up to Shuffle_End: 1.0 for the banner to slide in and stay, 0.3 for it to
// leave, 0.3 after the fade out begins and 0.5 for the fade in. Entries are tested again after the
// waits.
eng::Routine ShuffleManager::SettingColor(std::vector<eng::Ref<HexaObject>> entries) {
    eng::Ref<ShuffleManager> self(this);
    eng::Ref<eng::Object> banner = ShuffleText;
    if (banner) {
        banner->SetActive(true);
        banner->SetLocalPosition({-1000.0f, 0.0f, 0.0f});
        eng::Tween::LocalMoveX(*banner, 0.0f, 0.3f).SetEase(eng::Ease::InCirc);
    }
    AudioManager::PlayEffect(SoundCommon::SHUFFLE_TIME, false);
    co_await eng::Seconds(1.0f);
    if (banner) eng::Tween::LocalMoveX(*banner, 1000.0f, 0.3f).SetEase(eng::Ease::OutCirc);
    co_await eng::Seconds(0.3f);
    for (const auto& e : entries)
        if (e)
            for (eng::Sprite* s : FadePictures(*e))
                eng::Tween::ColorTo(*s, eng::Color{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f)
                    .SetEase(eng::Ease::InOutQuad);
    co_await eng::Seconds(0.3f);
    for (const auto& e : entries) {
        if (!e) continue;
        // The data already moved in ShuffleRun; here the block's object catches up, between the
        // two fades, so that the jump is masked.
        e->GetObject().SetLocalPosition(e->RestPosition());
        for (eng::Sprite* s : FadePictures(*e))
            eng::Tween::ColorTo(*s, eng::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f).SetEase(eng::Ease::InOutQuad);
    }
    if (banner) banner->SetActive(false);
    co_await eng::Seconds(0.5f);
    TimelineManager::Set(EventType::Shuffle_End);
    if (auto& reset = Turn().resetHintList) reset();
    (void)self;
}

} // namespace game
