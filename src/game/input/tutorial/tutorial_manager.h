#pragma once
// The scripted steps of a level's tutorial, shown over the board: each step darkens the board,
// lifts the cells it names, shows its text and an arrow or a looping finger, and then waits
// either for Next or for the one thing the player may do (swap two named cells, or press one
// item button and use the item on a named cell). The rows come from the server's tutorial table,
// keyed by level and step number; every play of the level shows them again, from a fresh manager
// placed with the puzzle scene.
#include "engine/scene/object.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/geometry/object_utils.h"
#include "game/framework/singleton.h"
#include "game/net/data/game_info.h"

#include <optional>
#include <string_view>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class TutorialManager final : public Singleton<TutorialManager> {
public:
    // The scene's overlay: its root, and the step's text.
    eng::Ref<eng::Object> Switch;
    eng::Ref<eng::Label> desText;
    eng::Ref<eng::Object> SkipBtn;
    eng::Ref<eng::Object> NextButtonObj, NextButtonImage;
    // Kept hidden during a step (the older layouts' extra blockers).
    eng::Ref<eng::Object> Blocker, moveBlocker, goalBlocker;

    std::vector<TutorialInfo_Json> nowTutorialList;
    std::optional<TutorialInfo_Json> currentTutorial;
    int currentOrderId = 1;
    std::vector<DataPos> coordiPos, movePos, startPos;
    bool isSwapAction = false;
    bool isSkip = false;
    eng::Ref<eng::Object> IconMove, IconFinger;
    glm::vec3 fingerMove1{0.0f}, fingerMove2{0.0f};
    int itemTutorialLevel = 0;
    int itemTutoIndex = 0;
    DataPos bmData{};
    bool isBoomerang = false;

    static constexpr char SEPARATOR_WITH_DROPBLOCKS = '_';
    static constexpr char SEPARATOR_OF_DROPBLOCKTYPE = '^';
    // The Next button appears this long after a step that waits for it.
    static constexpr float kNextButtonDelay = 1.5f;

    void firstCheckTutorial(int level);
    void firstCheckTutorialSubLevel(int level, int subLevel);
    bool CheckInGameTutotrial(int level);
    bool CheckInGameTutotrialSubLevel(int level, int subLevel);
    bool ShowTutorial(int order);
    void CLoseNextStep();
    void CloseTutorial();
    void SkipButton();
    bool IsOverlayShown() const;

    // "x_y^x_y": one cell per entry of two integers; other entries are skipped (a part that is
    // not an integer is reported).
    static std::vector<DataPos> ParseBlockPosition(std::string_view text);
    static std::vector<std::string> ParsePlayTutoText(std::string_view text);

    // The rows of the server's table (none without a table).
    static const std::vector<TutorialInfo_Json>* Rows();

protected:
    void OnDestroyed() override;

private:
    bool Check(bool (*matches)(const TutorialInfo_Json&, int, int), int level, int subLevel);
    void RestoreCells();
    void DespawnIcons();
    void HideOverlay();
    void FingerMove1();
    void FingerMove2();

    // An item step's own arrow, kept beside the pointer that takes IconMove.
    eng::Ref<eng::Object> stepArrow_;
    eng::TimerHandle nextTimer_;
    eng::Tween fingerTween_;
};

// Places the manager and its overlay in the puzzle scene (the overlay under `canvas`) and fills
// the turn flow's, the input's and destruction's tutorial hooks.
void PlaceTutorialManager(eng::Object& managers, eng::Object* canvas);
// The arrow, pointer and finger templates of the game-UI pool.
void RegisterTutorialTemplates();

} // namespace game
