/*
 * Keeps the puzzle's goal counts and mirrors them in the status bar. Init picks the slot group for
 * the game mode and gives each slot an icon and a count; CollectCheck then matches a collected
 * object against the goals and lowers colCount. The labels follow later, when a flight lands, when
 * ArriveAt is called or when ChangeGoalText brings them level. Success and progress in the
 * collecting modes read colCount, so they can be ahead of what the player sees.
 */
#include "game/goals/goal_manager.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/board/block/hexa_object.h"
#include "game/board/level/level_records.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/goals/goal_icons.h"
#include "game/goals/score_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

using GGD = GameGlobalData;

// The live board of the scene, never made on demand.
GlobalDataManager* LiveBoard() {
    // Instance() is called only after one of the two checks has found a board. On null the paper
    // census gives 0 and the ball count falls back to the global one.
    return GlobalDataManager::HasInstance() || eng::World::FindActive<GlobalDataManager>()
               ? GlobalDataManager::Instance()
               : nullptr;
}

bool IsRocket(BlockType t) {
    return t == BlockType::Stripe1 || t == BlockType::Stripe2 || t == BlockType::Stripe3;
}

// Obstacle kinds whose removal flies a picture to the slot.
bool FliesToSlot(ObstacleType o) {
    // PocketBall, TopSpin and Pierrot are left out: FillGoalSlot publishes their slot icon as a
    // destination instead.
    switch (o) {
    case ObstacleType::Lego:
    case ObstacleType::Tick:
    case ObstacleType::Pack:
    case ObstacleType::Cushion:
    case ObstacleType::Bubble:
    case ObstacleType::Bunny:
        return true;
    default:
        return false;
    }
}

// "col", "colT", "check" or "fx" followed by "1" or "<n>_<s>".
std::optional<std::pair<int, int>> ParseSlotName(std::string_view name, std::string_view prefix) {
    // Gives group and slot, both counted from 1: after the prefix, "1" is {1, 1} and "3_2" is {3,
    // 2}. "3_4" is refused because group 3 has only three slots.
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    if (rest == "1") return std::pair{1, 1};
    if (rest.size() != 3 || rest[1] != '_') return std::nullopt;
    int n = rest[0] - '0', s = rest[2] - '0';
    if (n < 2 || n > 4 || s < 1 || s > n) return std::nullopt;
    return std::pair{n, s};
}

} // namespace

bool GoalManager::HasJackCollect() { return GoalManagerLink::hasJackCollect; }
bool GoalManager::HasBubbleCollect() { return GoalManagerLink::hasBubbleCollect; }
int GoalManager::BubbleCollectCount() { return GoalManagerLink::bubbleCollectCount; }

void GoalManager::OnCreated() {
    Singleton<GoalManager>::OnCreated();
    // The bubble flight of the board shares the goal flights' curve.
    GoalManagerLink::anim1 = anim1;
}

void GoalManager::UseCurve(eng::Curve curve) {
    anim1 = std::move(curve);
    GoalManagerLink::anim1 = anim1;
}

void GoalManager::OnDestroyed() {
    // These link values are static and outlive the manager, so they are cleared here lest the next
    // scene read old goals.
    GoalManagerLink::hasJackCollect = GoalManagerLink::hasBubbleCollect = false;
    GoalManagerLink::bubbleCollectCount = 0;
    Singleton<GoalManager>::OnDestroyed();
}

// --- layout ---------------------------------------------------------------------------------

GoalSlot* GoalManager::Slot(int n, int s) {
    // The group n counts from 1 and the slot s from 0. Out of range gives null, which callers must
    // check.
    if (n < 1 || n > kGroups) return nullptr;
    auto& group = slots[static_cast<std::size_t>(n - 1)];
    if (s < 0 || s >= static_cast<int>(group.size())) return nullptr;
    return &group[static_cast<std::size_t>(s)];
}

// Returns the lowest active group, or 0 when none is shown. The number is also how many slots that
// group has, which ArriveAt and ChangeGoalText use as their bound.
int GoalManager::ShownGroup() const {
    for (int g = 0; g < kGroups; ++g)
        if (Collect[static_cast<std::size_t>(g)] && Collect[static_cast<std::size_t>(g)]->ActiveSelf())
            return g + 1;
    return 0;
}

