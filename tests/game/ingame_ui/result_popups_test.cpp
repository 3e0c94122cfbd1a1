// The success popup's roads (the piggy step by how full the bank is, the coin count-up, skip, the
// doublings, offline), the random-level start's draw and its start without a level, the quit
// confirmation after a won or a lost level, and the goal icon lookup, against the real player
// data, templates and art tables.
#include "engine/render/label.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/framework/game_state.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/goals/goal_icons.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/net/data/contents_data.h"
#include "game/net/messages/net_requests.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "ingame_ui_fixture.h"

#include <fstream>
#include <iterator>

using namespace game;

namespace {

constexpr const char* kCoinSound = "kd_sfx_ui_in_moves_get_coin";
constexpr const char* kFinaleSound = "kd_sfx_ui_in_finale";
constexpr const char* kPiggyFullSound = "kd_sfx_piggy_full";

class ResultPopups : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        std::ifstream catalogue(ingame_ui_fixture::ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ingame_ui_fixture::ContentDir() + "/sound"));
    }
    PopUpLevelSuccess* Success() {
        // The recorder's one-shots never end on their own: free its voices for the new popup.
        eng::Audio::StopAll();
        eng::Object* root = eng::Object::Create("PopUpLevelSuccess", canvas);
        PopUpLevelSuccess* popup = BuildSuccessPopup(*root);
        // Hidden with the scene and shown by the level's end, as there.
        root->SetActive(false);
        root->SetActive(true);
        return popup;
    }
    void UsePiggy(int saved, int need, int each) {
        GameOptionInfo::Piggy_on = true;
        GameOptionInfo::Piggy_start_level = 1;
        PiggyBankData& d = data->contentsData->GetPiggyBankInfo().piggyBankData;
        d.isLoaded = true;
        d.piggySavedCoin = saved;
        d.piggyNeedCoin = need;
        d.piggyEachCoin = each;
    }
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    static std::vector<Net_LevelStart*> QueuedStarts() {
        std::vector<Net_LevelStart*> out;
        for (auto& [id, msg] : NetworkClient::Instance()->Core()->mustSendMsgQ)
            if (auto* s = dynamic_cast<Net_LevelStart*>(msg.get())) out.push_back(s);
        return out;
    }
};

