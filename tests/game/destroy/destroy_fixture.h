#pragma once
// A live board with the scene's destruction manager, its templates and blocker, the phase and
// the effect count as the match manager keeps them, frames stepped at a fixed rate.
#include "board/cells/live_board_fixture.h"
#include "engine/time/clock.h"
#include "game/board/block/hexa_object.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/destroy_wiring.h"
#include "game/match/match_manager.h"
#include "game/turn/timeline_manager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {

class DestroyTest : public LiveBoardTest {
protected:
    void SetUp() override {
        LiveBoardTest::SetUp();
        eng::Object* managers = eng::Object::Create("Managers");
        dm = PlaceDestroyManager(*managers);
        dm->services.addCombo = [this] { ++combo; };
    }
    // A full board of `rows` rows, every cell a plain block of `colour` (a picture letter).
    void Full(int rows, char colour = 'R') {
        std::string picture;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < kColumnCount; ++x)
                picture += std::string(1, colour) + (x + 1 < kColumnCount ? "  " : "");
            picture += "\n";
        }
        Board(picture);
        GlobalDataManager::Instance()->maxPositionY = rows - 1;
    }
    HexaObject* Special(int x, int y, BlockType type, ColorType colour = ColorType::Red) {
        return Place(x, y, ObstacleType::None, ObstacleLayerType::None, 0, type,
                     type == BlockType::Rainbow ? ColorType::None : colour);
    }
    static std::vector<DataPos> Cells(const BlockList& list) {
        std::vector<DataPos> cells;
        for (const auto& b : list)
            if (b) cells.push_back({b->hexaObjectAttribute.x, b->hexaObjectAttribute.y});
        return cells;
    }
    static EventType Phase() { return TimelineManager::Phase(); }
    static int Effects() { return DestroyManager::EffectCount(); }
    // Steps until `done` or `limit` seconds; the game time it took (-1 when it never held).
    static float Until(const std::function<bool()>& done, float limit, float dt = 0.01f) {
        const double start = eng::Time::Now();
        for (float t = 0.0f; t < limit; t += dt) {
            if (done()) return static_cast<float>(eng::Time::Now() - start);
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
        return done() ? static_cast<float>(eng::Time::Now() - start) : -1.0f;
    }
    bool OnBoard(const HexaObject* b) const {
        return b && At(b->hexaObjectAttribute.x, b->hexaObjectAttribute.y) == b;
    }
    HexaObject* At(int x, int y) const { return GlobalDataManager::Instance()->SelectBlock(x, y); }
    int CreditsOfColour(ColorType c) const {
        return static_cast<int>(
            std::count_if(credits.begin(), credits.end(), [c](const Credit& k) { return k.color == c; }));
    }

    DestroyManager* dm = nullptr;
    int combo = 0;
};

inline bool operator==(const std::vector<DataPos>& a, const std::vector<std::pair<int, int>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].first || a[i].y != b[i].second) return false;
    return true;
}

} // namespace game::test
