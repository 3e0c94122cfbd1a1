// The older popups and banners over a live board: their motion and popup state, the goal-start
// popup's paper census, the continue summary's slot count, the clear banner and score count-up,
// and the finale and fail banners' timing.
#include "../input/input_fixture.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/ui/kit.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/locale/locale_manager.h"
#include "game/goals/goal_icons.h"
#include "game/goals/score_manager.h"
#include "game/ingame_ui/ingame_ui.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/ingame_ui/slides/slide_manager.h"

namespace game::test {
namespace {

// Each row holds the five colours once, and no colour stands three in a line along a slant either,
// so nothing on the board is ready to match when a test begins.
constexpr std::string_view kBoard = "R  G  B  Y  O\n"
                                    "  B  Y  O  R  G\n"
                                    "G  B  Y  O  R\n"
                                    "  Y  O  R  G  B\n"
                                    "B  Y  O  R  G\n";

// Builds one goal record. The list shares ownership of it, so a popup that changes the count
// changes the record the test reads back.
std::shared_ptr<CollectObject> Goal(BlockType b, ColorType c, ObstacleType o, int n) {
    auto g = std::make_shared<CollectObject>();
    g->collectObjectType = {b, c, o};
    g->collectCount = static_cast<std::int16_t>(n);
    return g;
}

// Puts the pools, the older popups and the slide manager on top of the input fixture's live board.
// Each test builds its own board first.
class OlderPopups : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        CreateGamePools(*eng::Object::Create("Pools"), {});
        canvas = eng::ui::Canvas({.name = "OlderCanvas"});
        PlaceOlderPopups(*canvas);
        // The "Managers" object has to be in the scene by now, which is why the base SetUp runs
        // before anything here.
        slides = PlaceSlideManager(*eng::World::FindObject("Managers"), *canvas);
        // The goal list is static, so it is emptied before and after each test to keep one test's
        // goals out of the next.
        GGD::collectList.clear();
    }
    void TearDown() override {
        GGD::collectList.clear();
        InputTest::TearDown();
    }
    // A motion whose Switch is not set counts as closed.
    static bool Open(const OlderPopupMotion& m) { return m.Switch && m.Switch->ActiveSelf(); }
    eng::Object* canvas = nullptr;
    SlideManager* slides = nullptr;
};

TEST_F(OlderPopups, OpenAndCloseIgnoreCallsDuringTheirMotionAndKeepTheBlockerWhileOthersAreListed) {
    Board(kBoard);
    auto* popup = InGameStartPopup_Pogo::Instance();
    ASSERT_NE(popup, nullptr);
    popup->ShowPopup();
    EXPECT_TRUE(popup->motion.isTween);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, POPUP_DEFINE::POPUP_INGAMESTART);
    popup->Close(); // ignored: still opening
    RunReal(1.0f);
    EXPECT_FALSE(popup->motion.isTween);
    // Still open after its motion has ended: the early close was dropped, not saved up for later.
    EXPECT_TRUE(Open(popup->motion));

    OlderPopupMotion::ShowBlocker(true);
    // Lists a second popup by hand, without opening one. That is enough to keep the blocker up,
    // although POPUP_STATE goes back to 0.
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_CONTINUE);
    popup->Close();
    RunReal(0.5f);
    EXPECT_FALSE(Open(popup->motion));
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0);
    EXPECT_TRUE(OlderPopupMotion::popUpBlocker->ActiveSelf()) << "another older popup is still listed";
    // The list is static as well; an entry left in it would hold the blocker up in later tests.
    POPUP_DEFINE::Clear();
}

