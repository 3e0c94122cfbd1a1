/*
 * Exercises observable values and the type-keyed broker: what a subscriber receives, in what
 * order, and what ends its subscription. Each test drives changes directly, with no frame stepped,
 * and compares a log that its handlers append to. The world is reset around each test because a
 * receiver with no owner lives on until a reset, as the broker test shows at its end.
 */
#include "engine/scene/reactive.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

class ReactiveTest : public ::testing::Test {
protected:
    void SetUp() override { World::ResetAll(); }
    void TearDown() override { World::ResetAll(); }
};

TEST_F(ReactiveTest, ObservableGivesTheCurrentValueAtOnceThenOnlyChanges) {
    Observable<int> moves{20};
    std::vector<int> seen;
    auto sub = moves.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{20});
    moves = 19;
    moves = 19;
    moves.Set(18);
    EXPECT_EQ(seen, (std::vector<int>{20, 19, 18}));
    // Notify sends the current value again without a change, so 18 arrives a second time and the
    // count goes from 3 to 4.
    moves.Notify();
    EXPECT_EQ(seen.back(), 18);
    EXPECT_EQ(seen.size(), 4u);
    sub.End();
    moves = 5;
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(static_cast<int>(moves), 5);
}

TEST_F(ReactiveTest, OwnerDeathAndHidingEndSubscriptions) {
    Observable<std::string> text{"a"};
    Object* owner = Object::Create("owner");
    Object* shown = Object::Create("shown");
    std::vector<std::string> log;
    auto byDeath = text.Subscribe(*owner, [&](const std::string& s) { log.push_back("owner:" + s); });
    auto byHide = text.Subscribe(*shown, [&](const std::string& s) { log.push_back("shown:" + s); });
    byHide.EndOnHide(*shown);
    text = "b";
    owner->Destroy();
    shown->SetActive(false);
    shown->SetActive(true); // hiding ended it for good
    text = "c";
    EXPECT_EQ(log, (std::vector<std::string>{"owner:a", "shown:a", "owner:b", "shown:b"}));
    EXPECT_FALSE(byDeath.IsActive());
    EXPECT_FALSE(byHide.IsActive());
    EXPECT_EQ(text.SubscriberCount(), 0u);
}

struct Ping {
    int n;
};
struct Pong {
    std::string s;
};

TEST_F(ReactiveTest, BrokerDeliversByTypeOnASnapshot) {
    Object* a = Object::Create("a");
    std::vector<std::string> log;
    // Declared ahead of the handlers, which capture them by reference and end them during
    // delivery.
    Subscription second, third;
    auto first = Broker::Receive<Ping>(*a, [&](const Ping& p) {
        log.push_back("first " + std::to_string(p.n));
        second.End(); // removes another mid-delivery: it is not called
        Broker::Receive<Ping>([&](const Ping&) { log.push_back("late"); }); // next time only
    });
    second = Broker::Receive<Ping>(*a, [&](const Ping&) { log.push_back("second"); });
    third = Broker::Receive<Ping>([&](const Ping& p) {
        log.push_back("third");
        third.End(); // removes itself while being called
    });
    Broker::Receive<Pong>(*a, [&](const Pong& p) { log.push_back("pong " + p.s); });
    Broker::Publish(Ping{1});
    // The first receiver ends the second before its turn, and the one it adds waits for the next
    // publish, so Ping 1 logs two lines.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "third"}));
    log.clear();
    a->Destroy();
    Broker::Publish(Ping{2});
    Broker::Publish(Pong{"x"});
    // Destroying a ended the first receiver and the Pong one, and third ended itself. Only the
    // ownerless receiver added during Ping 1 is left.
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    EXPECT_EQ(Broker::ReceiverCount<Ping>(), 1u);
    World::ResetAll();
    EXPECT_EQ(Broker::ReceiverCount<Ping>(), 0u);
}

} // namespace
