// Each obstacle takes its hits on a live board: wood, grass with its bunny, the Pierrot box,
// pocket balls, the top, the cushion, the fish; then the tile's paper, fences and warp holes.
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/warp_hole.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/sound_common.h"
#include "live_board_fixture.h"

using namespace game;
using namespace game::test;

namespace {

class ObstacleTest : public LiveBoardTest {};

// Joins the names of the collect-effect pool's children that start with the prefix, in child order
// with a space after each. The result is empty when the pool or its group does not exist, so a
// missing pool reads the same as no match.
std::string CollectFxNames(std::string_view prefix) {
    std::string out;
    if (eng::Pool* pool = eng::Pools::Find(BoardPools::kCollectEffect))
        if (eng::Object* group = pool->Group())
            for (std::size_t i = 0; i < group->ChildCount(); ++i)
                if (group->Child(i)->Name().starts_with(prefix)) out += group->Child(i)->Name() + " ";
    return out;
}

TEST_F(ObstacleTest, AWoodenBlockShowsItsDamageAndBreaksAtTheLastHitWithOneCredit) {
    Board(kRow);
    // Mode index 2 gives the wood its starting legoIndex, so it takes three counted hits: from 2
    // to 1, from 1 to 0, and the one that breaks it.
    HexaObject* block = Place(1, 0, ObstacleType::Lego, ObstacleLayerType::None, 2);
    auto* wood = block->Get<Lego_Block>();
    wood->SetState(false); // within the creation guard: dropped
    EXPECT_EQ(wood->legoIndex, 2);
    std::vector<std::string> pictures;
    for (int hit = 0; hit < 3; ++hit) {
        // Long enough to pass the creation guard in the first round and the guard after a hit in
        // the later ones.
        Step(0.55f);
        // Read before the hit, so the rounds see the pictures for 2, 1 and 0.
        pictures.push_back(Picture(wood->spriteRenderer));
        wood->SetState(false);
        wood->SetState(false); // the second of one moment is dropped
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{ImageManager::Name("LegoBlock", 2),
                                                  ImageManager::Name("LegoBlock", 1),
                                                  ImageManager::Name("LegoBlock", 0)}));
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(CreditsOf(ObstacleType::Lego), 1);
    // SetState was called seven times in all, but the early call and the second call of each round
    // make no sound. The last of them reaches a wood whose block has already left the board, and
    // it adds no second credit.
    EXPECT_EQ(Played(SoundCommon::LEGO_BLOCK), 3);
    EXPECT_NE(CollectFxNames("FX_WoodBlock05"), "");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ObstacleTest, GrassShowsItsBunnyAtTheLastLevelAndTheNextHitCollectsIt) {
    Board(kRow);
    // Jandi_3 starts two levels above the last: two spaced hits bring jandiIndex to 0 and show the
    // bunny, and a third collects it.
    HexaObject* cell = Place(2, 0, ObstacleType::Bunny, ObstacleLayerType::Jandi_3);
    auto* grass = cell->Get<Jandi_Block>();
    // Placing the block is enough to list its bunny; the collecting hit has to take it off the
    // list again.
    ASSERT_EQ(GameManagerLink::BunnyObjects.size(), 1u);
    EXPECT_FALSE(Shown(grass->BunnyIdleObject));
    Step(0.55f);
    grass->SetState();
    Step(0.55f);
    grass->SetState();
    EXPECT_EQ(grass->jandiIndex, 0);
    EXPECT_TRUE(grass->isAbleMoveBunny);
    EXPECT_TRUE(Shown(grass->BunnyIdleObject));
    EXPECT_EQ(Played(SoundCommon::JANDI_BUNNY_IN), 1);
    // The bunny is already movable, but the hit guard still applies, so the collecting hit waits
    // as well.
    Step(0.55f);
    grass->SetState();
    EXPECT_EQ(CreditsOf(ObstacleType::Bunny), 1);
    EXPECT_TRUE(GameManagerLink::BunnyObjects.empty());
    EXPECT_EQ(At(2, 0), nullptr);
    EXPECT_EQ(Played(SoundCommon::BLOCK_COLLECT), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ObstacleTest, APierrotBoxCreditsEveryHitPastItsShortGuardAndStays) {
    Board(kRow);
    eng::Object* icon = eng::Object::Create("PierrotGoal");
    icon->SetPosition({8.0f, 3.0f, 0.0f});
    // The place the collected pieces fly to; it is set before the first hit, which already
    // launches one.
    GameGlobalData::PierrotDestinationPosition = icon;
    int arrived = 0;
    // Counts arrivals, which come later than the credits: a credit is booked at the hit, the goal
    // text changes when the piece lands.
    GoalManagerLink::changeGoalTextForJack = [&arrived] { ++arrived; };
    auto* jack = Place(1, 0, ObstacleType::Pierrot)->Get<PierotBlock>();
    // The first hit follows the placement at once and still counts, so unlike the wood this box
    // has no creation guard. Gaps of 0.3 s pass the hit guard, giving three credits.
    for (int i = 0; i < 3; ++i) {
        jack->SetState();
        Step(0.3f);
    }
    EXPECT_EQ(CreditsOf(ObstacleType::Pierrot), 3);
    Step(1.0f);
    jack->SetState();
    Step(0.1f);
    jack->SetState(); // 0.1 s later: dropped
    EXPECT_EQ(CreditsOf(ObstacleType::Pierrot), 4);
    ASSERT_NE(At(1, 0), nullptr);
    // Time for the pieces in flight to land. Four arrivals match the four credits, so the dropped
    // hit launched nothing.
    Step(3.0f);
    EXPECT_EQ(arrived, 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ObstacleTest, PocketBallsWakeInOrderAndABubbledBallCanBeRemoved) {
    Board(kRow);
    HexaObject* first =
        Place(1, 0, ObstacleType::PocketBall, ObstacleLayerType::None, 1, BlockType::Blank, ColorType::Blue);
    HexaObject* second =
        Place(2, 0, ObstacleType::PocketBall, ObstacleLayerType::None, 2, BlockType::Blank, ColorType::Green);
    ASSERT_TRUE(first->Get<Pocket_Block>() && second->Get<Pocket_Block>());
    // The order of this list is the order in which the balls wake.
    GameManagerLink::PocketList = {eng::Ref<HexaObject>(first), eng::Ref<HexaObject>(second)};
    // Before it wakes, the ball shows picture 8 whatever colour it was placed with.
    EXPECT_EQ(Picture(first->Get<Pocket_Block>()->spriteRenderer), ImageManager::Name("PoketBlock", 8));
    // Wakes the first ball of the list; the second keeps colour None until its turn.
    GameManagerLink::SetPoketIndex();
    EXPECT_EQ(first->hexaObjectAttribute.colorType, ColorType::Blue);
    EXPECT_TRUE(first->hexaObjectAttribute.isRemoveAble);
    EXPECT_EQ(second->hexaObjectAttribute.colorType, ColorType::None);
    // A fish wraps the waiting ball in a bubble; popping the bubble changes no flags, so the
    // ball has to get removable flags when it wakes under it.
    second->hexaObjectAttribute.obstacleLayerType = ObstacleLayerType::Bubble;
    // Destroying the awake ball also wakes the next one in the same call: no frame runs and the
    // test does not call SetPoketIndex again before the checks.
    DestroyManagerLink::DestroyBlock(first);
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(second->hexaObjectAttribute.colorType, ColorType::Green);
    EXPECT_TRUE(second->hexaObjectAttribute.isRemoveAble && second->hexaObjectAttribute.isSwapAble);
    Step(0.6f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The collected ball's copy flies 0.125 s per unit of the ball's own distance from the goal icon,
// 0.333 s after the collection.
TEST_F(ObstacleTest, ACollectedBallFliesForItsOwnDistanceToTheGoalIcon) {
    Board(kRow);
    HexaObject* ball =
        Place(1, 0, ObstacleType::PocketBall, ObstacleLayerType::None, 1, BlockType::Blank, ColorType::Blue);
    GameManagerLink::PocketList = {eng::Ref<HexaObject>(ball)};
    GameManagerLink::SetPoketIndex();
    eng::Object* icon = eng::Object::Create("PocketGoalIcon");
    icon->SetPosition({0.0f, 6.0f, 0.0f});
    GameGlobalData::PocketBallDestinationPosition = icon;
    int landed = 0;
    GoalManagerLink::changeGoalTextForPockeBall = [&] { ++landed; };
    // The ball stands away from its cell (on a board sliding in, say), 10 units below the icon.
    glm::vec3 at = ball->GetObject().Position();
    // With x equal to the icon's, the distance is the 10 units of height, which makes a flight of
    // 10 * 0.125 = 1.25 s.
    ball->GetObject().SetPosition({0.0f, 6.0f - 10.0f, at.z});
    // Starts the collection directly, without going through the destroy manager.
    ball->Get<Pocket_Block>()->DeleteEffectPocketBall();
    // The landing is due at 0.333 + 1.25 = 1.583 s. Whole frames make this 1.5 s, just too early,
    // and the next step ends at 1.7 s, just after it.
    Step(0.333f + 1.25f - 0.1f);
    EXPECT_EQ(landed, 0);
    Step(0.2f);
    EXPECT_EQ(landed, 1);
    GameGlobalData::PocketBallDestinationPosition = nullptr;
}

TEST_F(ObstacleTest, ATopSpinsAtTheFirstHitAndIsCollectedAtTheNext) {
    Board(kRow);
    HexaObject* block = Place(1, 0, ObstacleType::TopSpin);
    auto* top = block->Get<TopSpinBlock>();
    Step(0.55f);
    top->SetState();
    // Without the guard this second call would collect the top at once, and the state and credit
    // checks below would fail.
    top->SetState(); // guarded: spinning only
    EXPECT_EQ(top->nowState, 1);
    // The spinning look replaces the idle one; the two are separate objects, and exactly one of
    // them is shown.
    EXPECT_TRUE(Shown(top->SencondIdle));
    EXPECT_FALSE(Shown(block->IdleObj));
    EXPECT_EQ(CreditsOf(ObstacleType::TopSpin), 0);
    Step(0.55f);
    top->SetState();
    EXPECT_EQ(CreditsOf(ObstacleType::TopSpin), 1);
    EXPECT_EQ(At(1, 0), nullptr);
}

TEST_F(ObstacleTest, ACushionUnderRopeLosesTheRopeFirstAndBreaksAtALaterHit) {
    Board(kRow);
    HexaObject* block = Place(1, 0, ObstacleType::Cushion, ObstacleLayerType::Tick_1);
    auto* cushion = block->Get<Cushion_Block>();
    Step(0.55f);
    // Called directly, the cushion refuses the hit while a layer covers it. DestroyBlock below is
    // the route that spends the hit on the layer first.
    cushion->SetState(); // covered: ignored
    EXPECT_NE(At(1, 0), nullptr);
    DestroyManagerLink::DestroyBlock(block); // the rope takes it
    EXPECT_EQ(block->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::None);
    EXPECT_TRUE(block->hexaObjectAttribute.isSwapAble);
    // No time passes after the rope is gone, so losing the rope does not start a guard on the
    // cushion itself.
    DestroyManagerLink::DestroyBlock(block);
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(CreditsOf(ObstacleType::Cushion), 1);
    EXPECT_EQ(Played(SoundCommon::CUSHION_BLOCK), 1);
}

// A shot that covers the goal puts every fish to sleep and empties the list being walked.
TEST_F(ObstacleTest, TheFishWalkEndsWhenAShotPutsEveryFishToSleep) {
    Board("R  R  .  .  .\n  .  .  .  .\nR  R  .  .  .");
    GoalManagerLink::hasBubbleCollect = true;
    // A goal of a single bubble, so that one booked shot is enough to cover it.
    GoalManagerLink::bubbleCollectCount = 1;
    HexaObject* a = Place(3, 0, ObstacleType::BubbleFish_L);
    HexaObject* b = Place(4, 0, ObstacleType::BubbleFish_R, ObstacleLayerType::None, 1);
    Step(0.55f);
    // Charging this fish books the one bubble the goal needs. The next fish therefore stays
    // uncharged.
    a->Get<BubbleFish_Block>()->SetState();
    b->Get<BubbleFish_Block>()->SetState(); // the first booking covers the goal: sleep requested
    EXPECT_TRUE(GameManagerLink::needToBubbleFishSleep);
    EXPECT_FALSE(b->Get<BubbleFish_Block>()->isReadyToShot);
    // Set by hand so that the walk meets a second charged fish after the list has been emptied
    // under it.
    b->Get<BubbleFish_Block>()->isReadyToShot = true; // charged earlier in the turn
    At(0, 0)->hexaObjectAttribute.obstacleLayerType = ObstacleLayerType::Bubble; // goal already covered
    // No frame is stepped afterwards: the list, the bubble count and the sleeping fish are all
    // settled when the call returns.
    GameManagerLink::CheckBubbleFish();
    EXPECT_TRUE(GameManagerLink::BubbleFishObject.empty());
    EXPECT_EQ(GameManagerLink::makeBubbleCount, 0);
    EXPECT_EQ(a->hexaObjectAttribute.obstacleType, ObstacleType::BubbleFish_Sleep);
    // A sleeping fish stays on the board but no longer counts as an obstacle.
    EXPECT_FALSE(a->hexaObjectAttribute.isObstacle);
}

// The fish's targets are listed row by row: a draw of 1 picks the second block of the top row, not
// the second of the first column.
TEST_F(ObstacleTest, AFishShotDrawsItsTargetFromTheBlocksRowByRow) {
    Board("R  R  .  .  .\n  .  .  .  .\nR  R  .  .  .");
    HexaObject* block = Place(3, 0, ObstacleType::BubbleFish_L);
    auto* fish = block->Get<BubbleFish_Block>();
    Step(0.55f);
    fish->SetState();
    // The next random draw returns 1. Row by row the targets begin (0, 0), (1, 0), so index 1 is
    // (1, 0); column by column it would be (0, 2).
    eng::Random::Script({1});
    GameManagerLink::CheckBubbleFish();
    // The bubble layer is on the target as soon as the shot is made, before any frame of its
    // flight.
    EXPECT_EQ(At(1, 0)->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Bubble);
    EXPECT_EQ(At(0, 2)->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::None);
    Step(1.6f);
}

TEST_F(ObstacleTest, ASleepingFishKeepsOnlyItsSleepingLookAfterAShootingPose) {
    Board("R  R  .  .  .\n  .  .  .  .\nR  R  .  .  .");
    HexaObject* block = Place(3, 0, ObstacleType::BubbleFish_L);
    auto* fish = block->Get<BubbleFish_Block>();
    Step(0.55f);
    fish->SetState();
    EXPECT_TRUE(fish->isReadyToShot);
    EXPECT_EQ(Picture(fish->spriteRenderer), ImageManager::Name("BubbleFishImage", 1));
    GameManagerLink::CheckBubbleFish(); // no bubble goal: one bubble onto a plain block
    EXPECT_TRUE(Shown(fish->ShootObject));
    // Sent to sleep while the shooting pose still shows. When the pose ends it must not bring the
    // normal picture back.
    fish->SetSleep();
    // Outlasts both the pose and the bubble's flight, so the checks below see the settled state.
    Step(1.6f);
    EXPECT_FALSE(fish->spriteRenderer->GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(fish->SleepObject));
    EXPECT_EQ(GameManagerLink::GetBubbleCount(), 1);
    EXPECT_FALSE(GameGlobalData::isCheckingTurn) << "the bubble landed";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ObstacleTest, PaperGoesOneLayerPerHitAndColouredPaperOnlyForItsColour) {
    Board(kRow);
    TileObject* white = TileAt(1, 0);
    white->tileObjectAttribute.tileType = TileType::Sand_Tile_Lv4;
    // The tile type was written straight into the attributes; SetTile makes the tile take it up.
    white->SetTile();
    std::vector<int> paid;
    // Records the colour number passed with each payment: 0 for the plain paper and 1 for the red
    // one.
    GoalManagerLink::checkSandTile = [&paid](TileObject&, int color) { paid.push_back(color); };
    // Three hits take Lv4 down to Lv1 without payment; the fourth removes the last layer and pays.
    for (int i = 0; i < 3; ++i)
        white->SetSandTile(ColorType::None, false);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(white->tileObjectAttribute.tileType, TileType::Sand_Tile_Lv1);
    white->SetSandTile(ColorType::None, false);
    EXPECT_EQ(white->tileObjectAttribute.tileType, TileType::Tile_Normal);
    EXPECT_FALSE(white->isPaperTile);

    TileObject* red = TileAt(2, 0);
    red->tileObjectAttribute.tileType = TileType::Pogo_Tile_Sand_RED_Lv1;
    red->SetTile();
    // The picture the tile has to show again once its coloured paper is gone.
    red->tempPogoImage = ImageManager::Name("PogoTile", 0);
    // Blue does not match the red paper, so nothing is removed or paid.
    red->SetSandTile(ColorType::Blue, false);
    EXPECT_TRUE(red->isColorTile);
    // With this flag set, the hit below takes the red paper off although it carries no colour.
    red->isDeleteColor = true;
    red->SetSandTile(ColorType::None, false);
    EXPECT_EQ(red->tileObjectAttribute.tileType, TileType::Pogo_Tile);
    EXPECT_TRUE(red->isPogoTile);
    EXPECT_EQ(red->IdleObj->Get<eng::Sprite>()->SpriteName(), red->tempPogoImage);
    EXPECT_EQ(paid, (std::vector<int>{0, 1}));
    // Compared with the count so far, since the paper removed above may have played the same
    // sound.
    int before = Played(SoundCommon::COLOR_TILE_DELETE);
    TileAt(3, 0)->SetSandTile(ColorType::Red, true);
    EXPECT_EQ(Played(SoundCommon::COLOR_TILE_DELETE), before) << "plain floor: no sound";
}

TEST_F(ObstacleTest, ClearedBreakableFencesGoAndFixedOnesStay) {
    Board(kRow);
    TileObject* tile = TileAt(1, 0);
    tile->SetFence(0, FenceKind::Breakable);
    tile->SetFence(3, FenceKind::Fixed);
    // Clearing the flag alone changes nothing on screen; SetFenceTile then hides the fence object,
    // resets its type and plays the sound.
    tile->isFence[0] = false; // a blast cleared it
    tile->SetFenceTile();
    EXPECT_FALSE(Shown(tile->fenceObjs[0]));
    EXPECT_EQ(tile->fenceType[0], FenceKind::None);
    EXPECT_TRUE(Shown(tile->fenceObjs[3]));
    EXPECT_EQ(Played(SoundCommon::FENCE_DESTOY), 1);
}

TEST_F(ObstacleTest, WarpPairsShareTheirColoursByPairNumberModuloSix) {
    Board(kRow);
    TileObject* entry = TileAt(1, 0);
    entry->tileObjectAttribute.topLayerType = TopLayerType::Warp_Start;
    // 7 modulo 6 is 1, and each pair uses two neighbouring pictures: 2 * 1 = 2 and 2 * 1 + 1 = 3.
    entry->tileObjectAttribute.tileIndex = 7;
    entry->SetTile();
    auto* hole = entry->warpHole->Get<WarpHole_2>();
    ASSERT_TRUE(hole);
    EXPECT_EQ(Picture(hole->idleImage1), ImageManager::Name("WarpHole", 2));
    EXPECT_EQ(Picture(hole->warpHoleImage2), ImageManager::Name("WarpHole", 3));
    hole->SetActive(true);
    // Repeated on purpose: a second activation must leave the effect on, not toggle it.
    hole->SetActive(true);
    EXPECT_TRUE(Shown(hole->EffectObject));
    hole->SetActive(false);
    EXPECT_TRUE(Shown(hole->idleObject));
    EXPECT_FALSE(Shown(hole->EffectObject));
}

} // namespace
