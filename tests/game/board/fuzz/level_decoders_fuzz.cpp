// Feeds outside text to every level decoder. Whatever the input: no crash, no read out of
// bounds, and whatever decodes re-encodes to text that decodes to the same records.
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_board.h"
#include "game/board/level/level_data.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace game;

namespace {

// Aborts instead of using assert, so the check also works in builds with NDEBUG; the fuzzer
// reports the abort as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

void BlockData(std::string_view text) {
    auto blocks = DataParsingManager::ConvertTextToBlockDataObjectList(text);
    // Refusing the text is a valid outcome; the round trip is demanded of accepted text.
    if (!blocks) return;
    // Records are compared, not texts, so the encoder need not reproduce the input's own spelling.
    auto again = DataParsingManager::ConvertTextToBlockDataObjectList(
        DataParsingManager::ConvertBlockDataObjectListToText(*blocks));
    Require(again && *again == *blocks);
}

void TileData(std::string_view text) {
    auto tiles = DataParsingManager::ConvertTextToTileDataObjectList(text);
    if (!tiles) return;
    auto again = DataParsingManager::ConvertTextToTileDataObjectList(
        DataParsingManager::ConvertTileDataObjectListToText(*tiles));
    Require(again && *again == *tiles);
}

void ExtraBlocks(std::string_view text) {
    auto groups = DataParsingManager::ConvertTextToExtraBlockDataObjectList(text);
    if (!groups) return;
    auto again = DataParsingManager::ConvertTextToExtraBlockDataObjectList(
        DataParsingManager::ConvertBlockDataObjectListToText(*groups));
    Require(again && *again == *groups);
    // The result is not looked at: the call has to survive whatever groups were accepted.
    DropAddQueues(*groups);
}

void DropRate(std::string_view text) {
    auto points = DataParsingManager::ParseDropBlockString(text);
    if (!points) return;
    // Accepted text has to yield at least one point per drop column.
    Require(points->size() >= kDropColumnCount);
    // The writer takes drop items, not points, so this round trip covers that conversion too.
    auto again = DataParsingManager::ParseDropBlockString(
        DataParsingManager::ConvertDropRateToText(DataParsingManager::ToDropObjectItems(*points)));
    Require(again && *again == *points);
}

void CollectData(std::string_view text) {
    auto goals = DataParsingManager::ParseCollectList(text);
    if (!goals) return;
    auto again = DataParsingManager::ParseCollectList(DataParsingManager::ConvertCollectListToText(*goals));
    Require(again && *again == *goals);
}

void GoalData(std::string_view text) {
    auto goals = DataParsingManager::ParseGoalData(text);
    // This parser has no failure result, so every input goes through the comparison, malformed
    // text included.
    Require(DataParsingManager::ParseGoalData(DataParsingManager::ConvertGoalDataToText(goals)) == goals);
}

void Level(std::string_view text) {
    auto level = LevelDataFromJson(text);
    if (!level) return;
    auto again = LevelDataFromJson(ToJson(*level));
    Require(again && *again == *level);
    // The board texts inside an accepted level are still arbitrary; decoding them must not crash,
    // whatever the result.
    DecodeLevel(*level);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The view is not null-terminated, so a decoder that looks for a terminator reads out of
    // bounds. An input of one byte gives an empty text.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte picks the decoder and the rest is its text: 9 % 7 = 2 goes to ExtraBlocks. A
    // remainder of 6 falls to Level.
    switch (data[0] % 7) {
    case 0:
        BlockData(text);
        break;
    case 1:
        TileData(text);
        break;
    case 2:
        ExtraBlocks(text);
        break;
    case 3:
        DropRate(text);
        break;
    case 4:
        CollectData(text);
        break;
    case 5:
        GoalData(text);
        break;
    default:
        Level(text);
        break;
    }
    return 0;
}