bool GoalManager::IsGroupShown(std::string_view groupName) const {
    // Eight characters of prefix and one digit: "Collect_3" reads Collect[2].
    if (groupName.size() != 9 || !groupName.starts_with("Collect_")) return false;
    int n = groupName[8] - '0';
    if (n < 1 || n > kGroups) return false;
    const auto& group = Collect[static_cast<std::size_t>(n - 1)];
    return group && group->ActiveSelf();
}

const GoalSlot* GoalManager::SlotByName(std::string_view name) const {
    for (std::string_view prefix : {"colT", "col", "check", "fx"})
        if (auto at = ParseSlotName(name, prefix)) {
            const auto& group = slots[static_cast<std::size_t>(at->first - 1)];
            std::size_t s = static_cast<std::size_t>(at->second - 1);
            return s < group.size() ? &group[s] : nullptr;
        }
    return nullptr;
}

// An empty string means the goal is finished; nullopt means there is no such label.
std::optional<std::string> GoalManager::GoalText(std::string_view name) const {
    if (!name.starts_with("colT")) return std::nullopt;
    const GoalSlot* slot = SlotByName(name);
    if (!slot || !slot->text) return std::nullopt;
    return slot->text->Text();
}

// An emptied label gives nullopt rather than 0, which is how the landing code recognises a
// finished slot.
std::optional<int> CountOf(const eng::Label* text) {
    if (!text || text->Text().empty()) return std::nullopt;
    return eng::ParseInt(text->Text());
}

// Sets the label and colCount together so they start level. colCount is set even when the slot has
// no objects, because success depends on it; s must be a valid index.
void GoalManager::SetSlotCount(int n, int s, int count) {
    GoalSlot* slot = Slot(n, s);
    if (slot && slot->text) slot->text->SetText(std::to_string(count));
    colCount[static_cast<std::size_t>(s)] = count;
    // A goal with nothing to collect is met from the start; a "0" would never empty.
    if (count <= 0 && slot) {
        if (slot->text) slot->text->SetText("");
        if (slot->check) slot->check->SetActive(true);
    }
}

// goalIndex is the place in collectList and s the place in the group; they differ when paper slots
// come first. The entry must not be null, which Init ensures.
void GoalManager::FillGoalSlot(int goalIndex, int n, int s) {
    GoalSlot* slot = Slot(n, s);
    CollectObject& goal = *collectList[static_cast<std::size_t>(goalIndex)];
    const ObjectType& kind = goal.collectObjectType;
    if (slot && slot->icon)
        slot->icon->SetSprite(GoalIcons::GetImageName(kind.blockType, kind.colorType, kind.obstacleType));
    eng::Ref<eng::Object> image(slot && slot->icon ? &slot->icon->GetObject() : nullptr);
    switch (kind.obstacleType) {
    case ObstacleType::PocketBall: {
        // The balls of this board only: a sub-board's balls are not in play yet.
        int balls = GGD::pocketBallCount;
        if (GlobalDataManager* live = LiveBoard()) {
            balls = 0;
            live->BlockDataList.ForEach([&balls](const eng::Ref<HexaObject>& b) {
                if (b && b->hexaObjectAttribute.obstacleType == ObstacleType::PocketBall) ++balls;
            });
        }
        // The level's own number is replaced by the balls found on the board, so 5 balls make a
        // goal of 5. The goal object is shared with the list given to Init, so the new count shows
        // there too.
        goal.collectCount = static_cast<std::int16_t>(balls);
        GGD::PocketBallDestinationPosition = image;
        pocketBallIndex = s;
        break;
    }
    case ObstacleType::TopSpin:
        GGD::TopSpinDestinationPosition = image;
        topSpinIndex = s;
        break;
    case ObstacleType::Pierrot:
        GGD::PierrotDestinationPosition = image;
        jackIndex = s;
        break;
    default:
        break;
    }
    SetSlotCount(n, s, goal.collectCount);
}

void GoalManager::FillPaperSlot(int n, int s, int count, int iconEntry) {
    GoalSlot* slot = Slot(n, s);
    if (slot && slot->icon) slot->icon->SetSprite(GoalIcons::Entry(iconEntry));
    SetSlotCount(n, s, count);
}

