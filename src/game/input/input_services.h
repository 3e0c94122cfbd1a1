#pragma once
// What the touch input, the items and the hints ask of neighbours that the puzzle scene places
// beside them: the tutorial step on screen, the board blocker, the item shop and the item-use
// message. The neighbour that owns the operation fills its hook when it is placed.
#include "engine/scene/hook.h"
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
    // The cells the step lets the player touch; none: the step names no cells.
    eng::Hook<std::optional<std::vector<DataPos>>()> movePos{"InputServices::movePos"};
    // The level of the item tutorial and the item code it teaches (2, 3, 4, 5, 15; 0 none).
    eng::Hook<int()> itemTutorialLevel{"InputServices::itemTutorialLevel"};
    eng::Hook<int()> itemTutoIndex{"InputServices::itemTutoIndex"};
    // Closes the step on screen; moves the tutorial on to its next step.
    eng::Hook<void()> closeTutorial{"InputServices::closeTutorial"};
    eng::Hook<void()> closeNextStep{"InputServices::closeNextStep"};

    // --- destruction (DestroyManager) ------------------------------------------------------
    // Shows or hides the board blocker.
    eng::Hook<void(bool shown)> blockBlocker{"InputServices::blockBlocker"};

    // --- the in-game shop and the server ----------------------------------------------------
    // Opens the in-game item shop for an item.
    eng::Hook<void(int iid)> openItemShop{"InputServices::openItemShop"};
    // Queues the item-use message in a test's place; the game sends the must-send "/item/use".
    eng::Hook<void(int iid)> sendItemUse{"InputServices::sendItemUse"};
};

// The scene's hooks; cleared by World::ResetAll.
InputServices& InputHooks();

} // namespace game
