// The episode records and the progress rules, on small hand-made episodes.
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An episode of `slots` slots; slot 1 is a demolition slot when asked.
std::shared_ptr<EpisodeData> MakeEpisode(int no, int sub, int slots, bool firstIsDemolition = false) {
    auto e = std::make_shared<EpisodeData>();
    e->episodeNo = no;
    e->episodeSubNo = sub;
    // Read only after both numbers are set, as it is built from them. The IDs extend it: episode
    // 1-1 has code 10011, its slot 2 is 1001102, and that slot's first item is 10011021.
    int code = e->EpisodeCode();
    for (int n = 1; n <= slots; ++n) {
        DecorationItemSlot s;
        s.slotID = code * 100 + n;
        s.slotCategory = (firstIsDemolition && n == 1) ? 1 : 2;
        // Slot 3, at index 2, is the one without a default picture; the picture test relies on
        // that.
        s.hasDefaultImage = n != 3;
        for (int d = 0; d < 3; ++d)
            s.itemList.push_back({{s.slotID * 10 + d + 1}, "", ""});
        e->Add(s);
    }
    return e;
}

// Entries in `items` stand for slots in order and count items from 1, with -1 for nothing placed.
// Both cutscene flags keep their defaults, so a test that needs them played sets them afterwards.
EpisodeProgressInfo Record(int code, std::vector<int> items, bool opened = true) {
    EpisodeProgressInfo r;
    r.episodeCode = code;
    r.episodeClearReward = 150;
    r.isOpened = opened;
    r.selectedSlotItems = std::move(items);
    return r;
}

class EpisodeDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        // The test and DataManager share this one container, so code that looks it up there sees
        // what a test changes through `career`.
        career = std::make_shared<EpisodeProgressContainer>();
        DataManager::Instance()->episodeProgress = career;
        // Set again for each test because one of them lowers it to 10033.
        GameOptionInfo::FinalEpisodeCode = 10042;
    }
    void TearDown() override { eng::World::ResetAll(); }
    std::shared_ptr<EpisodeProgressContainer> career;
};

TEST_F(EpisodeDataTest, SavedChoicesAndOverridesReachTheLoadedSlots) {
    auto e = MakeEpisode(1, 1, 3);
    // Saved entries count from 1 and slot indices from 0: 3 becomes index 2, 1 becomes index 0,
    // and -1 stays -1.
    e->UpdateProgressData({-1, 3, 1});
    EXPECT_EQ(e->listDecorationSlots[0].GetCurrentSelectedItemIdx(), -1);
    EXPECT_EQ(e->listDecorationSlots[1].GetCurrentSelectedItemIdx(), 2);
    EXPECT_EQ(e->listDecorationSlots[2].GetCurrentSelectedItemIdx(), 0);
    // A saved -1 also clears: the third slot held index 0 from the call above and goes back to -1.
    e->UpdateProgressData({2, -1, -1, 1}); // one entry too many: the first three apply
    EXPECT_EQ(e->listDecorationSlots[0].GetCurrentSelectedItemIdx(), 1);
    EXPECT_EQ(e->listDecorationSlots[2].GetCurrentSelectedItemIdx(), -1);

    auto& slot = e->listDecorationSlots[1];
    // Reads 1 before any override has arrived, so this value alone cannot tell whether a version 1
    // override was already applied.
    EXPECT_EQ(slot.SlotVersion(), 1u);
    // The last field is the version. Slot 1001203 belongs to episode 10012 (1001203 / 100), so its
    // higher version 9 must not touch this episode.
    e->UpdateSlotList({{1001102, 900, 4, 2, 1}, {1001203, 1, 1, 1, 9}}); // the second is another episode's
    EXPECT_EQ(slot.price, 900);
    EXPECT_EQ(slot.slotVersion, 1u); // a first override of version 1 applies to a slot that has none
    // An equal version is refused as well: version 1 is already stored, so the price 50 is dropped
    // just like the 60 below.
    e->UpdateSlotList({{1001102, 50, 0, 0, 1}});
    e->UpdateSlotList({{1001102, 60, 0, 0, 0}}); // older: refused
    EXPECT_EQ(slot.price, 900);
    EXPECT_EQ(slot.priority_1, 4);
}