void GoalManager::Init(const GoalList& list) {
    // A sub-level starts from nothing of the board before it.
    colCount.fill(0);
    whitePaperCount = colorPaperCount = 0;
    isColorTile = false;
    jackIndex = topSpinIndex = pocketBallIndex = -1;
    GoalManagerLink::hasJackCollect = GoalManagerLink::hasBubbleCollect = false;
    GoalManagerLink::bubbleCollectCount = 0;
    GGD::PocketBallDestinationPosition.Reset();
    GGD::TopSpinDestinationPosition.Reset();
    GGD::PierrotDestinationPosition.Reset();
    GGD::PogoDestinationPosition.Reset();

    SetLevel();
    // Must follow the resets above, since it only ever sets the flags and never clears them.
    CheckCollectJack(&list);
    for (auto& group : Collect)
        if (group) group->SetActive(false);
    collectList = list;
    // Later code dereferences the entries without a check, so null ones become default goals. Only
    // this copy of the list is changed.
    for (auto& goal : collectList)
        if (!goal) goal = std::make_shared<CollectObject>();

    const int n = static_cast<int>(collectList.size());
    // Call this before filling slots: it hides the check marks, and SetSlotCount shows one at once
    // for a goal of zero, which would otherwise be hidden again.
    auto show = [this](int group) {
        if (auto& g = Collect[static_cast<std::size_t>(group - 1)]) g->SetActive(true);
        for (GoalSlot& slot : slots[static_cast<std::size_t>(group - 1)])
            if (slot.check) slot.check->SetActive(false);
    };
    auto combinedPaper = [this](int group) {
        // The census must run before the icon is chosen, because it is what sets isColorTile.
        int sand = GetSandTileCount();
        FillPaperSlot(group, 0, sand, isColorTile ? GoalIcons::kColorPaper : GoalIcons::kWhitePaper);
    };

    if (GGD::GAME_MODE == GGD::GAME_COLLECT) {
        if (n < 1 || n > kGroups) return;
        show(n);
        for (int i = 0; i < n; ++i)
            FillGoalSlot(i, n, i);
    } else if (GGD::GAME_MODE == GGD::GAME_TILE) {
        // Paper needs at least one of the four slots, which leaves room for three goals.
        if (n > 3) return;
        // With three goals a single slot is left for paper, so both papers are counted together
        // there and the separate counts stay 0.
        if (n <= 2) {
            whitePaperCount = GetWhitePaperTile();
            colorPaperCount = GetColorPaperTile();
        }
        const bool both = n <= 2 && BothPapers();
        if (n == 0) {
            if (both) {
                show(2);
                FillPaperSlot(2, 0, whitePaperCount, GoalIcons::kWhitePaper);
                FillPaperSlot(2, 1, colorPaperCount, GoalIcons::kColorPaper);
            } else {
                show(1);
                if (isColorTile)
                    FillPaperSlot(1, 0, colorPaperCount, GoalIcons::kColorPaper);
                else
                    FillPaperSlot(1, 0, whitePaperCount, GoalIcons::kWhitePaper);
            }
            return;
        }
        // Paper slots come first and the goals follow. Two goals with both papers use group 4:
        // papers in slots 0 and 1, goals in 2 and 3. With one paper slot they use group 3, goals
        // in 1 and 2.
        const int papers = both ? 2 : 1;
        const int group = n + papers;
        show(group);
        if (both) {
            FillPaperSlot(group, 0, whitePaperCount, GoalIcons::kWhitePaper);
            FillPaperSlot(group, 1, colorPaperCount, GoalIcons::kColorPaper);
        } else {
            combinedPaper(group);
        }
        for (int i = 0; i < n; ++i)
            FillGoalSlot(i, group, i + papers);
    } else if (GGD::GAME_MODE == GGD::GAME_POGOSTIC) {
        show(1);
        GoalSlot* slot = Slot(1, 0);
        if (slot && slot->icon) {
            slot->icon->SetSprite(GoalIcons::Entry(GoalIcons::kPogo));
            GGD::PogoDestinationPosition = &slot->icon->GetObject();
        }
        // The whole mode is a single goal of 1, which CheckPogoMode later clears.
        SetSlotCount(1, 0, 1);
    }
}

void GoalManager::SetLevel() {
    UserInfoContainer* user = DataManager::UserInfo();
    int level = user ? user->GetCurrentGameLevel() : 0;
    if (levelText) levelText->SetText("Lv" + std::to_string(level));
    log_.LogError(std::to_string(level));
}

