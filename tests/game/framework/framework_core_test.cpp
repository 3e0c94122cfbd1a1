/*
 * Checks the framework's shared pieces: the two kinds of singleton, the logger's common on/off
 * switch, named signals and per-object events. The fixture resets the world around each test and
 * collects log lines as text, so tests can check the wording and number of reports as well as
 * return values. Signals go through one static table per value type, while events belong to the
 * dispatcher they were added to; one Listener component records calls from both.
 */
#include "engine/scene/world.h"
#include "game/framework/log.h"
#include "game/framework/signals.h"
#include "game/framework/singleton.h"
#include "game/framework/wex_behaviour.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace game;

namespace {

// The object that Instance creates takes its name from this class, so renaming it breaks the check
// for "Manager".
struct Manager : Singleton<Manager> {
    int value = 0;
};

struct Sheet : PopupSingleton<Sheet> {};

class FrameworkCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        SharedLog::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
            // Any level other than Error gets the "I " mark, warnings included.
            lines.push_back((level == LogLevel::Error ? "E " : "I ") + text);
        });
    }
    void TearDown() override { eng::World::ResetAll(); }
    std::vector<std::string> lines;
};

TEST_F(FrameworkCoreTest, SingletonCreatesOneKeptObjectNamedAfterItsClass) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->GetObject().Name(), "Manager");
    EXPECT_EQ(first->GetObject().Scene(), eng::kKeptScene);
    first->GetObject().Destroy();
    // HasInstance asks without creating, so it shows that the destroyed one is forgotten at once;
    // the Instance call after it then makes a new one.
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(FrameworkCoreTest, SingletonFindsAnActiveOneInTheSceneAndAnswersNoneAfterQuit) {
    auto* placed = eng::Object::Create("placed")->Add<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_NE(placed->GetObject().Scene(), eng::kKeptScene); // a found one dies with its scene
    eng::World::SendQuit();
    // The placed object was found before the quit, yet Instance now answers null and logs the
    // reason, so callers running during shutdown must check for null.
    EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("[Singleton] is already destroyed"), std::string::npos);
}

TEST_F(FrameworkCoreTest, PopupSingletonNeverCreatesAndReportsDuplicates) {
    EXPECT_EQ(Sheet::Instance(), nullptr);
    EXPECT_EQ(eng::World::RootCount(), 0u);
    eng::Object::Create("a")->Add<Sheet>();
    eng::Object::Create("b")->Add<Sheet>();
    // With two sheets in the scene Instance still answers with one of them, and this single call
    // logs the complaint exactly once.
    EXPECT_NE(Sheet::Instance(), nullptr);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](auto& l) { return l.find("should never be more than 1") != std::string::npos; }),
        1);
}

// Each constructor writes its flag into one switch for all loggers, here true, true, false, true.
// While it is false even errors from a logger built with true are dropped, so just "x" and "kept"
// arrive. An empty name is replaced by VeskFramework.TLog.
TEST_F(FrameworkCoreTest, LoggerBuiltLastSetsTheSharedSwitch) {
    TLog on("On", true);
    TLog unnamed("", true);
    unnamed.Log("x");
    EXPECT_EQ(lines.back(), "I VeskFramework.TLog: x");
    TLog off("Off", false);
    off.Log("hidden");
    on.LogError("dropped while the last logger is off");
    TLog again("Again", true);
    on.LogError("kept");
    EXPECT_EQ(lines, (std::vector<std::string>{"I VeskFramework.TLog: x", "E On: kept"}));
}

// OnSignal takes the int of SignalManager<int> and OnEvent the event's type text; both append to
// got, which therefore shows the number and order of calls.
struct Listener : eng::Component {
    std::vector<std::string> got;
    void OnSignal(const int& v) { got.push_back(std::to_string(v)); }
    void OnEvent(const std::string& type) { got.push_back(type); }
};

TEST_F(FrameworkCoreTest, SignalsCallTwiceForTwoSubscriptionsAndOneRemoveTakesBoth) {
    auto* l = eng::Object::Create("l")->Add<Listener>();
    // Notifying a name without listeners must not leave an entry behind for it.
    SignalManager<int>::Notify("nobody", 1);
    EXPECT_FALSE(SignalManager<int>::HasSignal("nobody"));
    SignalManager<int>::AddListener("s", {l, &Listener::OnSignal});
    SignalManager<int>::AddListener("s", {l, &Listener::OnSignal});
    SignalManager<int>::Notify("s", 7);
    SignalManager<int>::RemoveListener("s", {l, &Listener::OnSignal});
    SignalManager<int>::Notify("s", 8);
    EXPECT_EQ(l->got, (std::vector<std::string>{"7", "7"}));
}

TEST_F(FrameworkCoreTest, EventsReachOnlyTheirOwnDispatcherAndDropEmptyEntries) {
    auto* a = eng::Object::Create("a")->Add<EventDispatcher>();
    auto* b = eng::Object::Create("b")->Add<EventDispatcher>();
    auto* l = eng::Object::Create("l")->Add<Listener>();
    a->AddEventListener(EventDispatcher::CLOSE, {l, &Listener::OnEvent});
    a->AddEventListener(EventDispatcher::CLOSE, {l, &Listener::OnEvent}); // equal: kept once
    // Dispatched on b first: if the two shared their listeners, "close" would be recorded twice.
    b->DispatchEvent(EventDispatcher::CLOSE);
    a->DispatchEvent(EventDispatcher::CLOSE);
    EXPECT_EQ(l->got, (std::vector<std::string>{"close"}));
    a->RemoveEventListener(EventDispatcher::CLOSE, {l, &Listener::OnEvent});
    // The doubled add was kept once, so one removal empties the entry, and an empty entry no
    // longer counts as having a listener.
    EXPECT_FALSE(a->HasEventListener(EventDispatcher::CLOSE));
}

} // namespace
