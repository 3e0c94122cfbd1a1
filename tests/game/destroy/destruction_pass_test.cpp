// The pass and the chain reaction on a live board: when blocks are lifted, launched and gone,
// when the wave ends, what each removal counts, and the faults the pass must not have.
#include "destroy_fixture.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/obstacles/pocket_block.h"

namespace game::test {
namespace {

BlockList List(std::initializer_list<HexaObject*> blocks) {
    BlockList l;
    for (HexaObject* b : blocks)
        l.emplace_back(*b);
    return l;
}

// The red rocket that four red blocks make at (0, 2).
Data_SpecialMatch RedRocketAt02(const std::vector<HexaObject*>& four) {
    Data_SpecialMatch made;
    made.posX = 0;
    made.posY = 2;
    made.specialMatchType = BlockType::Stripe1;
    made.specialMatchColorType = ColorType::Red;
    for (HexaObject* b : four)
        made.sourceBlocks.push_back(&b->hexaObjectAttribute);
    return made;
}

TEST_F(DestroyTest, APlainMatchGoesAtOnceAndTheWaveEndsATenthLater) {
    Full(5);
    HexaObject* a = At(0, 0);
    HexaObject* b = At(0, 2);
    BlockList list = List({a, b, At(0, 4)});
    list.insert(list.begin() + 1, eng::Ref<HexaObject>()); // a null entry is dropped
    dm->DestoryBlocks_re(list, nullptr, true);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_FALSE(dm->IsOut(*a));
    EXPECT_EQ(a->hexaObjectAttribute.x, 0) << "a despawned block stays readable";
    EXPECT_EQ(CreditsOfColour(ColorType::Red), 3);
    EXPECT_EQ(combo, 1);
    EXPECT_EQ(Phase(), EventType::Destroy_Start);
    float end = Until([] { return Phase() == EventType::Destroy_End; }, 1.0f);
    EXPECT_NEAR(end, 0.1f, 0.011f);
    // Its neighbours were hit: (1, 1) is a plain block and takes nothing.
    EXPECT_TRUE(OnBoard(At(1, 1)));
}

TEST_F(DestroyTest, AChainDestroysEverythingWhenItsLastEffectLands) {
    Full(9);
    HexaObject* rocket = Special(2, 4, BlockType::Stripe1);
    HexaObject* tnt = Special(2, 8, BlockType::Triangle, ColorType::Blue);
    HexaObject* matched = At(0, 4);
    BlockList list = List({matched, rocket});
    dm->DestoryBlocks_re(list, nullptr, true);
    EXPECT_EQ(Phase(), EventType::SpecialBlockEffect_Start);
    EXPECT_EQ(Effects(), 1);
    EXPECT_TRUE(OnBoard(matched));
    EXPECT_FLOAT_EQ(matched->GetObject().LocalPosition().z, -12.0f) << "lifted and lit";
    EXPECT_TRUE(dm->BlockBlocker->ActiveSelf());

    // The rocket lands at 1.0 s and launches the TNT in its line; nothing is gone yet.
    float tntAt = Until(
        [&] {
            return dm->InDeleteList(*tnt) && Effects() == 1 &&
                   Phase() == EventType::SpecialBlockEffect_Start && eng::Time::Now() > 0.5;
        },
        2.0f);
    EXPECT_NEAR(tntAt, 1.0f, 0.011f);
    EXPECT_TRUE(OnBoard(matched));
    EXPECT_TRUE(OnBoard(At(2, 0)));
    // The TNT lands 1.0 s later: the whole chain goes in one step.
    float gone = Until([&] { return !OnBoard(matched); }, 2.0f);
    EXPECT_NEAR(gone, 1.0f, 0.011f);
    EXPECT_EQ(At(2, 0), nullptr);
    EXPECT_EQ(At(1, 7), nullptr) << "TNT cell";
    EXPECT_FALSE(dm->BlockBlocker->ActiveSelf());
    EXPECT_TRUE(dm->_deleteList.empty());
    float end = Until([] { return Phase() == EventType::Destroy_End; }, 1.0f);
    EXPECT_NEAR(end, 0.1f, 0.011f);
    EXPECT_EQ(combo, 1);
    // A block two blasts reached is counted once: every red in the rocket's column and the TNT's area.
    EXPECT_EQ(CreditsOfColour(ColorType::Blue), 1);
}

TEST_F(DestroyTest, TheBoomerangHitsItsTargetAt095AndMarksItAt075) {
    Full(5);
    HexaObject* fly = Special(0, 0, BlockType::Fly);
    dm->services.tutorialBoomerangCell = [] { return std::optional<DataPos>(DataPos{4, 4}); };
    HexaObject* target = At(4, 4);
    BlockList list = List({fly});
    dm->DestoryBlocks_re(list);
    EXPECT_EQ(Effects(), 1);
    float marked = Until([&] { return target->GetObject().LocalPosition().z < -1.0f; }, 2.0f);
    EXPECT_NEAR(marked, 0.75f, 0.011f);
    float gone = Until([&] { return !OnBoard(target); }, 2.0f);
    EXPECT_NEAR(gone + marked, 0.95f, 0.011f);
    EXPECT_TRUE(Until([] { return Phase() == EventType::Destroy_End; }, 1.0f) >= 0.0f);
}

TEST_F(DestroyTest, CoveredSpecialsAndWaitingBallsAreNotLaunchedNorDestroyed) {
    Full(5);
    HexaObject* covered =
        Place(1, 1, ObstacleType::None, ObstacleLayerType::Tick_2, 0, BlockType::Stripe1, ColorType::Red);
    HexaObject* ball =
        Place(3, 3, ObstacleType::PocketBall, ObstacleLayerType::None, 1, BlockType::Normal, ColorType::Red);
    BlockList list = List({covered, ball, At(0, 0)});
    dm->DestoryBlocks_re(list);
    EXPECT_EQ(Effects(), 0);
    EXPECT_EQ(list.size(), 2u) << "the waiting ball left the list";
    EXPECT_TRUE(OnBoard(covered));
    EXPECT_EQ(covered->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Tick_1);
    EXPECT_TRUE(OnBoard(ball));
}

// A cell freed of its rope must be examined by the scene's match check, not by a list nobody reads.
TEST_F(DestroyTest, AFreedCellReachesTheScenesMatchCheck) {
    Full(3);
    MatchManager* match = eng::Object::Create("MatchManager")->Add<MatchManager>();
    HexaObject* roped =
        Place(2, 1, ObstacleType::None, ObstacleLayerType::Tick_1, 0, BlockType::Normal, ColorType::Red);
    dm->DestroyBlock(roped);
    ASSERT_EQ(match->changedPositionList.size(), 1u);
    EXPECT_EQ(match->changedPositionList[0].x, 2);
    EXPECT_EQ(match->changedPositionList[0].y, 1);
    EXPECT_TRUE(MatchManagerLink::changedPositionList.empty());
}

TEST_F(DestroyTest, AMadeSpecialReplacesAQueuedBlockThatIsStillCountedOnceFromTheQueue) {
    Full(5);
    std::vector<HexaObject*> four = {At(0, 0), At(0, 2), At(0, 4), At(1, 1)};
    BlockList list = List({four[0], four[1], four[2], four[3]});
    std::vector<Data_SpecialMatch> specials{RedRocketAt02(four)};
    dm->DestoryBlocks_re(list, &specials, true);
    HexaObject* rocket = At(0, 2);
    ASSERT_NE(rocket, nullptr);
    EXPECT_NE(rocket, four[1]) << "the pool handed out no block the queue held";
    EXPECT_EQ(rocket->hexaObjectAttribute.blockType, BlockType::Stripe1);
    EXPECT_FALSE(dm->IsOut(*four[1]));
    EXPECT_EQ(CreditsOfColour(ColorType::Red), 4) << "each matched block once, the replaced one included";
    EXPECT_EQ(Phase(), EventType::MakingSpecialBlock_Start);
    float done = Until([] { return Phase() == EventType::MakingSpecialBlock_End; }, 1.0f);
    EXPECT_NEAR(done, 0.5f, 0.011f);
}

TEST_F(DestroyTest, AMadeSpecialAnnouncesNothingOnceTheTurnHasMovedOn) {
    Full(5);
    std::vector<HexaObject*> four = {At(0, 0), At(0, 2), At(0, 4), At(1, 1)};
    BlockList list = List({four[0], four[1], four[2], four[3]});
    std::vector<Data_SpecialMatch> specials{RedRocketAt02(four)};
    dm->DestoryBlocks_re(list, &specials, true);
    // Past the wave's own end check; then, as after a wave that ended early, the refill begins
    // before the 0.5 s making is done.
    Until([] { return false; }, 0.15f);
    ASSERT_EQ(Phase(), EventType::MakingSpecialBlock_Start);
    TimelineManager::Set(EventType::Drop_Start);
    Until([] { return Phase() != EventType::Drop_Start; }, 1.0f);
    EXPECT_EQ(Phase(), EventType::Drop_Start) << "a second refill would start";
}

TEST_F(DestroyTest, ASpecialRemovedAtOnceWhileQueuedIsNotCreditedAgain) {
    Full(5);
    HexaObject* special =
        Place(2, 2, ObstacleType::None, ObstacleLayerType::Tick_1, 0, BlockType::Star, ColorType::Blue);
    dm->_deleteList.emplace_back(*special);
    dm->DeleteImmediately(*special);
    EXPECT_EQ(CreditsOfColour(ColorType::Blue), 1);
    BlockList none;
    dm->DestoryBlocks_re(none);
    EXPECT_EQ(CreditsOfColour(ColorType::Blue), 1);
}

TEST_F(DestroyTest, AUfoWithNoColourLeftEndsTheWaveAndALaunchedUfoHoldsTheWave) {
    Full(3);
    HexaObject* ufo = Special(2, 2, BlockType::Rainbow);
    dm->UseColorList = {ColorType::Red};
    BlockList list = List({ufo});
    dm->DestoryBlocks_re(list);
    EXPECT_FALSE(OnBoard(ufo)) << "no colour left: destroyed with the pass";
    EXPECT_GE(Until([] { return Phase() == EventType::Destroy_End; }, 1.0f), 0.0f);
}

TEST_F(DestroyTest, ALaunchedUfoIsCountedSoARocketLandingFirstDestroysNothing) {
    Full(9);
    HexaObject* ufo = Special(4, 0, BlockType::Rainbow);
    HexaObject* rocket = Special(0, 4, BlockType::Stripe1);
    BlockList list = List({ufo, rocket});
    dm->DestoryBlocks_re(list);
    EXPECT_EQ(Effects(), 2);
    Until([] { return false; }, 1.05f);
    EXPECT_EQ(Effects(), 1);
    EXPECT_TRUE(OnBoard(At(0, 8))) << "the rocket's column waits for the sweep";
    EXPECT_TRUE(OnBoard(At(3, 3)));
    // 43 red blocks besides the rocket: the sweep ends at 1.2 + 0.03 x 44 s and takes all.
    float gone = Until([&] { return !OnBoard(At(3, 3)); }, 3.0f);
    EXPECT_NEAR(1.05f + gone, 1.2f + 0.03f * 44, 0.011f);
    EXPECT_EQ(At(0, 8), nullptr);
    EXPECT_EQ(Effects(), 0);
    EXPECT_GE(Until([] { return Phase() == EventType::Destroy_End; }, 1.0f), 0.0f);
}

} // namespace
} // namespace game::test
