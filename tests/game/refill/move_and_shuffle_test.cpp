// The move test and the shuffle over a live board.
#include "engine/time/tween.h"
#include "refill_fixture.h"

#include <map>

namespace game::test {

namespace {

// Null references are skipped and a colour without blocks gets no key, so two results are equal
// exactly when every colour has the same count.
std::map<ColorType, int> ColourCounts() {
    std::map<ColorType, int> counts;
    GlobalDataManager::Instance()->BlockDataList.ForEach([&](const eng::Ref<HexaObject>& b) {
        if (b) ++counts[b->hexaObjectAttribute.colorType];
    });
    return counts;
}

// Where each block stands, by identity.
std::map<const HexaObject*, std::pair<int, int>> Cells() {
    // Keyed by pointer, so two blocks of the same colour that trade places still make the maps
    // differ. Empty cells leave no entry.
    std::map<const HexaObject*, std::pair<int, int>> cells;
    for (int y = 0; y < kRowCount; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (HexaObject* b = GlobalDataManager::Instance()->SelectBlock(x, y)) cells[b] = {x, y};
    return cells;
}

} // namespace

struct MoveCase {
    // Becomes the suffix of the test's name, so gtest needs it unique within the suite and free of
    // spaces and punctuation.
    const char* name;
    const char* picture;
    bool fenceBetween04And06; // a fence on the Down side of (0,4)
    bool expected;
};

class MoveTest : public RefillTest, public ::testing::WithParamInterface<MoveCase> {};

// In SwapCompletesALine the column reads R, R, G, R: trading (0,4) with (0,6) puts reds on rows 0,
// 2 and 4. A B in the last row leaves two reds, and a fence under (0,4) closes that one swap.
TEST_P(MoveTest, FindsAMoveExactlyWhenOneExists) {
    const MoveCase& c = GetParam();
    Board(c.picture);
    // The fence is put on a live tile, so this has to follow Board, which builds the tiles.
    if (c.fenceBetween04And06) TileAt(0, 4)->SetFence(Code(Side::Down), FenceKind::Fixed);
    auto before = Cells();
    EXPECT_EQ(SwapAbleManager::CheckRemoveAble(), c.expected);
    // The check may leave no trial swap behind. The manager's lookup and the coordinates kept in
    // each block are separate records, so both are held against the snapshot.
    EXPECT_EQ(Cells(), before);
    for (auto& [block, cell] : before)
        EXPECT_EQ(std::make_pair(block->hexaObjectAttribute.x, block->hexaObjectAttribute.y), cell);
}

// Column x = 0 only: rows 0, 2, 4, 6 (odd rows are holes).
INSTANTIATE_TEST_SUITE_P(Boards, MoveTest,
                         ::testing::Values(MoveCase{"SwapCompletesALine", "R\n-\nR\n-\nG\n-\nR", false, true},
                                           MoveCase{"NoColourLinesUp", "R\n-\nR\n-\nG\n-\nB", false, false},
                                           MoveCase{"AFenceBlocksTheOnlySwap", "R\n-\nR\n-\nG\n-\nR", true,
                                                    false},
                                           MoveCase{"UfoBesidePlainBlock", "U\n-\nR", false, true},
                                           MoveCase{"UfoBesideFixedBlockOnly", "U\n-\nr", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefillTest, AUfoBesideABubbledUfoIsNoMove) {
    Board("U\n-\n.");
    // Board gives its blocks no obstacle layer, so the bubbled one is spawned by hand on the bare
    // floor cell.
    create->SpawnBlocks(
        {.x = 0, .y = 2, .blockType = BlockType::Rainbow, .obstacleLayerType = ObstacleLayerType::Bubble},
        blocks);
    EXPECT_FALSE(SwapAbleManager::CheckRemoveAble());
}

TEST_F(RefillTest, TheShuffleKeepsTheColoursAndLeavesAMoveAndNoMatch) {
    Board("R  G  B  Y  R\n"
          "  G  B  Y  R\n"
          "B  Y  R  G  B\n"
          "  Y  R  G  B\n"
          "R  G  B  Y  R");
    auto colours = ColourCounts();
    auto* shuffle = ShuffleManager::Instance();
    shuffle->InitShuffle();
    EXPECT_TRUE(TimelineManager::Is(EventType::Shuffle_Start));
    // No frame has run yet: the new arrangement is already settled when InitShuffle returns, and
    // the frames below let the blocks travel to it.
    EXPECT_FALSE(ShuffleManager::CheckStreakAble());
    EXPECT_TRUE(SwapAbleManager::CheckRemoveAble());
    EXPECT_EQ(ColourCounts(), colours);
    // The cap of 200 frames, about 3.3 real seconds, keeps a shuffle that never ends from hanging
    // the test; the assertion after the loop then fails.
    for (int k = 0; k < 200 && !TimelineManager::Is(EventType::Shuffle_End); ++k)
        Frame(1.0f / 60.0f);
    ASSERT_TRUE(TimelineManager::Is(EventType::Shuffle_End));
    GlobalDataManager::Instance()->BlockDataList.ForEach([](const eng::Ref<HexaObject>& b) {
        glm::vec3 p = b->GetObject().LocalPosition();
        EXPECT_EQ(glm::vec2(p), glm::vec2(b->RestPosition()));
    });
}

TEST_F(RefillTest, AShuffleThatCannotHelpFailsAndLeavesTheBoard) {
    // Two blocks of each colour: no arrangement of these six can bring three alike together.
    Board("R  G  B  -  -\n"
          "  G  R  B  -");
    auto before = Cells();
    ShuffleManager::Instance()->InitShuffle();
    EXPECT_TRUE(TimelineManager::Is(EventType::Shuffle_Fail));
    EXPECT_EQ(Cells(), before);
}

TEST_F(RefillTest, AShuffleThatNeverFitsGivesUpAndPutsTheBlocksBack) {
    // Three reds under ropes stand in a line that no shuffle moves; the others could be shuffled.
    Board("-  .  R  G  B\n"
          "  -  -  -  -\n"
          "-  .  R  G  B\n"
          "  -  -  -  -\n"
          "-  .  G  B  R\n"
          "  -  -  -  -\n"
          "-  -  R  B  G");
    // Besides these three reds each colour has four blocks, so the failure does not come from a
    // shortage of colours as in the test above.
    for (int y : {0, 2, 4})
        create->SpawnBlocks(
            {.x = 1, .y = y, .colorType = ColorType::Red, .obstacleLayerType = ObstacleLayerType::Tick_1},
            blocks);
    auto before = Cells();
    ShuffleManager::Instance()->InitShuffle();
    EXPECT_TRUE(TimelineManager::Is(EventType::Shuffle_Fail));
    EXPECT_EQ(Cells(), before);
}

TEST_F(RefillTest, RecolouringNeverLoopsAndNeverMakesAMatchItCanAvoid) {
    Board(".  .  .  .  .\n"
          "  .  .  .  .\n"
          ".  .  .  .  .");
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (TileAt(x, y)) create->SpawnBlocks({.x = x, .y = y, .colorType = ColorType::Random}, blocks);
    // Reading the rates fills the level's colour list, so it has to come before the recolouring
    // that draws from that list.
    drops->SettingDropRate(FourColourDropRate());
    drops->SettingDoNotMatch();
    EXPECT_FALSE(ShuffleManager::CheckStreakAble());
    // One colour only: every draw matches; the recolouring keeps its last draw and ends.
    drops->SettingDropRate("74^1^-1:1");
    GameGlobalData::randomColorList = {ColorType::Red};
    // The first pass gave the blocks real colours; they go back to Random so that the second pass
    // draws them again.
    GlobalDataManager::Instance()->BlockDataList.ForEach(
        [](const eng::Ref<HexaObject>& b) { b->hexaObjectAttribute.colorType = ColorType::Random; });
    drops->SettingDoNotMatch();
    // Rows of 5, 4 and 5 cells make 14 blocks.
    EXPECT_EQ(ColourCounts()[ColorType::Red], 14);
}

} // namespace game::test
