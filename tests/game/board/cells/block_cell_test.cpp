// The block cell on a live board: layer hits and their guards, timers that run while a block
// waits in its pool, block replacement, the boomerang's target and the sprite selectors.
#include "game/board/block/block_selectors.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/framework/sound/sound_common.h"
#include "live_board_fixture.h"

using namespace game;
using namespace game::test;

namespace {

class BlockCellTest : public LiveBoardTest {};

// The layer steps down Tick_2, Tick_1, None. Only the step to None records a credit and gives back
// the swap, drop and shuffle flags; the step between changes the picture alone.
TEST_F(BlockCellTest, ARopeOfTwoTakesTwoHitsAndOnlyTheLastCreditsAndFrees) {
    Board(kRow);
    HexaObject* b =
        Place(0, 0, ObstacleType::None, ObstacleLayerType::Tick_2, 0, BlockType::Normal, ColorType::Red);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->hexaObjectAttribute.isSwapAble);
    // The picture's index is one less than the hits left: two hits show entry 1, one hit shows
    // entry 0.
    EXPECT_EQ(Picture(b->LayerImg), ImageManager::Name("tickImage", 1));
    b->SetLayerDelete();
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Tick_1);
    EXPECT_EQ(Picture(b->LayerImg), ImageManager::Name("tickImage", 0));
    EXPECT_TRUE(credits.empty());
    EXPECT_FALSE(b->hexaObjectAttribute.isSwapAble);
    b->SetLayerDelete(); // ropes set no guard: a second hit at once counts
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::None);
    ASSERT_EQ(credits.size(), 1u);
    // The credit names the obstacle kind Tick, not the layer value, although the block itself was
    // placed with obstacle None.
    EXPECT_EQ(credits[0].obstacle, ObstacleType::Tick);
    EXPECT_TRUE(b->hexaObjectAttribute.isSwapAble && b->hexaObjectAttribute.isDropAble &&
                b->hexaObjectAttribute.isShuffleAble);
    EXPECT_FALSE(Shown(b->LayerObject));
    EXPECT_EQ(Played(SoundCommon::DESTROY_TICK), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A slime hit sets isFlag, and until its timer clears it further hits have no effect. Of the two
// calls below only the first counts, so Pack_3 becomes Pack_2 and not Pack_1, and waiting
// afterwards does not apply the lost one.
TEST_F(BlockCellTest, SlimeHitsInsideTheGuardAreDroppedNotQueued) {
    Board(kRow);
    HexaObject* b =
        Place(0, 0, ObstacleType::None, ObstacleLayerType::Pack_3, 0, BlockType::Normal, ColorType::Red);
    Step(0.6f); // the factory's guard for a block made under slime
    b->SetLayerDelete();
    b->SetLayerDelete();
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Pack_2);
    Step(0.6f);
    // The wait has cleared the guard but left the layer alone, so the next hit starts from Pack_2.
    EXPECT_FALSE(b->isFlag);
    b->SetLayerDelete();
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Pack_1);
    Step(0.6f);
    b->SetLayerDelete(); // the last slime over a plain block frees it and drops the guard at once
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::None);
    EXPECT_FALSE(b->isFlag);
    EXPECT_TRUE(b->hexaObjectAttribute.isRemoveAble && b->hexaObjectAttribute.isSwapAble);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The guard's timer must not depend on the block's object being active. If it stopped with the
// object, isFlag would still be set when the wait is over.
TEST_F(BlockCellTest, AGuardTimerStillFiresWhileTheBlockWaitsInItsPool) {
    Board(kRow);
    HexaObject* lego = Place(1, 0, ObstacleType::Lego, ObstacleLayerType::None, 2);
    auto* wood = lego->Get<Lego_Block>();
    ASSERT_TRUE(wood->isFlag);
    eng::Pools::Despawn(&lego->GetObject());
    // Without this check the test could pass on an object that was still active and prove nothing
    // about pooled ones.
    ASSERT_FALSE(lego->GetObject().ActiveInHierarchy());
    Step(0.6f);
    EXPECT_FALSE(wood->isFlag);
}

