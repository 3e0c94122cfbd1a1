/*
 * Turns a level's goals into slot fills, each a slot index, a sprite name and a count text, and
 * writes them onto slot objects. LevelGoals and CountPaper read the level data,
 * StartPopupGoalSlots or GoalRowSlots lays the result out by game mode, and ApplyGoalSlots shows
 * it. A second path works on goal codes: RandomPopupGoals folds variants into one code, and
 * LegacyGoalSprite finds the picture for a code.
 */
#include "game/ingame_ui/popups/goal_layout.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_data.h"
#include "game/board/level/playable_goals.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/goals/goal_icons.h"

#include <utility>

namespace game {

namespace {

using GGD = GameGlobalData;

// Adds to the census it is given, which is how a level and its sub-levels sum up. Text that is
// empty or gives no tile list adds nothing.
void Census(const std::string& tileText, PaperCensus& paper) {
    if (tileText.empty()) return;
    auto tiles = DataParsingManager::ConvertTextToTileDataObjectList(tileText);
    if (!tiles) return;
    for (const TileDataObject& t : *tiles) {
        const int type = static_cast<int>(t.tileType);
        // Both ranges include their ends and don't overlap: type 110 is white, 111 is colour and
        // 125 is neither. A tile counts once.
        if (type >= 105 && type <= 110) ++paper.white;
        if (type >= 111 && type <= 124) ++paper.color;
    }
}

GoalSlotFill Goal(int slot, const CollectObject& g) {
    const ObjectType& t = g.collectObjectType;
    return {slot, GoalIcons::GetImageName(t.blockType, t.colorType, t.obstacleType),
            std::to_string(g.collectCount)};
}

} // namespace

// The level's own tiles always count; a sub-level's count only when its gid is the current level,
// so the list may hold sub-levels of others.
PaperCensus CountPaper(const LevelData& level, const std::vector<LevelData>& subLevels, int currentLevel) {
    PaperCensus paper;
    Census(level.tile_data, paper);
    for (const LevelData& sub : subLevels)
        if (sub.gid == currentLevel) Census(sub.tile_data, paper);
    return paper;
}

// Text that can't be parsed is logged and gives no goals. A parse that succeeds without a list
// also gives none, but silently. The double dereference unwraps first the parse result and then
// the list inside it.
std::vector<CollectObject> LevelGoals(const LevelData& level) {
    auto goals = DataParsingManager::ConvertCollectObjectString(level.collect_data);
    if (!goals) {
        TLog("GoalLayout").LogError("collect_data: " + goals.error);
        return {};
    }
    return *goals ? PlayableGoals(std::move(**goals)) : std::vector<CollectObject>{};
}

// Fills at most four slots. In tile mode white paper takes slot 0 and colour paper slot 1 if there
// is any. With three goals and colour paper, goals 0 and 1 land in slots 2 and 3 and the third is
// left out; without colour paper all three fit. An unknown mode gives no fills.
std::vector<GoalSlotFill> StartPopupGoalSlots(int gameMode, const std::vector<CollectObject>& goals,
                                              const PaperCensus& paper) {
    std::vector<GoalSlotFill> fills;
    const int n = static_cast<int>(goals.size());
    if (gameMode == GGD::GAME_COLLECT) {
        for (int i = 0; i < n && i < 4; ++i)
            fills.push_back(Goal(i, goals[static_cast<std::size_t>(i)]));
    } else if (gameMode == GGD::GAME_POGOSTIC) {
        fills.push_back({0, GoalIcons::Entry(GoalIcons::kPogo), "1"});
    } else if (gameMode == GGD::GAME_TILE) {
        fills.push_back({0, GoalIcons::Entry(GoalIcons::kWhitePaper), std::to_string(paper.white)});
        const bool colour = paper.color > 0;
        int slot = 1;
        if (colour)
            fills.push_back({slot++, GoalIcons::Entry(GoalIcons::kColorPaper), std::to_string(paper.color)});
        for (int i = 0; i < n && slot < 4; ++i)
            fills.push_back(Goal(slot++, goals[static_cast<std::size_t>(i)]));
    }
    return fills;
}

// Unlike the start popup, the tile row has no slot for colour paper, so goal i always sits in slot
// i + 1 and three goals fit beside the white paper.
std::vector<GoalSlotFill> GoalRowSlots(int gameMode, const std::vector<CollectObject>& goals,
                                       const PaperCensus& paper) {
    std::vector<GoalSlotFill> fills;
    const int n = static_cast<int>(goals.size());
    if (gameMode == GGD::GAME_COLLECT) {
        for (int i = 0; i < n && i < 4; ++i)
            fills.push_back(Goal(i, goals[static_cast<std::size_t>(i)]));
    } else if (gameMode == GGD::GAME_TILE) {
        fills.push_back({0, GoalIcons::Entry(GoalIcons::kWhitePaper), std::to_string(paper.white)});
        for (int i = 0; i < n && i < 3; ++i)
            fills.push_back(Goal(i + 1, goals[static_cast<std::size_t>(i)]));
    } else if (gameMode == GGD::GAME_POGOSTIC) {
        fills.push_back({0, GoalIcons::Entry(GoalIcons::kPogo), "1"});
    }
    return fills;
}

// The index is the number of slots needed minus one: three goals give 2 in collect mode, but 3 in
// tile mode, where white paper takes a slot as well. The result isn't clamped: collect mode with
// no goals gives -1, so callers have to check the range.
std::optional<int> GoalRowIndex(int gameMode, int goalCount) {
    if (gameMode == GGD::GAME_COLLECT) return goalCount - 1;
    if (gameMode == GGD::GAME_TILE) return goalCount;
    if (gameMode == GGD::GAME_POGOSTIC) return 0;
    return std::nullopt;
}

std::vector<GoalDataEntry> RandomPopupGoals(const std::string& goalData,
                                            const std::function<void(const GoalDataEntry&)>& read) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    auto starts = [](const std::string& c, const char* p) { return c.rfind(p, 0) == 0; };
    std::vector<GoalDataEntry> out;
    for (GoalDataEntry g : DataParsingManager::ParseGoalData(goalData)) {
        // A reference to the entry's own code, so assigning g.code changes it too. The else-if
        // chain ends at the first match, and no later test sees the new value.
        const std::string& c = g.code;
        // The order matters: "oto" is tested before "ot", or "oto1" would become "ot" instead of
        // "otob". A plain "ot" is too short for any branch and stays as it is. "tsf12" keeps four
        // characters and becomes "tsf1g".
        if (c.size() >= 3 && starts(c, "opu"))
            g.code = "opu1";
        else if (c.size() >= 3 && starts(c, "oto"))
            g.code = "otob";
        else if (c.size() >= 3 && starts(c, "ot"))
            g.code = "ot";
        else if (c.size() >= 3 && starts(c, "oro"))
            g.code = "oro1";
        else if (c.size() >= 4 && starts(c, "tsf"))
            g.code = c.substr(0, 4) + "g";
        // Called for every entry with its folded code, before duplicates are dropped, so the
        // callback also sees the repeats.
        if (read) read(g);
        bool seen = false;
        for (const GoalDataEntry& e : out)
            seen = seen || e.code == g.code;
        // The first entry with a code stays, with its own values; a later one is dropped and
        // nothing is added up.
        if (!seen) out.push_back(g);
    }
    return out;
}

