/*
 * Turns changes of the game's phase into match checks and hands what was matched to destruction.
 * Moves and drops record the cells that changed; after a short delay a check runs the shape rules
 * on each of those cells, gathering blocks in matchList and special blocks in a result list. A
 * match goes to the destroyBlocks service, and a miss goes back to the phase machine. The board
 * and every outside effect are reached through the services, which are tested before each use.
 */
#include "game/match/match_manager.h"

#include "engine/time/routine.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr float kCheckDelaySeconds = 0.1f;
constexpr const char* kMissMatchSound = "sfx_ingame_block_mismatch";

// Takes the manager by value as a Ref, because the routine outlives the call that started it. The
// manager may be gone after the wait, so it is tested again before use.
eng::Routine CheckAfterDelay(eng::Ref<MatchManager> manager, bool bySwap) {
    co_await eng::Seconds(kCheckDelaySeconds);
    if (!manager) co_return;
    if (bySwap)
        manager->CheckMatchBySwap();
    else
        manager->CheckMatchByDrop();
}

bool Overlap(const Data_SpecialMatch& a, const Data_SpecialMatch& b) {
    // Two entries are the same block if the pointers match or if they stand on the same cell.
    for (MatchBlock p : a.sourceBlocks)
        for (MatchBlock q : b.sourceBlocks)
            if (p == q || (p && q && p->x == q->x && p->y == q->y)) return true;
    return false;
}

} // namespace

void MatchManager::OnCreated() {
    // The order is the rank, lowest first: Fly is 0, the stripes 1 to 3, Triangle 4, Star 5 and
    // Rainbow 6. CompareSpecialBlock1 looks a type's position up here, so moving an entry changes
    // which special block survives an overlap.
    compareSpecial = {Code(BlockType::Fly),     Code(BlockType::Stripe1),  Code(BlockType::Stripe2),
                      Code(BlockType::Stripe3), Code(BlockType::Triangle), Code(BlockType::Star),
                      Code(BlockType::Rainbow)};
    effectSpecialList.clear();
}

// The phase is sampled once a frame: one set and replaced within a frame is never seen.
void MatchManager::OnUpdate() {
    // Returns without a log entry, unlike the hooks tested with Has, which would report the lack
    // every frame.
    if (!services.currentPhase) return;
    int now = services.currentPhase();
    if (now == lastPhase_) return;
    // Stored before the switch. A case that sets a new phase itself, as MatchMiss_End does with
    // ReadyInput, is then seen as a change in the next frame.
    lastPhase_ = now;
    switch (static_cast<MatchPhase>(now)) {
    case MatchPhase::Swap_End:
        CheckMatchSwapForDelay();
        break;
    case MatchPhase::RainBow_SwapEnd:
        if (Has(bool(services.checkRainBowMatch), "checkRainBowMatch")) services.checkRainBowMatch();
        break;
    case MatchPhase::Special_SwapEnd:
        if (Has(bool(services.checkSpecial), "checkSpecial")) services.checkSpecial();
        break;
    // Also reached after a drop check that matched nothing, since CheckMatchByDrop sets this phase
    // itself.
    case MatchPhase::CheckMatch_End:
        if (Has(bool(services.initGames), "initGames")) services.initGames();
        break;
    case MatchPhase::Sap_End:
    case MatchPhase::Drop_End:
        CheckMatchForDelay();
        break;
    case MatchPhase::MatchMiss_End:
        SetPhase(MatchPhase::ReadyInput);
        break;
    case MatchPhase::MakingSpecialBlock_End:
        SetPhase(MatchPhase::Destroy_End);
        break;
    default:
        break;
    }
}

// The same cell may be added twice. The list grows until a check has used it and clears it.
void MatchManager::AddChangedPosition(int x, int y) { changedPositionList.push_back({x, y}); }
void MatchManager::ResetChangedPosition() { changedPositionList.clear(); }

void MatchManager::CheckMatchSwapForDelay() { eng::StartRoutine(*this, CheckAfterDelay(this, true)); }
void MatchManager::CheckMatchForDelay() { eng::StartRoutine(*this, CheckAfterDelay(this, false)); }

// Callers pass the test result and not the hook, as the services have different function types.
// The name goes into the error, so a hook left unwired is reported and its step skipped.
bool MatchManager::Has(bool present, const char* hook) const {
    if (!present) log_.LogError(std::string("no ") + hook + " service wired to the match manager");
    return present;
}

const BoardView* MatchManager::LiveBoard() const {
    // Asked for at each use and not stored, and it may be null.
    return Has(bool(services.board), "board") ? services.board() : nullptr;
}

void MatchManager::SetPhase(MatchPhase phase) {
    if (Has(bool(services.setPhase), "setPhase")) services.setPhase(static_cast<int>(phase));
}

// Builds a matcher on the current board for one use and passes it the list to fill and the
// allMatched flag that the checks read afterwards. Without a board the use is not run and the list
// stays as it was, so a check then carries on as if nothing had matched.
template <class F> bool MatchManager::WithMatcher(std::vector<MatchBlock>& list, F&& use) {
    const BoardView* board = LiveBoard();
    if (!board) return false;
    ShapeMatcher matcher(*board, list, allMatched);
    use(matcher, *board);
    return true;
}

