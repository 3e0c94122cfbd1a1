// The only file that turns level records into JSON and back.
#include "game/board/level/level_data.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Every stored field, once, in the order they are written.
template <class Level, class Visitor> void VisitFields(Level& l, Visitor& v) {
    // Both directions run through this list: Level is deduced as const LevelData when writing and
    // as LevelData when reading. A field missing here would be dropped on writing and keep its
    // default on reading. The order also decides which of several wrong fields gets reported.
    v("gid", l.gid);
    v("tile", l.tile);
    v("tile_cover_data", l.tile_cover_data);
    v("block_data", l.block_data);
    v("tile_data", l.tile_data);
    v("block_data_add", l.block_data_add);
    v("block_cover_data", l.block_cover_data);
    v("drop_block_data", l.drop_block_data);
    v("drop_rate", l.drop_rate);
    v("goal_data", l.goal_data);
    v("block_generator_data", l.block_generator_data);
    v("general_generator", l.general_generator);
    v("bringdown_max_count", l.bringdown_max_count);
    v("is_drop", l.is_drop);
    v("moves", l.moves);
    v("collect_data", l.collect_data);
    v("random_data", l.random_data);
    v("fence_data", l.fence_data);
    v("game_mode", l.game_mode);
    v("star_point_1", l.star_point_1);
    v("star_point_2", l.star_point_2);
    v("star_point_3", l.star_point_3);
    v("move", l.move);
    v("moves_crystal", l.moves_crystal);
    v("order", l.order);
    v("startTimeStamp", l.startTimeStamp);
    v("difficulty", l.difficulty);
    v("last_update_date", l.last_update_date);
    v("isHardLevel", l.isHardLevel);
}

// The shortest text that reads back as the same float, so 0.1f is written 0.1.
double FloatForJson(float value) {
    // JSON has no way to write infinity or NaN, so such a value is stored as 0.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // Widening 0.1f directly would keep the float's rounding error and print 0.10000000149011612.
    // Parsing its short text as a double gives the double nearest to 0.1, which prints as 0.1.
    double wide = 0;
    std::from_chars(buffer, end, wide);
    return wide;
}

// Stores each visited field under its key. An ordered_json keeps keys in the order they are added,
// so the visiting order is the order in the text.
struct Writer {
    Json& out;
    void operator()(const char* key, const int& v) { out[key] = v; }
    void operator()(const char* key, const bool& v) { out[key] = v; }
    void operator()(const char* key, const float& v) { out[key] = FloatForJson(v); }
    void operator()(const char* key, const std::string& v) { out[key] = v; }
    void operator()(const char* key, const std::optional<std::string>& v) {
        // An empty but present string is still written as "", which keeps it distinct from an
        // absent one after reading back.
        if (v) out[key] = *v;
    }
};

// Fills the fields of a level one by one and stops taking values at the first wrong one. It holds
// the JSON by reference, so the JSON must outlive it.
struct Reader {
    const Json& in;
    std::string error; // the first wrong field

    // Null means "leave the field alone": the key is missing, its value is null, or an earlier
    // field was already wrong. The last case makes the first error stick, since no later field
    // gets as far as Wrong.
    const Json* Find(const char* key) {
        auto it = in.find(key);
        if (it == in.end() || it->is_null() || !error.empty()) return nullptr;
        return &*it;
    }
    void Wrong(const char* key, const char* expected) {
        error = fmt::format("\"{}\" is not {}", key, expected);
    }

    void operator()(const char* key, int& v) {
        const Json* j = Find(key);
        if (!j) return;
        // The unsigned test comes first because is_number_integer is also true for unsigned
        // values, and a huge one read as int64 would wrap and could seem to fit. So 3000000000 is
        // refused by the first branch and -3000000000 by the second. A number with a fraction
        // part, even 5.0, is a float in JSON terms and falls through to false.
        bool fits = j->is_number_unsigned()  ? j->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                    : j->is_number_integer() ? j->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   j->get<std::int64_t>() <= std::numeric_limits<int>::max()
                                             : false;
        if (!fits) return Wrong(key, "a 32-bit whole number");
        v = static_cast<int>(j->get<std::int64_t>());
    }
    void operator()(const char* key, bool& v) {
        const Json* j = Find(key);
        if (!j) return;
        // The numbers 0 and 1 are not taken as booleans.
        if (!j->is_boolean()) return Wrong(key, "true or false");
        v = j->get<bool>();
    }
    void operator()(const char* key, float& v) {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_number()) return Wrong(key, "a number");
        double wide = j->get<double>();
        // The range is tested while the value is still a double, because converting one that a
        // float cannot hold is undefined. For example, 1e39 is refused. The negated form would
        // turn down NaN too, as any comparison with NaN is false.
        if (!(std::fabs(wide) <= std::numeric_limits<float>::max()))
            return Wrong(key, "a number in float range");
        v = static_cast<float>(wide);
    }
    void operator()(const char* key, std::string& v) {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_string()) return Wrong(key, "text");
        v = j->get<std::string>();
    }
    void operator()(const char* key, std::optional<std::string>& v) {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_string()) return Wrong(key, "text");
        // Assigning makes the optional present, even for "". A missing or null key never gets here
        // and leaves it absent.
        v = j->get<std::string>();
    }
};

// Reads one record; `error` may be null when the caller does not want the reason.
std::optional<LevelData> ReadLevel(const Json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "a level is not a JSON object";
        return std::nullopt;
    }
    LevelData level;
    Reader reader{json, {}};
    VisitFields(level, reader);
    // The fields before the wrong one are already filled in by now, so the half-read level is
    // dropped.
    if (!reader.error.empty()) {
        if (error) *error = reader.error;
        return std::nullopt;
    }
    return level;
}

Json WriteLevel(const LevelData& level) {
    Json out = Json::object();
    Writer writer{out};
    VisitFields(level, writer);
    return out;
}

std::optional<Json> Parse(std::string_view text, std::string* error) {
    // The last two arguments mean no callback and no exceptions, so bad text comes back as a
    // discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return json;
}

// An indent of -1 gives one line without extra spaces. The replace handler puts the Unicode
// replacement character in place of invalid UTF-8, where the default handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace

std::optional<LevelData> LevelDataFromJson(std::string_view text, std::string* error) {
    auto json = Parse(text, error);
    if (!json) return std::nullopt;
    return ReadLevel(*json, error);
}

std::optional<std::vector<LevelData>> LevelListFromJson(std::string_view text, std::string* error) {
    auto json = Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        if (error) *error = "a level list is not a JSON array";
        return std::nullopt;
    }
    std::vector<LevelData> levels;
    for (const Json& entry : *json) {
        std::string why;
        auto level = ReadLevel(entry, &why);
        if (!level) {
            // The count of levels read so far is the zero-based index of the failing one: a bad
            // third entry is reported as "level 2: ...".
            if (error) *error = fmt::format("level {}: {}", levels.size(), why);
            return std::nullopt;
        }
        levels.push_back(std::move(*level));
    }
    return levels;
}

std::string ToJson(const LevelData& level) { return Dump(WriteLevel(level)); }

std::string ToJson(const std::vector<LevelData>& levels) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const LevelData& level : levels)
        out.push_back(WriteLevel(level));
    return Dump(out);
}

} // namespace game
