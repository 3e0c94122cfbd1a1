#pragma once
// A live board with the packaged art and sounds, a camera, and the goals' part of the puzzle
// scene (status bar on its camera canvas, goal model, level result checker) installed as the
// scene builder installs it. Goals are laid out from a list, as the level set-up does.
#include "board/cells/live_board_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "game/board/level/level_records.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/game_state.h"
#include "game/goals/goal_manager.h"
#include "game/goals/goal_scene.h"
#include "game/goals/level_result_checker.h"

#include <sstream>

namespace game::test {

inline std::shared_ptr<CollectObject> Goal(BlockType b, ColorType c, ObstacleType o, int count) {
    return std::make_shared<CollectObject>(CollectObject{{b, c, o}, static_cast<std::int16_t>(count)});
}
inline std::shared_ptr<CollectObject> ColourGoal(ColorType c, int count) {
    return Goal(BlockType::Normal, c, ObstacleType::None, count);
}
inline std::shared_ptr<CollectObject> ObstacleGoal(ObstacleType o, int count) {
    return Goal(BlockType::Blank, ColorType::None, o, count);
}

class GoalsTest : public LiveBoardTest {
protected:
    void SetUp() override {
        LiveBoardTest::SetUp();
        GoalManagerLink::collectCheck = {}; // the real goal model takes the reports
        eng::Screen::SetSize(1024, 768);
        camera = eng::Object::Create("Main Camera")->Add<eng::Camera>();
        GlobalDataManager::Instance(); // the live board of the scene
        managers = eng::Object::Create("Managers");
        eng::Object::Create("IngameDataStorage", managers)->Add<IngameDataStorage>();
        scene = InstallGoals(*managers);
        goals = scene.goals;
        Step(0.05f); // starts run: the checker hides its popup
    }

    void Lay(int mode, GoalManager::GoalList list) {
        GameGlobalData::GAME_MODE = mode;
        GameGlobalData::collectList = std::move(list);
        goals->Init(GameGlobalData::collectList);
    }
    void Paper(int x, int y, TileType type) {
        CreateManagerLink::SpawnTile({.tileType = type, .x = x, .y = y}, tiles);
    }

    // The shown group's count texts, "|" between slots, "+" for a shown check mark.
    std::string Texts() const {
        int n = goals->ShownGroup();
        std::ostringstream out;
        for (int s = 0; s < n; ++s) {
            const GoalSlot& slot = goals->slots[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(s)];
            if (s) out << "|";
            out << slot.text->Text() << (slot.check->ActiveSelf() ? "+" : "");
        }
        return out.str();
    }
    std::string Icon(int s) const {
        int n = goals->ShownGroup();
        return goals->slots[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(s)].icon->SpriteName();
    }
    const GoalSlot& Slot(int s) const {
        int n = goals->ShownGroup();
        return goals->slots[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(s)];
    }
    std::array<int, 4> Counts() const { return goals->colCount; }
    // The collect-effect pool's effects that are out.
    static std::vector<eng::Object*> Flying() {
        std::vector<eng::Object*> out;
        eng::Pool* pool = BoardPools::Get(BoardPools::kCollectEffect);
        eng::Object* group = pool ? pool->Group() : nullptr;
        for (std::size_t k = 0; group && k < group->ChildCount(); ++k)
            if (pool->IsSpawned(group->Child(k))) out.push_back(group->Child(k));
        return out;
    }

    eng::Camera* camera = nullptr;
    eng::Object* managers = nullptr;
    GoalsInScene scene;
    GoalManager* goals = nullptr;
};

} // namespace game::test