// Null goals are skipped, as this runs on the list before Init replaces them. With several Bubble
// goals the last one sets the count.
void GoalManager::CheckCollectJack(const GoalList* list) {
    if (!list) return;
    for (const auto& goal : *list) {
        if (!goal) continue;
        const ObjectType& k = goal->collectObjectType;
        if (k.obstacleType == ObstacleType::Pierrot) GoalManagerLink::hasJackCollect = true;
        if (k.obstacleType == ObstacleType::Bubble) {
            GoalManagerLink::hasBubbleCollect = true;
            GoalManagerLink::bubbleCollectCount = goal->collectCount;
        }
    }
}

namespace {

// Counts tiles of the wanted papers over columns 0 to 4 and rows 0 to maxPositionY inclusive.
// Codes 105 to 108 are white and 111 to 124 colour; 109 and 110 are neither. isColorTile is only
// ever set here, so a white-only count leaves it alone and Init has to clear it first.
template <class Counts> int PaperCensus(Counts counts, bool& isColorTile) {
    GlobalDataManager* live = LiveBoard();
    if (!live) return 0;
    int total = 0;
    for (int y = 0; y <= live->maxPositionY; ++y)
        for (int x = 0; x <= 4; ++x) {
            TileObject* tile = live->SelectTile(x, y);
            if (!tile) continue;
            int t = Code(tile->tileObjectAttribute.tileType);
            const bool white = t >= 105 && t <= 108, colour = t >= 111 && t <= 124;
            if (colour && counts.colour) isColorTile = true;
            if ((white && counts.white) || (colour && counts.colour)) ++total;
        }
    return total;
}

struct Kinds {
    bool white, colour;
};

} // namespace

int GoalManager::GetWhitePaperTile() { return PaperCensus(Kinds{true, false}, isColorTile); }
int GoalManager::GetColorPaperTile() { return PaperCensus(Kinds{false, true}, isColorTile); }
int GoalManager::GetSandTileCount() { return PaperCensus(Kinds{true, true}, isColorTile); }

bool GoalManager::isMissionSuccess() const {
    if (GGD::GAME_MODE == GGD::GAME_SCORE) {
        ScoreManager* score = ScoreManager::HasInstance() || eng::World::FindActive<ScoreManager>()
                                  ? ScoreManager::Instance()
                                  : nullptr;
        return (score ? score->currentScore : 0) >= GGD::star_point_1;
    }
    // Every counter must be 0, including those of unused slots, which is why Init zeroes them all.
    // Flights still in the air do not delay success.
    if (GGD::GAME_MODE == GGD::GAME_COLLECT || GGD::GAME_MODE == GGD::GAME_TILE ||
        GGD::GAME_MODE == GGD::GAME_POGOSTIC)
        return std::all_of(colCount.begin(), colCount.end(), [](int c) { return c == 0; });
    return false;
}

// Clears the counter along with the label, since isMissionSuccess looks at the counter alone.
void GoalManager::CheckPogoMode() {
    GoalSlot* slot = Slot(1, 0);
    if (slot && slot->text) slot->text->SetText("");
    colCount[0] = 0;
    if (slot && slot->check) slot->check->SetActive(true);
}

int GoalManager::GetRequiredObjectCount(int gameMode, const GoalList* list) const {
    if (gameMode == GGD::GAME_POGOSTIC) {
        GameManager* flow = InScene<GameManager>();
        return flow ? flow->pogoTileCount() : 0;
    }
    if (gameMode != GGD::GAME_COLLECT && gameMode != GGD::GAME_TILE) return 0;
    // Goals of 10 and 5 with 6 white and 4 colour papers make 25 in tile mode.
    int sum = 0;
    if (list)
        for (const auto& g : *list)
            if (g) sum += g->collectCount;
    if (gameMode == GGD::GAME_TILE) sum += whitePaperCount + colorPaperCount;
    return sum;
}

int GoalManager::GetLeftObjectCount(int gameMode) const {
    if (gameMode == GGD::GAME_POGOSTIC) {
        GameManager* flow = InScene<GameManager>();
        return flow ? flow->pogoTileCount() - flow->pogoMoveCount() : 0;
    }
    if (gameMode != GGD::GAME_COLLECT && gameMode != GGD::GAME_TILE) return 0;
    int sum = 0;
    for (int c : colCount)
        sum += c;
    return sum;
}