// Tries the older codes, then the colour and special digits, then the obstacles, then paper and
// pogo. Matches are exact, so a variant such as "opu2" has to be folded to "opu1" first. An
// unknown code is logged and gives an empty name.
std::string LegacyGoalSprite(const std::string& code) {
    static const std::pair<const char*, const char*> kOlderCodes[] = {
        {"br", "block_red"},  {"bo", "block_orange"}, {"by", "block_yellow"}, {"bg", "block_green"},
        {"bb", "block_blue"}, {"bp", "block_purple"}, {"bk", "block_pink"},   {"tsf1g", "tile_paper_l1"}};
    for (const auto& [c, sprite] : kOlderCodes)
        if (code == c) return sprite;
    // The codes the shipped levels are written with show the pictures of the goal bar: a colour
    // "c1" .. "c7", a special block "s0" .. "s6", an obstacle, the paper and the pogo stick.
    if (code.size() == 2 && code[1] >= '0' && code[1] <= '7') {
        // "c3" gives colour 3 and "s0" block type 0. "c0" and "s7" pass the digit test but match
        // neither branch, so they run on through the tables and end as unknown.
        const int n = code[1] - '0';
        if (code[0] == 'c' && n >= 1)
            return GoalIcons::GetImageName(BlockType::Normal, static_cast<ColorType>(n), ObstacleType::None);
        if (code[0] == 's' && n <= 6)
            return GoalIcons::GetImageName(static_cast<BlockType>(n), ColorType::Random, ObstacleType::None);
    }
    static const std::pair<const char*, ObstacleType> kObstacles[] = {
        {"ot", ObstacleType::Lego},     {"oba", ObstacleType::PocketBall}, {"otob", ObstacleType::Pierrot},
        {"osp", ObstacleType::TopSpin}, {"oro1", ObstacleType::Tick},      {"opu1", ObstacleType::Pack},
        {"ocu", ObstacleType::Cushion}, {"obu", ObstacleType::Bubble},     {"obn", ObstacleType::Bunny}};
    for (const auto& [c, obstacle] : kObstacles)
        if (code == c) return GoalIcons::GetImageName(BlockType::Blank, ColorType::None, obstacle);
    if (code == "tw") return GoalIcons::Entry(GoalIcons::kWhitePaper);
    if (code == "tc") return GoalIcons::Entry(GoalIcons::kColorPaper);
    if (code == "tpo") return GoalIcons::Entry(GoalIcons::kPogo);
    TLog("GoalLayout").LogError("no picture for the goal code " + code);
    return {};
}

// Touches only the slots that a fill names; the others keep their state, so hiding leftovers is up
// to the caller. Fills beyond the slot list, or aimed at a null slot, are skipped.
void ApplyGoalSlots(const std::vector<eng::Object*>& slots, const std::vector<GoalSlotFill>& fills) {
    for (const GoalSlotFill& f : fills) {
        if (f.slot < 0 || f.slot >= static_cast<int>(slots.size()) ||
            !slots[static_cast<std::size_t>(f.slot)])
            continue;
        eng::Object& slot = *slots[static_cast<std::size_t>(f.slot)];
        slot.SetActive(true);
        if (eng::Object* icon = slot.Require("Icon"))
            if (auto* s = icon->Get<eng::Sprite>()) {
                // An empty name turns off just the picture; the slot and its count still show.
                if (f.sprite.empty())
                    s->SetEnabled(false);
                else {
                    // Turned on again because an earlier fill of the same slot may have switched
                    // it off.
                    s->SetEnabled(true);
                    s->SetSprite(f.sprite);
                }
            }
        if (eng::Object* count = slot.Require("Count"))
            if (auto* l = count->Get<eng::Label>()) l->SetText(f.count);
    }
}

} // namespace game