// The pig's mood follows saved s, need n and per-clear e; a bank with room takes the jewels and
// counts up to min(need or 400, s + (e or 30)); a full one bounces them off and counts nothing.
// Either way the coins count up once the jewels have landed, and the celebration follows.
TEST_F(ResultPopups, SuccessPiggyStepByHowFullTheBankIs) {
    struct Case {
        int saved, need, each;
        const char* trigger;
        bool full;
        int counterTo;
    } cases[] = {
        {0, 400, 30, "PiggyBankIngameA", false, 30},
        {100, 500, 0, "PiggyBankIngameB", false, 130},
        {380, 400, 30, "PiggyBankIngameC", false, 400},
        {500, 400, 30, "PiggyBankIngameD", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        UsePiggy(c.saved, c.need, c.each);
        const int fullSounds = Played(kPiggyFullSound), finales = Played(kFinaleSound);
        PopUpLevelSuccess* success = Success();
        success->SetCoin(45, {});
        Step();
        EXPECT_FALSE(success->txtObtainCoin->GetObject().ActiveSelf()) << "the pig comes first";
        EXPECT_FALSE(Shown(success->coinIcon));
        ASSERT_TRUE(Shown(success->pigEffect));
        auto* pig = success->pigEffect->Get<eng::Animator>();
        ASSERT_NE(pig, nullptr);
        EXPECT_EQ(pig->CurrentClip(), std::string("FX_") + c.trigger);
        EXPECT_EQ(Shown(success->piggyJewelCollectEffectA), !c.full);
        EXPECT_EQ(Shown(success->piggyJewelCollectEffectB), c.full);
        EXPECT_EQ(success->txtPiggyJewel->GetObject().ActiveSelf(), !c.full);

        Run(2.1f);
        if (!c.full) EXPECT_EQ(success->txtPiggyJewel->Text(), std::to_string(c.counterTo));
        EXPECT_EQ(Played(kPiggyFullSound) - fullSounds, c.full ? 0 : 1);
        EXPECT_FALSE(Shown(success->piggyJewelCollectEffectA)) << "hidden once the jewels landed";
        EXPECT_FALSE(Shown(success->piggyJewelCollectEffectB));

        Run(4.0f);
        EXPECT_TRUE(success->txtObtainCoin->GetObject().ActiveSelf());
        EXPECT_EQ(success->txtObtainCoin->Text(), "45");
        EXPECT_EQ(Played(kFinaleSound) - finales, 1);
        EXPECT_TRUE(Shown(success->txtGreat));
        EXPECT_TRUE(Shown(success->buttonPanel));
        success->GetObject().Destroy();
        Step();
    }
}

// Offline there is no piggy step and the ad offer is greyed; the ad button then only opens the
// connection-lost popup. The coins for the moves left jump only when moves are left.
TEST_F(ResultPopups, SuccessOfflineCountsAtOnceAndMoveCoinsOnlyWithMovesLeft) {
    UsePiggy(100, 500, 30);
    auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
    for (int movesLeft : {0, 4}) {
        SCOPED_TRACE(movesLeft);
        online = false;
        storage->moveCount.Set(movesLeft);
        const int coins = Played(kCoinSound);
        PopUpLevelSuccess* success = Success();
        success->SetCoin(45, {});
        Step();
        EXPECT_FALSE(Shown(success->pigContainer));
        EXPECT_TRUE(success->txtObtainCoin->GetObject().ActiveSelf());
        EXPECT_FALSE(Shown(success->goADButton));
        EXPECT_TRUE(Shown(success->goDisabledADButton));
        Run(3.0f);
        EXPECT_EQ(success->txtObtainCoin->Text(), "45");
        const int goalCoins = static_cast<int>(success->CoinEffectContainerOnGoal.size());
        const int moveCoins = static_cast<int>(success->CoinEffectContainerOnMove.size());
        ASSERT_GT(goalCoins, 0);
        EXPECT_EQ(Played(kCoinSound) - coins, goalCoins + (movesLeft > 0 ? moveCoins : 0));
        for (const auto* list : {&success->CoinEffectContainerOnGoal, &success->CoinEffectContainerOnMove})
            for (const auto& icon : *list)
                EXPECT_FALSE(icon->ActiveSelf()) << "each coin hides when it lands";

        success->OnShowADFor2XCoin();
        Run(1.0f);
        EXPECT_EQ(Current(), "PopUpConnectionLost");
        EXPECT_FALSE(Shown(success->goADButton));
        EXPECT_TRUE(Shown(success->goDisabledADButton));
        Popups().ClearAll();
        success->GetObject().Destroy();
        Step();
    }
}

// A tap during the piggy step: the pending count-up never starts, the amount shows at once and
// the celebration plays once, also for a second tap.
TEST_F(ResultPopups, SuccessSkipDuringThePiggyStepShowsTheAmountAndCelebratesOnce) {
    UsePiggy(100, 500, 30);
    PopUpLevelSuccess* success = Success();
    success->SetCoin(45, {});
    Run(0.5f);
    success->Skip();
    EXPECT_EQ(success->txtObtainCoin->Text(), "45");
    EXPECT_TRUE(success->txtObtainCoin->GetObject().ActiveSelf());
    EXPECT_FALSE(Shown(success->TabToSkipObject));
    EXPECT_FALSE(Shown(success->pigEffect));
    EXPECT_FALSE(success->txtPiggyJewel->GetObject().ActiveSelf());
    success->Skip();
    Run(6.0f);
    EXPECT_EQ(Played(kCoinSound), 0) << "the coin count-up never started";
    EXPECT_EQ(Played(kPiggyFullSound), 0) << "its pending sound was cancelled";
    EXPECT_EQ(Played(kFinaleSound), 1);
    EXPECT_EQ(success->txtObtainCoin->Text(), "45");
    EXPECT_TRUE(Shown(success->buttonPanel));
}

// The ad's rate rounds halves to the even number; an ad without reward leaves the offer usable.
TEST_F(ResultPopups, SuccessAdDoublingRoundsHalvesToEvenAndAFailedAdCanBeRetried) {
    data->gameInfo->gameResultCalcTable.adClearCoin = 1.5f;
    for (auto [earned, shown] : {std::pair{45, 68}, std::pair{43, 64}}) {
        SCOPED_TRACE(earned);
        PopUpLevelSuccess* success = Success();
        success->SetCoin(earned, {});
        Run(3.5f);
        auto* button = success->goADButton->Get<eng::Button>();
        button->interactable = false; // as the press leaves it
        success->RewardADResult(false);
        EXPECT_TRUE(button->interactable);
        EXPECT_EQ(success->nEarnedCoin, earned);

        success->RewardADResult(true);
        EXPECT_EQ(success->nEarnedCoin, shown);
        EXPECT_EQ(success->nEarnOriginCoin, earned);
        Run(0.6f);
        EXPECT_EQ(success->txtObtainCoin->Text(), std::to_string(shown));
        success->GetObject().Destroy();
        Step();
    }
}

// With no ad ready the wait popup comes instead of the ad, and nothing covers it; the wait's
// answer then leaves the offer as it was.
TEST_F(ResultPopups, SuccessAdWithNoneReadyLeavesTheWaitPopupUncovered) {
    ADSpec rule;
    rule.aid = static_cast<int>(SPEC_AD_ID::COIN_50_PERCENT);
    rule.ad_activation = 1;
    rule.view_limit = 5;
    UserADLimitInfo::NewForLogin().Init({rule});
    std::function<void(bool)> answer;
    std::vector<Enum_AD_Type> asked;
    RewardAdWaitLinks::Open = [&](Enum_AD_Type type, std::function<void(bool)> result) {
        asked.push_back(type);
        answer = std::move(result);
    };
    BuildLoadingBlocker();
    PopUpLevelSuccess* success = Success();
    success->SetCoin(45, {});
    Run(3.5f);
    EXPECT_TRUE(Shown(success->ADButtonPanel));
    success->OnShowADFor2XCoin();
    ASSERT_EQ(asked, std::vector<Enum_AD_Type>{Enum_AD_Type::x2_Coin});
    UILoadingBlocker* blocker = UILoadingBlocker::Instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(blocker->IsShown()) << "the wait popup must take taps";
    EXPECT_FALSE(success->goADButton->Get<eng::Button>()->interactable);
    answer(false);
    EXPECT_TRUE(success->goADButton->Get<eng::Button>()->interactable);
    EXPECT_EQ(success->nEarnedCoin, 45);
}

// Past the last level any stored level may be drawn, both ends included, and the scene is handed
// the drawn level's own sub-levels.
TEST_F(ResultPopups, RandomStartDrawsAnyStoredLevelWithItsOwnSubLevels) {
    GameOptionInfo::MaxLevel = 449;
    user().current_game_level = 450;
    data->gameLevelData->levelDataList.clear();
    for (int gid = 150; gid <= 449; ++gid)
        Level(gid, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "");
    LevelData sub;
    sub.gid = 200;
    sub.order = 2;
    data->gameLevelData->subLevelDataList.push_back(sub);
    auto* popup = Popups().ShowPopup<PopUpRandomLevelStart>("PopUpRandomLevelStart", false);
    ASSERT_NE(popup, nullptr);
    Run(1.0f);
    int lo = 1 << 30, hi = -1;
    bool sawSub = false;
    for (int i = 0; i < 3000; ++i) {
        popup->SetRandomLevel();
        ASSERT_TRUE(popup->targetLevel);
        const int gid = *popup->targetLevel;
        lo = std::min(lo, gid);
        hi = std::max(hi, gid);
        ASSERT_TRUE(LobbyToLevel().loadLevelData);
        ASSERT_EQ(LobbyToLevel().loadLevelData->gid, gid);
        ASSERT_EQ(LobbyToLevel().loadSubLevelData.size(), gid == 200 ? 1u : 0u) << gid;
        sawSub = sawSub || gid == 200;
    }
    EXPECT_EQ(lo, 150);
    EXPECT_EQ(hi, 449);
    EXPECT_TRUE(sawSub);
}

// The drawn level's older goal text: each entry is written to the log as it is read, also those
// the four slots have no room for and a code that repeats one already read.
TEST_F(ResultPopups, RandomStartLogsEveryGoalEntryItReads) {
    GameOptionInfo::MaxLevel = 6;
    data->gameLevelData->levelDataList.clear();
    Level(7, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "").goal_data =
        "opu3_12/oto_5/ot9_3/tsf12_4/ot2_8/br_2";
    std::vector<std::string> lines;
    const int listener = SharedLog::AddListener([&](LogLevel, const std::string& line, const std::string&) {
        if (line.find("block:") != std::string::npos) lines.push_back(line);
    });
    auto* popup = Popups().ShowPopup<PopUpRandomLevelStart>("PopUpRandomLevelStart", false);
    Run(1.0f);
    SharedLog::RemoveListener(listener);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->targetLevel, 7);
    const char* expected[] = {"block:opu1, count:12", "block:otob, count:5", "block:ot, count:3",
                              "block:tsf1g, count:4", "block:ot, count:8",   "block:br, count:2"};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    int shown = 0;
    for (const auto& slot : popup->goalObjects)
        shown += slot && slot->ActiveSelf();
    EXPECT_EQ(shown, 4);
}

