#pragma once
// A match manager over a board drawn as text, with its neighbours faked: the phase is a plain
// value, and every hand-over is recorded by cell.
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/match/match_manager.h"
#include "support/board_picture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
inline void PrintTo(const DataPos& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
} // namespace game

namespace game::test {

struct Handover {
    std::vector<DataPos> blocks;
    std::vector<Data_SpecialMatch> results;
    bool isAround = false;
};

inline std::vector<DataPos> Cells(const std::vector<MatchBlock>& blocks) {
    std::vector<DataPos> cells;
    for (MatchBlock b : blocks)
        cells.push_back({b->x, b->y});
    return cells;
}

// Seventeen rows of floor with no block.
inline BoardStore FloorBoard() {
    std::string picture;
    for (int y = 0; y < 17; ++y)
        picture += ". . . . .\n";
    return BoardFromPicture(picture);
}

// A cell by its offset from c in doubled columns: X = 2x + (y & 1), y the row.
struct Offset {
    int dX, dy;
};
inline DataPos CellAt(DataPos c, Offset o) {
    int X = 2 * c.x + (c.y & 1) + o.dX;
    int y = c.y + o.dy;
    return {(X - (y & 1)) / 2, y};
}

// A plain removable block of that colour.
inline void Put(BoardStore& board, DataPos at, ColorType colour) {
    HexaObjectAttribute block;
    block.blockType = BlockType::Normal;
    block.colorType = colour;
    block.isRemoveAble = block.isSwapAble = block.isDropAble = block.isShuffleAble = true;
    block.x = at.x;
    block.y = at.y;
    ASSERT_TRUE(board.InsertBlockData(block)) << "a block already stands at " << at.x << "_" << at.y;
}

// The block record in a cell, to change it after drawing.
inline HexaObjectAttribute& BlockAt(BoardStore& board, int x, int y) {
    HexaObjectAttribute* block = board.BlockDataList.Find(x, y);
    if (!block) throw std::logic_error("no block at " + std::to_string(x) + "_" + std::to_string(y));
    return *block;
}

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        manager = MatchManager::Instance();
        MatchServices& s = manager->services;
        s.board = [this] { return &board; };
        s.currentPhase = [this] { return phase; };
        s.setPhase = [this](int p) {
            phase = p;
            phases.push_back(p);
        };
        s.swipeDirection = [this] { return swipe; };
        s.moveCount = [this] { ++movesSpent; };
        s.revertSwapBlock = [this] { ++reverts; };
        s.initGames = [this] { ++settles; };
        s.resetHintList = [this] { ++hintResets; };
        s.destroyBlocks = [this](std::vector<MatchBlock>& blocks, std::vector<Data_SpecialMatch> results,
                                 bool isAround) {
            handovers.push_back({Cells(blocks), std::move(results), isAround});
        };
        s.checkSpecial = [this] { ++specialCombos; };
        s.checkRainBowMatch = [this] { ++ufoCombos; };
        s.playEffect = [this](std::string_view id) { sounds.emplace_back(id); };
    }
    void TearDown() override { eng::World::ResetAll(); }

    // One frame of `seconds` of game time.
    void Step(float seconds) {
        eng::World::Frame(seconds / eng::Time::Scale());
        eng::World::EndFrame();
    }
    void SetPhaseAndPoll(MatchPhase p) {
        phase = static_cast<int>(p);
        Step(0.016f);
    }

    BoardStore board;
    MatchManager* manager = nullptr;
    int phase = 0;
    std::vector<int> phases;
    PositionType swipe = PositionType::Top;
    int movesSpent = 0, reverts = 0, settles = 0, hintResets = 0, specialCombos = 0, ufoCombos = 0;
    std::vector<Handover> handovers;
    std::vector<std::string> sounds;
};

} // namespace game::test
