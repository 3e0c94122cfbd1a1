/*
 * Reads the separator-based texts of a level into records and writes records back as text. The
 * decoders split from the outer separator inwards, and those that return Decoded stop at the first
 * bad piece with a reason. Block, tile and extra-block records go through the Check functions
 * while they are decoded, whereas drop and collect entries only have their numbers parsed. The
 * pieces cut by Split are views into the input, so the input must stay alive until the records are
 * built. The encoders share Join, and the drop rate encoder adds markers for empty points.
 */
#include "game/board/level/data_parsing_manager.h"

#include "game/board/cells/block_template.h"
#include "game/board/geometry/cell_key.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fmt/format.h>

namespace game {

namespace {

// Pictures that a record's numbers index later; a number beyond them is refused here.
constexpr int kLegoPictureCount = 5; // hit points 0..4
constexpr int kTopPictureCount = 2;  // standing, spinning
constexpr int kMaxExtraSlots = kDropColumnCount;

// Returns views into text, not copies. With keepEmpty the place of a piece is meaningful, so
// "a__b" gives three pieces and empty text gives one empty piece. Without it "a__b" gives two
// pieces and empty text gives none.
std::vector<std::string_view> Split(std::string_view text, char separator, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

// A decimal integer with an optional leading "-", nothing else.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    if (text.empty() || text == "-") return std::nullopt;
    std::int64_t value = 0;
    // from_chars skips no spaces, takes no "+" and stops at the first character it cannot use, so
    // the end has to be compared too: "12x" parses as 12 but stops early and is refused. Leading
    // zeros are accepted, which DropKindText relies on for "074".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int16_t> ParseInt16(std::string_view text) {
    auto value = ParseInteger(text);
    // The range is tested before the cast, so 40000 is refused instead of turning into -25536.
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    auto value = ParseInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// What a kind's picture needs of the record's colour and modeIndex.
struct PictureRule {
    BlockTemplate kind;
    bool pictureByColour; // indexed by colour: Random or a real colour, never None
    int modeMin;
    int modeMax;
};
// INT_MIN to INT_MAX lets any modeIndex through. A kind without a row here has no demands on
// colour or modeIndex, so CheckPicture accepts it.
constexpr PictureRule kPictureRules[] = {
    {BlockTemplate::Normal_Block, true, INT_MIN, INT_MAX},
    {BlockTemplate::Special_Block, true, INT_MIN, INT_MAX},
    {BlockTemplate::Poketball_Block, true, INT_MIN, INT_MAX},
    {BlockTemplate::RandomBox_Block, true, INT_MIN, INT_MAX},
    {BlockTemplate::LegoBlcok, false, 0, kLegoPictureCount - 1},
    {BlockTemplate::TopSpinBlock, false, 0, kTopPictureCount - 1},
};

// Returns the reason a picture is missing, or empty text when there is nothing to object to. The
// template is worked out first, because the same colour or modeIndex may be fine for one kind and
// out of range for another. Callers run CheckKinds before this, so TemplateFor gets known block
// and obstacle types.
std::string CheckPicture(BlockType blockType, ColorType colorType, ObstacleType obstacleType,
                         ObstacleLayerType layer, int modeIndex) {
    BlockTemplate kind = TemplateFor(blockType, obstacleType, layer);
    // The Special_Block template alone is not enough: the block type must also be one that
    // IsSpecial accepts.
    if (kind == BlockTemplate::Special_Block && !IsSpecial(blockType))
        return fmt::format("block type {} has no picture", Code(blockType));
    for (const PictureRule& rule : kPictureRules) {
        if (rule.kind != kind) continue;
        // Rainbow is the one special block that may come with colour None; the other specials need
        // a colour to pick their picture.
        bool colourless = kind == BlockTemplate::Special_Block && blockType == BlockType::Rainbow;
        if (rule.pictureByColour && !colourless && colorType == ColorType::None)
            return fmt::format("a {} needs a colour", TemplateName(kind));
        // Both bounds are inclusive: a LegoBlcok passes with modeIndex 0 to 4 and fails with 5 or
        // -1.
        if (modeIndex < rule.modeMin || modeIndex > rule.modeMax)
            return fmt::format("{} modeIndex {} has no picture", TemplateName(kind), modeIndex);
    }
    return {};
}

// Reports the first unknown number only, in the order block, colour, obstacle.
std::string CheckKinds(BlockType blockType, ColorType colorType, ObstacleType obstacleType) {
    if (!IsKnown(blockType)) return fmt::format("unknown block type {}", Code(blockType));
    if (!IsKnown(colorType)) return fmt::format("unknown colour {}", Code(colorType));
    if (!IsKnown(obstacleType)) return fmt::format("unknown obstacle type {}", Code(obstacleType));
    return {};
}

// Shared by the block and tile decoders. Record supplies DeSerialize, and check returns a reason
// or empty text. The first bad entry ends the work, and its index in the reason counts from 0.
template <class Record, class Check>
Decoded<std::vector<Record>> DecodeRecords(std::string_view dataText, const char* what, Check check) {
    std::vector<Record> records;
    // Empty pieces are kept, so a doubled or trailing "_" is passed to DeSerialize as an empty
    // record instead of being skipped, and the reported indices match the places in the text.
    auto pieces = Split(dataText, '_', true);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto record = Record::DeSerialize(pieces[i]);
        if (!record)
            return Decoded<std::vector<Record>>::Fail(fmt::format("{} entry {}: not a record", what, i));
        if (auto why = check(*record); !why.empty())
            return Decoded<std::vector<Record>>::Fail(fmt::format("{} entry {}: {}", what, i, why));
        records.push_back(*record);
    }
    return Decoded<std::vector<Record>>::Ok(std::move(records));
}

// An old spelling of Normal, in the block type of a drop entry only.
constexpr std::string_view kOldNormalText = "74";

// "block^colour^obstacle:count", shared by drop_rate and collect_data.
struct KindAndCount {
    std::int32_t blockType = 0;
    std::int32_t colorType = 0;
    std::int32_t obstacleType = 0;
    std::int16_t count = 0;
};

// Cuts "1^2^0:30" at ":" into kind and count, then the kind at "^" into 1, 2 and 0. Values stay
// plain integers, not checked against the known kinds, and the callers cast them to the enums.
// With normalIs74 the block text "74" means Normal; without it 74 is an ordinary number.
Decoded<KindAndCount> ParseKindAndCount(std::string_view entry, bool normalIs74) {
    using Result = Decoded<KindAndCount>;
    auto halves = Split(entry, DataParsingManager::SEPARATOR_BETWEEN_DROPBLOCKTYPE_AND_DROPRATE, false);
    if (halves.size() < 2) return Result::Fail(fmt::format("\"{}\" has no count", entry));
    auto kind = Split(halves[0], DataParsingManager::SEPARATOR_OF_DROPBLOCKTYPE, false);
    if (kind.size() < 3) return Result::Fail(fmt::format("\"{}\" needs block^colour^obstacle", halves[0]));
    KindAndCount out;
    // The text is compared, not the number, so only the exact spelling "74" becomes Normal. "074"
    // goes to ParseInt32 and stays the number 74.
    auto block = normalIs74 && kind[0] == kOldNormalText
                     ? std::optional<std::int32_t>(Code(BlockType::Normal))
                     : ParseInt32(kind[0]);
    auto colour = ParseInt32(kind[1]);
    auto obstacle = ParseInt32(kind[2]);
    auto count = ParseInt16(halves[1]);
    if (!block || !colour || !obstacle)
        return Result::Fail(fmt::format("\"{}\" is not three numbers", halves[0]));
    // Tested apart from the kind so that the reason quotes the half that is wrong. A count of
    // 32767 is accepted and 32768 is refused.
    if (!count) return Result::Fail(fmt::format("count \"{}\" is not a 16-bit number", halves[1]));
    out.blockType = *block;
    out.colorType = *colour;
    out.obstacleType = *obstacle;
    out.count = *count;
    return Result::Ok(out);
}

// Item can be any type with these three fields; drop entries go through DropKindText instead of
// calling this directly.
template <class Item> std::string KindText(const Item& kind) {
    return fmt::format("{}^{}^{}", Code(kind.blockType), Code(kind.colorType), Code(kind.obstacleType));
}

// A drop entry's block type written as the number 74 would read back as Normal, so it is
// written "074", which reads as the number.
std::string DropKindText(const ObjectType& kind) {
    std::string text = KindText(kind);
    // The separator is part of the prefix, so "74^1^0" becomes "074^1^0" while "740^1^0" is left
    // as it is.
    return text.starts_with(std::string(kOldNormalText) + DataParsingManager::SEPARATOR_OF_DROPBLOCKTYPE)
               ? "0" + text
               : text;
}

template <class List, class Write> std::string Join(const List& list, char separator, Write write) {
    std::string out;
    // A flag is used because out can still be empty after the first item: an empty slot followed
    // by X must give "_X", and a test on out.empty() would lose that separator.
    bool first = true;
    for (const auto& item : list) {
        if (!first) out += separator;
        first = false;
        out += write(item);
    }
    return out;
}

} // namespace

// --- checks ---------------------------------------------------------------------------------

std::string DataParsingManager::CheckBlock(const BlockDataObject& b) {
    // The kinds are tested first because CheckPicture picks a template from them. The cell is
    // tested before the picture, so a record with both faults reports the cell.
    if (auto why = CheckKinds(b.blockType, b.colorType, b.obstacleType); !why.empty()) return why;
    if (!IsKnown(b.obstacleLayerType)) return fmt::format("unknown layer {}", Code(b.obstacleLayerType));
    if (!IsBoardCell(b.positionX, b.positionY))
        return fmt::format("cell ({}, {}) is off the board", b.positionX, b.positionY);
    return CheckPicture(b.blockType, b.colorType, b.obstacleType, b.obstacleLayerType, b.modeIndex);
}

// A generator entry makes a block through the factory, so the same pictures must exist.
// Bubble (a plain block of random colour in a bubble) and TopSpin_1 (a spinning top) are
// turned into their blocks by the generator.
std::string DataParsingManager::CheckDrop(const DropObjectType& drop) {
    if (auto why = CheckKinds(drop.blockType, drop.colorType, drop.obstacleType); !why.empty()) return why;
    if (drop.obstacleType == ObstacleType::Bubble || drop.obstacleType == ObstacleType::TopSpin_1) return {};
    // A drop entry carries no layer, so None stands in when the template is chosen.
    return CheckPicture(drop.blockType, drop.colorType, drop.obstacleType, ObstacleLayerType::None,
                        drop.modeIndex);
}

std::string DataParsingManager::CheckGoal(const ObjectType& kind) {
    return CheckKinds(kind.blockType, kind.colorType, kind.obstacleType);
}

std::string DataParsingManager::CheckTile(const TileDataObject& t) {
    if (!IsKnown(t.tileType)) return fmt::format("unknown tile type {}", Code(t.tileType));
    if (!IsKnown(t.topLayerType)) return fmt::format("unknown top layer {}", Code(t.topLayerType));
    if (!IsBoardCell(t.positionX, t.positionY))
        return fmt::format("cell ({}, {}) is off the board", t.positionX, t.positionY);
    return {};
}

// --- decoders -------------------------------------------------------------------------------

Decoded<std::vector<BlockDataObject>>
DataParsingManager::ConvertTextToBlockDataObjectList(std::string_view dataText) {
    return DecodeRecords<BlockDataObject>(dataText, "block_data", CheckBlock);
}

Decoded<std::vector<TileDataObject>>
DataParsingManager::ConvertTextToTileDataObjectList(std::string_view dataText) {
    return DecodeRecords<TileDataObject>(dataText, "tile_data", CheckTile);
}

Decoded<ExtraBlockGroups>
DataParsingManager::ConvertTextToExtraBlockDataObjectList(std::string_view dataText) {
    ExtraBlockGroups groups;
    // Empty groups and slots are kept because a slot's place gives its column: "_X" leaves slot 0
    // empty and puts X in slot 1. Empty text therefore yields one group with one empty slot, not
    // an empty list.
    auto groupTexts = Split(dataText, SEPARATOR_OF_DROPPOINT, true);
    for (std::size_t g = 0; g < groupTexts.size(); ++g) {
        auto slots = Split(groupTexts[g], SEPARATOR_WITH_DROPBLOCKS, true);
        // Nine slots pass and ten fail, since a slot with index 9 would have no generator column.
        if (slots.size() > kMaxExtraSlots)
            return Decoded<ExtraBlockGroups>::Fail(fmt::format(
                "block_data_add group {}: {} slots for {} columns", g, slots.size(), kMaxExtraSlots));
        // The reference stays valid through the inner loop because nothing is added to groups
        // until the next round.
        auto& group = groups.emplace_back();
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (slots[s].empty()) {
                group.emplace_back();
                continue;
            }
            auto block = BlockDataObject::DeSerialize(slots[s]);
            // CheckBlock runs only when a record was read, so the dereference is never made on an
            // empty optional.
            std::string why = block ? CheckBlock(*block) : "not a record";
            if (!why.empty())
                return Decoded<ExtraBlockGroups>::Fail(
                    fmt::format("block_data_add group {} slot {}: {}", g, s, why));
            group.push_back(*block);
        }
    }
    return Decoded<ExtraBlockGroups>::Ok(std::move(groups));
}

