#pragma once
// A board's cells by key "x_y". An entry can be emptied while its key stays, as the refill
// expects; lookups off the board find nothing. The live board keeps handles to its block and
// tile objects in two of these, a plain store keeps records.
#include "game/board/geometry/cell_key.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game {

template <class T> class CellDictionary {
public:
    T* Find(int x, int y) {
        auto it = entries_.find(XYString(x, y));
        return it == entries_.end() || !it->second ? nullptr : &*it->second;
    }
    const T* Find(int x, int y) const { return const_cast<CellDictionary*>(this)->Find(x, y); }
    bool HasKey(int x, int y) const { return entries_.contains(XYString(x, y)); }

    // Puts `value` in the cell when the key is absent or its entry empty; an occupied entry
    // is not replaced, and a cell off the board takes nothing.
    bool Insert(int x, int y, T value) {
        if (!IsBoardCell(x, y)) return false;
        auto& slot = entries_[std::string(XYString(x, y))];
        if (slot) return false;
        slot = std::move(value);
        return true;
    }
    // The entry becomes none; the key stays.
    void Empty(int x, int y) {
        auto it = entries_.find(XYString(x, y));
        if (it != entries_.end()) it->second.reset();
    }
    void Clear() { entries_.clear(); }
    std::size_t KeyCount() const { return entries_.size(); }

    template <class F> void ForEach(F&& visit) const {
        for (const auto& [key, entry] : entries_)
            if (entry) visit(*entry);
    }

private:
    std::map<std::string, std::optional<T>, std::less<>> entries_;
};

} // namespace game
