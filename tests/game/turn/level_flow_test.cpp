// A level from the scene's start to the first input, through the real scene controller, level
// flow, match check and counter, at short and long frames; and the settle decision's ends.
#include "game/board/level/data_parsing_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "turn_fixture.h"

namespace game::test {
namespace {

// No three of a colour in a line, no rhombus.
constexpr std::string_view kQuietBoard = "R G B Y O\n"
                                         "  B Y O R G\n"
                                         "G B Y O R\n"
                                         "  Y O R G B\n"
                                         "B Y O R G\n";

// Starts a level through the real GamePlay controller instead of from a drawn board. CacheLevel
// must run before StartScene: the record it stores has gid 1, the number that StartScene puts in
// NowPlayLevel. The managers exist by then, because the base fixture's SetUp makes them.
class LevelFlow : public TurnTest {
protected:
    // The picture as the level record of level 1, in the cache.
    void CacheLevel(std::string_view picture, int moves) {
        // The picture becomes records and then the text form that a level record carries, so the
        // scene has to read that text back before the buildBoard service can get its records.
        BoardStore drawn = BoardFromPicture(picture);
        std::vector<BlockDataObject> blockRecords;
        std::vector<TileDataObject> tileRecords;
        drawn.TileDataList.ForEach([&](const TileCell& t) {
            TileDataObject r;
            r.tileType = t.attribute.tileType;
            r.topLayerType = TopLayerType::None;
            r.positionX = static_cast<std::int16_t>(t.attribute.x);
            r.positionY = static_cast<std::int16_t>(t.attribute.y);
            tileRecords.push_back(r);
        });
        drawn.BlockDataList.ForEach([&](const HexaObjectAttribute& b) {
            BlockDataObject r;
            r.blockType = b.blockType;
            r.colorType = b.colorType;
            r.obstacleType = ObstacleType::None;
            r.obstacleLayerType = ObstacleLayerType::None;
            r.positionX = static_cast<std::int16_t>(b.x);
            r.positionY = static_cast<std::int16_t>(b.y);
            blockRecords.push_back(r);
        });
        LevelData level;
        level.gid = 1;
        level.block_data = DataParsingManager::ConvertBlockDataObjectListToText(blockRecords);
        level.tile_data = DataParsingManager::ConvertTileDataObjectListToText(tileRecords);
        level.moves = level.move = moves;
        level.game_mode = GameGlobalData::GAME_COLLECT;
        DataManager* data = DataManager::Instance();
        // A new container replaces whatever was cached, so level 1 is its only entry.
        data->gameLevelData = std::make_shared<GameLevelDataContainer>();
        data->gameLevelData->levelDataList.push_back(level);
    }
    void StartScene() {
        GameGlobalData::NowPlayLevel = 1;
        // Set before GamePlay is created, so the controller finds the start effect already over.
        UILoadingBlocker::Instance()->IsGameStartEffectEnd = true;
        // The slide closes itself 2.5 s after it has risen.
        Turn().showLevelStartSlide = [this](bool, std::function<void()> closed) {
            ++slides;
            eng::Timers::After(2.5, std::move(closed));
        };
        play = eng::Object::Create("GamePlay", root)->Add<GamePlay>();
    }
    GamePlay* play = nullptr;
    int slides = 0;
};

class LevelFlowFrames : public LevelFlow, public ::testing::WithParamInterface<float> {};

TEST_P(LevelFlowFrames, ALevelRunsFromTheSceneStartToInput) {
    float frame = GetParam();
    CacheLevel(kQuietBoard, 20);
    StartScene();
    // One frame is enough for the scene to set the time scale, build the board once and ask for
    // the slide.
    Frame(frame);
    EXPECT_FLOAT_EQ(eng::Time::Scale(), GamePlay::kInGameTimeScale);
    EXPECT_EQ(boardsBuilt, 1);
    EXPECT_EQ(slides, 1);
    EXPECT_FALSE(blocks->ActiveSelf()) << "the board is hidden until the reveal";
    // The limit of 10 counts game seconds, so it holds at whatever scale the scene has set. Longer
    // frames only make the looks at the phase coarser.
    ASSERT_TRUE(RunUntil([&] { return Phase() == EventType::ReadyInput; }, 10.0f, frame))
        << "stuck in " << EventTypeName(Phase());
    EXPECT_EQ(GameGlobalData::INGAME_STATE, GameGlobalData::GAME_PLAY);
    EXPECT_TRUE(flow->isFirstCheck);
    EXPECT_EQ(moves->moveCount, 20);
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Value(), 20);
    EXPECT_TRUE(destructions.empty());
    Run(0.5f, frame);
    EXPECT_TRUE(blocks->ActiveSelf());
    EXPECT_EQ(Phase(), EventType::ReadyInput) << "nothing moves on an idle board";
}

// 0.008 s is 125 frames a second and 0.1 s is 10. In the longest frames several short waits can
// end together, so the flow must not rely on seeing them apart.
INSTANTIATE_TEST_SUITE_P(Frames, LevelFlowFrames, ::testing::Values(0.008f, 1.0f / 60.0f, 0.1f));

TEST_F(LevelFlow, TheRevealShowsTheBoardAfterTwoPointTwoSecondsOfGameTime) {
    CacheLevel(kQuietBoard, 20);
    StartScene();
    Frame(0.016f);
    // Run stops at the first frame that reaches its length. 2.1 stays short of the reveal at 2.2,
    // and 2.1 + 0.15 = 2.25 is past it, so a clearly shorter or longer delay fails one of the two
    // checks.
    Run(2.1f);
    EXPECT_FALSE(blocks->ActiveSelf());
    Run(0.15f);
    EXPECT_TRUE(blocks->ActiveSelf());
    ASSERT_NE(ObjectAt(0, 0), nullptr);
    EXPECT_LT(ObjectAt(0, 0)->LocalScale().x, 1.0f) << "the blocks pop from small";
    Run(0.3f);
    EXPECT_FLOAT_EQ(ObjectAt(0, 0)->LocalScale().x, 1.0f);
}

using Settle = TurnTest;

TEST_F(Settle, MovesUsedUpReplaceTheReadyInputWithTheContinueOffer) {
    Draw(kQuietBoard);
    // Marks the first settle as done, so this one judges moves and goals instead of opening the
    // level.
    flow->isFirstCheck = true;
    moves->moveCount = 0;
    TimelineManager::Set(EventType::CheckMatch_End);
    Frame(0.016f);
    EXPECT_EQ(Phase(), EventType::GameFailEnd);
    EXPECT_EQ(GameGlobalData::INGAME_STATE, GameGlobalData::GAME_FAIL);
    Run(1.0f);
    EXPECT_EQ(fails, 1) << "the continue routine hands over to the fail flow after 0.7 s";
}

TEST_F(Settle, GoalsMetWithTheLastMoveWin) {
    Draw(kQuietBoard);
    flow->isFirstCheck = true;
    // No moves left and goals met hold at once here. The win has to be judged first, or the level
    // would end in the continue offer as in the test above.
    moves->moveCount = 0;
    goalsMet = true;
    GameGlobalData::collectList.push_back(std::make_shared<CollectObject>());
    Turn().goalText = [](std::string_view) { return std::optional<std::string>(""); };
    flow->initGames();
    EXPECT_EQ(GameGlobalData::INGAME_STATE, GameGlobalData::FINALE);
    Frame(0.016f);
    EXPECT_EQ(Phase(), EventType::GameSuccessEnd);
    Run(0.6f);
    EXPECT_EQ(finales, 1);
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
    EXPECT_EQ(fails, 0);
}

TEST_F(Settle, AGoalTextThatNeverEmptiesStillEndsTheLevelAndASecondSettleIsIgnored) {
    Draw(kQuietBoard);
    flow->isFirstCheck = true;
    moves->moveCount = 3;
    goalsMet = true;
    GameGlobalData::collectList.push_back(std::make_shared<CollectObject>());
    Turn().goalText = [](std::string_view) { return std::optional<std::string>("0"); };
    flow->initGames();
    flow->initGames(); // a second settle, as a hammer on a Pierrot makes
    Run(2.0f);
    EXPECT_NE(Phase(), EventType::GameSuccessEnd);
    // Added to the 2 s already run, this passes the poll limit, and the win goes ahead although
    // the text still reads 0.
    Run(GameManager::kSuccessPollLimit);
    EXPECT_EQ(Phase(), EventType::GameSuccessEnd);
    Run(0.6f);
    // Two settles, one finale: the second call must not start another wait that ends the level
    // again.
    EXPECT_EQ(finales, 1);
}

TEST_F(Settle, AContinueWhoseShuffleFailsAgainRestartsTheNoMoreMatchRoutineOnce) {
    Draw(kQuietBoard);
    flow->isFirstCheck = true;
    moves->moveCount = 0;
    moveAvailable = false;
    shuffleable = false;
    TimelineManager::Set(EventType::CheckMatch_End);
    Frame(0.016f);
    // With no move on the board and no shuffle possible, the phase is Shuffle_Fail even though the
    // counter is at 0, which alone would give GameFailEnd.
    EXPECT_EQ(Phase(), EventType::Shuffle_Fail);
    Run(2.0f);
    ASSERT_EQ(fails, 1);
    moves->Add5MoveCount(); // the player paid; the board still has no move
    EXPECT_EQ(moves->moveCount, 1) << "the first move arrives inside the call";
    Run(3.0f);
    // The other four moves arrive during this run, 1 + 4 = 5, while fails rises only from 1 to 2:
    // the routine restarts once, not once for each move that arrives.
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(moves->moveCount, 5);
}

} // namespace
} // namespace game::test