// With nothing stored no level is drawn: Start only closes, spending no life. With a drawn level
// and unlimited-life time, Start spends nothing and starts the drawn level.
TEST_F(ResultPopups, RandomStartWithoutADrawnLevelClosesAndSpendsNoLife) {
    GameOptionInfo::MaxLevel = 6;
    const auto stored = data->gameLevelData->levelDataList;
    data->gameLevelData->levelDataList.clear();
    auto* popup = Popups().ShowPopup<PopUpRandomLevelStart>("PopUpRandomLevelStart", false);
    ASSERT_NE(popup, nullptr);
    Run(1.0f);
    EXPECT_FALSE(popup->targetLevel);
    const int lives = LifeSystem::Instance()->CurrentLifeCount();
    popup->OnStartLevel();
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), lives);
    Run(1.0f);
    EXPECT_EQ(Popups().GetActivePopup(), nullptr);
    EXPECT_TRUE(QueuedStarts().empty());

    data->gameLevelData->levelDataList = stored;
    LifeSystem::Instance()->AddUnlimitedLife(600); // fills the lives too
    container().lifeData->life_count = 0;
    popup = Popups().ShowPopup<PopUpRandomLevelStart>("PopUpRandomLevelStart", false);
    Run(1.0f);
    ASSERT_EQ(popup->targetLevel, 7);
    popup->OnStartLevel();
    EXPECT_EQ(container().lifeData->life_count, 0);
    Run(1.0f);
    ASSERT_EQ(QueuedStarts().size(), 1u);
    EXPECT_EQ(QueuedStarts()[0]->gid, 7);
}

