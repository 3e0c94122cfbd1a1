#pragma once
// The board lists the turn flow (GameManager) and the obstacles share, and the operations on them
// that the obstacles call. The turn flow owns the order of a turn; these keep the lists and run
// the bubble-fish steps as the board defines them. The pocket-ball number and the sub-level shown
// are the scene's GameManager's; a board without one (the cell tests) keeps its own here.
#include "engine/scene/hook.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"

#include <functional>
#include <vector>

namespace game {

class HexaObject;

struct GameManagerLink {
    static inline eng::Static<std::vector<eng::Ref<HexaObject>>> BunnyObjects;  // grass cells with a bunny
    static inline eng::Static<std::vector<eng::Ref<HexaObject>>> JackBlockList; // Pierrot boxes
    static inline eng::Static<std::vector<eng::Ref<HexaObject>>> PocketList;    // pocket balls of the board
    static inline eng::Static<std::vector<eng::Ref<HexaObject>>> BubbleFishObject; // fish not yet asleep
    static inline eng::Static<int> poketIndex{0};                                  // the live ball number
    static inline eng::Static<int> makeBubbleCount{0};                             // bubbles booked this turn
    static inline eng::Static<bool> needToBubbleFishSleep{false};
    static inline eng::Static<int> showedSubLevelCount{0};
    static inline eng::Static<eng::Ref<HexaObject>> pogoObject, pogoGoalObject;

    static inline eng::Hook<void()> resetJackIdle{
        "GameManagerLink::resetJackIdle"}; // re-arms the Pierrot idle hint
    static inline eng::Hook<void()> showPogoLoad{"GameManagerLink::showPogoLoad"}; // lights up the pogo path

    static void AddBunny(HexaObject& cell);
    static void RemoveBunny(const HexaObject& cell);

    // The live number + 1; every ball of that number wakes (the scene's GameManager does it).
    static void SetPoketIndex();
    // Cells of the live board whose block carries a bubble layer.
    static int GetBubbleCount();
    // Fires every charged fish in list order, then clears the booking. A shot may put every
    // fish to sleep and empty the list; the walk then just ends.
    static void CheckBubbleFish();
    // Wraps up to `idx` uncovered blocks in bubbles shot by `startBlock`.
    static void ChangeBubble(int idx, HexaObject& startBlock);
    static void SleepBubbleFishBlock();
    // Every fish sleeps once the bubbles on the board reach what the bubble goal needs.
    static void CheckBubbleFishSleep();
    static void ResetJackIdle();
    static void ShowPogoLoad();
};

} // namespace game
