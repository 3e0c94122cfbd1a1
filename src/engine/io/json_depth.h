#pragma once
// JSON text with a ceiling on its nesting. The parser keeps its own stack, but every later walk
// of the value (a copy, a dump, a reader of fields) recurses once for each level, so text nested
// past the ceiling is refused while it is read, and nothing below the ceiling is ever built.
// Header-only over nlohmann, so that the local server shares it.
#include <nlohmann/json.hpp>

#include <string_view>

namespace eng {

// Far deeper than any message, record or table of the game (those stay under ten).
inline constexpr int kMaxJsonDepth = 32;

enum class JsonParse { Ok, NotJson, TooDeep };

// Parses without throwing; `out` holds the value only when the answer is Ok.
template <class JsonT>
JsonParse ParseJsonWithin(std::string_view text, JsonT& out, int maxDepth = kMaxJsonDepth) {
    using Event = typename JsonT::parse_event_t;
    bool tooDeep = false;
    // `depth` counts the containers around the one that starts: 0 for the outermost. A container
    // refused here is skipped whole, and so is everything inside it.
    auto within = [&tooDeep, maxDepth](int depth, Event event, JsonT&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    out = JsonT::parse(text.begin(), text.end(), within, false);
    if (tooDeep) {
        out = JsonT();
        return JsonParse::TooDeep;
    }
    return out.is_discarded() ? JsonParse::NotJson : JsonParse::Ok;
}

} // namespace eng
