/*
 * Checks that hooks are listed by name in HookSlot::All for as long as they live, and that
 * copying, refilling and emptying a table keeps the list and the set state in step. The helpers
 * ask for the list anew on each call.
 */
#include "engine/scene/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace eng;

namespace {

// Counts matches instead of stopping at the first, so a leftover or doubled entry shows.
int Listed(std::string_view name) {
    auto all = HookSlot::All();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const HookSlot* s) { return s->Name() == name; }));
}

// The first match answers, so this suits moments when one slot has the name; an unlisted name
// reads as unset.
bool SetOnList(std::string_view name) {
    for (const HookSlot* s : HookSlot::All())
        if (s->Name() == name) return s->IsSet();
    return false;
}

struct Table {
    Hook<int(int)> twice{"Table::twice"};
};

// A table is reset by assigning a fresh one, as the scenes' service tables are.
TEST(Hook, SlotsAreListedWhileTheyLiveAndAFreshTableEmptiesThem) {
    auto table = std::make_unique<Table>();
    EXPECT_EQ(Listed("Table::twice"), 1);
    EXPECT_FALSE(SetOnList("Table::twice"));
    table->twice = [](int n) { return 2 * n; };
    ASSERT_TRUE(table->twice);
    EXPECT_EQ(table->twice(21), 42);
    EXPECT_TRUE(SetOnList("Table::twice"));

    {
        Table copy = *table; // a slot of its own, filled the same
        EXPECT_EQ(Listed("Table::twice"), 2);
        EXPECT_EQ(copy.twice(2), 4);
    }
    EXPECT_EQ(Listed("Table::twice"), 1);

    *table = Table{};
    EXPECT_FALSE(table->twice);
    EXPECT_EQ(Listed("Table::twice"), 1);
    table->twice = [](int n) { return n; };
    table->twice = nullptr;
    EXPECT_FALSE(SetOnList("Table::twice"));
    table.reset();
    EXPECT_EQ(Listed("Table::twice"), 0);
}

} // namespace