TEST_F(OlderPopups, TheGoalStartPopupCountsBoardPaperAndTakesThePocketBallsOnTheBoard) {
    // Six tiles are laid but the count must be 5, since type 109 is left out. The lobby's start
    // popup, tested in another file, does count that type.
    Board(kBoard, {{{0, 0}, TileType(105)},
                   {{1, 0}, TileType(106)},
                   {{2, 0}, TileType(108)},
                   {{3, 0}, TileType(111)},
                   {{4, 0}, TileType(118)},
                   {{0, 2}, TileType(109)}}); // the pogo path's paper is no goal
    auto* popup = InGameStartPopup::Instance();
    GGD::GAME_MODE = GGD::GAME_TILE;
    // The board holds three balls while the goal record asks for 1, so the popup's 3 can only come
    // from the board's count.
    GGD::pocketBallCount = 3;
    GGD::collectList = {Goal(BlockType::Blank, ColorType::None, ObstacleType::PocketBall, 1)};
    popup->ShowPopup();
    EXPECT_TRUE(popup->isColorTile);
    // Groups are indexed by the number of slots less one: paper and one goal make two slots, so
    // group 1 shows and group 0 stays off.
    ASSERT_TRUE(popup->Collect[1]->ActiveSelf()) << "one goal after the paper slot";
    EXPECT_FALSE(popup->Collect[0]->ActiveSelf());
    // The slot has the colour-paper picture, yet its number covers every paper tile counted, not
    // one kind alone.
    EXPECT_EQ(popup->icons[1][0]->SpriteName(), GoalIcons::Entry(GoalIcons::kColorPaper));
    EXPECT_EQ(popup->counts[1][0]->Text(), "5");
    EXPECT_EQ(popup->counts[1][1]->Text(), "3");
    EXPECT_EQ(GGD::collectList[0]->collectCount, 3) << "the goal record now holds the board's balls";

    // Score mode shows its line; five collect goals show no group at all.
    RunReal(1.0f);
    popup->Close();
    RunReal(0.5f);
    GGD::GAME_MODE = GGD::GAME_SCORE;
    GGD::star_point_1 = 5000;
    popup->ShowPopup();
    // The goal line prints the number without a comma, unlike the clear score, which shows 1,000.
    EXPECT_EQ(popup->ScoreGoalText->Text(), "Get 5000 Score!");
    RunReal(1.0f);
    popup->Close();
    RunReal(0.5f);
    GGD::GAME_MODE = GGD::GAME_COLLECT;
    // All five entries point to the same record, which is enough here because only the length of
    // the list matters. There is no group for five, so none may show.
    GGD::collectList.assign(5, Goal(BlockType::Normal, ColorType::Red, ObstacleType::None, 4));
    popup->ShowPopup();
    for (const auto& group : popup->Collect)
        EXPECT_FALSE(group->ActiveSelf());
}