Decoded<DropPointList> DataParsingManager::ParseDropBlockString(std::string_view data) {
    DropPointList points;
    // Dropping empty pieces at both levels gives "&&" and "&_&" different meanings. "A&&B" has two
    // points, so B lands in column 1. In "A&_&B" the middle piece is not empty, so it makes a
    // point, but it splits into no entries, and B stays in column 2.
    for (std::string_view pointText : Split(data, SEPARATOR_OF_DROPPOINT, false)) {
        auto& point = points.emplace_back();
        for (std::string_view entry : Split(pointText, SEPARATOR_WITH_DROPBLOCKS, false)) {
            // Passes true because the old spelling "74" for Normal is valid in drop entries;
            // ParseCollectList passes false.
            auto parsed = ParseKindAndCount(entry, true);
            if (!parsed) return Decoded<DropPointList>::Fail("drop_rate: " + parsed.error);
            DropRateObject drop;
            drop.dropObjectType.blockType = static_cast<BlockType>(parsed->blockType);
            drop.dropObjectType.colorType = static_cast<ColorType>(parsed->colorType);
            drop.dropObjectType.obstacleType = static_cast<ObstacleType>(parsed->obstacleType);
            // Only the kind and the rate come from the text; modeIndex keeps the default that
            // DropObjectType gives it.
            drop.dropRate = parsed->count;
            point.push_back(drop);
        }
    }
    // Guarantees that each of the nine columns can be indexed, even for empty text. Points beyond
    // nine are left in place, not cut off.
    while (points.size() < kDropColumnCount)
        points.emplace_back();
    return Decoded<DropPointList>::Ok(std::move(points));
}

