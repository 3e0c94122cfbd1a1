// What happens between turns: start boosters placed on plain blocks, bunny jumps, the pogo
// stick's walk along its path, and the slide to a sub-board.
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/pool.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/framework/log.h"
#include "game/game_templates.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/services/options/version_pl.h"
#include "game/turn/ingame_scene.h"
#include "game/turn/turn_rules.h"
#include "turn_fixture.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace game::test {
namespace {

// --- start boosters ---------------------------------------------------------------------------

class Boosters : public TurnTest {
protected:
    // The art folder is found from the test program: for /a/bin/test it is /a/content/art. The
    // atlas is loaded only if none is there yet, since it outlasts a single test.
    void SetUp() override {
        TurnTest::SetUp();
        // The icon and the creation effects as the game draws them.
        if (eng::SpriteAtlas::Count() == 0)
            eng::SpriteAtlas::Load(
                (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" / "art")
                    .string());
        RegisterGameTemplates();
        eng::Pools::Create(GameManager::kGameEffectPool, *eng::Object::Create("EffectPool"));
        flow->fxPivot = eng::Object::Create("Pivot", root);
        // With the real flight in place a booster lands some time after its launch, so the tests
        // have to Run() before they look at the board.
        Turn().flyBoosterIcon = &FxOneTryBooster::Fly;
    }
};

TEST_F(Boosters, EachLandsOnADifferentPlainBlockAndOneWithoutABlockStaysQueued) {
    Draw("R L U . .\n"
         "  . G . . .\n");
    // Three boosters for two plain blocks: the Lego obstacle and the UFO already on the board do
    // not count as plain, which the check on GetSortedNormal pins down.
    flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::UF0)] = 1;
    flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::TNT)] = 1;
    flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::ROCKET)] = 1;
    ASSERT_EQ(GetSortedNormal(board), (std::vector<DataPos>{{0, 0}, {1, 1}}));
    flow->CheckingBoostItems();
    EXPECT_TRUE(GameGlobalData::isCheckingTurn);
    Run(3.0f);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_NE(changed[0], changed[1]);
    // The UFO and the TNT are launched first; the rocket finds no plain block left.
    std::vector<BlockType> made{At(changed[0].x, changed[0].y)->blockType,
                                At(changed[1].x, changed[1].y)->blockType};
    // Which booster takes which block is left open, so the types are sorted by enum value before
    // the comparison.
    std::ranges::sort(made);
    EXPECT_EQ(made, (std::vector<BlockType>{BlockType::Triangle, BlockType::Rainbow}));
    EXPECT_EQ(flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::ROCKET)], 1);
    // The check ends even though a booster is still queued; a rocket that waited for a block here
    // would hold up the turn.
    EXPECT_FALSE(GameGlobalData::isCheckingTurn);
    EXPECT_FALSE(flow->nowSpawning);
}

TEST_F(Boosters, ABlockMatchedAwayBeforeTheIconLandsPutsTheBoosterBack) {
    Draw("R . . . .\n");
    flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::TNT)] = 1;
    flow->CheckingBoostItems();
    // The cell is emptied both in the board data and in the fixture's objects, after the launch
    // has chosen it. The booster then has nothing to change and must return to the queue, not get
    // lost.
    board.DeleteBlockData(0, 0); // gone while the icon flies
    objects.erase({0, 0});
    Run(3.0f);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::TNT)], 1);
}

TEST_F(Boosters, StartPicksOfBothMapsCountAndTheStoreIsEmptied) {
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    store.AddBooster({BOOSTER_IID::ROCKET});
    store.AddPartyTimeBooster({BOOSTER_IID::ROCKET});
    store.AddBooster({BOOSTER_IID::WILD});
    flow->InitBooster();
    // One rocket from each map, added together. Emptying the store keeps a later InitBooster()
    // from counting the same picks again.
    EXPECT_EQ(flow->waitingBoosters[static_cast<int>(GameManager::BoosterType::ROCKET)], 2);
    EXPECT_EQ(flow->GetTopBoosteType(), GameManager::BoosterType::UF0);
    EXPECT_FALSE(store.HasNormalBooster() || store.HasPartyTimeBooster());
}

