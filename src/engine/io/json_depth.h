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

// The deepest nesting of arrays and objects in `text`, counted without parsing (brackets inside
// strings do not count). Exact for any text the parser accepts, which has its brackets balanced.
inline int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Parses without throwing; `out` holds the value only when the answer is Ok. The depth is
// counted first, in one pass: the parser's per-event callback would cost a scan of the parent
// for every object closed, quadratic in a long list of records.
template <class JsonT>
JsonParse ParseJsonWithin(std::string_view text, JsonT& out, int maxDepth = kMaxJsonDepth) {
    if (JsonNestingDepth(text) > maxDepth) {
        out = JsonT();
        return JsonParse::TooDeep;
    }
    out = JsonT::parse(text.begin(), text.end(), nullptr, false);
    return out.is_discarded() ? JsonParse::NotJson : JsonParse::Ok;
}

} // namespace eng