// Goals are not compared with the known kinds here, so a well-formed entry with an unknown kind
// still ends up in the list.
Decoded<std::vector<CollectObject>> DataParsingManager::ParseCollectList(std::string_view data) {
    std::vector<CollectObject> goals;
    for (std::string_view entry : Split(data, SEPARATOR_WITH_DROPBLOCKS, false)) {
        auto parsed = ParseKindAndCount(entry, false);
        if (!parsed) return Decoded<std::vector<CollectObject>>::Fail("collect_data: " + parsed.error);
        CollectObject goal;
        goal.collectObjectType.blockType = static_cast<BlockType>(parsed->blockType);
        goal.collectObjectType.colorType = static_cast<ColorType>(parsed->colorType);
        goal.collectObjectType.obstacleType = static_cast<ObstacleType>(parsed->obstacleType);
        goal.collectCount = parsed->count;
        goals.push_back(goal);
    }
    return Decoded<std::vector<CollectObject>>::Ok(std::move(goals));
}

Decoded<std::optional<std::vector<CollectObject>>>
DataParsingManager::ConvertCollectObjectString(const std::optional<std::string>& data) {
    using Result = Decoded<std::optional<std::vector<CollectObject>>>;
    // An absent text is a success that holds nullopt, so a caller has to test the Decoded first
    // and the inner optional after it.
    if (!data) return Result::Ok(std::nullopt);
    auto goals = ParseCollectList(*data);
    if (!goals) return Result::Fail(goals.error);
    return Result::Ok(std::move(*goals));
}

