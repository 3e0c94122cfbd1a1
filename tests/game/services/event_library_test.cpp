/*
 * Follows app events from the log call to the server and, when the network fails, into the cache.
 * A module gathers events in a pool, adds session, user and device data, and sends the pool as one
 * JSON array in a PUT. A flush comes from a full pool, the frame timer, a pause or a direct call,
 * and moves the next timed one further away. Sessions, device facts and unsent bodies live in the
 * preferences, so they outlast the world resets that stand for a new run.
 */
#include "engine/io/preferences.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "game/services/events/app_event_data_cache.h"
#include "game/services/events/generic_app_events.h"
#include "game/services/events/tanvoro_event.h"
#include "game/services/social/sdk_initializer.h"
#include "services_fixture.h"
#include "support/loopback_port.h"
#include "tiny_http_server.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using namespace game;
using Json = nlohmann::ordered_json;

namespace {

class EventLibraryTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Time::SetWallClock([this] { return wall; });
        // Five and a half hours ahead of UTC, to show that only the whole hours are reported, as
        // 5.
        eng::Time::SetUtcOffset([] { return std::int64_t{5 * 3600 + 1800}; });
        platform::Device::SetFacts({"Pixel 9", "Google", "15", "Linux / test", "English", "en-US"});
    }
    // Hands the module over to GenericAppEvents and keeps a plain pointer for looking at it. The
    // pointer is good only while the module is held there, so not past a reset.
    TanvoroEvent* Add(std::string apiKey = "k-123", int flushSize = 30) {
        auto module = std::make_unique<TanvoroEvent>(
            TanvoroEventsSetting::Build(server.Url(), std::move(apiKey), 1800, flushSize, 0, 60, 10, 300));
        TanvoroEvent* raw = module.get();
        GenericAppEvents::AddModule(std::move(module));
        return raw;
    }
    // Waits for the network without stepping frames, so the flush timer stands still meanwhile.
    static void Deliver() { eng::HttpClient::Shared().PumpUntilIdle(5.0); }
    static std::vector<std::string> Names(const Json& body) {
        std::vector<std::string> names;
        for (const auto& e : body)
            names.push_back(e["event_name"]);
        return names;
    }
    double wall = 1'700'000'000.25;
    TinyHttpServer server;
};

TEST_F(EventLibraryTest, AFirstModuleStartsASessionAndUploadsItsPoolAsOnePut) {
    TanvoroEvent* module = Add();
    EXPECT_TRUE(module->isFirstSession());
    // The fraction of the wall clock is dropped, and 36 further characters follow the prefix.
    EXPECT_EQ(module->sessionID().rfind("S-1700000000-", 0), 0u);
    EXPECT_EQ(module->sessionID().size(), std::string("S-1700000000-").size() + 36);
    Step(); // "new_contextual_session" at the end of the frame
    // These 45 seconds come back twice below, in the event time and in the time spent.
    wall += 45;
    GenericAppEvents::SetUserAttribute("Tier", Text("gold"));
    GenericAppEvents::SetUserID(Int(77));
    // Names are given in mixed case on purpose, as they arrive in lower case. "Tier" is also set
    // as a user attribute, to see which of the two values is kept.
    GenericAppEvents::Log("Level_Won", EventParams{{"Score", EventValue(1.5f)},
                                                   {"lucky", EventValue(true)},
                                                   {"count", Int(3)},
                                                   {"note", EventValue()},
                                                   {"Tier", Text("from-event")}});
    module->Flush(true);
    Deliver();

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].headers["x-api-key"], "k-123");
    Json body = Json::parse(requests[0].body);
    EXPECT_EQ(Names(body),
              (std::vector<std::string>{"tv_app_installed", "tv_app_launched", "tv_app_activated",
                                        "new_contextual_session", "level_won", "tv_time_spent"}));
    const Json& won = body[4];
    // The ordered JSON type keeps members as they were sent, so their order can be compared too.
    // The plain type would sort them by name.
    std::vector<std::string> members;
    for (auto it = won.begin(); it != won.end(); ++it)
        members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"session_id", "user_id", "event_time", "event_name",
                                                 "params", "params_type_hint"}));
    EXPECT_EQ(won["user_id"], 77);
    // The clock started at 22:13:20.25 UTC and moved 45 s. The local offset does not enter.
    EXPECT_EQ(won["event_time"], "2023-11-14T22:14:05.2500000Z");
    EXPECT_EQ(won["params"]["score"], 1.5);
    EXPECT_EQ(won["params"]["lucky"], 1);
    EXPECT_EQ(won["params"]["note"], "");
    EXPECT_EQ(won["params"]["tier"], "gold"); // the attribute wins
    // Fifth event of the session with step 4, so the steps count from zero.
    EXPECT_EQ(won["params"]["session_step"], 4);
    EXPECT_EQ(won["params"]["is_first_session"], "YES");
    EXPECT_EQ(won["params"]["timezone_offset"], 5);
    // Only the fractional number gets a hint: the flag sent as 1 and the integer do not appear.
    EXPECT_EQ(won["params_type_hint"], Json({{"score", "float"}}));
    EXPECT_EQ(body[5]["params"]["value_to_sum"], 45);
}

