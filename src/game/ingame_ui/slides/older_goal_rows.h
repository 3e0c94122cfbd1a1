#pragma once
// Two older goal rows that fill themselves from a list of goal codes with counts: the start
// slide's (icon and count per slot) and the continue popup's (icon with a clear or not-clear mark).
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

// Goal code and count, in the order they are shown.
using GoalCounts = std::vector<std::pair<std::string, int>>;
// The picture of a goal code; empty when the code has none.
using GoalAtlas = std::function<std::string(const std::string& code)>;

class UISlideLevelStartGoalItem : public eng::Component {
public:
    std::vector<eng::Ref<eng::Sprite>> IconGoalList;
    std::vector<eng::Ref<eng::Label>> txtGoalAmouts;
    GoalAtlas blockAtlas;

    void SetData(const GoalCounts& goals);
};

class UIContinuePopUpGoalItem : public eng::Component {
public:
    std::vector<eng::Ref<eng::Sprite>> IconGoalList;
    std::vector<eng::Ref<eng::Object>> IconClearList, IconUnClearList;
    GoalAtlas blockAtlas;

    // `goals` holds what is left of each goal.
    void SetData(const GoalCounts& goals);
    // Hides the clear marks; the not-clear marks keep their state.
    void Show();
};

} // namespace game