TEST_F(Boosters, ADevelopmentBuildListsTheQueueAtTheStart) {
    std::vector<std::string> lines;
    // The same call is made twice, first as a store build and then as a development build, with
    // one listener collecting the log lines of both.
    const int listener = SharedLog::AddListener(
        [&](LogLevel, const std::string& line, const std::string&) { lines.push_back(line); });
    LobbyToLevel().AddBooster({BOOSTER_IID::ROCKET});
    flow->InitBooster();
    EXPECT_TRUE(lines.empty()) << "a store build lists nothing";
    VersionBuild dev;
    dev.isDevVersion = true;
    Version_PL::SetBuild(dev);
    LobbyToLevel().AddBooster({BOOSTER_IID::TNT});
    flow->InitBooster();
    // Removed before the ASSERT, which may leave the test early: the listener holds a reference to
    // the local lines.
    SharedLog::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_NE(lines[0].find(">> BOOSTER <<"), std::string::npos);
    EXPECT_NE(lines[3].find("TNT : 1"), std::string::npos) << lines[3];
    // A booster with nothing queued is listed too, with 0.
    EXPECT_NE(lines[5].find("UF0 : 0"), std::string::npos) << lines[5];
}

// --- bunnies ------------------------------------------------------------------------------------

class Bunnies : public TurnTest {
protected:
    // Grass cells: every block of the picture becomes grass of that level.
    void Grass(DataPos c, int level, bool bunny = false) {
        HexaObjectAttribute* b = At(c.x, c.y);
        ASSERT_NE(b, nullptr);
        // Levels count from 0, so level 0 is Jandi_1 itself and level 2 lies two values above it.
        // The layer on the board and the entry in the map have to agree, as FindBunnyRoute gets
        // both.
        b->obstacleLayerType = static_cast<ObstacleLayerType>(Code(ObstacleLayerType::Jandi_1) + level);
        // The one bunny argument fills all three flags of the state.
        grass[{c.x, c.y}] = {level, bunny, bunny, bunny};
    }
    GrassLookup Lookup() {
        // Reads the map at each call, so a change to grass between two searches is seen. A cell
        // without grass gives nullopt.
        return [this](int x, int y) -> std::optional<GrassState> {
            auto it = grass.find({x, y});
            return it == grass.end() ? std::nullopt : std::optional<GrassState>(it->second);
        };
    }
    std::map<std::pair<int, int>, GrassState> grass;
};

TEST_F(Bunnies, OneOrTwoCellsByTheDrawAndTheThickestGrassWins) {
    // The bunny at (2, 4); above it (2, 2) and (2, 0), below it (2, 6) of level 2.
    Draw(". . R . .\n. . . . .\n. . R . .\n. . . . .\n. . R . .\n. . . . .\n. . R . .\n");
    // Cells straight above each other are two rows apart, because odd rows are shifted by half a
    // cell. Seen from (2, 4), rows 2 and 6 are therefore one cell away and row 0 is two.
    Grass({2, 4}, 0, true);
    Grass({2, 2}, 0);
    Grass({2, 0}, 0);
    Grass({2, 6}, 2);
    struct Case {
        int draw; // the 0..99 draw against the one-cell chance of 50
        DataPos expected;
    };
    // A draw of 49 is below 50 and gives a one-cell move, where level 2 at (2, 6) beats level 0 at
    // (2, 2). A draw of 50 is no longer below it and gives two cells, which only (2, 0) offers.
    for (Case c : {Case{49, {2, 6}}, Case{50, {2, 0}}}) {
        eng::Random::Script({static_cast<double>(c.draw), 0.0});
        auto target = FindBunnyRoute(board, {2, 4}, Lookup(), 50);
        ASSERT_TRUE(target);
        EXPECT_EQ(*target, c.expected) << "draw " << c.draw;
    }
}

TEST_F(Bunnies, AFenceBlocksTheLineAndWithoutAOneCellTargetThereIsNoRoute) {
    Draw(". . R . .\n. . . . .\n. . R . .\n. . . . .\n. . R . .\n");
    Grass({2, 4}, 0, true);
    Grass({2, 2}, 0, true); // a bunny sits next to it
    Grass({2, 0}, 0);
    EXPECT_FALSE(FindBunnyRoute(board, {2, 4}, Lookup(), 50))
        << "two cells over a bunny needs a one-cell target";
    // With the bunny gone (2, 2) would be a free target, so in the second search the fence alone
    // is what stops the route.
    grass[{2, 2}].isBunny = false;
    Fence(board, 2, 4, Side::Top);
    EXPECT_FALSE(FindBunnyRoute(board, {2, 4}, Lookup(), 50));
}