// Never fails. An entry without "_" is skipped, and anything after a second "_" is ignored. From
// "a_5/b/c_2//d_1" it returns a with 5 and c with 2: b has no count, and the empty entry ends the
// reading before d. The count stays text and is not checked to be a number.
std::vector<GoalDataEntry> DataParsingManager::ParseGoalData(std::string_view data) {
    std::vector<GoalDataEntry> goals;
    for (std::string_view entry : Split(data, '/', true)) {
        if (entry.empty()) break;
        auto pieces = Split(entry, '_', true);
        if (pieces.size() < 2) continue;
        goals.push_back({std::string(pieces[0]), std::string(pieces[1])});
    }
    return goals;
}

// --- encoders -------------------------------------------------------------------------------

std::string
DataParsingManager::ConvertBlockDataObjectListToText(const std::vector<BlockDataObject>& dataObjectList) {
    return Join(dataObjectList, SEPARATOR_WITH_DROPBLOCKS,
                [](const BlockDataObject& b) { return b.Serialize(); });
}

std::string DataParsingManager::ConvertBlockDataObjectListToText(const ExtraBlockGroups& dataObjectList) {
    // An empty slot writes nothing but still gets its separators, so later slots keep their
    // columns when the text is read back.
    return Join(dataObjectList, SEPARATOR_OF_DROPPOINT, [](const auto& group) {
        return Join(group, SEPARATOR_WITH_DROPBLOCKS, [](const std::optional<BlockDataObject>& slot) {
            return slot ? slot->Serialize() : std::string();
        });
    });
}