// What lies under the slime decides the outcome of the last hit: the bear goes and its cell
// empties, while the wooden block stays, keeps its fixed flags and is guarded afresh.
TEST_F(BlockCellTest, TheLastSlimeRemovesABearButLeavesALegoBlockFixedAndGuarded) {
    Board(kRow);
    HexaObject* bear = Place(1, 0, ObstacleType::Pack, ObstacleLayerType::Pack_1);
    HexaObject* lego = Place(2, 0, ObstacleType::Lego, ObstacleLayerType::Pack_1, 1);
    // Both blocks were just made under slime, so their first guard has to run out before a hit can
    // count.
    Step(0.6f);
    bear->SetLayerDelete();
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(CreditsOf(ObstacleType::Pack), 1);
    lego->SetLayerDelete();
    EXPECT_FALSE(lego->hexaObjectAttribute.isSwapAble || lego->hexaObjectAttribute.isDropAble);
    auto* wood = lego->Get<Lego_Block>();
    EXPECT_TRUE(wood->isFlag);
    // This hit comes while the new guard is set, so legoIndex stays at 1; the same call after the
    // wait brings it to 0.
    wood->SetState(false);
    EXPECT_EQ(wood->legoIndex, 1) << "the hit that broke the slime does not reach the wood";
    Step(0.6f);
    wood->SetState(false);
    EXPECT_EQ(wood->legoIndex, 0);
}

// Wooden blocks, Pierrot boxes and fish are fixed; a freed layer must not let them fall.
TEST_F(BlockCellTest, FixedObstaclesStayFixedWhenTheirLastLayerGoes) {
    Board(kRow);
    struct Case {
        // One fixed obstacle with a layer that a single hit removes, so each case reaches the
        // moment when the flags are worked out again.
        ObstacleType obstacle;
        ObstacleLayerType layer;
    };
    const Case cases[] = {
        {ObstacleType::Lego, ObstacleLayerType::Tick_1},
        {ObstacleType::Pierrot, ObstacleLayerType::Tick_1},
        {ObstacleType::BubbleFish_L, ObstacleLayerType::Tick_1},
        {ObstacleType::BubbleFish_R, ObstacleLayerType::Pack_1},
    };
    int x = 1;
    for (const Case& c : cases) {
        HexaObject* b = Place(x, 2, c.obstacle, c.layer);
        // The slime case needs this wait for its guard; the rope cases take it too, so that one
        // sequence serves them all.
        Step(0.6f);
        b->SetLayerDelete();
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        EXPECT_EQ(a.obstacleLayerType, ObstacleLayerType::None);
        // For a plain block the last layer turns these flags on. Here they must stay off, or the
        // obstacle could be swapped, dropped or removed like a plain block.
        EXPECT_FALSE(a.isSwapAble || a.isDropAble || a.isRemoveAble) << "obstacle " << Code(c.obstacle);
        // Gives each case its own column in row 2: x runs 1, 2, 3, 4 and would then return to 1.
        x = x % 4 + 1;
    }
}

TEST_F(BlockCellTest, ABubblePopCreditsAndLeavesTheFlagsAsTheyWere) {
    Board(kRow);
    HexaObject* b = At(0, 0);
    // The layer is written into the record of a block already on the board, so InitBlock has to
    // run before LayerImg shows the bubble.
    b->hexaObjectAttribute.obstacleLayerType = ObstacleLayerType::Bubble;
    b->InitBlock();
    EXPECT_EQ(Picture(b->LayerImg), ImageManager::Name("bubbleImage", 0));
    b->SetLayerDelete();
    EXPECT_EQ(CreditsOf(ObstacleType::Bubble), 1);
    // A bubble does not hold its block: it could be swapped before the pop and still can, and the
    // pop sets no guard.
    EXPECT_TRUE(b->hexaObjectAttribute.isSwapAble);
    EXPECT_FALSE(b->isFlag);
    b->SetLayerDelete(); // nothing left to pop
    EXPECT_EQ(CreditsOf(ObstacleType::Bubble), 1);
}

