// The phase and the two ways of hearing it: direct subscribers hear every set, polls see only
// the value held when they run, compared with the value they read last.
#include "turn_fixture.h"

namespace game::test {
namespace {

TEST(Timeline, PhasesKeepTheirNumbers) {
    eng::World::ResetAll();
    EXPECT_EQ(static_cast<int>(EventType::ReadyInput), 6);
    EXPECT_EQ(static_cast<int>(EventType::Drop_End), 23);
    EXPECT_EQ(static_cast<int>(EventType::Shuffle_Fail), 31);
    EXPECT_EQ(static_cast<int>(EventType::EndSlide), 33);
    EXPECT_EQ(EventTypeName(EventType::MakingSpecialBlock_End), "MakingSpecialBlock_End");
    EXPECT_EQ(TimelineManager::Phase(), EventType::None);
    eng::World::ResetAll();
}

TEST(Timeline, SubscribersHearEverySetAlsoARepeat) {
    eng::World::ResetAll();
    std::vector<EventType> heard;
    auto sub = TimelineManager::Instance()->currentEventTypeRxProp.Subscribe(
        [&](const EventType& e) { heard.push_back(e); });
    TimelineManager::Set(EventType::Swap_End);
    TimelineManager::Set(EventType::Swap_End);
    EXPECT_EQ(heard, (std::vector<EventType>{EventType::None, EventType::Swap_End, EventType::Swap_End}));
    sub.End();
    eng::World::ResetAll();
}

TEST(Timeline, APollSeesOnlyTheLastValueAndRemembersWhatItRead) {
    eng::World::ResetAll();
    PhasePoll poll;
    EXPECT_EQ(poll.Poll(), EventType::None) << "the first poll reports the phase held";
    EXPECT_EQ(poll.Poll(), std::nullopt);
    // Replaced within one frame: only the last is seen.
    TimelineManager::Set(EventType::ReadyInput);
    TimelineManager::Set(EventType::GameFailEnd);
    EXPECT_EQ(poll.Poll(), EventType::GameFailEnd);
    // Set away and back between two polls: no change at all.
    TimelineManager::Set(EventType::Swap_Start);
    TimelineManager::Set(EventType::GameFailEnd);
    EXPECT_EQ(poll.Poll(), std::nullopt);
    // A phase set by the reaction itself is news to the next poll.
    TimelineManager::Set(EventType::Shuffle_End);
    ASSERT_EQ(poll.Poll(), EventType::Shuffle_End);
    TimelineManager::Set(EventType::ReadyInput);
    EXPECT_EQ(poll.Poll(), EventType::ReadyInput);
    eng::World::ResetAll();
}

using TimelinePolls = TurnTest;

TEST_F(TimelinePolls, ARefusedSwapSeenAsNoChangeDoesNotRepeatTheReadyWork) {
    Draw(". R . . .\n");
    TimelineManager::Set(EventType::ReadyInput);
    Frame(0.016f);
    flow->ComboCount = 4;
    TimelineManager::Set(EventType::Swap_Start);
    TimelineManager::Set(EventType::ReadyInput);
    Frame(0.016f);
    EXPECT_EQ(flow->ComboCount, 4) << "the ready-input work ran again";
}

} // namespace
} // namespace game::test