TEST(BunnySettings, TheFirstKeyGivesTheOneCellChance) {
    // Key 1 holds the chance, here 70. The second text has no key 1, so the fallback of 50 is
    // returned and not the 90 of key 2.
    EXPECT_EQ(ParseBunnyMoveAblity("1:70_2:30", 50), 70);
    EXPECT_EQ(ParseBunnyMoveAblity("2:90", 50), 50);
}

// --- pogo -----------------------------------------------------------------------------------------

class Pogo : public TurnTest {
protected:
    // The column x 2: start tile at row 0, path tiles 1..3 at rows 2, 4, 6, the end tile at 8.
    void Path() {
        // Only the even rows of the column carry the path, since its straight neighbours are two
        // rows apart.
        Draw(". . P . .\n. . . . .\n. . R . .\n. . . . .\n. . G . .\n. . . . .\n. . B . .\n. . . . .\n. . P "
             ". .\n");
        auto tile = [&](int y, TileType type, int index) {
            TileCell* t = board.TileDataList.Find(2, y);
            t->attribute.tileType = type;
            t->attribute.tileIndex = index;
        };
        tile(0, TileType::Pogo_Tile_Start, 0);
        tile(2, TileType::Pogo_Tile, 1);
        tile(4, TileType::Pogo_Tile, 2);
        tile(6, TileType::Pogo_Tile, 3);
        tile(8, TileType::Pogo_Tile_End, 0);
        // The two P blocks were drawn as plain ones and become the ends of the path here; the
        // picture has no letter for them.
        At(2, 0)->obstacleType = ObstacleType::PogoStick_Start;
        At(2, 8)->obstacleType = ObstacleType::PogoStick_End;
        GameGlobalData::GAME_MODE = GameGlobalData::GAME_POGOSTIC;
        // Takes the place of drawing the tile: it stores the way back in the tile and records the
        // pair (before, sprite) for the tests to compare.
        Turn().setPogoTileImage = [this](int x, int y, int before, int sprite) {
            board.TileDataList.Find(x, y)->pogoBeforIDX = before;
            sprites.push_back({before, sprite});
        };
    }
    std::vector<std::pair<int, int>> sprites;
};

TEST_F(Pogo, ThePathLinksEachTileToItsNeighboursAndPicksItsPiece) {
    Path();
    flow->SettingPogoTile();
    // The list holds the three path tiles without the end tile, yet four pictures are asked for:
    // the end tile's entry comes third, ahead of that of tile 3.
    ASSERT_EQ(flow->PogoTileList.size(), 3u);
    // Straight down the column: before is Top (1), after Down (4), the straight piece 0. The end
    // tile keeps its way back up (1) and takes no picture (-1).
    EXPECT_EQ(sprites, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, -1}, {1, 0}}));
    EXPECT_EQ(flow->PogoEndTile, (DataPos{2, 8}));
    EXPECT_EQ(board.TileDataList.Find(2, 8)->pogoBeforIDX, 1);
    EXPECT_EQ(flow->pogoObject, (DataPos{2, 0}));
    // Sides 6 and 3 lie three apart, as 1 and 4 do, but take a piece of their own. A path that
    // leaves by the side it came in has no piece.
    EXPECT_EQ(PogoPathSprite(6, 3), 1);
    EXPECT_EQ(PogoPathSprite(2, 2), std::nullopt);
}

TEST_F(Pogo, EveryStartTileBesideTileOneTakesItsPicture) {
    Path();
    // Row 1 is shifted half a cell to the right, so (1, 1) touches (2, 2) from the upper left.
    board.TileDataList.Find(1, 1)->attribute.tileType = TileType::Pogo_Tile_Start; // LeftTop of (2, 2)
    std::vector<std::tuple<int, int, int>> starts;
    Turn().setPogoStartTile = [&](int x, int y, int side) { starts.emplace_back(x, y, side); };
    flow->SettingPogoTile();
    // This hook counts sides from 0, with Top as 0 and LeftTop as 5, whereas the way back counts
    // from 1. The same LeftTop is therefore 6 in the check below.
    EXPECT_EQ(starts, (std::vector<std::tuple<int, int, int>>{{2, 0, 0}, {1, 1, 5}}));
    // The last match in side order is tile 1's way back.
    EXPECT_EQ(sprites.front().first, 6);
}

