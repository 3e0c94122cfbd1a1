#include "engine/scene/static.h"

#include "engine/scene/hook.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

class StaticTest : public ::testing::Test {
protected:
    void SetUp() override { World::ResetAll(); }
    void TearDown() override { World::ResetAll(); }
};

// What a function's static looks like: made on its first call, whenever that is.
std::vector<std::string>& MadeLate() {
    static Static<std::vector<std::string>> list{std::vector<std::string>{"first"}};
    return list;
}

TEST_F(StaticTest, EveryKindGoesBackToItsFirstValue) {
    static Static<int> count{5};
    static Static<bool> enabled{true};
    static Static<std::string> name{"start"};
    static Static<std::vector<int>> empty;
    static Static<std::unique_ptr<int>> owned;
    count += 3;
    enabled = false;
    name += "ed";
    empty.push_back(1);
    owned = std::make_unique<int>(9);
    MadeLate().push_back("second");

    World::ResetAll();
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(name.Value(), "start");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(owned.get(), nullptr);
    EXPECT_EQ(MadeLate(), std::vector<std::string>{"first"});
}

struct Holder {
    Static<int> inner{1};
    Hook<int()> answer{"Holder::answer"};
};

int& MadeDuringReset() {
    static Static<int> value{11};
    return value;
}
// Putting it back calls on a function's static for the first time, so that one is made mid-walk.
struct TouchesOnReset {
    TouchesOnReset() = default;
    TouchesOnReset(const TouchesOnReset&) = default;
    TouchesOnReset& operator=(const TouchesOnReset&) {
        MadeDuringReset();
        return *this;
    }
};

// Putting one slot back may free another (a manager held by a slot) or make a new one; the walk
// reaches every slot still alive and touches no freed one.
TEST_F(StaticTest, ASlotFreedOrMadeByAnotherResetIsHandled) {
    static Static<int> older{6};
    static Static<std::unique_ptr<Holder>> owner;
    static Static<TouchesOnReset> toucher{TouchesOnReset{}};
    static Static<int> newer{7};
    static Hook<int()> standing{"StaticTest::standing"};
    owner = std::make_unique<Holder>();
    owner->inner = 4;
    owner->answer = [] { return 42; };
    older = 0;
    newer = 8;
    standing = [] { return 1; };

    World::ResetAll();
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(older, 6);
    EXPECT_EQ(newer, 7);
    EXPECT_EQ(MadeDuringReset(), 11);
    EXPECT_FALSE(standing) << "a static hook is emptied";
}

} // namespace
