// Each template name has one owner: the game's whole registration, as it starts, registers no
// name twice, and where a module takes another's template it is its own that is drawn.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/ingame_ui/boosters/ui_booster.h"

#include <gtest/gtest.h>
#include <string>

using namespace game;

namespace {

TEST(TemplateOwners, TheGamesRegistrationRegistersNoNameTwice) {
    eng::Harness h;
    app::RegisterScenes();
    std::string clashes;
    for (const std::string& e : h.Errors())
        clashes += e + "\n";
    EXPECT_TRUE(h.Errors().empty()) << clashes;
    // The start booster's icon is the in-game one, which flies, over the table's plain sparkle.
    eng::Object* icon = eng::Object::Instantiate("FX_OneTryIngame");
    ASSERT_TRUE(icon);
    auto* fx = icon->Get<FxOneTryBooster>();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->imgIcon);
}

} // namespace