// DestroyBlock respects the same guard as direct layer hits. Two calls in a row take one slime,
// from Pack_2 to Pack_1, so a block caught twice in one blast loses one layer.
TEST_F(BlockCellTest, TheDestructionGuardSkipsAGuardedBlockAndClearsAfterwards) {
    Board(kRow);
    HexaObject* b =
        Place(1, 0, ObstacleType::None, ObstacleLayerType::Pack_2, 0, BlockType::Normal, ColorType::Blue);
    Step(0.6f);
    DestroyManagerLink::DestroyBlock(b);
    DestroyManagerLink::DestroyBlock(b);
    EXPECT_EQ(b->hexaObjectAttribute.obstacleLayerType, ObstacleLayerType::Pack_1);
    Step(0.6f);
    DestroyManagerLink::DestroyBlock(b); // slime gone, block freed
    DestroyManagerLink::DestroyBlock(b); // a plain block drops its guard at once: this removes it
    EXPECT_EQ(At(1, 0), nullptr);
}

// ChangeBlock on a sub-board goes under that board's container, and a pooled object's old
// marks do not leak into the new special.
TEST_F(BlockCellTest, ChangeBlockGoesOnTheShownBoardWithAFreshRecord) {
    Board(kRow);
    eng::Object* sub = eng::Object::Create("SubBlocks");
    CreateManagerLink::SubBlocks = {eng::Ref<eng::Object>(sub)};
    HexaObject* old = At(0, 0);
    // These marks separate what a replacement inherits from what it must not: isAround and
    // isObstacle have to be gone from the new block, while the rope and the colour carry over.
    old->hexaObjectAttribute.isAround = true;
    old->hexaObjectAttribute.isObstacle = true;
    old->hexaObjectAttribute.obstacleLayerType = ObstacleLayerType::Tick_1;
    // The count starts at one for the first sub-board: with 1 shown, the new block's parent is the
    // first entry of SubBlocks.
    GameManagerLink::showedSubLevelCount = 1;
    HexaObject* made = ObjectUtils::ChangeBlock(*old, BlockType::Stripe2, false, false);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetObject().Parent(), sub);
    const HexaObjectAttribute& a = made->hexaObjectAttribute;
    EXPECT_FALSE(a.isAround || a.isPoint || a.isObstacle);
    EXPECT_EQ(a.blockType, BlockType::Stripe2);
    EXPECT_EQ(a.colorType, ColorType::Red);
    EXPECT_EQ(a.obstacleLayerType, ObstacleLayerType::Tick_1);
    EXPECT_FALSE(a.isSwapAble || a.isDropAble) << "a roped special cannot move";
    // The new block also takes over the cell, so looking it up by place no longer finds the old
    // one.
    EXPECT_EQ(At(0, 0), made);
    // Rainbow is the exception to keeping the colour: the replaced block's colour is dropped and
    // None is stored.
    HexaObject* ufo = ObjectUtils::ChangeBlock(*At(0, 2), BlockType::Rainbow, false, false);
    EXPECT_EQ(ufo->hexaObjectAttribute.colorType, ColorType::None);
}

