// The board's cell dictionary: found by place, but walked in the order of its keys as text, which
// the turn's results depend on; an emptied entry keeps its key.
#include "game/board/geometry/cell_dictionary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(CellDictionary, WalksInKeyTextOrderAndKeepsEmptiedKeys) {
    CellDictionary<std::string> cells;
    for (auto [x, y] : {std::pair{1, 2}, {0, 10}, {0, 2}, {4, 16}, {0, 1}, {1, 0}})
        ASSERT_TRUE(cells.Insert(x, y, std::string(XYString(x, y))));
    std::vector<std::string> walked;
    cells.ForEach([&](const std::string& s) { walked.push_back(s); });
    EXPECT_EQ(walked, (std::vector<std::string>{"0_1", "0_10", "0_2", "1_0", "1_2", "4_16"}));

    EXPECT_FALSE(cells.Insert(0, 2, "again")); // an occupied entry is not replaced
    EXPECT_EQ(*cells.Find(0, 2), "0_2");
    cells.Empty(0, 2);
    EXPECT_EQ(cells.Find(0, 2), nullptr);
    EXPECT_TRUE(cells.HasKey(0, 2));
    EXPECT_EQ(cells.KeyCount(), 6u);
    EXPECT_TRUE(cells.Insert(0, 2, "back"));
    EXPECT_EQ(cells.KeyCount(), 6u);

    EXPECT_FALSE(cells.Insert(5, 0, "off"));
    EXPECT_FALSE(cells.Insert(0, -1, "off"));
    EXPECT_EQ(cells.Find(5, 0), nullptr);
    EXPECT_FALSE(cells.HasKey(-1, 0));

    cells.Clear();
    EXPECT_EQ(cells.KeyCount(), 0u);
    EXPECT_FALSE(cells.HasKey(1, 2));
    EXPECT_EQ(cells.Find(1, 2), nullptr);
}

} // namespace
} // namespace game
