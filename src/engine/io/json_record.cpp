#include "engine/io/json_record.h"

#include "engine/io/json_depth.h"

#include <charconv>

namespace eng {

double json_detail::FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = 0;
    std::from_chars(buffer, result.ptr, wide);
    return wide;
}

std::optional<Json> ParseJson(std::string_view text) {
    // A server or a file nested past the ceiling is refused like one that is not JSON.
    Json json;
    if (ParseJsonWithin(text, json) != JsonParse::Ok) return std::nullopt;
    return json;
}

std::string JsonText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace eng
