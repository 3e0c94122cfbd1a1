/*
 * Filters goals through DataParsingManager::CheckGoal, whose answer serves twice: empty text keeps
 * the goal, and other text drops it and becomes the logged reason.
 */
#include "game/board/level/playable_goals.h"

#include "game/board/level/data_parsing_manager.h"
#include "game/framework/log.h"

namespace game {

std::vector<CollectObject> PlayableGoals(std::vector<CollectObject> goals) {
    std::erase_if(goals, [](const CollectObject& goal) {
        std::string why = DataParsingManager::CheckGoal(goal.collectObjectType);
        if (!why.empty()) SharedLog::Write(LogLevel::Warning, "LevelGoals", "a goal left out: " + why);
        return !why.empty();
    });
    return goals;
}

} // namespace game
