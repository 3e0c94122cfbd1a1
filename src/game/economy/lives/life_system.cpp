/*
 * Works out lives, the countdown to the next life and unlimited time from the wall clock, so a gap
 * of any length between updates is caught up in one step. LifeInfoRules does the arithmetic on a
 * LifeInfo record; LifeSystem shares that record and keeps two cached countdowns, lowered once a
 * second. When one reaches 0, UpdateLifeInfo brings the record up to date and the record's
 * callback refills both caches. Init has to come first, since without a record the manager refuses
 * to use or add lives.
 */
#include "game/economy/lives/life_system.h"

#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/net/data/user_info.h"

namespace game {

namespace {
constexpr int kMax = DefineValues::MAX_LIFE;
constexpr int kHour = DefineValues::LIFE_GENERATION_TIME;

} // namespace

// --- the record -----------------------------------------------------------------------------

std::int64_t LifeInfoRules::Now() { return GlobalFunctions::ToUnixTime(eng::Time::WallSeconds()); }

// Recursive because UpdateLifeInfo holds the lock while calling SetAsMaxLife, which takes it
// again; a plain mutex must not be locked twice by one thread.
std::recursive_mutex& LifeInfoRules::lockObject() {
    static std::recursive_mutex lock; // kept across resets: a lock holds no state between calls
    return lock;
}

void LifeInfoRules::SetAsMaxLife(LifeInfo& life) {
    std::lock_guard hold(lockObject());
    life.life_count = kMax;
    life.remainTime = kHour;
    // Stands for no date: the next UpdateLifeInfo puts the present time here, so the wait for a
    // life starts from then.
    life.lastUpdatedDate = -1;
}

// Grants the whole periods first, then sets the rest against remainTime. With remainTime 600 and
// kHour + 900 s elapsed, the division gives one life and r is 900; that uses up the 600, so a
// second life is given and remainTime becomes 600 - 900 + kHour = kHour - 300.
void LifeInfoRules::UpdateLifeInfo(LifeInfo& life) {
    {
        std::lock_guard hold(lockObject());
        const std::int64_t now = Now();
        if (life.lastUpdatedDate < 0) life.lastUpdatedDate = now;
        const int elapsed = static_cast<int>(now - life.lastUpdatedDate);
        if (life.unlimitedLifeEndDate < now) life.unlimitedLifeEndDate = -1;
        if (elapsed >= kHour) {
            life.life_count += elapsed / kHour;
            if (life.life_count >= kMax) SetAsMaxLife(life);
        }
        if (life.life_count >= kMax) {
            SetAsMaxLife(life);
        } else {
            // Truncating: a clock set back gives a negative remainder, which lengthens the wait.
            const int r = elapsed - kHour * (elapsed / kHour);
            if (life.remainTime > r) {
                life.remainTime -= r;
            } else {
                life.life_count += 1;
                life.remainTime = life.remainTime - r + kHour;
                if (life.life_count >= kMax) SetAsMaxLife(life);
            }
        }
        UpdateLastDate(life);
    }
    // Runs after the lock is released and the record is complete, so the listener reads finished
    // values and does not hold up others.
    if (life.onUpdateLifeCount) life.onUpdateLifeCount();
}

bool LifeInfoRules::UseLife(LifeInfo& life) {
    // Tested before the count, so unlimited time costs no life and allows a game even at 0.
    if (GetUnlimitedTimeLeft(life) > 0) return true;
    if (life.life_count < 1) return false;
    // From full, the hour for the next life starts now.
    if (life.life_count > kMax - 1) UpdateLifeInfo(life);
    life.life_count -= 1;
    return true;
}

// Extends what is left: 100 s plus 300 gives 400. An end already past, or the -1 of an expired
// one, is first moved up to now, so the full gain counts.
void LifeInfoRules::AddUnlimitedLife(LifeInfo& life, int nSeconds) {
    const std::int64_t now = Now();
    if (life.unlimitedLifeEndDate < now) life.unlimitedLifeEndDate = now;
    life.unlimitedLifeEndDate += nSeconds;
}

void LifeInfoRules::UpdateUnlimitedLifeFromServer(LifeInfo& life, const UserInfo& user) {
    // The user's value is taken as seconds from now and replaces the local end instead of adding
    // to it.
    life.unlimitedLifeEndDate = Now() + user.GetUnlimitedLifeFromServer();
}

std::int64_t LifeInfoRules::GetUnlimitedTimeLeft(const LifeInfo& life) {
    return life.unlimitedLifeEndDate - Now();
}

// Gives the seconds until the next life, whatever the name suggests: 600 at the last update and 45
// s since then give 555. It falls below 0 once a life is overdue.
int LifeInfoRules::GetSecondsSInceLastSaved(const LifeInfo& life) {
    return life.remainTime - static_cast<int>(Now() - life.lastUpdatedDate);
}

int LifeInfoRules::GetRemainTimeToFull(const LifeInfo& life) {
    if (life.life_count > kMax - 1) return 0;
    // With 1 life of 4 this is two whole periods plus the one already running, as of the last
    // update.
    return (kMax - 1 - life.life_count) * kHour + life.remainTime;
}

void LifeInfoRules::AddLife(LifeInfo& life, int count) {
    life.life_count += count;
    if (life.life_count > kMax - 1) SetAsMaxLife(life);
}

// --- the manager ----------------------------------------------------------------------------

void LifeSystem::InstallDataManagerHooks() {
    DataManagerHooks::updateLifeInfo = [](LifeInfo& life) { LifeInfoRules::UpdateLifeInfo(life); };
    DataManagerHooks::updateUnlimitedLifeFromServer = [](LifeInfo& life, const UserInfo& user) {
        LifeInfoRules::UpdateUnlimitedLifeFromServer(life, user);
    };
}

void LifeSystem::Init(std::shared_ptr<LifeInfo> record) {
    if (!record) {
        myLog.LogError("Init without a life record");
        return;
    }
    InstallDataManagerHooks();
    lifeData = std::move(record);
    eng::Ref<LifeSystem> self(*this);
    // The record is shared and can outlive this manager, so the callback tests its Ref before
    // using it.
    lifeData->onUpdateLifeCount = [self] {
        if (self) self->onUpdateLifeInfo();
    };
    // A login after a restart calls Init again on this manager: one tick only, or the cached
    // countdowns run twice as fast.
    tick_.Stop();
    tick_ = eng::StartRoutine(*this, CoUpdateTimer());
    lifeRefillTimeRemain = LifeInfoRules::GetSecondsSInceLastSaved(*lifeData);
    unlimitedLifeTimeLeft = LifeInfoRules::GetUnlimitedTimeLeft(*lifeData);
}

void LifeSystem::onUpdateLifeInfo() {
    if (!lifeData) return;
    lifeRefillTimeRemain = LifeInfoRules::GetSecondsSInceLastSaved(*lifeData);
    unlimitedLifeTimeLeft = LifeInfoRules::GetUnlimitedTimeLeft(*lifeData);
}

// Counts the caches down between updates instead of recomputing them. A countdown at 1 drops to 0
// on this pass; the next pass sees the 0, updates the record and goes on from the new value.
eng::Routine LifeSystem::CoUpdateTimer() {
    UpdateLifeInfo();
    for (;;) {
        if (unlimitedLifeTimeLeft == 0) UpdateLifeInfo();
        if (lifeRefillTimeRemain == 0) UpdateLifeInfo();
        unlimitedLifeTimeLeft -= 1;
        lifeRefillTimeRemain -= 1;
        co_await eng::Seconds(1.0f);
    }
}

void LifeSystem::UpdateLifeInfo() {
    if (lifeData) LifeInfoRules::UpdateLifeInfo(*lifeData);
}

bool LifeSystem::UseLife() {
    if (!lifeData) return false;
    bool used = LifeInfoRules::UseLife(*lifeData);
    // Called for a refused use as well, with the count as it now stands.
    if (LifeSystemHooks::onLifeUsed) LifeSystemHooks::onLifeUsed(lifeData->life_count);
    return used;
}

// Refuses when already full. A gain that stays below full leaves remainTime alone, so the running
// countdown carries on.
bool LifeSystem::AddLife(int nCount) {
    if (!lifeData || lifeData->life_count > kMax - 1) return false;
    lifeData->life_count += nCount;
    if (lifeData->life_count >= kMax) LifeInfoRules::SetAsMaxLife(*lifeData);
    return true;
}

void LifeSystem::AddUnlimitedLife(int nSeconds) {
    if (!lifeData) return;
    AddLife(kMax);
    LifeInfoRules::AddUnlimitedLife(*lifeData, nSeconds);
    // Has to come last: its callback copies the new end into unlimitedLifeTimeLeft, which
    // IsAbleToStartGame reads.
    UpdateLifeInfo();
}

bool LifeSystem::IsAbleToStartGame() const {
    return unlimitedLifeTimeLeft > 0 || (lifeData && lifeData->life_count > 0);
}

} // namespace game
