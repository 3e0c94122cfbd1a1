// The lobby as its builder makes it: the top bar's lives with their countdown and add-life plus,
// the house list that the player opened while the entered house was still loading, and the
// promoted game's icon.
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "game/economy/lives/life_popups.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "game/net/data/user_info.h"
#include "game/services/ads/cross_promotion.h"
#include "lobby_screens_fixture.h"

namespace game::lobby_test {
namespace {

// These tests run the built lobby and tap real objects. Lives rewrites the player's life record,
// after which frames must run before the top bar's labels are read; the other two tests prepare
// their state before or during the house's load, since that moment decides the result.
class TopBarLives : public LobbyScreensTest {
protected:
    void SetUp() override {
        Start(1440, 1080);
        SeasonedPlayer(0);
    }
    // The record as it stands now, as the life tick would have brought it.
    static void Lives(int count, int secondsToNext, int unlimitedSeconds = 0) {
        LifeInfo& life = *DataManager::UserInfo()->lifeData;
        // The record holds wall clock seconds, so both dates are derived from one reading and
        // cannot drift apart.
        const auto now = GlobalFunctions::ToUnixTime(eng::Time::WallSeconds());
        life.life_count = count;
        life.remainTime = secondsToNext;
        // Set to now, so that no time counts as already passed and the countdown starts at
        // secondsToNext.
        life.lastUpdatedDate = now;
        // -1 stands for no unlimited time. Calling without the third argument therefore also ends
        // an unlimited period from an earlier call.
        life.unlimitedLifeEndDate = unlimitedSeconds > 0 ? now + unlimitedSeconds : -1;
        // Has to come last: the life system takes over the fields written above.
        LifeSystem::Instance()->UpdateLifeInfo();
    }
    // Asks for the whole hierarchy, so an object that is active under a hidden parent counts as
    // not shown. A null reference counts the same.
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
};

TEST_F(TopBarLives, TheLivesShowTheirCountdownOrFullAndThePlusOnlyAtNone) {
    BuildLobby();
    Run(1.0f);
    UITopUIGroupInfo* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar && bar->lifeTimer) << "the top bar has no life timer";
    UILifeTimer& timer = *bar->lifeTimer;
    ASSERT_TRUE(timer.textTime && timer.textLifeCount && timer.addLifeButtonObject && timer.unlimitedIcon);

    struct Case {
        int count, toNext, unlimited;
        const char* time; // empty: the countdown to the next life
        bool countShown, plus, infinite;
    };
    // The last row has 0 lives like the third, but unlimited time takes precedence: the count and
    // the plus are hidden, and the timer shows the 5400 seconds instead of the 3600 to the next
    // life.
    for (Case c : {Case{4, 3600, 0, "Full", true, false, false}, Case{2, 754, 0, "", true, false, false},
                   Case{0, 1500, 0, "", true, true, false}, Case{0, 3600, 5400, "", false, false, true}}) {
        Lives(c.count, c.toNext, c.unlimited);
        // Frames must pass before the labels show the new record.
        Logic(0.2f);
        SCOPED_TRACE(std::to_string(c.count) + " lives, unlimited " + std::to_string(c.unlimited));
        LifeSystem* lives = LifeSystem::Instance();
        // Worked out after the frames have run and from the same life system, so the expected text
        // includes the time that has just passed.
        std::string expected = *c.time       ? std::string(c.time)
                               : c.unlimited ? GlobalFunctions::GetTimeString(lives->UnlimitedLifeTimeLeft())
                                             : GlobalFunctions::GetTimeString(lives->LifeRemainSec());
        EXPECT_EQ(timer.textTime->Text(), expected);
        EXPECT_EQ(Shown(eng::Ref<eng::Object>(timer.textLifeCount->ObjectPtr())), c.countShown);
        // The number is compared only while it is visible, since a hidden label may hold an old
        // text.
        if (c.countShown) EXPECT_EQ(timer.textLifeCount->Text(), std::to_string(c.count));
        EXPECT_EQ(Shown(timer.addLifeButtonObject), c.plus);
        EXPECT_EQ(Shown(timer.unlimitedIcon), c.infinite);
        if (c.infinite) Shoot("top_bar_unlimited_lives");
    }

