// The item buttons of the bottom bar as they show themselves, and the goal display's
// subscription, which must end with the display.
#include "engine/render/label.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/signals.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "ingame_ui_fixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class ItemButton : public ingame_ui_fixture::IngameUiTest {};

// The puzzle scene keeps this display hidden, so it is never woken and its destruction hook
// never runs: its subscription must still not outlive it, or every level adds one for good.
TEST_F(ItemButton, TheGoalDisplaysSubscriptionEndsWithItShownOrHidden) {
    auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
    storage->goalBlocks = {{"br", 10}};
    storage->collectGoals = storage->goalBlocks;
    for (bool shown : {true, false}) {
        eng::Object* hud = eng::ui::Canvas({.name = "Hud"});
        hud->SetActive(shown);
        UIIngameTopGoal* goal = BuildTopGoal(*hud);
        std::weak_ptr<const eng::Liveness> token = goal->Token();
        goal->LevelStart();
        eng::Object::Destroy(hud);
        Run(0.1f);
        // The next level's display signs up in its turn.
        eng::Object* next = eng::ui::Canvas({.name = "NextHud"});
        BuildTopGoal(*next)->LevelStart();
        EXPECT_TRUE(token.expired()) << (shown ? "shown" : "hidden")
                                     << ": a listener of the goal signal still holds the destroyed display";
        eng::Object::Destroy(next);
        Run(0.1f);
    }
}

} // namespace
