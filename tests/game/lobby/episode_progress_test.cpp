// Progress records meeting loaded episodes: the unlock that a finished episode completes when it
// is shown again, saved entries written into slots, and the server's slot overrides.
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Builds an episode whose ids follow from its code, with three items in each slot. Episode(1, 1,
// 2) has code 10011, slots 1001101 and 1001102, and items 10011011 to 10011013 in the first slot.
std::shared_ptr<EpisodeData> Episode(int no, int sub, int slots) {
    auto e = std::make_shared<EpisodeData>();
    e->episodeNo = no;
    e->episodeSubNo = sub;
    for (int n = 1; n <= slots; ++n) {
        DecorationItemSlot s;
        s.slotID = e->EpisodeCode() * 100 + n;
        for (int d = 0; d < 3; ++d)
            s.itemList.push_back({{s.slotID * 10 + d + 1}, "", ""});
        e->Add(s);
    }
    return e;
}

// An opened record; finished sets both story flags together and leaves the slot entries as given,
// where -1 means nothing chosen.
EpisodeProgressInfo Record(int code, std::vector<int> items, bool finished = false) {
    EpisodeProgressInfo r;
    r.episodeCode = code;
    r.episodeClearReward = 150;
    r.isOpened = true;
    r.isProloguePlayed = r.isEpiloguePlayed = finished;
    r.selectedSlotItems = std::move(items);
    return r;
}

class EpisodeProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data manager is shared between tests, so the world is reset before and after each
        // one.
        eng::World::ResetAll();
        career = std::make_shared<EpisodeProgressContainer>();
        // The fixture and the data manager share this container, so changes made through either
        // are seen by both.
        DataManager::Instance()->episodeProgress = career;
        // Lies past all three records, so none of them is the final episode.
        GameOptionInfo::FinalEpisodeCode = 10042;
        career->episodeProgressInfo = {Record(10011, {1, 2}, true), Record(10012, {-1, -1}),
                                       Record(10021, {-1, -1})};
    }
    void TearDown() override { eng::World::ResetAll(); }
    std::shared_ptr<EpisodeProgressContainer> career;
};

TEST_F(EpisodeProgressTest, ShowingAFinishedEpisodeUnlocksOnlyFromTheFurthestOne) {
    struct Case {
        const char* what;
        int current, last;
        bool finished;
        int lastAfter;
    };
    const Case cases[] = {
        {"finished, the furthest: the lost unlock is made", 10011, 10011, true, 10012},
        {"finished, but the career is further on: nothing goes back", 10011, 10021, true, 10021},
        {"the furthest, not finished yet", 10011, 10011, false, 10011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        career->currentEpisodeCode = c.current;
        career->lastEpisodeCode = c.last;
        // Written in every round because the cases share one record. The prologue flag stays true,
        // so the third case differs from the first only in the epilogue.
        career->Find(10011)->isEpiloguePlayed = c.finished;
        SetCurrentEpisodeData(*career, Episode(1, 1, 2));
        EXPECT_EQ(career->lastEpisodeCode, c.lastAfter);
        EXPECT_EQ(career->currentEpisodeCode, 10011);
    }
}

TEST_F(EpisodeProgressTest, AnyNegativeEntryMeansNothingPlaced) {
    auto e = Episode(1, 1, 4);
    // Every slot starts with a choice, so a -1 afterwards shows that the saved entry cleared it.
    for (auto& slot : e->listDecorationSlots)
        slot.SelectDecorationItem(2);
    // Saved entries count from 1 and slot indices from 0: 1 becomes 0 and 3 becomes 2, while -1
    // and -2 both become -1.
    e->UpdateProgressData({-1, -2, 1, 3});
    std::vector<int> shown;
    for (const auto& slot : e->listDecorationSlots)
        shown.push_back(slot.GetCurrentSelectedItemIdx());
    EXPECT_EQ(shown, (std::vector<int>{-1, -1, 0, 2}));
}

TEST_F(EpisodeProgressTest, TheLastOverrideOfASlotIsTheOneInForce) {
    AlteredDecorationItemSlotInfoContainer fresh;
    EXPECT_EQ(fresh.GetLastestSlotVersion(), 1u); // what a first login reports

    // One reply naming a slot twice: the later record stands, the higher version is remembered.
    fresh.UpdateAlteredSlotList({{1001102, 700, 3, 0, 3}, {1001102, 650, 2, 0, 2}, {1001201, 9, 0, 0, 1}});
    ASSERT_EQ(fresh.listAlteredSlots.size(), 2u);
    ASSERT_TRUE(fresh.Get(1001102));
    EXPECT_EQ(fresh.Get(1001102)->price, 650);
    // Version 3 came with the replaced record; the one that stands carries version 2, yet the
    // remembered number does not drop.
    EXPECT_EQ(fresh.GetLastestSlotVersion(), 3u);

    // A stored file holding a slot twice gives the episode only the record the lookup keeps.
    AlteredDecorationItemSlotInfoContainer stored;
    // Assigned directly, so the duplicate is still in the list when InitData runs.
    stored.listAlteredSlots = {{1001102, 100, 5, 0, 5}, {1001102, 200, 1, 0, 2}, {1001201, 9, 0, 0, 1}};
    stored.InitData();
    EXPECT_EQ(stored.GetLastestSlotVersion(), 5u);
    // Slot 1001102 belongs to episode 10011 and 1001201 to 10012, so one record is left once the
    // duplicate is resolved.
    auto mine = GetNewerVersionSlotList(stored, 10011);
    ASSERT_EQ(mine.size(), 1u);
    auto e = Episode(1, 1, 3);
    e->UpdateSlotList(mine);
    // Slots are numbered from 1, so 1001102 sits at index 1. Price 200 and version 2 come from the
    // later record, although the earlier one has the higher version 5.
    EXPECT_EQ(e->listDecorationSlots[1].price, 200);
    EXPECT_EQ(e->listDecorationSlots[1].priority_1, 1);
    EXPECT_EQ(e->listDecorationSlots[1].SlotVersion(), 2u);
}

} // namespace
} // namespace game