std::string
DataParsingManager::ConvertTileDataObjectListToText(const std::vector<TileDataObject>& dataObjectList) {
    return Join(dataObjectList, SEPARATOR_WITH_DROPBLOCKS,
                [](const TileDataObject& t) { return t.Serialize(); });
}

// An empty point reads as no point at all and would move every later point a column to the
// left, so one that has points with entries after it is written as a lone "_", which keeps its
// column and still holds no entry. Empty points at the end are written empty, up to the nine
// that decoding fills in again.
std::string
DataParsingManager::ConvertDropRateToText(const std::vector<std::vector<DropObjectItem>>& dropPointList) {
    // Points before this one keep their columns; more than nine points all keep them.
    std::size_t kept = dropPointList.size() > kDropColumnCount ? dropPointList.size() : 0;
    for (std::size_t i = 0; i < dropPointList.size(); ++i)
        if (!dropPointList[i].empty()) kept = std::max(kept, i + 1);
    std::string out;
    for (std::size_t i = 0; i < dropPointList.size(); ++i) {
        if (i > 0) out += SEPARATOR_OF_DROPPOINT;
        if (dropPointList[i].empty() && i < kept) out += SEPARATOR_WITH_DROPBLOCKS;
        out += Join(dropPointList[i], SEPARATOR_WITH_DROPBLOCKS, [](const DropObjectItem& item) {
            return fmt::format("{}{}{}", DropKindText(item.dropObjectType),
                               SEPARATOR_BETWEEN_DROPBLOCKTYPE_AND_DROPRATE, item.dropRate);
        });
    }
    return out;
}

std::string DataParsingManager::ConvertCollectListToText(const std::vector<CollectObject>& collectList) {
    // Uses KindText without the leading zero, because ParseCollectList already reads 74 as the
    // plain number.
    return Join(collectList, SEPARATOR_WITH_DROPBLOCKS, [](const CollectObject& goal) {
        return fmt::format("{}{}{}", KindText(goal.collectObjectType),
                           SEPARATOR_BETWEEN_DROPBLOCKTYPE_AND_DROPRATE, goal.collectCount);
    });
}

std::string DataParsingManager::ConvertGoalDataToText(const std::vector<GoalDataEntry>& goals) {
    // The "_" is written even when code and count are both empty, so no goal becomes an empty
    // entry, which would end the reading in ParseGoalData.
    return Join(goals, '/', [](const GoalDataEntry& goal) { return goal.code + "_" + goal.count; });
}

// Makes one output list for every point, empty ones included, because ConvertDropRateToText takes
// the column from the index.
std::vector<std::vector<DropObjectItem>> DataParsingManager::ToDropObjectItems(const DropPointList& points) {
    std::vector<std::vector<DropObjectItem>> items;
    for (const auto& point : points) {
        auto& out = items.emplace_back();
        for (const DropRateObject& drop : point) {
            const DropObjectType& kind = drop.dropObjectType;
            out.push_back({{kind.blockType, kind.colorType, kind.obstacleType}, drop.dropRate});
        }
    }
    return items;
}

} // namespace game
