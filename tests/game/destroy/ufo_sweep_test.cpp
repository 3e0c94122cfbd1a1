// The UFO's sweep against the clock at 60 frames a second and the level's time scale of 1.3:
// waits of 0.03 s carry their remainders, so 30 targets race the destruction as written; and
// leaving the level in the middle of a chain touches nothing afterwards.
#include "destroy_fixture.h"
#include "game/board/live/board_pools.h"
#include "game/destroy/match_destroy_ops.h"

namespace game::test {
namespace {

// Tells whether a burst is showing by searching the effect pool's children by name. It gives false
// while the pool or its group does not exist yet, and an inactive child does not count.
bool BurstOut() {
    eng::Pool* pool = eng::Pools::Find(BoardPools::kGameEffect);
    if (!pool || !pool->Group()) return false;
    for (std::size_t i = 0; i < pool->Group()->ChildCount(); ++i) {
        eng::Object* o = pool->Group()->Child(i);
        if (o->Name() == "FX_BlockWildBoom" && o->ActiveSelf()) return true;
    }
    return false;
}

TEST_F(DestroyTest, ThirtyTargetsLightUpInTurnAndTheBurstComesAfterTheirDestruction) {
    Full(7);
    // Of 35 cells, four turn blue and one becomes the UFO, which leaves the 30 red targets the
    // timings below rely on.
    for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {0, 6}, {4, 6}})
        At(x, y)->hexaObjectAttribute.colorType = ColorType::Blue;
    HexaObject* ufo = Special(2, 3, BlockType::Rainbow);
    // The UFO passes over colours in this list, so with Blue listed red is the only colour it can
    // sweep.
    dm->UseColorList = {ColorType::Blue};
    BlockList targets;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (HexaObject* b = At(x, y); b && b->hexaObjectAttribute.colorType == ColorType::Red)
                targets.emplace_back(*b);
    ASSERT_EQ(targets.size(), 30u);
    // A frame now advances game time by about 0.0217 s, so a 0.03 s wait ends between frames.
    // Without carried remainders each wait would cost two frames, and 30 of them would take 1.3 s
    // instead of 0.9 s.
    eng::Time::SetScale(1.3f);
    BlockList list{eng::Ref<HexaObject>(*ufo)};
    dm->DestoryBlocks_re(list);
    // -1 means not seen yet, so only the first frame of each event is recorded.
    std::vector<float> lit(targets.size(), -1.0f);
    float destroyed = -1.0f, burst = -1.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 240; ++frame) {
        eng::World::Frame(dt);
        eng::World::EndFrame();
        const float now = static_cast<float>(eng::Time::Now());
        // A block counts as lit once its idle picture is switched off.
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (lit[i] < 0 && targets[i]->IdleObj && !targets[i]->IdleObj->ActiveSelf()) lit[i] = now;
        if (destroyed < 0 && !OnBoard(targets[0].Get())) destroyed = now;
        if (burst < 0 && BurstOut()) burst = now;
    }
    const float frame = 1.3f / 60.0f;
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // Target 0 is due at 0.35 s and target 29 at 0.03 x 29 + 0.35 = 1.22 s, each at most two
        // frames late.
        EXPECT_GE(lit[i], 0.03f * i + 0.35f - 1e-4f) << i;
        EXPECT_LE(lit[i], 0.03f * i + 0.35f + 2 * frame) << i;
    }
    // The sweep ends at 1.2 + 0.03 x 30 = 2.1 s; the burst follows 0.2 s later.
    EXPECT_GE(destroyed, 2.1f - 1e-4f);
    EXPECT_LE(destroyed, 2.1f + frame);
    EXPECT_GE(burst, 2.3f - 1e-4f);
    EXPECT_LE(burst, 2.3f + frame);
    EXPECT_LT(lit.back(), destroyed);
    // The time scale is global and would carry over into later tests.
    eng::Time::SetScale(1.0f);
}

TEST_F(DestroyTest, TheSwapSweepSetsItsDelayInItsFirstStepAndTakesEachBlockOnce) {
    Full(3);
    HexaObject* ufo = Special(2, 2, BlockType::Rainbow);
    auto list = std::make_shared<BlockList>();
    MatchDestroyOps::GetBlockByRainBowSwap(*list, ColorType::Red);
    MatchDestroyOps::GetBlockByRainBowSwap(*list, ColorType::Red);
    // Fifteen cells less the UFO; the second call must add no duplicates.
    EXPECT_EQ(list->size(), 14u);
    EXPECT_TRUE(MatchManager::Instance()->allMatched);
    eng::StartRoutine(*MatchManager::Instance(),
                      MatchDestroyOps::ShowRainbowEffect(eng::Ref<HexaObject>(*ufo), list));
    // No frame has been stepped yet, so the routine has to set the delay before its first wait:
    // 1.2 + 0.42 = 1.62 s.
    EXPECT_FLOAT_EQ(MatchManager::Instance()->rainBowDelay, 1.2f + 0.03f * 14);
    EXPECT_FALSE(dm->InDeleteList(*ufo)) << "the swap sweep queues nothing";
    float b = Until(BurstOut, 2.0f);
    EXPECT_NEAR(b, 0.06f * 14 + 0.2f, 0.011f);
}

TEST_F(DestroyTest, LeavingTheLevelInTheMiddleOfAChainIsClean) {
    // Loading a scene replaces the fixture's objects, so the loader points tiles, blocks and dm at
    // the new ones before Full and Special use them.
    eng::World::RegisterScene("Puzzle", [this] {
        BoardPools::Ensure();
        tiles = eng::Object::Create("Tiles");
        blocks = eng::Object::Create("Blocks");
        CreateManagerLink::Blocks = blocks;
        GlobalDataManager::Instance()->ClearBoard();
        dm = PlaceDestroyManager(*eng::Object::Create("Managers"));
    });
    eng::World::RegisterScene("Lobby", [] { eng::Object::Create("LobbyRoot"); });
    eng::World::LoadScene("Puzzle");
    Step(0.05f);
    Full(9);
    Special(2, 4, BlockType::Stripe1);
    Special(2, 8, BlockType::Triangle);
    Special(0, 0, BlockType::Fly);
    HexaObject* ufo = Special(4, 4, BlockType::Rainbow);
    BlockList list;
    for (int y = 0; y < 9; ++y)
        list.emplace_back(*At(2, y));
    list.emplace_back(*ufo);
    list.emplace_back(*At(0, 0));
    dm->DestoryBlocks_re(list);
    Step(1.1f); // the rocket has landed and launched the TNT; the sweep and boomerang fly
    eng::World::LoadScene("Lobby");
    // Even a sweep over all 45 cells would end by 1.2 + 0.03 x 45 = 2.55 s after launch, so a
    // callback that survived the scene change would fire within these 4 s.
    Step(4.0f);
    EXPECT_FALSE(DestroyManager::HasInstance());
    EXPECT_EQ(eng::Timers::PendingCount(), 0u);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

} // namespace
} // namespace game::test
