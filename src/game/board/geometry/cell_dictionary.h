#pragma once
// A board's cells by key "x_y". An entry can be emptied while its key stays, as the refill
// expects; lookups off the board find nothing. The live board keeps handles to its block and
// tile objects in two of these, a plain store keeps records.
#include "game/board/geometry/cell_key.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace game {

template <class T> class CellDictionary {
public:
    T* Find(int x, int y) {
        if (!IsBoardCell(x, y)) return nullptr;
        auto& entry = entries_[Index(x, y)];
        return entry ? &*entry : nullptr;
    }
    const T* Find(int x, int y) const { return const_cast<CellDictionary*>(this)->Find(x, y); }
    bool HasKey(int x, int y) const { return IsBoardCell(x, y) && keyed_[Index(x, y)]; }

    // Puts `value` in the cell when the key is absent or its entry empty; an occupied entry
    // is not replaced, and a cell off the board takes nothing.
    bool Insert(int x, int y, T value) {
        if (!IsBoardCell(x, y)) return false;
        std::size_t i = Index(x, y);
        if (entries_[i]) return false;
        if (!keyed_[i]) ++keys_;
        keyed_[i] = true;
        entries_[i] = std::move(value);
        return true;
    }
    // The entry becomes none; the key stays.
    void Empty(int x, int y) {
        if (IsBoardCell(x, y)) entries_[Index(x, y)].reset();
    }
    void Clear() {
        for (auto& entry : entries_)
            entry.reset();
        keyed_.fill(false);
        keys_ = 0;
    }
    std::size_t KeyCount() const { return keys_; }

    // In the order of the keys as text ("0_0", "0_1", "0_10", ...), which callers rely on.
    template <class F> void ForEach(F&& visit) const {
        for (std::size_t i : KeyOrder())
            if (entries_[i]) visit(*entries_[i]);
    }

private:
    // The board is small and fixed: a cell's entry is found by its place, not by its key's
    // text, since the turn looks cells up many thousands of times a second.
    static constexpr std::size_t kCells = static_cast<std::size_t>(kColumnCount * kRowCount);
    static constexpr std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * kRowCount + y); }
    static const std::array<std::size_t, kCells>& KeyOrder() {
        static const std::array<std::size_t, kCells> order = [] {
            std::array<std::size_t, kCells> o{};
            for (std::size_t i = 0; i < kCells; ++i)
                o[i] = i;
            auto key = [](std::size_t i) {
                return XYString(static_cast<int>(i) / kRowCount, static_cast<int>(i) % kRowCount);
            };
            std::sort(o.begin(), o.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
            return o;
        }();
        return order;
    }

    std::array<std::optional<T>, kCells> entries_{};
    std::array<bool, kCells> keyed_{};
    std::size_t keys_ = 0;
};

} // namespace game