TEST_F(Pogo, OneCheckHopsOverEveryClearTileAndStopsAtAFence) {
    Path();
    // The fence is set before SettingPogoTile() and CheckPogoStick() run. Tiles 1 and 2 stay open,
    // so two hops are expected and the index stops at 2.
    Fence(board, 2, 4, Side::Down); // between tiles 2 and 3
    flow->SettingPogoTile();
    flow->CheckPogoStick();
    EXPECT_EQ(flow->pogoCurrentIdx, 2);
    ASSERT_EQ(flow->pogoMoveAbleList.size(), 2u);
    // Allows 0.4 s for each of the two hops and some time before and after, 1.133 s in all.
    Run(0.083f + 0.4f * 2 + 0.25f);
    ASSERT_EQ(destructions.size(), 1u) << "the landed blocks go together";
    EXPECT_EQ(destructions[0].cells, (std::vector<DataPos>{{2, 2}, {2, 4}}));
    // The stick is named by the cell it started from, not by the one it reached.
    EXPECT_EQ(destructions[0].pogo, (DataPos{2, 0}));
    EXPECT_TRUE(flow->isPogoMove);
    EXPECT_NE(Phase(), EventType::ReadyInput) << "the hops cost no move and open no input";
}

TEST_F(Pogo, SandOnTheNextTileHandsTheTurnToThePlayer) {
    Path();
    // Sand on tile 1 stops the stick before its first hop, so the index stays 0 and, with five
    // moves left, input opens.
    board.TileDataList.Find(2, 2)->attribute.tileType = TileType::Pogo_Tile_Sand_level1;
    moves->moveCount = 5;
    flow->SettingPogoTile();
    flow->CheckPogoStick();
    EXPECT_EQ(flow->pogoCurrentIdx, 0);
    EXPECT_EQ(Phase(), EventType::ReadyInput);
}

// --- sub-levels -------------------------------------------------------------------------------------

using SubLevels = TurnTest;

// A sub-level record of one plain tile and one red block.
LevelData SubRecord(int gid, int order) {
    LevelData r;
    r.gid = gid;
    r.order = order;
    r.game_mode = GameGlobalData::GAME_TILE;
    TileDataObject tile;
    tile.tileType = TileType::Tile_Normal;
    tile.topLayerType = TopLayerType::None;
    // The record keeps its tiles and blocks as text, so the lists go through the converter of the
    // level data.
    r.tile_data = DataParsingManager::ConvertTileDataObjectListToText({tile});
    BlockDataObject block;
    block.blockType = BlockType::Normal;
    block.colorType = ColorType::Red;
    block.obstacleLayerType = ObstacleLayerType::None;
    block.obstacleType = ObstacleType::None;
    r.block_data = DataParsingManager::ConvertBlockDataObjectListToText(std::vector{block});
    return r;
}

