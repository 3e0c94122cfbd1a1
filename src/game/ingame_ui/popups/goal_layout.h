#pragma once
// Which goal slots a popup fills, and with what: the start and restart popups' four slots (with
// the paper census of the level and its sub-levels), and the goal rows of the start slide and
// the continue offers. Kept apart from the views so the layouts can be read in a test.
#include "game/board/level/level_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Object;
}

namespace game {

struct LevelData;

struct GoalSlotFill {
    int slot = 0;
    std::string sprite; // may be empty: the slot shows no picture
    std::string count;
};

struct PaperCensus {
    int white = 0; // tile types 105 .. 110
    int color = 0; // tile types 111 .. 124
};

// The paper tiles of the level and of the sub-levels whose gid is `currentLevel`.
PaperCensus CountPaper(const LevelData& level, const std::vector<LevelData>& subLevels, int currentLevel);
// The goals of a level record's collect text; empty (logged) when it cannot be read.
std::vector<CollectObject> LevelGoals(const LevelData& level);

// The start popup's slots by game mode (slot 0 .. 3). The colour-paper slot shows the colour
// paper count, as the in-game goal bar does.
std::vector<GoalSlotFill> StartPopupGoalSlots(int gameMode, const std::vector<CollectObject>& goals,
                                              const PaperCensus& paper);
// A popup goal row's slots (the row was chosen for the goal count): white paper only.
std::vector<GoalSlotFill> GoalRowSlots(int gameMode, const std::vector<CollectObject>& goals,
                                       const PaperCensus& paper);
// The row index a popup picks for `goalCount` goals (tile mode adds the paper row); none for a
// mode with no row.
std::optional<int> GoalRowIndex(int gameMode, int goalCount);

// The random-level popup's goals from a level's older goal text: codes rewritten to the
// pictures' names ("opu3" to "opu1", "oto" to "otob", "ot9" to "ot", "oro" to "oro1", "tsf12" to
// "tsf1g"); a repeated code keeps its first entry. `read` hears every entry as it is read, a
// repeat too.
std::vector<GoalDataEntry> RandomPopupGoals(const std::string& goalData,
                                            const std::function<void(const GoalDataEntry&)>& read = {});

// The picture of a goal code of a level's goal text ("c1", "s5", "opu1", "ot", "tw", the older
// "br", ...), as the goal bar shows that goal; empty, reported, for a code with none.
std::string LegacyGoalSprite(const std::string& code);

// Writes the fills into slot objects (each with a child "Icon" sprite and "Count" label),
// activating each slot it fills; other slots keep their state.
void ApplyGoalSlots(const std::vector<eng::Object*>& slots, const std::vector<GoalSlotFill>& fills);

} // namespace game
