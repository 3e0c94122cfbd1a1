#pragma once
// What the touch input, the items and the hints ask of neighbours that the puzzle scene places
// beside them: the tutorial step on screen, the board blocker, the item shop and the item-use
// message. A hook left empty takes the default its comment gives; the neighbour that owns the
// operation fills it when it is placed.
#include "game/board/geometry/object_utils.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {
class Object;
}

namespace game {

struct InputServices {
    // --- the tutorial step on screen (TutorialManager) --------------------------------------
    // The cells the step lets the player touch; none: the step names no cells. Default none.
    std::function<std::optional<std::vector<DataPos>>()> movePos;
    // The level of the item tutorial and the item code it teaches (2, 3, 4, 5, 15; 0 none).
    std::function<int()> itemTutorialLevel;
    std::function<int()> itemTutoIndex;
    // Closes the step on screen; moves the tutorial on to its next step.
    std::function<void()> closeTutorial;
    std::function<void()> closeNextStep;

    // --- destruction (DestroyManager) ------------------------------------------------------
    // Shows or hides the board blocker. Default: the blocker object placed with the input.
    std::function<void(bool shown)> blockBlocker;

    // --- the in-game shop and the server ----------------------------------------------------
    // Opens the in-game item shop for an item. Default: logged, nothing opens.
    std::function<void(int iid)> openItemShop;
    // Queues the item-use message. Default: the must-send "/item/use".
    std::function<void(int iid)> sendItemUse;
};

// The scene's hooks; cleared by World::ResetAll.
InputServices& InputHooks();

} // namespace game
