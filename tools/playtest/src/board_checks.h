#pragma once
// What must hold whenever the board is at rest and waits for the player. Each check names the
// first fault it finds, or none.
#include <cstdint>
#include <optional>
#include <string>

namespace playtest {

// Every block sits in its own cell, in one cell only, out of its pool; every block shown on
// the board is one of them.
std::optional<std::string> CheckBlocks();

// The goal texts of the shown group say what the goals count, and the move counter, its mirror,
// the board's copy and the shown number agree. These follow flights and count-ups, so they are
// given a moment to settle.
std::optional<std::string> CheckCounts();

// A digest of what stands on the live board, cell by cell: it changes with every block that
// falls, is made or goes, so a turn that goes on matching is seen to be doing something.
std::uint64_t BoardDigest();

} // namespace playtest