// The order of the rules is their priority. The same slot is passed down from the five line to the
// two by two, and a rule that finds it filled steps aside, as SwapFour does. Moving a line changes
// which special block a mixed shape earns.
void MatchManager::RunChain(ShapeMatcher& matcher, DataPos c, Slot& slot, bool bySwap) {
    matcher.FiveLine(c, slot);
    matcher.Family(shapes::YType(), c, slot);
    matcher.Family(shapes::XType(), c, slot);
    matcher.Family(shapes::VType(), c, slot);
    matcher.Family(shapes::TType(), c, slot);
    if (bySwap)
        SwapFour(matcher, c, slot);
    else
        matcher.FourLineRun(c, slot);
    matcher.Family(shapes::TwoByTwo(), c, slot);
}

void MatchManager::SwapFour(ShapeMatcher& matcher, DataPos c, Slot& slot) {
    // Leaves before the swipe direction is asked for, so a shape found earlier needs no such
    // service.
    if (slot) return;
    std::optional<BlockType> rocket;
    // Without the service the rocket stays empty, and the family is still tried, with no direction
    // given.
    if (Has(bool(services.swipeDirection), "swipeDirection"))
        rocket = shapes::RocketForSwipe(services.swipeDirection());
    matcher.Family(shapes::FourLineWindows(), c, slot, rocket);
}

void MatchManager::CheckMatchBySwap() {
    SetPhase(MatchPhase::CheckMatch_Start);
    matchList.clear();
    std::vector<Data_SpecialMatch> results;
    WithMatcher(matchList, [&](ShapeMatcher& matcher, const BoardView& board) {
        for (DataPos c : changedPositionList) {
            // A changed cell that an earlier one has already matched is skipped, so a shape
            // covering both swapped cells earns one special block and not two.
            bool alreadyMatched =
                std::ranges::any_of(matchList, [&](MatchBlock b) { return b->x == c.x && b->y == c.y; });
            if (alreadyMatched) continue;
            const HexaObjectAttribute* block = board.SelectBlockData(c.x, c.y);
            // A block without a colour cannot start a match.
            if (block && block->colorType == ColorType::None) continue;
            Slot slot;
            RunChain(matcher, c, slot, true);
            if (slot) results.push_back(std::move(*slot));
            // Runs whether or not a shape was found. The drop check makes this depend on the
            // special block's type.
            matcher.ThreeLine(c);
        }
    });
    // Cleared on a miss too, and before the services below are called, so a cell added during
    // destruction is kept for the next check.
    ResetChangedPosition();
    if (!allMatched) {
        MatchMiss();
        return;
    }
    if (Has(bool(services.resetHintList), "resetHintList")) services.resetHintList();
    // The drop check makes no such call, so the matches that follow from falling blocks do not
    // count as further moves.
    if (Has(bool(services.moveCount), "moveCount")) services.moveCount();
    if (Has(bool(services.destroyBlocks), "destroyBlocks"))
        services.destroyBlocks(matchList, std::move(results), true);
    // Lowered after destruction was called, ready for the next check; left raised, it would make a
    // miss look like a match.
    allMatched = false;
}

void MatchManager::CheckMatchByDrop() {
    SetPhase(MatchPhase::CheckMatch_Start);
    matchList.clear();
    std::vector<Data_SpecialMatch> results;
    WithMatcher(matchList, [&](ShapeMatcher& matcher, const BoardView& board) {
        // Unlike the swap check, no cell is skipped for being matched already. Several changed
        // cells can so report the same shape, and the overlapping records are sorted out after the
        // loop.
        for (DataPos c : changedPositionList) {
            const HexaObjectAttribute* block = board.SelectBlockData(c.x, c.y);
            if (block && block->colorType == ColorType::None) continue;
            Slot slot;
            RunChain(matcher, c, slot, false);
            // A UFO, a TNT or a rocket already takes its line; a turtle or a boomerang does not.
            bool lineToo = !slot || slot->specialMatchType == BlockType::Star ||
                           slot->specialMatchType == BlockType::Fly;
            // Hands the record over, so lineToo is worked out from it beforehand.
            if (slot) results.push_back(std::move(*slot));
            if (lineToo) matcher.ThreeLine(c);
        }
    });
    // Fewer than two records cannot overlap. A dropped record costs just its special block: its
    // blocks stay in matchList and are destroyed with the rest.
    if (results.size() >= 2) CompareSpecialBlock(results);
    ResetChangedPosition();
    if (!allMatched) {
        // Nothing fell into place, so the checking ends here without the mismatch sound or the
        // revert that a failed swap gets.
        SetPhase(MatchPhase::CheckMatch_End);
        return;
    }
    if (Has(bool(services.resetHintList), "resetHintList")) services.resetHintList();
    if (Has(bool(services.destroyBlocks), "destroyBlocks"))
        services.destroyBlocks(matchList, std::move(results), true);
    allMatched = false;
}