TEST(OlderContinueSummary, SlotCountByModeGoalsAndPaper) {
    using G = GameGlobalData;
    // Tile mode adds one slot for paper, or two with both kinds: 2 + 2 = 4 and 3 + 1 = 4, while 4
    // + 2 = 6 is over four and gives 0. Collect mode ignores the paper flag, so 3 goals stay 3.
    struct Row {
        int mode, goals;
        bool both;
        int slots;
    } rows[] = {
        {G::GAME_TILE, 2, true, 4},     {G::GAME_TILE, 2, false, 3},     {G::GAME_TILE, 3, false, 4},
        {G::GAME_TILE, 4, true, 0},     {G::GAME_COLLECT, 5, false, 0},  {G::GAME_COLLECT, 3, true, 3},
        {G::GAME_COLLECT, 0, false, 0}, {G::GAME_POGOSTIC, 0, false, 1}, {G::GAME_SCORE, 1, false, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ComtinuePopup::SummarySlots(r.mode, r.goals, r.both), r.slots)
            << "mode " << r.mode << ", " << r.goals << " goals";
}

// A score of 1000 over forty steps rises by 1000 / 40 = 25 at a time, so the first two readings
// must be 25 and 50. The last must be the exact score, with its comma.
TEST_F(OlderPopups, TheClearScoreCountsUpInFortyStepsWithCommas) {
    Board(kBoard);
    ScoreManager::Instance()->currentScore = 1000;
    auto* clear = LevelClearPopup::Instance();
    eng::StartRoutine(*clear, clear->ShowScore());
    RunReal(0.06f / 1.3f);
    EXPECT_EQ(clear->socreText->Text(), "25");
    RunReal(0.05f / 1.3f);
    EXPECT_EQ(clear->socreText->Text(), "50");
    RunReal(3.0f);
    EXPECT_EQ(clear->socreText->Text(), "1,000");
}

TEST_F(OlderPopups, TheClearBannerHoldsOnALastMoveWinAndSlidesOtherwise) {
    Board(kBoard);
    std::vector<LevelClearTextEffect*> found;
    canvas->GetAllInChildren<LevelClearTextEffect>(found, true);
    ASSERT_EQ(found.size(), 1u);
    LevelClearTextEffect* banner = found.front();
    ASSERT_NE(IngameDataStorage::Instance(), nullptr);
    int completes = 0;
    // The listener stays on for both plays, so the second win brings the count to 2, not back to
    // 1.
    banner->AddEventListener(
        EventDispatcher::COMPLETE,
        eng::Callback<const std::string&>(banner, "count", [&](const std::string&) { ++completes; }));
    // No moves left selects the held banner; the 3 set further down selects the sliding one.
    IngameDataStorage::Instance()->moveCount = 0;
    banner->Play();
    EXPECT_TRUE(banner->SuperClear->ActiveSelf());
    EXPECT_TRUE(banner->Blocker->ActiveSelf());
    // The two runs close in on the end of the hold: nothing is reported after the first, and the
    // report has come by the second. A change to the banner's timing shows up here.
    RunReal(2.4f / 1.3f);
    EXPECT_EQ(completes, 0);
    RunReal(0.2f / 1.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(banner->GetObject().ActiveSelf());
    EXPECT_FALSE(banner->Blocker->ActiveSelf());

    IngameDataStorage::Instance()->moveCount = 3;
    banner->Play();
    EXPECT_TRUE(banner->NormalClear->ActiveSelf());
    // Read straight after Play, before any time has run, so this is the height the slide starts
    // from.
    EXPECT_FLOAT_EQ(banner->GetObject().LocalPosition().y, 800.0f);
    RunReal(2.1f / 1.3f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(banner->NormalClear->ActiveSelf());
}

TEST_F(OlderPopups, TheFinaleBannerHoldsTheBoardForItsTimeThenStartsTheFinale) {
    Board(kBoard);
    int finales = 0;
    eng::Pool* pool = eng::Pools::Find(PoolNames::GAME_UI);
    // Pool counts are compared with this reading, so objects already spawned for the board do not
    // matter.
    const std::size_t before = pool->SpawnedCount();
    slides->ShowFinaleEffect([&] { ++finales; });
    EXPECT_EQ(pool->SpawnedCount(), before + 2);
    EXPECT_TRUE(input->BlockBlocker->ActiveSelf());
    // Just before the end of the hold, neither the callback nor the isFinale flag may have come;
    // the short run after it must bring both.
    RunReal(3.4f / 1.3f);
    EXPECT_EQ(finales, 0);
    EXPECT_FALSE(GameGlobalData::isFinale);
    RunReal(0.2f / 1.3f);
    EXPECT_EQ(finales, 1);
    EXPECT_TRUE(GameGlobalData::isFinale);
    EXPECT_EQ(pool->SpawnedCount(), before);
    // The effect has to lie idle in its pool for the next use; a destroyed one would also lower
    // the spawned count but leave no idle copy.
    EXPECT_EQ(pool->IdleCount("FX_Finale"), 1u);
    EXPECT_FALSE(input->BlockBlocker->ActiveSelf());
}

TEST_F(OlderPopups, TheFailAnimationOpensTheFailPopupOnceWhetherSkippedOrNot) {
    Board(kBoard);
    auto* fail = LevelFailPopup::Instance();
    // The level text takes the current language's font.
    LocaleManager* locale = LocaleManager::Instance();
    // Two fonts with the second one selected, so the check on the level text cannot be met by the
    // first entry.
    locale->fonts = {0, 1};
    locale->fontIndex = 1;
    eng::Pool* pool = eng::Pools::Find(PoolNames::GAME_UI);
    eng::Ref<eng::Object> effect = pool->Spawn("FX_Finale", {0.0f, 0.0f, 0.0f});
    // Hands the slide manager an effect as if its fail animation had spawned it, so the test can
    // follow how it is given back.
    slides->failSpawn = effect;
    slides->FailSkipObject->SetActive(true);
    slides->ShowFailEffect();
    RunReal(0.15f / 1.3f);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, POPUP_DEFINE::POPUP_LEVELFAIL);
    EXPECT_TRUE(Open(fail->motion));
    EXPECT_FALSE(slides->FailSkipObject->ActiveSelf());
    EXPECT_EQ(fail->levelText->font, 1);
    EXPECT_FALSE(eng::Pools::IsSpawned(effect.Get())) << "the fail effect went back to its pool";
    // The manager must also let go of its reference, or it would still point at an object the pool
    // may hand to someone else.
    EXPECT_FALSE(slides->failSpawn);
    RunReal(1.0f);
    fail->motion.BaseClose();

    slides->FailSkipObject->SetActive(true);
    slides->ShowFailEffect();
    // Skips before any time has run, so the popup is opened by the skip and not by the routine's
    // own delay.
    slides->SkipFailAnimation();
    EXPECT_TRUE(Open(fail->motion)) << "the skip opens it at once";
    RunReal(1.0f);
    fail->motion.BaseClose();
    // Longer than the delay the unskipped run needed, so a second opening from the skipped routine
    // would have had time to show.
    RunReal(0.5f);
    EXPECT_FALSE(Open(fail->motion)) << "the skipped routine does not open it again";
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0);
}

} // namespace
} // namespace game::test