    // The countdown runs down with the clock, and the plus offers lives.
    Lives(0, 754);
    Logic(0.1f);
    // 754 seconds are 12 minutes and 34 seconds. The clock may pass a second during the frames, so
    // one less is accepted too.
    EXPECT_TRUE(timer.textTime->Text() == "12:34" || timer.textTime->Text() == "12:33")
        << timer.textTime->Text();
    Shoot("top_bar_no_lives");
    Logic(3.0f);
    // Three seconds on, 751 are left, which reads 12:31, again with one second of tolerance.
    EXPECT_TRUE(timer.textTime->Text() == "12:31" || timer.textTime->Text() == "12:30")
        << timer.textTime->Text();
    Tap(*timer.addLifeButtonObject);
    Run(1.0f);
    PopupBase* front = PopupManager::Instance().GetActivePopup();
    // The popup in front is recognised by its component, so a different popup opening on the tap
    // would fail here.
    EXPECT_TRUE(front && front->Get<BonusLifePopup>()) << "the plus opened no life popup";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TopBarLives, TheHouseListOpenedWhileTheHouseLoadsClosesWhenItHasLoaded) {
    BuildLobbyScene();
    headless->Step(1); // the entry starts the house's load, which ends a frame or two later
    auto* broker = eng::World::FindActive<UIEpisodeWindowBroker>();
    ASSERT_NE(broker, nullptr);
    broker->OnEpisodeWindowOpen();
    auto* list = eng::World::FindActive<UIEpisodeSelectWindow>();
    ASSERT_TRUE(list && list->GetObject().ActiveInHierarchy()) << "the house list did not open";
    // A reference that turns null if the window is destroyed. The later check can then tell a
    // closed window, which still exists, from a deleted one.
    eng::Ref<UIEpisodeSelectWindow> window(*list);
    auto* house = eng::World::FindActive<UIEpisodeDataContainer>();
    // The case exists only while the house has no data. If the load were already over, the list
    // would have been opened in the ordinary way and the test would prove nothing.
    ASSERT_TRUE(house && !house->episodeData) << "the house had loaded before the list opened";
    Run(3.0f);
    // The load must have finished before the list is judged, because its end is what closes the
    // list.
    ASSERT_TRUE(house->episodeData);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->GetObject().ActiveInHierarchy()) << "the house list stayed open after the load";
}

TEST_F(TopBarLives, ThePromotedGamesIconStandsInTheTopBarAndOpensItsBanner) {
    // The promotion as the start scene left it: the lobby place switched on, its picture stored.
    auto* cp =
        eng::Object::Create("DoNotDestroyObjects_Init_CrossPromotion")->Add<CrossPromotionForMaroviaLife>();
    cp->conditionManager->AddCondition(CrossPromotionType::LobbyIcon);
    // Added to the flags with OR, so the lobby place switched on just before stays set.
    cp->conditionManager->currentCondition |= IsInitialized | CP_IconImageReady;
    CrosspromotionData answer;
    answer.url = "https://games.example/app?id=7";
    cp->currentCrossPromotionData = answer;
    // The icon reads its picture from the data folder under this fixed name, so the file must be
    // there before the lobby is built.
    fs::copy_file(ContentDir() / "crosspromotion" / "icon.png",
                  root / "data" / CrossPromotionForMaroviaLife::iconImageFileName);
    DataManager::UserInfo()->is_new = false;

    BuildLobby();
    Run(1.0f);
    auto* icon = eng::World::FindActive<VK_CrossPromotionIcon>();
    // It hides itself without its picture and link.
    ASSERT_TRUE(icon && icon->GetObject().ActiveInHierarchy()) << "the lobby has no promotion icon";
    // The parent is checked as well, because an icon could be active and still stand outside the
    // top bar.
    EXPECT_EQ(icon->GetObject().Parent(), UITopUIGroupInfo::Instance()->topObjects.Get());
    Shoot("lobby_promotion_icon");
    Tap(icon->GetObject());
    Run(1.0f);
    // The cast gives null both when no popup is open and when the one in front is of another kind,
    // so one check covers both.
    auto* banner = dynamic_cast<VK_CrossPromotionPopup*>(PopupManager::Instance().GetActivePopup());
    ASSERT_NE(banner, nullptr) << "the icon opened no banner";
    // The banner has to know that it was opened from the lobby icon and not from another place.
    EXPECT_EQ(banner->callerType, CrossPromotionType::LobbyIcon);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace game::lobby_test
