/*
 * Changes the turn's phase and gives phases their names. The phase sits in one observable, and
 * each call notifies its subscribers, whether the value is new or repeated.
 */
#include "game/turn/timeline_manager.h"

namespace game {

void TimelineManager::SetEventType(EventType type) {
    if (currentEventTypeRxProp.Value() == type)
        currentEventTypeRxProp.Notify();
    else
        currentEventTypeRxProp.Set(type);
}

std::string_view EventTypeName(EventType type) {
    // Indexed by the enum's number, so the order must match the enum. Too many names fail to
    // compile, but too few leave empty ones at the end.
    static constexpr std::string_view names[TimelineManager::kEventTypeCount] = {
        "None",
        "GameStart",
        "GameSuccessEnd",
        "GameFailEnd",
        "StartSlide",
        "ReadyToStart",
        "ReadyInput",
        "Swap_Start",
        "Swap_End",
        "Making_End",
        "RainBow_SwapEnd",
        "Special_SwapEnd",
        "CheckMatch_Start",
        "CheckMatch_End",
        "Sap_Start",
        "Sap_End",
        "MatchMiss_Start",
        "MatchMiss_End",
        "Destroy_Start",
        "Destroy_End",
        "MakingSpecialBlock_Start",
        "MakingSpecialBlock_End",
        "Drop_Start",
        "Drop_End",
        "MakingBlock_Start",
        "MakingBlock_End",
        "SpecialBlockEffect_Start",
        "SpecialBlockEffect_End",
        "IsBlockSwapAble_Start",
        "IsBlockSwapAble_End",
        "Shuffle_Start",
        "Shuffle_Fail",
        "Shuffle_End",
        "EndSlide",
    };
    // A phase can be cast from any int, so the range is checked: 6 gives "ReadyInput", 34 gives an
    // empty view.
    int i = static_cast<int>(type);
    return i >= 0 && i < TimelineManager::kEventTypeCount ? names[i] : std::string_view{};
}

} // namespace game