TEST_F(EventLibraryTest, TheThirtiethEventFlushesAndWithoutAKeyNoKeyHeaderIsSent) {
    TanvoroEvent* module = Add("", 30);
    // No frame is stepped here, so the session event from the end of the frame is not in the pool:
    // 3 + 26 make 29, and the next tap is the thirtieth.
    for (int i = 0; i < 26; ++i)
        GenericAppEvents::Log("tap");
    EXPECT_EQ(module->pooledEvents().size(), 29u); // three built-in events count too
    GenericAppEvents::Log("tap");
    EXPECT_TRUE(module->pooledEvents().empty());
    Deliver();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].headers.contains("x-api-key"));
    EXPECT_EQ(Json::parse(requests[0].body).size(), 30u);

    module->Flush(true); // an empty pool sends nothing but still grows the interval
    Deliver();
    EXPECT_EQ(server.Requests().size(), 1u);
    // The flush of the full pool set 60, this empty one added another 60.
    EXPECT_EQ(module->currentFlushInterval(), 120.0f);
}

TEST_F(EventLibraryTest, FlushTimerGrowsAndAPauseGrowsItTwice) {
    TanvoroEvent* module = Add();
    EXPECT_EQ(module->nextFlushIn(), 10.0f);
    Run(10.5, 0.25f);
    Deliver();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(module->nextFlushIn(), 60.0f - 0.0f);
    eng::World::SendPause(true);
    // From 60 the pause goes through 120 to 180, two steps at once.
    EXPECT_EQ(module->currentFlushInterval(), 180.0f);
    EXPECT_EQ(module->nextFlushIn(), 180.0f);
}

TEST_F(EventLibraryTest, ASavedSessionContinuesWithinTheTolerance) {
    // Both sides of the limit: an event 1799 s ago continues the session, one exactly 1800 s ago
    // starts a new one.
    for (int ago : {1799, 1800}) {
        eng::World::ResetAll();
        // Set again after the reset, so the module compares the saved times with the same clock
        // they are counted from.
        eng::Time::SetWallClock([this] { return wall; });
        auto& prefs = eng::Preferences::Shared();
        prefs.SetString(TanvoroEvent::KEY_LAST_SESSION_ID, "S-old");
        // The session began 4000 s ago, longer than the tolerance, in both rounds. What counts is
        // therefore the last event, not the start.
        prefs.SetInt(TanvoroEvent::KEY_LAST_SESSION_TIME, static_cast<int>(wall) - 4000);
        prefs.SetInt(TanvoroEvent::KEY_LAST_EVENT_TIME, static_cast<int>(wall) - ago);
        TanvoroEvent* module = Add();
        EXPECT_FALSE(module->isFirstSession());
        EXPECT_EQ(module->sessionID() == "S-old", ago == 1799) << ago;
    }
}

TEST_F(EventLibraryTest, OnlyANetworkFailureKeepsTheBody) {
    TanvoroEvent* module = Add();
    // An error status is still an answer from the server, so the body is given up and not cached.
    server.SetStatus(500);
    module->Flush(true);
    Deliver();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(AppEventDataCache::GetInstance().Retrieve(true));

    // Nothing listens at this address, so the connection itself fails, and that is the case which
    // keeps the body.
    auto unreachable = std::make_unique<TanvoroEvent>(
        TanvoroEventsSetting::Defaults(test_support::ProgramClosedPort().Url() + "/events", "k"));
    TanvoroEvent* lost = unreachable.get();
    GenericAppEvents::AddModule(std::move(unreachable));
    lost->Flush(true);
    Deliver();
    auto cached = AppEventDataCache::GetInstance().Retrieve(true);
    ASSERT_TRUE(cached);
    // No install event here, because the first module of this test has already reported it.
    EXPECT_EQ(Names(Json::parse(cached->data)),
              (std::vector<std::string>{"tv_app_launched", "tv_app_activated"}));
}