// Quitting reports a loss unless the level was won: a lost level waiting for its continue
// offers has reported nothing yet.
TEST_F(ResultPopups, QuitReportsALossOnlyForALevelNotWon) {
    auto ends = [] {
        int n = 0;
        for (auto& [id, msg] : NetworkClient::Instance()->Core()->mustSendMsgQ)
            n += dynamic_cast<Net_LevelEnd*>(msg.get()) != nullptr;
        return n;
    };
    struct Case {
        CURRENT_LEVEL_RESULT result;
        bool successReported;
        int losses;
    } cases[] = {
        {CURRENT_LEVEL_RESULT::END, true, 0},  // the success popup is up
        {CURRENT_LEVEL_RESULT::END, false, 1}, // a lost level's offers are up
        {CURRENT_LEVEL_RESULT::DEFAULT, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.successReported);
        LevelResultChecker::currentResult = c.result;
        LevelResultChecker::level_finish = c.successReported;
        const int before = ends();
        auto* quit = Popups().ShowPopup<PopUpExitIngame>("IngameQuitPopUp", false);
        ASSERT_NE(quit, nullptr);
        Run(1.0f);
        quit->GameExit();
        Run(1.0f);
        EXPECT_EQ(ends() - before, c.losses);
    }
}

// A goal's icon: the obstacle's picture when it has one, else the block's by kind and colour; a
// colour outside the block tables gives no picture rather than another kind's.
TEST_F(ResultPopups, GoalIconsByObstacleKindAndColour) {
    using B = BlockType;
    using C = ColorType;
    using O = ObstacleType;
    struct Case {
        B block;
        int color;
        O obstacle;
        const char* table; // none: no picture
        int index;
    } cases[] = {
        {B::Rainbow, 1, O::None, "SpecialBlock", 48},
        {B::Triangle, static_cast<int>(C::Pink), O::None, "SpecialBlock", 47},
        {B::Fly, static_cast<int>(C::Random), O::None, "SpecialBlock", 0},
        {B::Stripe1, static_cast<int>(C::Random), O::None, "SpecialBlock", 16},
        {B::Normal, static_cast<int>(C::Red), O::None, "NormalBlock", 1},
        {B::Blank, -1, O::Tick, "tickImage", 0},
        {B::Normal, static_cast<int>(C::Blue), O::Bubble, "GoalUIImage", 14},
        {B::Blank, -1, O::Pack, "packImage", 5},
        {B::Normal, 9, O::Lego, "GoalUIImage", 3}, // the obstacle still wins
        {B::Blank, -1, O::RandomBox, nullptr, 0},
        {B::Fly, 8, O::None, nullptr, 0},
        {B::Stripe1, -1, O::None, nullptr, 0},
        {B::Normal, 8, O::None, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.block)) + "/" + std::to_string(c.color) + "/" +
                     std::to_string(static_cast<int>(c.obstacle)));
        const std::string icon = GoalIcons::GetImageName(c.block, static_cast<C>(c.color), c.obstacle);
        if (c.table)
            EXPECT_EQ(icon, ImageManager::Name(c.table, c.index));
        else
            EXPECT_EQ(icon, "");
    }
    EXPECT_EQ(ErrorsWith("colour"), 3) << "each colour outside the tables is logged";
}

} // namespace
