#pragma once
// The goals of the level in play. The status bar holds four slot groups of 1 to 4 slots (icon,
// count text, check mark, glow); at most one is shown, and the shown group IS the layout. Each
// slot has two counters: `colCount` drops as soon as something is counted, its count text when
// the flying picture lands. Success is decided on `colCount`; the level flow then waits until
// every count text of the shown group is empty.
#include "engine/scene/object.h"
#include "engine/time/tween_ease.h"
#include "game/board/cells/cell_kinds.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

class HexaObject;
class TileObject;
struct CollectObject;

// One goal slot of the status bar.
struct GoalSlot {
    eng::Ref<eng::Sprite> icon;
    eng::Ref<eng::Label> text;
    eng::Ref<eng::Object> check;
    eng::Ref<eng::Object> glow;
};

class GoalManager : public Singleton<GoalManager> {
public:
    using GoalList = std::vector<std::shared_ptr<CollectObject>>;
    static constexpr int kGroups = 4;

    // Scene objects, filled by the status bar's view.
    eng::Ref<eng::Label> levelText;
    std::array<eng::Ref<eng::Object>, kGroups> Collect; // Collect_1 .. Collect_4
    std::array<std::vector<GoalSlot>, kGroups> slots;   // group g holds g + 1 slots
    eng::Curve anim1;                                   // the vertical ease of every flight to a slot
    // Sets `anim1`, shared with the board's bubble flight.
    void UseCurve(eng::Curve curve);

    GoalList collectList;
    std::array<int, kGroups> colCount{};
    int whitePaperCount = 0, colorPaperCount = 0;
    bool isColorTile = false;
    int jackIndex = -1, topSpinIndex = -1, pocketBallIndex = -1;

    // The flags the board reads live in the board's link (hasJackCollect, hasBubbleCollect,
    // bubbleCollectCount); these read them.
    static bool HasJackCollect();
    static bool HasBubbleCollect();
    static int BubbleCollectCount();

    // --- layout ---------------------------------------------------------------------------
    void Init(const GoalList& list);
    void SetLevel();
    void CheckCollectJack(const GoalList* list);
    int GetWhitePaperTile();
    int GetColorPaperTile();
    int GetSandTileCount();
    bool isMissionSuccess() const;
    void CheckPogoMode();
    int GetRequiredObjectCount(int gameMode, const GoalList* list) const;
    int GetLeftObjectCount(int gameMode) const;
    float GetProgressRatioFloat(int gameMode, const GoalList* list) const;
    int GetProgressRatioPercentile(int gameMode, const GoalList* list) const;
    void SetScoreModeText(int) {}

    // The shown group as its slot count (1 .. 4), or 0 when none is shown.
    int ShownGroup() const;
    bool IsGroupShown(std::string_view groupName) const;
    // A slot by its scene name ("col3_2", "colT2_1", "check1", "fx4_4"); null when unknown.
    const GoalSlot* SlotByName(std::string_view name) const;
    // The text of a count text by name ("colT2_1"); none when there is no such text.
    std::optional<std::string> GoalText(std::string_view name) const;
    // The remaining count of goal k of the list as its own slot holds it (paper slots first).
    int RemainCount(int goalIndex) const;

    // --- counting ---------------------------------------------------------------------------
    void CollectCheck(BlockType blockType, ColorType colColor, ObstacleType obstacleType, HexaObject* block);
    void GetCollectCount(int idx, BlockType blockType, ColorType colColor, ObstacleType obstacleType,
                         HexaObject* block);
    int GetCollectCount_Tile(int idx, BlockType blockType, ColorType colColor, ObstacleType obstacleType,
                             HexaObject* block, int tileOffset);
    // Whether goal `goal` takes the report (one report may match several goals).
    static bool Matches(const CollectObject& goal, BlockType blockType, ColorType colColor,
                        ObstacleType obstacleType);

    // --- flights ------------------------------------------------------------------------------
    void AnimateCollect(HexaObject* block, const GoalSlot& slot, ObstacleType obstacleType, int idx = 0);
    static void ShowGoalFX(eng::Object* fx);
    static double CalculateDistanceDestination(float x1, float y1, float x, float y);
    // 0.3 s plus 0.125 s per world unit between the two points.
    static float FlightSeconds(glm::vec2 from, glm::vec2 to);

    // --- paper --------------------------------------------------------------------------------
    void CheckSandTile(TileObject& tile, int color);
    void CheckSandTile_Collect(TileObject& tile, int color);

    // --- goal objects that fly by themselves ------------------------------------------------
    void ChangeGoalTextForJack() { ArriveAt(jackIndex); }
    void ChangeGoalTextForPockeBall() { ArriveAt(pocketBallIndex); }
    void ChangeGoalTextForTopSpin() { ArriveAt(topSpinIndex); }
    void ChangeGoalText();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Slot s (0-based) of the group of n slots.
    GoalSlot* Slot(int n, int s);
    bool BothPapers() const { return whitePaperCount >= 1 && colorPaperCount >= 1; }
    void FillGoalSlot(int goalIndex, int n, int s);
    void FillPaperSlot(int n, int s, int count, int iconEntry);
    void SetSlotCount(int n, int s, int count);
    void CountMatched(int goalIndex, int n, int s, BlockType blockType, ColorType colColor,
                      ObstacleType obstacleType, HexaObject* block, bool tileMode);
    // restoreAnimation: the effect's motion was switched off for the flight; it goes back on as
    // the effect returns to its pool.
    void Fly(eng::Object& effect, glm::vec2 from, const GoalSlot& slot, bool punch,
             bool restoreAnimation = false);
    void ArriveAt(int index);

    TLog log_{"GoalManager"};
};

// The landing on a slot: glow, sound, optional punch, and the count text lowered by one; at 0
// the goal-complete sound (unless the check mark shows already), the check mark and an empty
// text. An empty text stays empty.
void LandOnSlot(const GoalSlot& slot, bool punch);
// The count text's punch: to 1.15 and back over 0.2 s each.
void PunchText(eng::Label* text);
// The number a count text shows; none for an empty or unreadable text.
std::optional<int> CountOf(const eng::Label* text);

} // namespace game