TEST_F(SubLevels, AWonBoardSlidesEveryBoardOneWidthAndHandsBackTwoSecondsLater) {
    Draw("R G B . .\n");
    GamePlay* play = eng::Object::Create("GamePlay", root)->Add<GamePlay>();
    // The records are added only after this start, which leaves the building of the boards to the
    // explicit CheckForSubLevel() below.
    Frame(0.016f); // the scene's own start, with no sub-level yet
    Run(2.3f);     // and its board reveal
    for (int k = 0; k < 2; ++k) {
        eng::Object* sb = eng::Object::Create("SubBlocks", root);
        eng::Object* st = eng::Object::Create("SubTiles", root);
        eng::Object::Create("Cell", st); // one cell at the board's centre
        flow->SubBlocks.emplace_back(sb);
        flow->SubTiles.emplace_back(st);
    }
    // A wide view, 32 units across: the first waiting board (13 units right) is inside it, the
    // second (26) beyond it.
    auto* camera = eng::Object::Create("Main Camera", root)->Add<eng::Camera>();
    // Half of the width is 16, so a board centred at 13 falls inside the view and one at 26
    // outside it.
    camera->designSize = {32.0f, 18.0f};
    camera->policy = eng::FitPolicy::MatchHeight;
    GameGlobalData::NowPlayLevel = 4;
    // Order 2 belongs to container 0 and order 3 to container 1. The first argument has to equal
    // NowPlayLevel.
    for (int order : {2, 3})
        LobbyToLevel().loadSubLevelData.push_back(SubRecord(4, order));
    int shown = -1;
    Turn().buildSubBoard = [](const auto&, const auto&, int) {};
    Turn().showSubBoard = [&](int idx, const auto&) { shown = idx; };
    play->CheckForSubLevel();
    ASSERT_EQ(play->subLevelCount, 2);
    EXPECT_FLOAT_EQ(flow->SubBlocks[1]->LocalPosition().x, 26.0f);
    // The waiting boards are shown, except one the camera would draw beside the live board.
    auto shown_boards = [&] {
        // One digit each for the live blocks, the first waiting board's blocks and tiles, and the
        // second one's blocks and tiles. "10011" thus means that only the first waiting board is
        // hidden.
        std::string on;
        for (eng::Object* o : {blocks, flow->SubBlocks[0].Get(), flow->SubTiles[0].Get(),
                               flow->SubBlocks[1].Get(), flow->SubTiles[1].Get()})
            on += o->ActiveInHierarchy() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(shown_boards(), "10011");
    moves->moveCount = 7;
    // While a board is waiting, a win does not end the level but moves on to the next board.
    flow->SuccessProcess();
    EXPECT_EQ(Phase(), EventType::GameStart);
    EXPECT_EQ(flow->showedSubLevelCount, 1);
    flow->initGames(); // a settle during the move is ignored
    Run(1.0f);
    EXPECT_EQ(shown_boards(), "11111") << "mid-slide: the board arriving comes into view";
    // At 1.9 s the slide is over and each board stands 13 units further left: 0 became -13, 13
    // became 0 and 26 became 13. The turn has not been handed back yet.
    Run(0.9f);
    EXPECT_EQ(shown_boards(), "01111") << "the board that slid out goes";
    EXPECT_FLOAT_EQ(blocks->LocalPosition().x, -13.0f);
    EXPECT_FLOAT_EQ(flow->SubBlocks[0]->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(flow->SubTiles[1]->LocalPosition().x, 13.0f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(GameGlobalData::GAME_MODE, GameGlobalData::GAME_TILE);
    EXPECT_NE(Phase(), EventType::ReadyToStart);
    // Now 2.05 s after the win, just past the hand-over.
    Run(0.15f);
    EXPECT_EQ(moves->moveCount, 7) << "the moves carry over";
    EXPECT_NE(Phase(), EventType::GameStart) << "ReadyToStart came at 2.0 s";
}

TEST_F(SubLevels, RecordsOfAnotherLevelOrWithNoContainerBuildNoBoard) {
    GamePlay* play = eng::Object::Create("GamePlay", root)->Add<GamePlay>();
    Frame(0.016f);
    flow->SubBlocks.emplace_back(eng::Object::Create("SubBlocks", root));
    flow->SubTiles.emplace_back(eng::Object::Create("SubTiles", root));
    GameGlobalData::NowPlayLevel = 4;
    // Container index is order minus 2: order 3 would need container 1, order 1 would need -1, and
    // only container 0 exists. The one usable record comes last, so those before it must be passed
    // over without being counted.
    for (auto [gid, order] : {std::pair{9, 2}, {4, 3}, {4, 1}, {4, 2}})
        LobbyToLevel().loadSubLevelData.push_back(SubRecord(gid, order));
    std::vector<int> built;
    Turn().buildSubBoard = [&](const auto&, const auto&, int order) { built.push_back(order); };
    play->CheckForSubLevel();
    EXPECT_EQ(built, std::vector<int>{2}) << "another level's record, and orders 3 and 1 have no container";
    EXPECT_EQ(play->subLevelCount, 1);
    ASSERT_NE(play->SubLevelRecord(0), nullptr);
    // The index counts the records that were accepted, so 0 is the record of level 4 although that
    // of level 9 was added first.
    EXPECT_EQ(play->SubLevelRecord(0)->gid, 4);
    EXPECT_EQ(play->SubLevelRecord(1), nullptr);
}

TEST(IngameScene, BuildsContainersThirteenUnitsApartAndWiresTheMatchManager) {
    // Cleared before and after, so that no object of another test is found here and none of this
    // scene is left behind.
    eng::World::ResetAll();
    {
        eng::World::ConstructionScope scope;
        BuildIngameScene();
    }
    // Container i stands at 13 * (i + 1): index 1 at 26 and index 0 at 13, the places the slide
    // starts from.
    eng::Object* sub1 = eng::World::FindObject("SubBlocks_1");
    ASSERT_NE(sub1, nullptr);
    EXPECT_FLOAT_EQ(sub1->LocalPosition().x, 26.0f);
    EXPECT_FLOAT_EQ(eng::World::FindObject("SubTiles_0")->LocalPosition().x, 13.0f);
    ASSERT_NE(eng::World::FindActive<MatchManager>(), nullptr);
    // Only tests that the hooks are set; neither is called.
    EXPECT_TRUE(static_cast<bool>(eng::World::FindActive<MatchManager>()->services.initGames));
    EXPECT_TRUE(static_cast<bool>(Turn().board));
    eng::World::ResetAll();
}

} // namespace
} // namespace game::test
