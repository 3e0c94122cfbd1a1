#pragma once
// Decides, after every swap and every settled refill, which blocks are matched and which
// special blocks the matches earn, and hands both to destruction.
//
// It follows the turn's phase once per frame, acting only on a value that differs from the
// last one it saw: a swap's end starts the swap check 0.1 s later, a refill's end (or the
// shovel's exchange) the drop check. At each changed cell the shape families are tried in a
// fixed chain against one result slot, so a cell earns at most one special: five in a line, Y,
// X, V, T, four in a line, the rhombus; then the plain line of three, which earns none.
#include "game/framework/log.h"
#include "game/framework/singleton.h"
#include "game/match/data_special_match.h"
#include "game/match/match_services.h"
#include "game/match/shape_tables.h"

#include <optional>
#include <vector>

namespace game {

class MatchManager final : public Singleton<MatchManager> {
public:
    using Slot = std::optional<Data_SpecialMatch>;

    // The changed cells the next check examines, in the order they were marked; a cell may
    // appear twice.
    std::vector<DataPos> changedPositionList;
    // One entry per special-block effect in flight; destruction waits while it is not empty.
    std::vector<int> effectSpecialList;
    // Special block types from low to high rank, for overlapping specials after a drop.
    std::vector<int> compareSpecial;
    float rainBowDelay = 0.0f;
    // The blocks matched by the check under way; cleared when a check starts, and handed to
    // destruction as it stands.
    std::vector<MatchBlock> matchList;
    // Some family or line test has found a match since the flag was last cleared; each reader
    // clears it.
    bool allMatched = false;
    bool isDoppleRocket = false;
    float delay = 0.0f;

    MatchServices services;

    // Marks a cell whose content changed; no duplicate test.
    void AddChangedPosition(int x, int y);
    void ResetChangedPosition();

    // Wait 0.1 s of game time, then run the check once.
    void CheckMatchSwapForDelay();
    void CheckMatchForDelay();
    void CheckMatchBySwap();
    void CheckMatchByDrop();
    // The first settle of a level: every removable block counts as changed; no wait.
    void AllMatchCheck();
    // A swap that matched nothing: the miss sound, and the two blocks go back.
    void MatchMiss();

    // Removes from `results` every record that overlaps a higher-ranked one (on a tie the
    // earlier loses); returns the same list.
    std::vector<Data_SpecialMatch>& CompareSpecialBlock(std::vector<Data_SpecialMatch>& results) const;
    // The loser of the two.
    const Data_SpecialMatch& CompareSpecialBlock1(const Data_SpecialMatch& a,
                                                  const Data_SpecialMatch& b) const;

    // The families, also for the idle hint's trial swaps with its own list and slot. Each
    // returns at once when the slot holds a record (the five-in-a-line entry excepted).
    void CheckMatch_5LineMatch_re(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatchYType(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatchXType(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatchVType_re(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatchTType(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    // Four in a line after a swap: the rocket follows the swipe.
    void CheckMatch_4LineMatch(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    // Four in a line after a drop: an exact run of four, the rocket along it.
    void Check4Line_re(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatchTwoByTwo(std::vector<MatchBlock>& mainMatchList, DataPos data, Slot& resultType);
    void CheckMatch_3LineMatch(std::vector<MatchBlock>& mainMatchList, DataPos data);

    // Developer control: every block on the board goes, obstacles included.
    void AllBlockRemve();

    // The phase polls run in a fixed order each frame, this one first.
    int UpdateOrder() const override { return -40; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // The chain of families at one cell; `bySwap` picks the swap form of four in a line.
    void RunChain(ShapeMatcher& matcher, DataPos c, Slot& slot, bool bySwap);
    void SwapFour(ShapeMatcher& matcher, DataPos c, Slot& slot);
    // Runs `use` (matcher, board) over the live board; false, and nothing run, without one.
    template <class F> bool WithMatcher(std::vector<MatchBlock>& list, F&& use);
    const BoardView* LiveBoard() const;
    // Reports a hook the scene left empty.
    bool Has(bool present, const char* hook) const;
    void SetPhase(MatchPhase phase);

    int lastPhase_ = static_cast<int>(MatchPhase::None);
    TLog log_{"MatchManager"};
};

} // namespace game