TEST_F(EpisodeDataTest, PicturesFollowTheChoice) {
    auto e = MakeEpisode(1, 1, 3, true);
    auto& demolition = e->listDecorationSlots[0];
    // Items are numbered from 1, which leaves the final digit 0 free for this picture: slot
    // 1001101 gives 10011010.
    EXPECT_EQ(demolition.GetSlotDecorationImage(), "10011010_img"); // nothing placed: the "before" picture
    demolition.SelectDecorationItem(0);
    EXPECT_EQ(demolition.GetSlotDecorationImage(), ""); // a placed demolition shows nothing
    auto& plain = e->listDecorationSlots[2];
    EXPECT_EQ(plain.GetSlotDecorationImage(), ""); // no default picture
    plain.SelectDecorationItem(1);
    EXPECT_EQ(plain.GetSlotDecorationImage(), "10011032_img");
    // One past the last of the three items: an empty name comes back, not a read outside the list.
    EXPECT_EQ(plain.GetSlotDecorationImage(3), "");
    EXPECT_EQ(plain.TryGetAnimationObj(1), "");
    // The two names differ so that the check below shows which item was asked.
    plain.itemList[0].prefItem = "Anim_Fan";
    plain.itemList[1].prefItem = "Anim_Fan_B";
    EXPECT_EQ(plain.TryGetAnimationObj(1), "Anim_Fan_B");
    EXPECT_EQ(plain.TryGetAnimationObj(-1), "");
}

TEST_F(EpisodeDataTest, ReadsTheBundleAsset) {
    auto e = ParseEpisodeData(R"({"episodeNo":2001,"episodeSubNo":1,"episodeLocationType":1,
        "spriteMainBG":"20011_mainBG","cutscenePrologue":{"cutsceneScripts":[
          {"textKey":"EP20011_Pro_1","characterName":"Name_Mira","characterType":"mira","pos":2}]},
        "listDecorationSlots":[{"slotID":2001101,"slotCategory":1,"iconPos":[-300,270,0],"price":400,
          "hasDefaultImage":true,"itemList":[{"itemID":20011011,"prefItem":"Anim"}]}]})");
    ASSERT_TRUE(e);
    // Here the number itself carries the leading digits: 2001 and 1 give 20011, while career
    // episode 1-1 gives 10011.
    EXPECT_EQ(e->EpisodeCode(), 20011);
    EXPECT_TRUE(e->IsOutsideEpisode());
    EXPECT_EQ(e->listDecorationSlots[0].iconPos.y, 270.0f);
    // The slot ID ends in 01 and the index counts from 0.
    EXPECT_EQ(e->listDecorationSlots[0].SlotIndex(), 0);
    EXPECT_EQ(e->cutscenePrologue.cutsceneScripts.at(0).pos, 2);
    std::string error;
    // Valid JSON with a value of the wrong type is refused too, with a reason. The error argument
    // may be left out, as in the last call.
    EXPECT_FALSE(ParseEpisodeData(R"({"episodeNo":"one","listDecorationSlots":[]})", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseEpisodeData("not json"));
}

TEST_F(EpisodeDataTest, RecordStates) {
    // The first three fields go into the record; the others are the expected answers.
    struct Case {
        std::vector<int> items;
        bool prologuePlayed, epiloguePlayed;
        int placed;
        bool clear, prologueDue, epilogueDue, finished;
    };
    // Clear looks at the slots alone, while finished also needs the epilogue played: {3, 1} is
    // clear in both of its rows but finished only in the second. The first row has an unplayed
    // prologue that is not due, because two slots are already filled.
    const Case cases[] = {
        {{1, -1, 2}, false, false, 2, false, false, false, false},
        {{-1, -1}, false, false, 0, false, true, false, false},
        {{-1, -1}, true, false, 0, false, false, false, false},
        {{3, 1}, true, false, 2, true, false, true, false},
        {{3, 1}, true, true, 2, true, false, false, true},
        {{}, true, false, 0, true, false, true, false}, // an empty list counts as clear
    };
    for (const auto& c : cases) {
        auto r = Record(10011, c.items);
        r.isProloguePlayed = c.prologuePlayed;
        r.isEpiloguePlayed = c.epiloguePlayed;
        // Names the failing row by its items, since the checks below are shared by all rows.
        SCOPED_TRACE(::testing::PrintToString(c.items));
        EXPECT_EQ(GetPlacedSlotCount(r), c.placed);
        EXPECT_EQ(IsClear(r), c.clear);
        EXPECT_EQ(HaveToPlayPrologueCutscene(r), c.prologueDue);
        EXPECT_EQ(IsAbleToPlayEpilogueCutscene(r), c.epilogueDue);
        EXPECT_EQ(IsThisEpisodeCleared(r), c.finished);
    }
    // The last digit is the sub number and the digits between it and the leading 1 are the
    // episode: 10123 is episode 12-3. Special codes keep their leading digits, so 20023 gives
    // 2002.
    EXPECT_EQ(CareerEpisodeNo(10123), 12);
    EXPECT_EQ(EpisodeSubNo(10123), 3);
    EXPECT_EQ(SpecialEpisodeNo(20023), 2002);
    EXPECT_EQ(EpisodeTitleKey(10011), "EP10011_Title");
}

