#pragma once
// The controller of the puzzle scene: it starts every level. When the scene starts it resets
// the per-level counters, speeds game time up to 1.3, sets the phase GameStart, builds the
// sub-level boards and waits for the level-enter effect; then it loads the level's record,
// has the level flow build the board, starts the move counter and the goals and shows the
// level-start slide, whose closing sets ReadyToStart. A short routine reveals the board.
#include "engine/scene/ref_slot.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

namespace game {

struct LevelData;

class GamePlay final : public Singleton<GamePlay> {
public:
    static constexpr float kInGameTimeScale = 1.3f;
    static constexpr float kRevealSeconds = 2.2f;

    int subLevelCount = 0;
    eng::RefSlot<eng::Sprite> ingmaeBG{"GamePlay::ingmaeBG"};
    eng::Ref<eng::Object> DevCheatObj;
    // The level's sub-level records as the lobby left them (kept for the moves between boards).
    std::vector<LevelData> subLevelRecords;

    void LoadMapDataToShow();
    void ShowLevelStartSlidePopUp();
    void OnCloseLevelStart();
    eng::Routine showBackGroundAnimation();
    void CheckForSubLevel();
    void setSublevelPosition();
    eng::Routine MoveToFirstSubLevel();
    // The sub-level record of board `idx`, or none.
    const LevelData* SubLevelRecord(int idx) const;

    void ShakeTopUI() {}
    void vibratePhone() {}

    // Developer controls.
    void FailBtn();
    void ShuffleTest();
    void ReStart();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    TLog log_{"GamePlay"};
};

} // namespace game