float GoalManager::GetProgressRatioFloat(int gameMode, const GoalList* list) const {
    int required = GetRequiredObjectCount(gameMode, list);
    // Keeps the division below from dividing by zero. With 20 required and 5 left the result is 15
    // * 100 / 20 = 75.
    if (required < 1) return 0.0f;
    return static_cast<float>(required - GetLeftObjectCount(gameMode)) * 100.0f /
           static_cast<float>(required);
}

int GoalManager::GetProgressRatioPercentile(int gameMode, const GoalList* list) const {
    // The cast drops the fraction: 2 of 3 collected is 66, not 67.
    return static_cast<int>(GetProgressRatioFloat(gameMode, list));
}

int GoalManager::RemainCount(int goalIndex) const {
    if (goalIndex < 0 || goalIndex >= static_cast<int>(collectList.size())) return 0;
    int s = goalIndex;
    // Skips the paper slots: with both papers, goal 0 reads colCount[2].
    if (GGD::GAME_MODE == GGD::GAME_TILE) s += BothPapers() ? 2 : 1;
    return s < kGroups ? colCount[static_cast<std::size_t>(s)] : 0;
}

// --- counting -------------------------------------------------------------------------------

bool GoalManager::Matches(const CollectObject& goal, BlockType blockType, ColorType colColor,
                          ObstacleType obstacleType) {
    // The order of these tests matters. A Normal goal is settled by colour alone, whatever kind of
    // block was removed, and an obstacle goal by the obstacle alone.
    const ObjectType& k = goal.collectObjectType;
    if (k.blockType == BlockType::Normal) return colColor == k.colorType;
    if (k.obstacleType != ObstacleType::None) return obstacleType == k.obstacleType;
    // Random stands for any colour of the kind, and the three Stripe kinds count for one another:
    // a Stripe1 goal accepts a Stripe3 block.
    if (k.colorType == ColorType::Random) {
        if (IsRocket(k.blockType) && IsRocket(blockType)) return true;
        return blockType == k.blockType;
    }
    if (k.blockType == BlockType::Rainbow) return blockType == BlockType::Rainbow;
    return false;
}

void GoalManager::CollectCheck(BlockType blockType, ColorType colColor, ObstacleType obstacleType,
                               HexaObject* block) {
    const int shown = ShownGroup();
    if (GGD::GAME_MODE == GGD::GAME_COLLECT) {
        for (int i = 0; i < shown && i < static_cast<int>(collectList.size()); ++i)
            GetCollectCount(i, blockType, colColor, obstacleType, block);
    } else if (GGD::GAME_MODE == GGD::GAME_TILE) {
        const bool both = BothPapers();
        int goals = 0, offset = 0;
        // The offset is 1 when a second paper slot pushes the goals along; GetCollectCount_Tile
        // adds 1 for the first. Group 4 with both papers has two goals, in slots 0 + 1 + 1 = 2 and
        // 3; with one paper slot it has three, in slots 1 to 3.
        switch (shown) {
        case 2:
            goals = both ? 0 : 1;
            break;
        case 3:
            goals = both ? 1 : 2;
            offset = both ? 1 : 0;
            break;
        case 4:
            goals = both ? 2 : 3;
            offset = both ? 1 : 0;
            break;
        default:
            break;
        }
        for (int i = 0; i < goals && i < static_cast<int>(collectList.size()); ++i)
            GetCollectCount_Tile(i, blockType, colColor, obstacleType, block, offset);
    }
}

void GoalManager::GetCollectCount(int idx, BlockType blockType, ColorType colColor, ObstacleType obstacleType,
                                  HexaObject* block) {
    const CollectObject& goal = *collectList[static_cast<std::size_t>(idx)];
    if (!Matches(goal, blockType, colColor, obstacleType)) return;
    CountMatched(idx, static_cast<int>(collectList.size()), idx, blockType, colColor, obstacleType, block,
                 false);
}

int GoalManager::GetCollectCount_Tile(int idx, BlockType blockType, ColorType colColor,
                                      ObstacleType obstacleType, HexaObject* block, int tileOffset) {
    const int s = idx + tileOffset + 1;
    const CollectObject& goal = *collectList[static_cast<std::size_t>(idx)];
    if (Matches(goal, blockType, colColor, obstacleType))
        CountMatched(idx, static_cast<int>(collectList.size()) + tileOffset + 1, s, blockType, colColor,
                     obstacleType, block, true);
    // The remaining count is returned whether or not the goal matched.
    return s < kGroups ? colCount[static_cast<std::size_t>(s)] : 0;
}

