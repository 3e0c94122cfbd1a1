#pragma once
// A live board with the scene's destruction and combination managers and their templates; the
// match manager's swap, move and hint hooks recorded; a swap is the board after it: the dragged
// block already in the swap cell, its partner in the cell it came from.
#include "destroy/destroy_fixture.h"
#include "engine/scene/pool.h"
#include "game/combos/combo_manager.h"
#include "game/combos/combo_wiring.h"

#include <map>
#include <set>

namespace game::test {

using CellSet = std::set<std::pair<int, int>>;

class ComboTest : public DestroyTest {
protected:
    void SetUp() override {
        DestroyTest::SetUp();
        combos = PlaceComboManager(*eng::World::FindObject("Managers"));
        WireComboServices();
        MatchServices& s = MatchManager::Instance()->services;
        s.moveCount = [this] { ++moves; };
        s.resetHintList = [] {};
        s.revertSwapBlock = [this] { ++reverts; };
        s.playEffect = [](std::string_view) {};
        s.setPhase = [](int p) { TimelineManager::Set(static_cast<EventType>(p)); };
    }
    void Swap(DataPos cell0, DataPos cell1) {
        MatchManager::Instance()->changedPositionList = {cell0, cell1};
    }
    // Where every block of the board stands now.
    std::map<const HexaObject*, std::pair<int, int>> Snapshot() {
        std::map<const HexaObject*, std::pair<int, int>> at;
        for (int y = 0; y <= GlobalDataManager::Instance()->maxPositionY; ++y)
            for (int x = 0; x < kColumnCount; ++x)
                if (HexaObject* b = At(x, y)) at[b] = {x, y};
        return at;
    }
    // The cells (as they stood in `at`) of the blocks of the combination's match list.
    CellSet Listed(const std::map<const HexaObject*, std::pair<int, int>>& at, const CellSet& leaveOut = {}) {
        CellSet cells;
        for (const auto& b : *combos->matchList)
            if (auto it = at.find(b.Get()); it != at.end() && !leaveOut.contains(it->second))
                cells.insert(it->second);
        return cells;
    }
    static CellSet AllCells(int rows) {
        CellSet all;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < kColumnCount; ++x)
                all.insert({x, y});
        return all;
    }
    static bool Raised(const HexaObject* b) { return b && b->GetObject().LocalPosition().z < -1.0f; }
    static bool OutOf(std::string_view pool, std::string_view name) {
        eng::Pool* p = eng::Pools::Find(pool);
        if (!p || !p->Group()) return false;
        for (std::size_t i = 0; i < p->Group()->ChildCount(); ++i) {
            eng::Object* o = p->Group()->Child(i);
            if (o->Name() == name && p->IsSpawned(o)) return true;
        }
        return false;
    }

    ComboManager* combos = nullptr;
    int moves = 0, reverts = 0;
};

} // namespace game::test
