/*
 * Looks up rows in the loaded game tables and works out the coins for a cleared level. That sum
 * takes a base for the difficulty and adds a bonus for leftover moves and special blocks, limited
 * to half the base. Coin lookups outside a table's range give 0 or fall back to the nearest row
 * instead of reading past the end.
 */
#include "game/net/data/game_info.h"

#include "engine/io/json_record.h"

#include <algorithm>

namespace game {

// The move count both picks the rate and multiplies it, and counts past the end use the last rate.
// With rates {5, 10, 20}, 1 move gives 1 * 10 = 10 and 7 moves give 7 * 20 = 140.
int GameResultCalcTable::GetCoin(int remainMoves) const {
    // With an empty list the upper bound below would be -1, under the lower bound 0, which
    // std::clamp does not allow.
    if (remainMoveValueList.empty()) return 0;
    int index = std::clamp(remainMoves, 0, static_cast<int>(remainMoveValueList.size()) - 1);
    return remainMoves * remainMoveValueList[static_cast<std::size_t>(index)];
}

int GameResultCalcTable::GetRemainSpecialBlockCoin(const std::vector<int>& counts) const {
    int sum = 0;
    // Counts and rates pair up by position; entries beyond the shorter list add nothing.
    for (std::size_t i = 0; i < counts.size() && i < remainSpecialBlocks.size(); ++i)
        sum += counts[i] * remainSpecialBlocks[i];
    return sum;
}

int GameResultCalcTable::GetBasicClearCoin(int difficulty) const {
    if (difficulty < 0 || difficulty >= static_cast<int>(basicClearCoin.size())) return 0;
    return basicClearCoin[static_cast<std::size_t>(difficulty)];
}

GameInfoContainer::GameInfoContainer()
    : DataContainerBase(DefineValues::GameInfoCompression, DefineValues::DEF_GameInfoCacheFileName,
                        "GameInfoContainer") {}

std::string GameInfoContainer::ToJsonText() const { return eng::ToJsonText(*this); }

const ItemInfoDesc* GameInfoContainer::GetItemInfoDesc(int iid) const {
    for (const ItemInfoDesc& desc : itemInfoDesc)
        if (desc.iid == iid) return &desc;
    return nullptr;
}

int GameInfoContainer::GetTableVersion(Enum_TableType type) const {
    if (type == Enum_TableType::GameResulCalcTable) return gameResultCalcTable.GetVersion();
    myLog.LogError("GetTableVersion failed : " + std::to_string(static_cast<int>(type)) + " is not exist");
    return -1;
}

int GameInfoContainer::GetGameClearCoin(int remainMoves, const std::vector<int>& remainSpecialBlocks,
                                        int difficulty) const {
    int basic = gameResultCalcTable.GetBasicClearCoin(difficulty);
    int bonus = gameResultCalcTable.GetCoin(remainMoves) +
                gameResultCalcTable.GetRemainSpecialBlockCoin(remainSpecialBlocks);
    // A base of 50 with a bonus of 40 is capped at 25 and gives 75. The half is an integer
    // division, so a base of 51 also caps at 25.
    return basic + std::min(basic / 2, bonus);
}

std::vector<TutorialInfo_Json> GameInfoContainer::GetTargetTutorials(int gid) const {
    std::vector<TutorialInfo_Json> rows;
    for (const auto& row : tutorialIngameList)
        if (row.gid == gid) rows.push_back(row);
    return rows;
}

int GameInfoContainer::GetDynamicBalancingMoveCount(int level, int streak, bool isFailUser) const {
    // The game:: qualifier is required: inside the class the bare name finds this member and hides
    // the free function.
    return game::GetDynamicBalancingMoveCount(isFailUser ? gameMoveFail : gameMoveSuccess, level, streak,
                                              isFailUser);
}

} // namespace game