TEST_F(BlockCellTest, TheBoomerangSkipsBunniesOfBoardsNotInPlay) {
    Board(kRow);
    HexaObject* live = Place(3, 0, ObstacleType::Bunny, ObstacleLayerType::Jandi_2);
    // A bunny of a stored sub-board: in the list, not on the live board.
    SpawnRequest r{.x = 4,
                   .y = 4,
                   .obstacleType = ObstacleType::Bunny,
                   .isObstacle = true,
                   .obstacleLayerType = ObstacleLayerType::Jandi_1,
                   .isSub = 2};
    HexaObject* stored = CreateManagerLink::SpawnBlocks(r, blocks);
    // Both bunnies are in the list, so it is the choice of a target that has to leave out the
    // stored one.
    ASSERT_EQ(GameManagerLink::BunnyObjects.size(), 2u);
    HexaObject* fly = At(0, 0);
    // The target may be picked at random, so one good answer proves little. If both bunnies were
    // equally likely, twenty right answers by luck would be about one in a million.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ObjectUtils::GetRandomBlockByFly(*fly, {}), live);
    // Without live bunnies the normal choice follows: plain blocks only here, all taken.
    std::vector<HexaObject*> taken = {live, At(0, 2)};
    // With the live bunny passed as taken, the stored one is the only bunny left in the list and
    // must still not be chosen.
    HexaObject* target = ObjectUtils::GetRandomBlockByFly(*fly, taken);
    EXPECT_NE(target, stored);
    // More than one answer is allowed here, but it has to be a block of the live board; null fails
    // too.
    EXPECT_TRUE(target == fly || target == At(0, 2) || target == live);
}

TEST_F(BlockCellTest, SelectorsPickTheirTableEntriesAndRefuseNumbersWithoutAPicture) {
    Board(kRow);
    HexaObject* special =
        Place(1, 0, ObstacleType::None, ObstacleLayerType::None, 0, BlockType::Stripe2, ColorType::Blue);
    EXPECT_EQ(Picture(special->objImg), ImageManager::Name("SpecialBlock", 29));
    // Rainbow has a single picture, so the Green passed with it does not affect the sprite.
    special->Get<SpecialBlockSelector>()->SetTypeAndColor(BlockType::Rainbow, ColorType::Green);
    EXPECT_EQ(Picture(special->objImg), "ufo");
    HexaObject* plain = At(0, 0);
    // 9 is no colour with a picture, so the call is refused: the stored colour stays Red and
    // exactly one error is reported.
    plain->Get<NormalBlockSelector>()->SetColor(static_cast<ColorType>(9));
    EXPECT_EQ(plain->hexaObjectAttribute.colorType, ColorType::Red);
    EXPECT_EQ(errors.size(), 1u);
    plain->Get<NormalBlockSelector>()->SetColor(ColorType::Random);
    EXPECT_EQ(plain->hexaObjectAttribute.colorType, ColorType::Red) << "Random changes the idle picture only";
    EXPECT_EQ(Picture(plain->objImg), ImageManager::Name("NormalBlock", 1));
}

// Down leads two rows on, from (0, 0) to (0, 2), because the odd rows lie half a cell between the
// even ones. That neighbour is the only other member of the hint, so only the side toward it is
// closed.
TEST_F(BlockCellTest, TheHintOutlineOpensOnlyTowardCellsOutsideTheGroup) {
    Board("R  R  .  .  .\n  .  .  .  .\nR  B  .  .  .");
    HexaObject* top = At(0, 0);
    HintManagerLink::nowHintList.hintAbleList = {eng::Ref<HexaObject>(At(0, 2))};
    HintManagerLink::nowHintList.color = ColorType::Red;
    auto open = top->HintArroundCheck();
    EXPECT_FALSE(open[static_cast<int>(Side::Down)]);
    // The block sits in the corner of the board, so sides that lead off the board count as open,
    // like those toward empty cells.
    EXPECT_EQ(std::count(open.begin(), open.end(), true), 5);
    top->ShowHintMotion();
    // The outline belongs to the floor tile under the block, with one object for each side, so it
    // is looked up on the tile and not on the block.
    TileObject* tile = TileAt(0, 0);
    EXPECT_TRUE(Shown(tile->HintObject));
    EXPECT_FALSE(Shown(tile->HintObjs[static_cast<int>(Side::Down)]));
    EXPECT_TRUE(Shown(tile->HintObjs[static_cast<int>(Side::Top)]));
}

} // namespace