TEST_F(EventLibraryTest, MissingSettingsFailWithTheirNames) {
    // The cast gives the null its pointer type, so the constructor taking parameters is the one
    // tested.
    EXPECT_THROW(TanvoroEvent(static_cast<const EventParams*>(nullptr)), std::invalid_argument);
    EventParams noKey{{TanvoroEventsSetting::SETTING_ENDPOINT, Text("http://127.0.0.1:1")}};
    try {
        TanvoroEvent module(&noKey);
        // Reached only when the constructor does not throw. An exception of another type passes
        // the handler and fails the test as well.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("SETTING_API_KEY"), std::string::npos);
    }
    // A constructor that threw must not leave its scene object behind.
    EXPECT_EQ(eng::World::FindObject("TanvoroEvents"), nullptr);
}

TEST_F(EventLibraryTest, CacheSlotsFillFromTheLowEndAndAHoleHidesWhatIsAbove) {
    auto& cache = AppEventDataCache::GetInstance();
    auto& prefs = eng::Preferences::Shared();
    EXPECT_FALSE(cache.Retrieve(false));
    // A dash marks a slot that was used and emptied. The scan passes over it, whereas a slot with
    // no key at all ends the scan.
    prefs.SetString("AE_CACHED_DATA_0", "-");
    prefs.SetString("AE_CACHED_DATA_1", "[1]");
    EXPECT_EQ(cache.Retrieve(true)->index, 1);
    EXPECT_EQ(cache.Retrieve(true)->index, 1); // kept
    // With false the body is taken out: it is returned once more and the slot turns into a dash.
    EXPECT_EQ(cache.Retrieve(false)->data, "[1]");
    EXPECT_EQ(prefs.GetString("AE_CACHED_DATA_1"), "-");
    // Both slots hold a dash now, and the lowest one is filled first.
    cache.Cache("[2]");
    EXPECT_EQ(prefs.GetString("AE_CACHED_DATA_0"), "[2]");

    for (int i = 0; i < AppEventDataCache::MAX_SLOTS; ++i)
        prefs.SetString(AppEventDataCache::SlotKey(i), "[x]");
    // With every slot taken the new body is given up, and the older ones stay as they are.
    cache.Cache("[dropped]");
    EXPECT_EQ(prefs.GetString("AE_CACHED_DATA_0"), "[x]");
    prefs.DeleteKey("AE_CACHED_DATA_0"); // a never-used slot below the bodies ends the scan
    EXPECT_FALSE(cache.Retrieve(true));
}

TEST_F(EventLibraryTest, DeviceFactsAreKeptFromTheFirstRun) {
    DeviceDataCollector first;
    // Three days pass between the two collectors, so equal values can only come from what the
    // first one stored.
    wall += 86400 * 3;
    DeviceDataCollector later;
    EXPECT_EQ(later.installID(), first.installID());
    EXPECT_EQ(later.installTime(), first.installTime());
    EXPECT_EQ(later.installDayFromEpoch(), first.installDayFromEpoch());
    EXPECT_EQ(first.timeOffset(), 5);
    // Three and a half hours behind UTC give -3: the half hour is cut toward zero, not rounded
    // down to -4.
    EXPECT_EQ(DeviceDataCollector::HoursOf(-(3 * 3600 + 1800)), -3);
    EXPECT_EQ(DeviceDataCollector::PlatformFor("Amazon"), "Amazon");
    EXPECT_EQ(DeviceDataCollector::PlatformFor("Google"), "Android");
    EXPECT_EQ(first.deviceModel(), "Pixel 9");
}

TEST_F(EventLibraryTest, TheStartUpUploadsOnlyWhenTheSettingsGiveAnAddress) {
    SDKInitializer::CreateSDKInitializer();
    Run(12.0);
    EXPECT_EQ(GenericAppEvents::Current(), nullptr);

    eng::World::ResetAll(); // the next run, with the address and key set
    SDKInitializer::EventEndpoint = server.Url();
    SDKInitializer::EventApiKey = "k-set";
    SDKInitializer::CreateSDKInitializer();
    // The second call must not add a second module, which the single request below confirms.
    SDKInitializer::CreateSDKInitializer();
    // The settings are static and would carry over into later tests. Clearing them already here
    // also requires that the calls above have read them.
    SDKInitializer::EventEndpoint.clear();
    SDKInitializer::EventApiKey.clear();
    Run(11.0); // the first timed flush comes 10 s after set-up
    Deliver();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].headers["x-api-key"], "k-set");
    EXPECT_EQ(Names(Json::parse(requests[0].body)),
              (std::vector<std::string>{"tv_app_installed", "tv_app_launched", "tv_app_activated",
                                        "new_contextual_session"}));
}

} // namespace
