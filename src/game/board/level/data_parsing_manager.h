#pragma once
// The codec of a level's strings. The game's flow only decodes; the encoders are the exact
// inverses and write level text in the same form, for the level-authoring tool.
//
// A decoder fails as a whole, with a reason, and never returns part of a list. Beyond the
// grammar the block and tile decoders also reject numbers that would index a table out of
// range later: an unknown kind, colour or layer, a cell off the board, a colour or Lego/top
// variant that has no picture, a tenth slot in a block_data_add group. The generator weights
// and the goals keep every number as sent: the server may know kinds this build does not, and
// their users check them (CheckDrop, CheckGoal) before making or showing anything.
#include "game/board/level/decoded.h"
#include "game/board/level/level_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Generator columns: cell (x, y) feeds column 2x + (y & 1).
inline constexpr int kDropColumnCount = 9;
constexpr int DropColumn(int x, int y) { return 2 * x + (y & 1); }

using DropPointList = std::vector<std::vector<DropRateObject>>;
using ExtraBlockGroups = std::vector<std::vector<std::optional<BlockDataObject>>>;

class DataParsingManager {
public:
    static constexpr char SEPARATOR_OF_DROPPOINT = '&';
    static constexpr char SEPARATOR_WITH_DROPBLOCKS = '_';
    static constexpr char SEPARATOR_BETWEEN_DROPBLOCKTYPE_AND_DROPRATE = ':';
    static constexpr char SEPARATOR_OF_DROPBLOCKTYPE = '^';

    // --- decoders -------------------------------------------------------------------------
    static Decoded<std::vector<BlockDataObject>> ConvertTextToBlockDataObjectList(std::string_view dataText);
    static Decoded<std::vector<TileDataObject>> ConvertTextToTileDataObjectList(std::string_view dataText);
    // Slot j of every group belongs to generator column j; an empty slot is none.
    static Decoded<ExtraBlockGroups> ConvertTextToExtraBlockDataObjectList(std::string_view dataText);
    // At least nine point lists; empty points are dropped first, so later ones shift left.
    static Decoded<DropPointList> ParseDropBlockString(std::string_view data);
    // None for an absent text, an empty list for the empty text.
    static Decoded<std::optional<std::vector<CollectObject>>>
    ConvertCollectObjectString(const std::optional<std::string>& data);
    // The same for a text that is present.
    static Decoded<std::vector<CollectObject>> ParseCollectList(std::string_view data);
    // The older goal text: "/" entries up to the first empty one, each "code_count".
    static std::vector<GoalDataEntry> ParseGoalData(std::string_view data);

    // --- encoders -------------------------------------------------------------------------
    static std::string ConvertBlockDataObjectListToText(const std::vector<BlockDataObject>& dataObjectList);
    static std::string ConvertBlockDataObjectListToText(const ExtraBlockGroups& dataObjectList);
    static std::string ConvertTileDataObjectListToText(const std::vector<TileDataObject>& dataObjectList);
    static std::string ConvertDropRateToText(const std::vector<std::vector<DropObjectItem>>& dropPointList);
    static std::string ConvertCollectListToText(const std::vector<CollectObject>& collectList);
    static std::string ConvertGoalDataToText(const std::vector<GoalDataEntry>& goals);

    // The encoder's form of decoded drop points (modeIndex is not written).
    static std::vector<std::vector<DropObjectItem>> ToDropObjectItems(const DropPointList& points);

    // --- range checks, shared with the level checker ------------------------------------------
    // Empty when the record is fit to build; else the reason.
    static std::string CheckBlock(const BlockDataObject& block);
    static std::string CheckTile(const TileDataObject& tile);
    // Empty when a generator of this build can make the entry.
    static std::string CheckDrop(const DropObjectType& drop);
    // Empty when this build knows the goal's kind, so it can show and count it.
    static std::string CheckGoal(const ObjectType& kind);
};

} // namespace game
