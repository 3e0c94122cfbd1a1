// The refill over a live board: generators, falls that land exactly at any frame length,
// diagonal slides, warp holes, a column that waits, and seeded repeatability.
#include "engine/scene/pool.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/game_manager_link.h"
#include "game/framework/log.h"
#include "refill_fixture.h"

namespace game::test {

namespace {

// Nine rows of floor, nothing on it.
constexpr const char* kEmpty = ".  .  .  .  .\n"
                               "  .  .  .  .\n"
                               ".  .  .  .  .\n"
                               "  .  .  .  .\n"
                               ".  .  .  .  .\n"
                               "  .  .  .  .\n"
                               ".  .  .  .  .\n"
                               "  .  .  .  .\n"
                               ".  .  .  .  .";

// Colour codes in reading order, row by row. Empty cells add nothing, so the text identifies a
// board only when the same cells are filled, as they are after a full refill.
std::string Colours() {
    std::string out;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (HexaObject* b = GlobalDataManager::Instance()->SelectBlock(x, y))
                out += std::to_string(Code(b->hexaObjectAttribute.colorType));
    return out;
}

} // namespace

// The parameter is the real length of one frame in seconds, passed on to RunRefill.
class RefillFrames : public RefillTest, public ::testing::WithParamInterface<float> {};

TEST_P(RefillFrames, FillsEveryCellFromTheGeneratorsAndLandsExactly) {
    Board(kEmpty, TopRow());
    drops->SettingDropRate(FourColourDropRate());
    // The list keeps the order of the entries, and naming the same four colours in nine columns
    // adds no duplicates.
    EXPECT_EQ(GameGlobalData::randomColorList, (std::vector<ColorType>{ColorType::Red, ColorType::Orange,
                                                                       ColorType::Yellow, ColorType::Green}));
    drops->DropStart();
    ASSERT_TRUE(RunRefill(GetParam()));
    int filled = 0;
    for (int y = 0; y <= 8; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            if (!TileAt(x, y)) continue;
            HexaObject* b = At(x, y);
            // Has to be an ASSERT: the lines below dereference the block, and an EXPECT would
            // carry on with a null pointer.
            ASSERT_TRUE(b) << x << "," << y;
            EXPECT_TRUE(Landed(*b)) << x << "," << y;
            ColorType c = b->hexaObjectAttribute.colorType;
            EXPECT_TRUE(c >= ColorType::Red && c <= ColorType::Green) << Code(c);
            ++filled;
        }
    // Nine rows: five even ones of 5 cells and four odd ones of 4, so 25 + 16 = 41. The count
    // shows that the loop did not pass by skipping cells.
    EXPECT_EQ(filled, 41);
    // Every generator's stored speed is back to the start speed.
    for (DataPos g : TopRow())
        EXPECT_EQ(TileAt(g.x, g.y)->tileObjectAttribute.createBlockVelocity,
                  GameGlobalData::dropFirstVelocity);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(RefillFrames, ABlockSlidesDiagonallyWhenItsOwnColumnIsBlocked) {
    // R at (0,1) cannot fall straight (Lego below) nor left (fixed block); it slides to (1,2).
    Board("L  L  -  -  -\n"
          "  R  -  -  -\n"
          "r  .  -  -  -\n"
          "  L  -  -  -\n"
          "-  L  -  -  -");
    HexaObject* red = At(0, 1);
    drops->DropStart();
    ASSERT_TRUE(RunRefill(GetParam()));
    // The block also stops here: (1,4) below and (0,3) to the lower left are Legos, and (1,3) to
    // the lower right is a hole. Comparing pointers shows that the same block moved, not that a
    // new one appeared.
    EXPECT_EQ(At(1, 2), red);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_TRUE(Landed(*red));
}

TEST_P(RefillFrames, AWarpCarriesABlockToItsExit) {
    Board("R  -  -  -  -\n"
          "  -  -  -  -\n"
          "L  -  -  -  -\n"
          "  -  -  -  -\n"
          "-  -  -  .  -",
          {}, {{{0, 0}, {TopLayerType::Warp_Start, 1}}, {{3, 4}, {TopLayerType::Warp_End, 1}}});
    // The Lego at (0,2) and the holes around it leave the warp as the one way out. Pair number 1
    // on both tiles ties the entry to its exit.
    HexaObject* red = At(0, 0);
    drops->DropStart();
    ASSERT_TRUE(RunRefill(GetParam()));
    EXPECT_EQ(At(3, 4), red);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_TRUE(Landed(*red));
    Frame(0.3f); // the sinking copy has gone back, both holes are idle again
    EXPECT_EQ(eng::Pools::Find(BoardPools::kGameEffect)->SpawnedCount(), 0u);
}

TEST_F(RefillTest, TheMainBuildKeepsTheWarpEntriesOfTheSubBoardsBuiltBeforeIt) {
    TileDataObject entry;
    entry.tileType = TileType::Tile_Normal;
    entry.topLayerType = TopLayerType::Warp_Start;
    entry.tileIndex = 3;
    entry.positionX = 2;
    entry.positionY = 4;
    create->AddSubBoard();
    create->SetBackgroundTilesSub({entry}, 2, eng::Object::Create("SubTiles_0"));
    // An all-hole picture adds no tiles and so no warps of its own: an entry found afterwards can
    // have come from the sub-board alone.
    Board("-  -  -  -  -");
    auto& warps = GlobalDataManager::Instance()->StartWarp;
    // Has to be an ASSERT, since at() throws when the key is absent.
    ASSERT_TRUE(warps.contains(3)) << "the sub-board's exit would find no entry";
    EXPECT_EQ(warps.at(3).x, 2);
    EXPECT_EQ(warps.at(3).y, 4);
}

TEST_F(RefillTest, OnASubBoardTheSinkingCopyStaysOnTheBoardShown) {
    Board("R  -  -  -  -\n"
          "  -  -  -  -\n"
          "-  -  -  .  -",
          {}, {{{0, 0}, {TopLayerType::Warp_Start, 2}}, {{3, 2}, {TopLayerType::Warp_End, 2}}});
    eng::Object* shown = eng::Object::Create("SubBlocks_0");
    create->SubBlocks = {shown};
    // Tells the refill that the first sub-board is on show, whose block container is the one entry
    // of SubBlocks. The count is global state, so it goes back to 0 right after the frame that
    // starts the warp.
    GameManagerLink::showedSubLevelCount = 1;
    drops->DropStart();
    Frame(1.0f / 60.0f);
    GameManagerLink::showedSubLevelCount = 0;
    EXPECT_TRUE(shown->Find("DummyBlock")) << "the copy sank under the main board's container";
    EXPECT_FALSE(blocks->Find("DummyBlock"));
}

// Applies to each TEST_P of RefillFrames: three tests at three frame lengths make nine runs. The
// 0.1 s frame is the coarse case, where a block covers the most distance in one step.
INSTANTIATE_TEST_SUITE_P(Frames, RefillFrames, ::testing::Values(0.008f, 1.0f / 60.0f, 0.1f));

TEST_F(RefillTest, ASlideWaitsForTheColumnFallingIntoItsCell) {
    // Column x = 1 fills from its generator; R at (0,3) could slide into (1,4), but a block is
    // coming down that column, so it keeps its cell.
    Board("-  .  -  -  -\n"
          "  -  -  -  -\n"
          "-  .  -  -  -\n"
          "  R  -  -  -\n"
          "L  .  -  -  -\n"
          "  L  -  -  -\n"
          "-  L  -  -  -",
          {{1, 0}});
    drops->SettingDropRate(FourColourDropRate());
    // The red's other ways down are shut by Legos at (0,4) and (0,5), so (1,4) is the one cell it
    // could take.
    HexaObject* red = At(0, 3);
    drops->DropStart();
    ASSERT_TRUE(RunRefill(1.0f / 60.0f));
    EXPECT_EQ(At(0, 3), red);
    // The Lego at (1,6) ends the column, so the generator has exactly these three cells to fill.
    for (int y : {0, 2, 4})
        ASSERT_TRUE(At(1, y) && Landed(*At(1, y))) << y;
}

TEST_F(RefillTest, AWarpExitWithNoEntryIsReportedAndTheRefillStillEnds) {
    Board("-  -  -  .  -", {}, {{{3, 0}, {TopLayerType::Warp_End, 4}}});
    drops->DropStart();
    // A refill stuck on the missing entry would use up RunRefill's 20 game seconds and return
    // false.
    EXPECT_TRUE(RunRefill(1.0f / 60.0f));
    EXPECT_EQ(At(3, 0), nullptr);
}

TEST_F(RefillTest, QueuesComeFirstThenTheBagAndEmptyBagsMakeNothing) {
    Board(".  -  -  -  -", {{0, 0}});
    drops->SettingDropRate("74^5^-1:1");
    // One queue for each of the nine generator columns; just column 0 gets an entry.
    drops->dropAddList = std::vector<std::vector<DropObjectType>>(9);
    (*drops->dropAddList)[0].push_back({BlockType::Normal, ColorType::Blue, ObstacleType::None, 0});
    drops->DropStart();
    ASSERT_TRUE(RunRefill(1.0f / 60.0f));
    EXPECT_EQ(At(0, 0)->hexaObjectAttribute.colorType, ColorType::Blue);
    // A queued entry is used up when it falls, so it cannot be made twice.
    EXPECT_TRUE((*drops->dropAddList)[0].empty());

    // Column 2 has no drop point at all: logged, nothing made, and the refill ends.
    Board("-  .  -  -  -", {{1, 0}});
    // (1,0) is visual column 2, since the odd-row column of (0,1) lies between it and (0,0). The
    // rate string above describes column 0 alone.
    drops->DropStart();
    EXPECT_TRUE(RunRefill(1.0f / 60.0f));
    EXPECT_EQ(At(1, 0), nullptr);
}

// The server may name kinds this build cannot make: a plain block of the level's colours falls
// in their place, and no unknown colour joins the level's colours.
TEST_F(RefillTest, AGeneratorEntryThisBuildCannotMakeFallsAsAPlainBlock) {
    std::vector<std::string> logged;
    // Added before the board and the rates are set up, so errors from reading the rates count too.
    // The lambda writes to a local vector, so the listener has to be removed before the test
    // returns.
    int listener = SharedLog::AddListener([&](LogLevel level, const std::string& text, const std::string&) {
        if (level == LogLevel::Error || level == LogLevel::Exception) logged.push_back(text);
    });
    Board(kEmpty, TopRow());
    // The four entries that cannot be made hold 2 shares each and the plain one holds 1, so about
    // eight of nine draws need the replacement. Over 41 blocks it is practically certain to be
    // used.
    std::string point = "-1^74^-1:2_-2^-1^74:2_740^1^-1:2_-1^-1^-1:2_74^1^-1:1";
    std::string all;
    for (int k = 0; k < 9; ++k)
        all += (k ? "&" : "") + point;
    drops->SettingDropRate(all);
    // With Red as the level's one colour, a replacement block can be nothing but Red, which the
    // loop below relies on.
    EXPECT_EQ(GameGlobalData::randomColorList, std::vector<ColorType>{ColorType::Red});
    drops->DropStart();
    ASSERT_TRUE(RunRefill(1.0f / 60.0f));
    SharedLog::RemoveListener(listener);
    int filled = 0;
    for (int y = 0; y <= 8; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            if (!TileAt(x, y)) continue;
            HexaObject* b = At(x, y);
            ASSERT_TRUE(b) << x << "," << y;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            EXPECT_EQ(a.blockType, BlockType::Normal) << x << "," << y;
            EXPECT_EQ(a.colorType, ColorType::Red) << x << "," << y;
            EXPECT_EQ(a.obstacleType, ObstacleType::None) << x << "," << y;
            ++filled;
        }
    EXPECT_EQ(filled, 41);
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RefillTest, TheSameSeedFillsTheSameBoard) {
    // Captures this and not the managers, because End and Begin replace them between calls and the
    // lambda must then see the new ones.
    auto fill = [this] {
        Board(kEmpty, TopRow());
        drops->SettingDropRate(FourColourDropRate());
        drops->DropStart();
        EXPECT_TRUE(RunRefill(1.0f / 60.0f));
        return Colours();
    };
    std::string first = fill();
    End();
    // Seeds the generator with 11 again. Without the restart the second fill would carry on in the
    // random sequence where the first one stopped.
    Begin();
    EXPECT_EQ(fill(), first);
    End();
    Begin(99);
    // Four colours over 41 cells make an accidental repeat negligible.
    EXPECT_NE(fill(), first);
}

TEST_F(RefillTest, APooledBlockComesBackAtRest) {
    Board(".  -  -  -  -");
    HexaObject* b = create->SpawnBlocks({.x = 0, .y = 0, .colorType = ColorType::Red}, blocks);
    // Leaves the block in mid-move, with a target and a speed, so that there is something to
    // reset.
    b->hexaObjectMoveController->SetTargetSlot({0, 2});
    b->hexaObjectMoveController->velocity = 7.0f;
    eng::Pools::Despawn(&b->GetObject());
    create->DeleteBlockData(*b);
    HexaObject* again = create->SpawnBlocks({.x = 0, .y = 0, .colorType = ColorType::Red}, blocks);
    // If the pool handed out another object, the checks below would say nothing about resetting a
    // used one.
    ASSERT_EQ(again, b);
    EXPECT_FALSE(again->hexaObjectMoveController->IsMoving());
    EXPECT_EQ(again->hexaObjectMoveController->velocity, 0.0f);
}

} // namespace game::test
