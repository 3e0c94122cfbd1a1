#pragma once
// Lives: at most four, one spent per level start, one back per hour on the device clock (also
// while the game is closed), and spans of unlimited lives. The saved record (LifeInfo) is the
// user container's own; LifeSystem binds that very record at login, keeps a one-second tick with
// cached countdowns for the screens, and is the way in for spending and granting lives.
#include "engine/scene/hook.h"
#include "engine/time/routine.h"
#include "game/framework/singleton.h"
#include "game/net/data/life_info.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace game {

class UserInfo;

// The rules of the saved life record. "Now" is the wall clock in whole UTC seconds (rounded to
// the nearest); no server time enters the arithmetic.
struct LifeInfoRules {
    static std::int64_t Now();
    // The regeneration step: lives for the hours passed, the remainder carried in remainTime.
    static void UpdateLifeInfo(LifeInfo& life);
    static void SetAsMaxLife(LifeInfo& life);
    // Spends one life; free during unlimited time, false (and nothing changed) at 0 lives.
    static bool UseLife(LifeInfo& life);
    static void AddUnlimitedLife(LifeInfo& life, int nSeconds);
    static void UpdateUnlimitedLifeFromServer(LifeInfo& life, const UserInfo& user);
    static std::int64_t GetUnlimitedTimeLeft(const LifeInfo& life);
    static int GetSecondsSInceLastSaved(const LifeInfo& life);
    static int GetRemainTimeToFull(const LifeInfo& life);
    static void UpdateLastDate(LifeInfo& life) { life.lastUpdatedDate = Now(); }
    static void AddLife(LifeInfo& life, int count);
    // One re-entrant lock for every record: SetAsMaxLife runs inside an update's hold.
    static std::recursive_mutex& lockObject();
};

// A life offer; nothing reads it.
struct Life {
    int iid = 0;
    int life_cnt = 0;
    int price = 0;
};

class LifeSystem : public Singleton<LifeSystem> {
public:
    // The user container's own record, shared: a login that replaces the container hands the
    // same record on, so the tick keeps working on the saved one.
    std::shared_ptr<LifeInfo> lifeData;
    std::int64_t unlimitedLifeTimeLeft = -1;
    int lifeRefillTimeRemain = 0;

    // The data cache's calls into the life rules (focus, saving, the login reply).
    static void InstallDataManagerHooks();

    void Init(std::shared_ptr<LifeInfo> record);
    void UpdateLifeInfo();
    bool UseLife();
    bool AddLife(int nCount);
    void AddUnlimitedLife(int nSeconds);
    bool IsAbleToStartGame() const;
    int CurrentLifeCount() const { return lifeData ? lifeData->life_count : 0; }
    int LifeRemainSec() const { return lifeRefillTimeRemain; }
    int UnlimitedLifeTimeLeft() const { return static_cast<int>(unlimitedLifeTimeLeft); }
    bool IsTicking() const { return tick_.IsRunning(); }

protected:
private:
    void onUpdateLifeInfo();
    eng::Routine CoUpdateTimer();

    TLog myLog{"LifeSystem", true};
    eng::RoutineHandle tick_;
};

// What spending a life tells the cross-promotion (its life-zero condition).
struct LifeSystemHooks {
    static inline eng::Hook<void(int lifeCount)> onLifeUsed{"LifeSystemHooks::onLifeUsed"};
};

} // namespace game