TEST_F(EpisodeDataTest, NextEpisodeUnlockAndNewEpisodes) {
    career->episodeProgressInfo = {Record(10031, {1}), Record(10032, {-1}), Record(10033, {-1}),
                                   Record(10041, {-1}), Record(10042, {-1})};
    career->currentEpisodeCode = career->lastEpisodeCode = 10031;
    EXPECT_EQ(GetNextEpisodeCode(*career, 10031), 10032);
    EXPECT_EQ(GetNextEpisodeCode(*career, 10042), -1);
    EXPECT_TRUE(MoveToNextEpisode(*career));
    EXPECT_EQ(career->lastEpisodeCode, 10032);
    EXPECT_EQ(career->currentEpisodeCode, 10031); // entered later, from the selection

    career->currentEpisodeCode = 10042;
    career->lastEpisodeCode = 10042;
    EXPECT_FALSE(MoveToNextEpisode(*career)); // the final episode
    EXPECT_EQ(career->lastEpisodeCode, 10042);

    career->currentEpisodeCode = 10031;
    // With these three closed and 10031 already holding an item, 10033 is the only record that can
    // count as new. It is ignored while the current code is 10031 and counts once that code
    // reaches 10033, so the bound includes the current episode.
    career->episodeProgressInfo[1].isOpened = false;
    career->episodeProgressInfo[3].isOpened = false;
    career->episodeProgressInfo[4].isOpened = false;
    career->episodeProgressInfo[2].isOpened = true; // opened and prologue-due, but above the current code
    EXPECT_FALSE(HasNewEpisode(*career));
    career->currentEpisodeCode = 10033;
    EXPECT_TRUE(HasNewEpisode(*career));

    GameOptionInfo::FinalEpisodeCode = 10033;
    career->lastEpisodeCode = 10041; // beyond the final option: the current code stands
    EXPECT_EQ(GetMyMaxEpisodeCode(*career), 10033);

    SpecialEpisodeProgressContainer special;
    // 20031 lies above the current 20011, which would rule it out in the career container.
    special.episodeProgressInfo = {Record(20031, {-1})};
    special.currentEpisodeCode = 20011;
    EXPECT_TRUE(HasNewEpisode(special)); // no bound by the current code
}

TEST_F(EpisodeDataTest, ShowingAFinishedLastEpisodeCompletesItsUnlock) {
    // Marked finished, but the run ended before the next episode was unlocked.
    career->episodeProgressInfo = {Record(10011, {1, 2}), Record(10012, {-1, -1})};
    career->episodeProgressInfo[0].isProloguePlayed = career->episodeProgressInfo[0].isEpiloguePlayed = true;
    career->currentEpisodeCode = career->lastEpisodeCode = 10011;
    auto e = MakeEpisode(1, 1, 2);
    // Does two jobs: it copies the saved choices into the slots, where the second entry 2 becomes
    // index 1, and it makes up for the unlock that is still owed.
    SetCurrentEpisodeData(*career, e);
    EXPECT_EQ(career->lastEpisodeCode, 10012);
    EXPECT_EQ(CurrentEpisodeData(*career), e);
    EXPECT_EQ(e->listDecorationSlots[1].GetCurrentSelectedItemIdx(), 1);
    e.reset(); // the bundle let go of it: the container must not keep a stale one
    EXPECT_EQ(CurrentEpisodeData(*career), nullptr);
}

TEST_F(EpisodeDataTest, OverridesOfOneEpisodeAndClearRewards) {
    AlteredDecorationItemSlotInfoContainer altered;
    altered.listAlteredSlots = {{1001101, 1, 0, 0, 2}, {1001201, 1, 0, 0, 5}, {1001103, 1, 0, 0, 3}};
    altered.InitData();
    // The highest version over all episodes: 5 comes from a slot of 10012, though the slots of
    // 10011 only reach 3.
    EXPECT_EQ(altered.GetLastestSlotVersion(), 5u);
    // Picks by slot ID / 100 and keeps the list order, so 1001103 moves up to index 1 once the
    // slot of 10012 is left out.
    auto mine = GetNewerVersionSlotList(altered, 10011);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[1].slotID, 1001103);

    // Each row is episode, sub number, coins. The step from 2000 to 3000 falls inside episode 3,
    // between 3-1 and 3-2. The amount does not simply rise with the episode number: 6-0 pays 3000
    // while 5-3 pays 4000.
    const std::tuple<int, int, int> rewards[] = {{1, 1, 2000}, {3, 1, 2000}, {3, 2, 3000},
                                                 {6, 0, 3000}, {5, 3, 4000}, {40, 1, 4000}};
    for (auto [n, s, coins] : rewards)
        EXPECT_EQ(EpisodeClearRewardCoins(n, s), coins) << n << "-" << s;
}

} // namespace
} // namespace game
