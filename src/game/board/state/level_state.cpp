/*
 * Formats a session id from a uid and a UTC time, and looks up the move change for a streak; both
 * work from their arguments alone.
 */
#include "game/board/state/level_state.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

std::string SessionId(std::string_view uid, const UtcTime& utc) {
    // Hours 0 and 12 both print as 12, and 13 prints as 01.
    int hour12 = utc.hour % 12 == 0 ? 12 : utc.hour % 12;
    return fmt::format("{}{:02}{:02}{:02}{:02}{:02}{:02}", uid, utc.year % 100, utc.minute, utc.day, hour12,
                       utc.minute, utc.second);
}

int GetDynamicBalancingMoveCount(const std::vector<DynamicBalancingData>& table, int level, int streak,
                                 bool isFailUser) {
    if (streak <= 0 || table.empty()) return 0;
    constexpr int kLevelsPerRow = 15, kRows = 15, kColumns = 10;
    // Level 16 gives 1.07, rounds up to 2 and reads row 1; level 0 ends at row -1, which the check
    // below catches.
    int row = std::min(static_cast<int>(std::ceil(static_cast<double>(level) / kLevelsPerRow)), kRows) - 1;
    int column = std::min(streak, kColumns) - 1;
    if (row < 0 || row >= static_cast<int>(table.size())) return 0;
    const std::vector<int>& counts = table[row].count_list;
    if (column >= static_cast<int>(counts.size())) return 0;
    return isFailUser ? counts[column] : -counts[column];
}

} // namespace game