void GoalManager::CountMatched(int goalIndex, int n, int s, BlockType, ColorType, ObstacleType obstacleType,
                               HexaObject* block, bool tileMode) {
    if (s < 0 || s >= kGroups) return;
    const ObjectType& kind = collectList[static_cast<std::size_t>(goalIndex)]->collectObjectType;
    int& count = colCount[static_cast<std::size_t>(s)];
    const bool blockGoal = kind.blockType == BlockType::Normal || kind.obstacleType == ObstacleType::None;
    // Block goals fly only while something is left to collect. In collect mode an obstacle flies
    // even at 0; if its label is already empty, the landing just glows, sounds and punches.
    bool animate = false;
    if (blockGoal)
        animate = count >= 1;
    else if (FliesToSlot(kind.obstacleType))
        animate = tileMode ? count >= 1 : true;
    if (animate)
        if (GoalSlot* slot = Slot(n, s)) AnimateCollect(block, *slot, obstacleType);
    // Lowered at once, after the flight test has used the old value. With 3 left, the counter is 2
    // immediately while the label shows 3 until the picture lands. It never goes below 0.
    count = std::max(0, count - 1);
    if (!blockGoal && kind.obstacleType == ObstacleType::Bubble)
        GoalManagerLink::bubbleCollectCount = std::max(0, GoalManagerLink::bubbleCollectCount - 1);
}

// --- goal objects that fly by themselves ----------------------------------------------------

void GoalManager::ArriveAt(int index) {
    const int n = ShownGroup();
    // Also turns away an index of -1, the value Init gives jackIndex, topSpinIndex and
    // pocketBallIndex when the level has no such goal.
    if (n == 0 || index < 0 || index >= n) return;
    GoalSlot* slot = Slot(n, index);
    if (!slot) return;
    std::optional<int> count = CountOf(slot->text.Get());
    // Only the label is lowered here, so a finished slot or one showing 0 is left alone.
    if (!count || *count < 1) return;
    LandOnSlot(*slot, true);
}

// Brings the labels level with colCount in one step, without flights.
void GoalManager::ChangeGoalText() {
    const int n = ShownGroup();
    if (n == 0) return;
    auto complete = [](GoalSlot& slot) {
        if (slot.check && !slot.check->ActiveSelf()) AudioManager::PlayEffect(SoundCommon::GOAL_COMPLETE);
        if (slot.check) slot.check->SetActive(true);
        if (slot.text) slot.text->SetText("");
    };
    if (n == 1) {
        GoalSlot* slot = Slot(1, 0);
        if (!slot || !slot->text) return;
        std::optional<int> shown = CountOf(slot->text.Get());
        if (!shown || *shown == colCount[0]) return;
        AudioManager::PlayEffect(SoundCommon::COLLECT_UI);
        PunchText(slot->text.Get());
        slot->text->SetText(std::to_string(colCount[0]));
        if (colCount[0] == 0) complete(*slot);
        return;
    }
    // Three passes in a fixed order. The first compares the old labels with the counters, so it
    // must run before the second overwrites them, or no change would be heard or punched.
    for (int s = 0; s < n; ++s) {
        GoalSlot* slot = Slot(n, s);
        if (!slot || !slot->text) continue;
        std::optional<int> shown = CountOf(slot->text.Get());
        if (shown && *shown != colCount[static_cast<std::size_t>(s)]) {
            AudioManager::PlayEffect(SoundCommon::COLLECT_UI);
            PunchText(slot->text.Get());
        }
    }
    for (int s = 0; s < n; ++s)
        if (GoalSlot* slot = Slot(n, s); slot && slot->text)
            slot->text->SetText(std::to_string(colCount[static_cast<std::size_t>(s)]));
    // The second pass also writes "0" into finished slots, so this one empties them again. The
    // completion sound stays quiet where the check mark already shows.
    for (int s = 0; s < n; ++s)
        if (GoalSlot* slot = Slot(n, s); slot && colCount[static_cast<std::size_t>(s)] == 0) complete(*slot);
}

} // namespace game
