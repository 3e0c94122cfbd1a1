#pragma once
// One level or sub-level as the server sends it and the level cache keeps it: a flat JSON
// object whose keys are these field names. The board is in the compact strings, decoded by
// DataParsingManager (data_parsing_manager.h) or all at once by DecodeLevel (level_board.h).
#include "engine/io/record_fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LevelData {
    int gid = 0; // level number; a sub-level carries its level's
    std::string tile;
    std::string tile_cover_data;
    std::string block_data;
    std::string tile_data;
    std::string block_data_add;
    std::string block_cover_data;
    std::string drop_block_data;
    std::string drop_rate;
    std::string goal_data; // older goal text, read by the random-level popup only
    std::string block_generator_data;
    std::string general_generator;
    int bringdown_max_count = 0;
    bool is_drop = false;
    int moves = 0;
    std::optional<std::string> collect_data; // absent differs from empty
    std::optional<std::string> random_data;
    std::optional<std::string> fence_data;
    int game_mode = 0;
    int star_point_1 = 0;
    int star_point_2 = 0;
    int star_point_3 = 0;
    int move = 0;
    int moves_crystal = 0;
    int order = 0; // the k-th sub-level has order k + 2
    float startTimeStamp = 0.0f;
    int difficulty = 0;
    std::string last_update_date = "2020-03-19 07:27:56";
    bool isHardLevel = false;

    bool operator==(const LevelData&) const = default;
    ENG_FIELDS(gid, tile, tile_cover_data, block_data, tile_data, block_data_add, block_cover_data,
               drop_block_data, drop_rate, goal_data, block_generator_data, general_generator,
               bringdown_max_count, is_drop, moves, collect_data, random_data, fence_data, game_mode,
               star_point_1, star_point_2, star_point_3, move, moves_crystal, order, startTimeStamp,
               difficulty, last_update_date, isHardLevel)
};

// Unknown keys are ignored and a missing key (or null) keeps the default; a known key of the
// wrong type, or text that is not one JSON object, fails with the reason in `error`.
std::optional<LevelData> LevelDataFromJson(std::string_view text, std::string* error = nullptr);
// A JSON array of records (a range reply, the cache's list); fails as a whole.
std::optional<std::vector<LevelData>> LevelListFromJson(std::string_view text, std::string* error = nullptr);

// Compact JSON in field order; absent strings are left out, so it reads back the same.
std::string ToJson(const LevelData& level);
std::string ToJson(const std::vector<LevelData>& levels);

} // namespace game
