// A start booster picked before the level, in the real puzzle scene with the game's own
// templates: its icon shows the booster, flies to a plain block at 10 units a second, and the
// block becomes the booster's special block when the icon lands, not before.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"
#include "support/shot_path.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

using namespace game;

namespace {

using Cells = std::map<std::pair<int, int>, BlockType>;

// Follows one booster icon from launch to landing and checks the board against it. The test queues
// a rocket, opens the level, catches the icon on the first frame it is found active, then records
// its position and compares the board's block types frame by frame until it is gone. Which block
// it flies to is known only afterwards, from the one cell that differs between two BlockTypes
// snapshots, so the recorded path is checked last.
Cells BlockTypes() {
    Cells cells;
    GlobalDataManager* board = GlobalDataManager::Instance();
    // Cells without block data are left out of the map, so comparing two maps also notices a block
    // that appears or vanishes.
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < 5; ++x)
            if (const HexaObjectAttribute* a = board->SelectBlockData(x, y)) cells[{x, y}] = a->blockType;
    return cells;
}

// All three types are accepted, because the test does not fix which one the landing gives.
bool IsRocket(BlockType t) {
    return t == BlockType::Stripe1 || t == BlockType::Stripe2 || t == BlockType::Stripe3;
}

TEST(StartBoosterFlight, APickedRocketsIconFliesToItsBlockAndTheBlockTurnsWhenItLands) {
    eng::Harness h;
    app_test::LoadPlayer(15);                         // no tutorial holds the boosters back
    LobbyToLevel().AddBooster({BOOSTER_IID::ROCKET}); // as the start popup queues a pick
    ASSERT_NO_FATAL_FAILURE(app_test::OpenLevel(15));
    FxOneTryBooster* fx = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            fx = eng::World::FindActive<FxOneTryBooster>();
            return fx != nullptr;
        },
        30.0f))
        << "no booster icon was seen";
    ASSERT_TRUE(fx->imgIcon);
    EXPECT_EQ(fx->imgIcon->SpriteName(),
              ImageManager::Name("BoosterItemImage", static_cast<int>(GameManager::BoosterType::ROCKET)));
    EXPECT_EQ(fx->imgIcon->SpriteName(), "booster_rocket");
    const glm::vec2 drawn = fx->imgIcon->NativeSize() * fx->imgIcon->GetObject().LossyScale();
    EXPECT_NEAR(drawn.x, 1.0f, 0.3f) << "drawn about a block across";
    GameManager* flow = InScene<GameManager>();
    ASSERT_TRUE(flow && flow->fxPivot);
    eng::Ref<eng::Object> icon(&fx->GetObject());
    const glm::vec3 start = icon->Position();
    EXPECT_LT(glm::distance(start, flow->fxPivot->Position()), 1e-3f) << "starts at the pivot";

    // In the air the board keeps its plain blocks; the samples are checked against the target
    // once the landing shows which block it was.
    const Cells before = BlockTypes();
    const double launched = eng::Time::Now();
    std::vector<std::pair<double, glm::vec3>> path;
    bool shot = false;
    // Landing may show as the object destroyed, hidden or handed back to its pool; the 3-second
    // limit ends the loop if none of these happens, and the check after it then fails.
    while (icon && icon->ActiveInHierarchy() && eng::Pools::IsSpawned(icon.Get()) &&
           eng::Time::Now() - launched < 3.0) {
        path.emplace_back(eng::Time::Now(), icon->Position());
        ASSERT_EQ(BlockTypes(), before) << "a block changed before the icon landed";
        // At 60 frames a second the 25th sample is 24 frames in, 0.4 s, about 4 units along; a
        // shorter flight takes no picture.
        if (!shot && path.size() == 25) shot = h.Capture(test_support::ShotPath("start_booster_in_flight"));
        h.Step();
    }
    const double landed = eng::Time::Now();
    ASSERT_FALSE(icon && icon->ActiveInHierarchy() && eng::Pools::IsSpawned(icon.Get())) << "still flying";

    const Cells after = BlockTypes();
    std::vector<std::pair<int, int>> turned;
    for (const auto& [cell, type] : after)
        if (auto was = before.find(cell); was != before.end() && was->second != type) turned.push_back(cell);
    ASSERT_EQ(turned.size(), 1u) << "one block turns";
    EXPECT_EQ(before.at(turned[0]), BlockType::Normal);
    EXPECT_TRUE(IsRocket(after.at(turned[0])));
    HexaObject* block = GlobalDataManager::Instance()->SelectBlock(turned[0].first, turned[0].second);
    ASSERT_TRUE(block);
    const glm::vec2 target(block->GetObject().Position());

    const float distance = glm::distance(glm::vec2(start), target);
    ASSERT_GT(distance, 1.0f) << "a flight long enough to see";
    RecordProperty("distance", std::to_string(distance));
    RecordProperty("flight_seconds", std::to_string(landed - launched));
    const double frame = 1.0 / 60.0;
    // 1.5 frames are 0.025 s: a flight of 6 units should last 0.6 s, so 0.575 to 0.625 s passes.
    EXPECT_NEAR(landed - launched, distance / 10.0f, 1.5 * frame) << "at 10 units a second";
    // The distance still to go should shrink by 10 units a second and stop at zero: from 6 units
    // away at the start, 4 are left after 0.2 s, give or take 0.25.
    for (const auto& [t, at] : path)
        EXPECT_NEAR(glm::distance(glm::vec2(at), target), std::max(0.0, distance - 10.0 * (t - launched)),
                    10.0 * 1.5 * frame)
            << "on its way at " << (t - launched) << " s";
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace
