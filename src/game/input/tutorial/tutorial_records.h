#pragma once
// Two tutorial records beside the server's step rows: the row that the item-button and booster
// tutorial overlays carry as their scene data (only its text is shown), and the step record of
// an earlier table layout, kept so that old data still has a type.
#include <string>

namespace game {

struct TutorialIngameData {
    int tid = 0;
    int gid = 0;
    int order = 0;
    std::string text_key;
    std::string blocker_position;
    int is_action = 0;
    int text_location = 0;
    std::string text_location_y;
    std::string finger_position;
    std::string arrow_position;
    int item_index = 0;
    int app_event_num = 0;
    int t_type = 0;
};

struct TutorialInfo {
    int location = 0;
    int gid = 0;
    int orderID = 0;
    std::string description;
    std::string descriptionLocatoin;
    std::string coodinate;
    std::string movePosition;
    std::string startBlockPosition;
    int arrowIndex = 0;
    int characterIndex = 0;
    int is_action = 0;
    int itemIndex = 0;
    std::string boomerangCoord;
    int tileMode = 0;
};

} // namespace game
