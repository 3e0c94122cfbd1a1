/*
 * Checks what the app event senders hand to the platform services, by reading back what the
 * desktop versions of those services recorded. A parameter map or a typed sender turns into a
 * logged event with ordered parameters, and small helpers turn these into text that is easy to
 * compare. Some senders also depend on state outside their arguments: player data, saved first-run
 * marks and static flags. A world reset plays the part of the next run of the app.
 */
#include "game/net/messages/net_requests.h"
#include "game/net/network_client.h"
#include "game/services/analytics/app_event_manager.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/social.h"
#include "services_fixture.h"

#include <variant>

using namespace game;

namespace {

class AppEventTest : public ServicesTest {
protected:
    // Asks for the current service on each call, so the list read is the one in use after a reset
    // too.
    static const std::vector<platform::LoggedAppEvent>& Events() {
        return platform::DesktopSocial::Current().Events();
    }
    // Makes the stored type visible along with the value: the integer 17 reads "#17" while the
    // text "17" stays "17". Floating values all read "float", and a key that is not there reads
    // "<missing>", so it cannot be mistaken for an empty text.
    static std::string Text(const platform::LoggedAppEvent& e, const std::string& key) {
        for (const auto& [k, v] : e.params)
            if (k == key) {
                if (auto* s = std::get_if<std::string>(&v)) return *s;
                if (auto* i = std::get_if<std::int64_t>(&v)) return "#" + std::to_string(*i);
                return "float";
            }
        return "<missing>";
    }
    // Keeps the order of the event, which lets the tests compare the order of the parameters as
    // well as their names.
    static std::vector<std::string> Keys(const platform::LoggedAppEvent& e) {
        std::vector<std::string> keys;
        for (const auto& p : e.params)
            keys.push_back(p.first);
        return keys;
    }
};

TEST_F(AppEventTest, ParamMapKeepsFirstInsertionOrderAndTypedValues) {
    AppEventParamMap map;
    map.Set("b", 1);
    map.Set("a", 2.5);
    map.Set("c", "x");
    // A second Set on a key swaps the value, here even its type, but keeps the place. So "b" stays
    // in front and the size ends at 4, not 5.
    map.Set("b", "replaced");
    map.SetNone("d");
    ASSERT_EQ(map.Size(), 4u);
    EXPECT_EQ(map.Entries()[0].first, "b");
    EXPECT_EQ(std::get<std::string>(map.Entries()[0].second), "replaced");
    EXPECT_EQ(std::get<double>(*map.Find("a")), 2.5);
    // Find gives a pointer to the stored value, and a key set to none is still present in the map.
    EXPECT_TRUE(IsNone(*map.Find("d")));

    AppEventManager::SendEvent("CUSTOM", map, 3.0f);
    ASSERT_EQ(Events().size(), 1u);
    const auto& e = Events()[0];
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(Text(e, "d"), "0"); // none goes out as the text "0"
    EXPECT_EQ(Text(e, "a"), "float");
    EXPECT_EQ(e.valueToSum, 3.0f);
}

TEST_F(AppEventTest, AdEventsCarryPlacementStepAndAndroid) {
    // Enum values travel as their names, so renaming an enumerator would change what is reported.
    AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Not_Ready, Enum_AD_Type::x2_Coin);
    AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP("REWARD_AD_CANCEL_WAIT", Enum_AD_Type::Life_Popup);
    AppEventManager::AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type::Clear_Count);
    ASSERT_EQ(Events().size(), 3u);
    EXPECT_EQ(Events()[0].name, "REWARD_AD_WATCHING_STARTED");
    EXPECT_EQ(Keys(Events()[0]), (std::vector<std::string>{"STEP", "ACCESSED_BY", "DEVICE_PLATFORM"}));
    EXPECT_EQ(Text(Events()[0], "STEP"), "AD_Not_Ready");
    EXPECT_EQ(Text(Events()[0], "ACCESSED_BY"), "x2_Coin");
    EXPECT_EQ(Text(Events()[0], "DEVICE_PLATFORM"), "android");
    EXPECT_EQ(Events()[1].name, "REWARD_AD_CANCEL_WAIT");
    EXPECT_EQ(Text(Events()[1], "ACCESSED_BY"), "Life_Popup");
    EXPECT_EQ(Events()[2].name, "INTERSTITAL_AD_WATCHING_STARTED");
}

TEST_F(AppEventTest, PlayerValuesReadTheDataAndNoneWithoutIt) {
    // No player data: the uid and the level cannot be read and go out as "0".
    AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType::Buy5Life, 50);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Keys(Events()[0]), (std::vector<std::string>{"PLAYER_UID", "PLATFORM", "EPISODE_NUMBER",
                                                           "LEVEL_NUMBER", "CATEGORY", "HOW_MANY_JEWELS"}));
    EXPECT_EQ(Text(Events()[0], "PLAYER_UID"), "0");
    EXPECT_EQ(Text(Events()[0], "LEVEL_NUMBER"), "0");
    EXPECT_EQ(Text(Events()[0], "CATEGORY"), "Buy5Life");

    // The same sender now finds data. The level arrives as the integer 17, whereas the unreadable
    // one above went out as the text "0".
    Player(17, 2);
    AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType::Move5, 10);
    EXPECT_EQ(Text(Events()[1], "PLAYER_UID"), "TV-42");
    EXPECT_EQ(Text(Events()[1], "LEVEL_NUMBER"), "#17");
    AppEventManager::AppEvent_LEVEL_FAILED(17, 1, 40);
    EXPECT_EQ(Text(Events()[2], "LEVEL_GAME_MODE"), "BRING_DOWN_MODE");
    AppEventManager::AppEvent_LEVEL_CLEARED(17, 0, 120, 0, 30);
    EXPECT_EQ(Text(Events()[3], "PLAYER_LIFE_REMAINS"), "#3"); // one more than held
    AppEventManager::AppEvent_OBJECT_CHANGE(1001101, true, 10011);
    EXPECT_EQ(Text(Events()[4], "EPISODE_NUMBER"), "#11");
    EXPECT_EQ(Text(Events()[4], "DID_PLAYER_EVER_PAY"), "YES");
}

