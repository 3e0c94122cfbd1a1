#pragma once
// The turn's one piece of progress: the phase. Managers set it when a step ends; a few managers
// poll it once a frame and start the next step when it has changed. There is no queue and no
// history: a phase set and replaced between two polls is never seen by a poller.
#include "engine/scene/reactive.h"
#include "game/framework/singleton.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class TimelineManager final : public Singleton<TimelineManager> {
public:
    // Stored in this order; peers compare the numbers.
    enum class EventType : std::int32_t {
        None = 0,
        GameStart = 1,
        GameSuccessEnd = 2,
        GameFailEnd = 3,
        StartSlide = 4,
        ReadyToStart = 5,
        ReadyInput = 6,
        Swap_Start = 7,
        Swap_End = 8,
        Making_End = 9,
        RainBow_SwapEnd = 10,
        Special_SwapEnd = 11,
        CheckMatch_Start = 12,
        CheckMatch_End = 13,
        Sap_Start = 14,
        Sap_End = 15,
        MatchMiss_Start = 16,
        MatchMiss_End = 17,
        Destroy_Start = 18,
        Destroy_End = 19,
        MakingSpecialBlock_Start = 20,
        MakingSpecialBlock_End = 21,
        Drop_Start = 22,
        Drop_End = 23,
        MakingBlock_Start = 24,
        MakingBlock_End = 25,
        SpecialBlockEffect_Start = 26,
        SpecialBlockEffect_End = 27,
        IsBlockSwapAble_Start = 28,
        IsBlockSwapAble_End = 29,
        Shuffle_Start = 30,
        Shuffle_Fail = 31,
        Shuffle_End = 32,
        EndSlide = 33,
    };
    static constexpr int kEventTypeCount = 34;

    eng::Observable<EventType> currentEventTypeRxProp{EventType::None};

    // The only way the phase changes. Direct subscribers hear every call, also one that
    // repeats the phase held.
    void SetEventType(EventType type);
    EventType Current() const { return currentEventTypeRxProp.Value(); }

    // Shortcuts over the process-wide timeline (made on first use).
    static EventType Phase() { return Instance()->Current(); }
    static void Set(EventType type) { Instance()->SetEventType(type); }
    static bool Is(EventType type) { return Phase() == type; }
};

using EventType = TimelineManager::EventType;

std::string_view EventTypeName(EventType type);

// The per-frame form of listening. The first poll reports the phase held; later ones report
// only a phase that differs from the one the previous poll read. The value is remembered
// before the caller reacts, so a phase set by the reaction itself reaches this poller on its
// next poll, and a phase set back to the remembered value in between is no change.
class PhasePoll {
public:
    std::optional<EventType> Poll() {
        EventType now = TimelineManager::Phase();
        if (seen_ && now == last_) return std::nullopt;
        seen_ = true;
        last_ = now;
        return now;
    }
    std::optional<EventType> LastSeen() const {
        return seen_ ? std::optional<EventType>(last_) : std::nullopt;
    }

private:
    bool seen_ = false;
    EventType last_ = EventType::None;
};

} // namespace game
