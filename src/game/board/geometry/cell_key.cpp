#include "game/board/geometry/cell_key.h"

#include <array>

namespace game {

namespace {

// Built once, so a key costs no allocation on the hot paths of the refill and the matcher.
const std::array<std::string, kColumnCount * kRowCount>& KeyTable() {
    static const auto table = [] {
        std::array<std::string, kColumnCount * kRowCount> keys;
        for (int x = 0; x < kColumnCount; ++x)
            for (int y = 0; y < kRowCount; ++y)
                keys[x * kRowCount + y] = std::to_string(x) + "_" + std::to_string(y);
        return keys;
    }();
    return table;
}

} // namespace

std::string_view XYString(int x, int y) {
    if (!IsBoardCell(x, y)) return {};
    return KeyTable()[x * kRowCount + y];
}

} // namespace game
