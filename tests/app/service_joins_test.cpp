// What the app joins between the game's folders, seen through the callers: the cross-promotion
// at the refill popup's close and in the lobby's popup sequence, the marks that spent lives and
// restarted levels leave for it, the network layer's blocker and fatal-error popup, and the
// first-run funnel step of the rental popup.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_links.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/offers/lobby_popup_sequence.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/tiny_http_server.h"
#include "platform/device.h"
#include "platform/social.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <variant>

using namespace game;

namespace {

// Runs the app's joined services on one fixture and watches the effects from the calling side.
// SetUp loads the data, builds the camera, popup library and blocker, and starts the life system,
// since the tests show popups and spend lives at once. The promotion tests plant a ready promotion
// and follow the popup manager's front popup as harness time runs. The network tests point the
// client at a loopback server and wait with AwaitReal, because its answers take real time.
class ServiceJoins : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::SetReachable([] { return true; });
        app::RegisterScenes();
        DataManager::Instance()->InitAllData();
        eng::Object::Create("Main Camera")->Add<eng::Camera>();
        BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
        BuildLoadingBlocker();
        auto& user = DataManager::Instance()->userInfoContainer;
        LifeSystem::Instance()->Init(user->lifeData);
        h.Run(0.1f); // the first tick fills the lives
    }
    // Runs after a failed test as well, so the forced reachability does not carry over into the
    // next one.
    void TearDown() override { platform::Device::SetReachable(nullptr); }

    // The promotion as an answer with every place switched on and both pictures stored leaves it.
    static VK_CrossPromotionBase& PromotionRunning() {
        auto* cp = eng::Object::Create("DoNotDestroyObjects_Init_CrossPromotion")
                       ->Add<CrossPromotionForMaroviaLife>();
        for (auto place :
             {CrossPromotionType::LobbyIcon, CrossPromotionType::LifeZero, CrossPromotionType::FailLobby})
            cp->conditionManager->AddCondition(place);
        // Adds the three marks to those already set. With them and the conditions in place, what
        // is left to decide readiness is the value of each place, such as the number of lives,
        // which the tests then change.
        cp->conditionManager->currentCondition |= IsInitialized | CP_IconImageReady | CP_BannerImageReady;
        return *cp;
    }
    // A cast of null, or of another popup type, gives null, so one null check in a test covers
    // both no popup and the wrong one.
    static VK_CrossPromotionPopup* FrontPromotion() {
        return dynamic_cast<VK_CrossPromotionPopup*>(PopupManager::Instance().GetActivePopup());
    }
    // Frames with real time between them, for answers from the loopback server.
    bool AwaitReal(const std::function<bool()>& done) {
        // Gives up after 600 rounds, at least 3 seconds of sleep at 5 ms each. The condition is
        // asked once more at the end, so an answer that arrives in the last round still counts.
        for (int i = 0; i < 600 && !done(); ++i) {
            h.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    eng::Harness h;
};

TEST_F(ServiceJoins, ASpentLastLifeOffersThePromotionWhenTheRefillPopupIsClosed) {
    VK_CrossPromotionBase& cp = PromotionRunning();
    auto& life = *DataManager::UserInfo()->lifeData;
    life.life_count = 1;
    cp.UpdateAdditionalConditionValue(CrossPromotionType::LifeZero, 1); // what the last spend told it
    ASSERT_FALSE(links::CrossPromotionReady(CrossPromotionType::LifeZero));
    // Takes the last life, 1 to 0. Nothing here passes the new value to the promotion, so
    // readiness can only turn true if the spend itself reports it.
    ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    EXPECT_TRUE(links::CrossPromotionReady(CrossPromotionType::LifeZero)) << "the spend did not reach it";

    eng::Preferences::Shared().SetInt(DefineValues::BonusLifeKey, 1);
    ShowLifePopup(false);
    h.Run(1.0f);
    auto* refill = dynamic_cast<BuyLifePopup*>(PopupManager::Instance().GetActivePopup());
    ASSERT_NE(refill, nullptr);
    refill->OnCloseButton();
    h.Run(2.0f);
    VK_CrossPromotionPopup* promotion = FrontPromotion();
    ASSERT_NE(promotion, nullptr) << "no promotion after the refill popup";
    // Three places are switched on, so the popup's type alone does not tell which one opened it;
    // the caller type does.
    EXPECT_EQ(promotion->callerType, CrossPromotionType::LifeZero);
}

TEST_F(ServiceJoins, ARestartedLevelMarksTheFailAndTheLobbySequenceShowsThePromotionOnce) {
    VK_CrossPromotionBase& cp = PromotionRunning();
    auto* fail = dynamic_cast<VK_CPFailLobby*>(
        cp.conditionManager->GetConditionInterface(CrossPromotionType::FailLobby));
    ASSERT_NE(fail, nullptr);
    auto* restart = PopupManager::Instance().ShowPopup<PopUpLevelRestart>("PopUpLevelRestart", false);
    ASSERT_NE(restart, nullptr);
    h.Run(1.0f);
    restart->OnStartLevel();
    EXPECT_EQ(fail->isFailedLastLevel, 1) << "the restart left no mark";
    // Clears what the restart left open, so that the front popup read below is the one the
    // sequence brought.
    PopupManager::Instance().ClearAll();

    auto* sequence = eng::Object::Create("LobbyServices")->Add<InitialPopUpSequenceController>();
    bool completed = false;
    sequence->CheckStart([&completed] { completed = true; });
    h.Run(1.0f);
    VK_CrossPromotionPopup* promotion = FrontPromotion();
    ASSERT_NE(promotion, nullptr) << "no promotion in the lobby sequence";
    EXPECT_EQ(promotion->callerType, CrossPromotionType::FailLobby);
    EXPECT_FALSE(completed);
    promotion->Close();
    h.Run(1.5f);
    EXPECT_TRUE(completed) << "closing the promotion did not move the sequence on";
    // The mark set by the restart is used up by one showing, so the place is no longer ready.
    EXPECT_FALSE(links::CrossPromotionReady(CrossPromotionType::FailLobby)) << "the mark was not consumed";
}

TEST_F(ServiceJoins, AFatalAnswerClearsTheScreenShowsTheErrorAndRestartsOnlyOnItsClose) {
    TinyHttpServer server;
    server.SetStatus(500);
    server.SetBody("/api/user/get_coins",
                   R"({"result":false,"error":444,"error_name":"FatalError","error_message":"closed"})");
    NetworkClient::SetServerBase(server.Url(""));
    NetworkClient::StartNetworkThread();
    auto* blocker = eng::World::FindActive<UILoadingBlocker>();
    // The blocker and an open popup are put up first, so that there is something for the fatal
    // answer to clear.
    blocker->ShowLoadingBlocker(false);
    PopupManager::Instance().ShowPopup("PopUpConnectionLost", false);
    h.Run(1.0f);
    // The container's address stands for the running session: it stays the same until a restart
    // puts a new container in its place, so comparing pointers shows when the restart happens.
    const UserInfoContainer* before = DataManager::UserInfo();
    bool answered = false;
    NetworkMessageFunctions::Net_GetCoins(10, [&answered](bool) { answered = true; });

    ASSERT_TRUE(AwaitReal([] {
        return dynamic_cast<ErrorPopup*>(PopupManager::Instance().GetActivePopup());
    })) << "no error popup";
    auto* error = dynamic_cast<ErrorPopup*>(PopupManager::Instance().GetActivePopup());
    h.Run(1.0f);
    ASSERT_TRUE(error->errorMessage);
    // Made from the code 444 and the error's name; the answer's message, "closed", is not part of
    // the text.
    EXPECT_EQ(error->errorMessage->Text(), "Fatal error: 444 FatalError");
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_FALSE(eng::World::FindObject("PopUpConnectionLost")) << "the popups were not cleared";
    EXPECT_EQ(DataManager::UserInfo(), before) << "restarted before the player saw why";
    EXPECT_FALSE(answered);

    error->Close();
    h.Run(1.5f);
    EXPECT_NE(DataManager::UserInfo(), before) << "closing the error did not restart the game";
}

TEST_F(ServiceJoins, TheSlotSaveBlocksTheScreenUntilItsAnswer) {
    TinyHttpServer server;
    server.SetBody("/api/episode/save", R"({"result":true,"data":{"remain_coin":40}})");
    NetworkClient::SetServerBase(server.Url(""));
    NetworkClient::StartNetworkThread();
    // The sums agree: 100 coins less the 60 given to the save leave 40, the amount the server
    // answers and the callback must receive.
    DataManager::MyInfo()->coin = 100;
    auto* blocker = eng::World::FindActive<UILoadingBlocker>();
    // Empty means no answer yet, which a plain number could not tell from zero coins left.
    std::optional<int> left;
    NetworkMessageFunctions::Net_SelectEpisodeSlot(1, 1, 0, 0, 60, 0,
                                                   [&left](bool, int coins) { left = coins; });
    // Read with no frame in between, so the blocker must go up inside the call itself.
    EXPECT_TRUE(blocker->IsShown()) << "no blocker while the save is on its way";
    ASSERT_TRUE(AwaitReal([&left] { return left.has_value(); }));
    EXPECT_EQ(*left, 40);
    EXPECT_FALSE(blocker->IsShown());
}

TEST_F(ServiceJoins, TheRentalTutorialsEndIsAFirstRunFunnelStep) {
    platform::Social::Instance().Initialise([] {}, [](bool) {});
    h.Run(1.0f);
    // The step below belongs to a first run, so on a later run a missing event would say nothing.
    ASSERT_TRUE(AppEventManager::IsFirstPlay());
    auto* rental = PopupManager::Instance().ShowPopup<RentalFeePopup>("RentalFeePopup", false);
    ASSERT_NE(rental, nullptr);
    rental->EndTutorial();
    bool sent = false;
    // Looks for one match among all the events, since others may have been sent; get_if skips
    // values that are not text.
    for (const auto& e : platform::DesktopSocial::Current().Events())
        for (const auto& [key, value] : e.params)
            if (auto* text = std::get_if<std::string>(&value); e.name == "INITIAL_LAUNCH_FUNNEL" &&
                                                               key == "STEP" && text &&
                                                               *text == "10. Rental Button Clicked")
                sent = true;
    EXPECT_TRUE(sent);
}

} // namespace