void MatchManager::AllMatchCheck() {
    const BoardView* board = LiveBoard();
    if (board) {
        // Marks each removable block in columns 0 to 4 and in rows up to and including
        // MaxPositionY as changed, so the ordinary drop check judges the whole board.
        for (int x = 0; x <= 4; ++x)
            for (int y = 0; y <= board->MaxPositionY(); ++y)
                if (const HexaObjectAttribute* block = board->SelectBlockData(x, y);
                    block && block->isRemoveAble)
                    AddChangedPosition(x, y);
    }
    // Called directly, without the 0.1 second delay. Without a board it finds nothing and ends as
    // a check with no match.
    CheckMatchByDrop();
}

void MatchManager::MatchMiss() {
    if (Has(bool(services.playEffect), "playEffect")) services.playEffect(kMissMatchSound);
    // Set before the swap is reverted. When the phase later reaches MatchMiss_End, OnUpdate opens
    // the input again.
    SetPhase(MatchPhase::MatchMiss_Start);
    if (Has(bool(services.revertSwapBlock), "revertSwapBlock")) services.revertSwapBlock();
}

// Returns the record to drop, not the one to keep. It returns one of its own arguments by
// reference, since CompareSpecialBlock compares addresses to learn which of the two it was.
const Data_SpecialMatch& MatchManager::CompareSpecialBlock1(const Data_SpecialMatch& a,
                                                            const Data_SpecialMatch& b) const {
    auto rank = [&](BlockType t) {
        auto it = std::ranges::find(compareSpecial, Code(t));
        // A type that is not in the list ranks -1 and so loses to each one that is.
        return it == compareSpecial.end() ? -1 : static_cast<int>(it - compareSpecial.begin());
    };
    // Star (5) against Triangle (4) returns the Triangle. On equal ranks it returns a, the earlier
    // record, so the later one stays.
    return rank(b.specialMatchType) < rank(a.specialMatchType) ? b : a;
}

std::vector<Data_SpecialMatch>&
MatchManager::CompareSpecialBlock(std::vector<Data_SpecialMatch>& results) const {
    // Every pair is judged on the full list, so a record that has lost still beats a lower one.
    std::vector<bool> lost(results.size(), false);
    // Say a Rainbow overlaps a Star and the Star overlaps a Fly, while Rainbow and Fly do not
    // touch. The Star loses to the Rainbow, the Fly still loses to the Star, and the Rainbow alone
    // is left. Of three equal records that all overlap, the last one remains.
    for (std::size_t i = 0; i < results.size(); ++i)
        for (std::size_t j = i + 1; j < results.size(); ++j)
            if (Overlap(results[i], results[j]))
                lost[&CompareSpecialBlock1(results[i], results[j]) == &results[i] ? i : j] = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!lost[i]) results[kept++] = std::move(results[i]);
    results.resize(kept);
    return results;
}

// This and the methods after it, down to CheckMatch_3LineMatch, each try one rule for one cell on
// the caller's own list. Without a board, list and slot are left untouched.
void MatchManager::CheckMatch_5LineMatch_re(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.FiveLine(data, slot); });
}
void MatchManager::CheckMatchYType(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.Family(shapes::YType(), data, slot); });
}
void MatchManager::CheckMatchXType(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.Family(shapes::XType(), data, slot); });
}
void MatchManager::CheckMatchVType_re(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.Family(shapes::VType(), data, slot); });
}
void MatchManager::CheckMatchTType(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.Family(shapes::TType(), data, slot); });
}
// The four line rule of a swap, which asks for the swipe direction; Check4Line_re is the one used
// after a drop.
void MatchManager::CheckMatch_4LineMatch(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { SwapFour(m, data, slot); });
}
void MatchManager::Check4Line_re(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.FourLineRun(data, slot); });
}
void MatchManager::CheckMatchTwoByTwo(std::vector<MatchBlock>& list, DataPos data, Slot& slot) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.Family(shapes::TwoByTwo(), data, slot); });
}
// Takes no slot, because three in a line earn no special block.
void MatchManager::CheckMatch_3LineMatch(std::vector<MatchBlock>& list, DataPos data) {
    WithMatcher(list, [&](ShapeMatcher& m, const BoardView&) { m.ThreeLine(data); });
}

// Takes every block on the board, including those that are not removable, which AllMatchCheck
// leaves out. No special blocks are made, and the last argument to destroyBlocks is false where
// the checks pass true.
void MatchManager::AllBlockRemve() {
    if (Has(bool(services.resetHintList), "resetHintList")) services.resetHintList();
    matchList.clear();
    if (const BoardView* board = LiveBoard()) {
        for (int x = 0; x <= 4; ++x)
            for (int y = 0; y <= board->MaxPositionY(); ++y)
                if (MatchBlock block = board->SelectBlockData(x, y)) matchList.push_back(block);
    }
    // Raised by hand, as no matcher runs here, and lowered again once destruction was called.
    allMatched = true;
    if (Has(bool(services.destroyBlocks), "destroyBlocks")) services.destroyBlocks(matchList, {}, false);
    allMatched = false;
}

} // namespace game