TEST_F(AppEventTest, FirstRunFunnelNeedsTheFirstRunAndAnInitialisedSocialService) {
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched"); // not initialised: dropped
    EXPECT_TRUE(Events().empty());
    // The service needs some frames to finish its start, and the events below would be dropped
    // before that.
    platform::Social::Instance().Initialise([] {}, [](bool) {});
    Run(1.0);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(1, false);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(1, true);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Ended");
    AppEventManager::AppEvent_FIRST_SESSION_TIME(5);
    ASSERT_EQ(Events().size(), 5u);
    // The flag picks the step: false reports level 1 as cleared under 101, true reports it as
    // started under 100.
    EXPECT_EQ(Text(Events()[0], "STEP"), "101.Level Cleared1");
    EXPECT_EQ(Text(Events()[1], "STEP"), "100.Level Started1");
    // The two cutscene texts get their numbers from the sender, as the caller passes only the
    // words.
    EXPECT_EQ(Text(Events()[2], "STEP"), "00.Cutscene Started");
    EXPECT_EQ(Text(Events()[3], "STEP"), "01.Cutscene Ended");
    EXPECT_EQ(Events()[4].valueToSum, 5.0f);

    // The next run: "FirstOpen" is saved, nothing of the first-run kind goes out.
    eng::World::ResetAll();
    // Initialised again, so that the silence below comes from the saved mark and not from a
    // service that is not ready.
    platform::Social::Instance().Initialise([] {}, [](bool) {});
    Run(1.0);
    EXPECT_FALSE(AppEventManager::IsFirstPlay());
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("01. Title Screen is Disaplyed");
    AppEventManager::AppEvent_FIRST_SESSION_TIME(0);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    EXPECT_TRUE(platform::DesktopSocial::Current().Events().empty());
}

TEST_F(AppEventTest, LobbySoundSettingIsSentOnceAfterTheLobbySetsItsMark) {
    Player().gameInfo->localOption.Option_BGM = true;
    // The mark is still unset, so this one goes out. The test then sets the mark by hand in place
    // of the lobby, and the second call must add nothing.
    AppEventManager::APPEVENT_SESSION_SOUND_SETTING("2. Lobby Scence");
    AppEventManager::Already__SOUND_SETTING_SEND_ON_LOBBY = true;
    AppEventManager::APPEVENT_SESSION_SOUND_SETTING("2. Lobby Scence");
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "SESSION_SOUND_CHECK");
    // Only the music option was switched on above, hence the mixed status.
    EXPECT_EQ(Text(Events()[0], "SOUND_CHANGED_STATUS"), "BGM_ON / SFX_OFF");
}

TEST_F(AppEventTest, AttributionEventsCarryTheAdKind) {
    AppEventForAttribution::SendADEventImpression(AttributionInAppEvents::AD_IMPRESSION,
                                                  AD_TYPE::Interstitial);
    // Sent without an ad kind: the attributes must stay empty instead of carrying some default
    // kind.
    AppEventForAttribution::SendADEvent(AttributionInAppEvents::AD_REWARD_REQUESTED);
    const auto& events = platform::DesktopAttribution::Current().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "af_ad_impression");
    EXPECT_EQ(events[0].attributes, (platform::Attributes{{"af_ad_type", "Interstitial"}}));
    EXPECT_TRUE(events[1].attributes.empty());
}

} // namespace

namespace {

TEST_F(AppEventTest, TheNetworkClientMarksTheAnalyticsServiceReadyOnlyWhenItIsAvailable) {
    // Set before the client is made, so that the availability check it starts meets this status.
    platform::DesktopAnalytics::Current().SetStatus(platform::DependencyStatus::UnavailableMissing);
    NetworkClient::Instance();
    Run(0.5);
    EXPECT_FALSE(AppEventManager::AnalyticsSdkInitialized);

    eng::World::ResetAll(); // the next run: the service answers ready
    NetworkClient::Instance();
    EXPECT_FALSE(AppEventManager::AnalyticsSdkInitialized); // the answer comes later, not at once
    Run(0.5);
    EXPECT_TRUE(AppEventManager::AnalyticsSdkInitialized);
    // The flag is static and outlives the objects of a run. Without being cleared by the reset it
    // would make the next run look ready before its service has answered.
    eng::World::ResetAll();
    EXPECT_FALSE(AppEventManager::AnalyticsSdkInitialized);
}

} // namespace
