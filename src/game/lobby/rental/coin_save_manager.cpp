/*
 * Keeps the rental countdown going across restarts and focus changes, and pays the fee. Init
 * either joins a counter that is still running or rebuilds it from the remainder and save time in
 * the user record. Each tick writes the remainder back and publishes it as text; at zero the
 * completion event goes out instead. Collecting pays the coins and starts the next period through
 * RegisterTime.
 */
#include "game/lobby/rental/coin_save_manager.h"

#include "engine/scene/reactive.h"
#include "engine/time/clock.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/time_manager.h"
#include "game/lobby/data/episode_progress_ops.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace game {

// Accepts exactly six numbers: the extra %c catches trailing text, which would make the result 7
// instead of 6. Seconds may be 60, the leap second.
std::optional<double> ParseSavedUtcTime(const std::string& text) {
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would shift the result by the local time zone.
    return static_cast<double>(timegm(&tm));
}

void CoinSaveManager::OnCreated() {
    _instance = this;
    Init(true);
}

void CoinSaveManager::OnDestroyed() {
    // Only the listener goes. The counter stays in TimeManager, so a manager created later can
    // join it in Init.
    TimeManager::RemoveTickListener(CoinSaveTimeKey,
                                    eng::Callback<float>(this, &CoinSaveManager::OnTickSaveCoin));
    // A newer manager may already hold the slot, and it must keep it.
    if (_instance.Get() == this) _instance.Reset();
}

void CoinSaveManager::OnFocus(bool focused) {
    if (focused) Init(false);
}

void CoinSaveManager::ListenToCountdown() {
    eng::Callback<float> listener(this, &CoinSaveManager::OnTickSaveCoin);
    // Removing first keeps a single registration when this runs again for the same manager.
    TimeManager::RemoveTickListener(CoinSaveTimeKey, listener);
    TimeManager::AddTickListener(CoinSaveTimeKey, listener);
}

// At creation a counter with time left is only listened to; on a return to focus the remainder is
// worked out again from the saved pair.
void CoinSaveManager::Init(bool atCreation) {
    // A countdown that has been running all along is right as it stands: the saved pair may be
    // hours old, and taking the time since that save off again would shorten the period.
    TimeCounter* running = TimeManager::getTimeCounter(CoinSaveTimeKey);
    if (atCreation && running && running->IsRunning() && running->GetRemainTime() > 0.0f)
        ListenToCountdown();
    else
        CheckLastTime();
    SaveCurrentClearedEpisodes();
    myLog.Log("rental fee now : " + std::to_string(CalCollectingCoint()));
}

// With 5000 seconds saved and 1200 passed since, 3800 are registered; with 6000 passed, the fee is
// due.
void CoinSaveManager::CheckLastTime() {
    UserInfo* me = DataManager::MyInfo();
    float remain = me ? me->lastRemainSecond : 0.0f;
    std::string saved = me ? me->lastSavedTimeString : std::string();
    auto savedAt = saved.empty() ? std::nullopt : ParseSavedUtcTime(saved);
    // Due: the saved pair must say so too, and no old countdown may hide the claim.
    auto due = [&] {
        if (me) me->lastRemainSecond = 0.0f;
        TimeManager::Remove(CoinSaveTimeKey);
        NotifyTimeOver();
    };
    if (remain <= 0.0f || !savedAt) {
        if (!saved.empty() && !savedAt)
            myLog.LogError("unreadable save time \"" + saved + "\": the fee is due");
        return due();
    }
    // A clock set back counts as no time away, never as more time left.
    double elapsed = std::max(0.0, eng::Time::WallSeconds() - *savedAt);
    // Equality counts as due, so RegisterTime gets a positive time from here.
    if (elapsed >= remain) return due();
    RegisterTime(static_cast<float>(remain - elapsed));
}

void CoinSaveManager::RegisterTime(float seconds) {
    TimeManager::Add(CoinSaveTimeKey, seconds, 1.0f);
    ListenToCountdown();
    // Saved at once: a save before the first tick must not still say "due".
    if (UserInfo* me = DataManager::MyInfo()) me->lastRemainSecond = seconds;
    SaveCurrentClearedEpisodes();
}

void CoinSaveManager::OnTickSaveCoin(float remain) {
    if (UserInfo* me = DataManager::MyInfo()) me->lastRemainSecond = remain;
    if (remain <= 0.0f) {
        NotifyTimeOver();
        TimeManager::RemoveTickListener(CoinSaveTimeKey,
                                        eng::Callback<float>(this, &CoinSaveManager::OnTickSaveCoin));
        return;
    }
    _timeStringBuilder.clear();
    TimeManager::parseHourMinSec(static_cast<int>(remain), _timeStringBuilder);
    myLog.Log(_timeStringBuilder);
    eng::Broker::Publish(CoinTimeSecondData{_timeStringBuilder});
}

void CoinSaveManager::NotifyTimeOver() { eng::Broker::Publish(CoinTimeSecondComplete{}); }

// Asks the live counter, not the remainder in the user record.
bool CoinSaveManager::IsTimeOver() const { return TimeManager::getRemainTime(CoinSaveTimeKey) <= 0.0f; }

void CoinSaveManager::SaveCurrentClearedEpisodes() {
    currentClearedEpisodes.clear();
    if (const EpisodeProgressContainer* career = DataManager::EpisodeProgress())
        for (const auto& info : career->episodeProgressInfo)
            if (IsClear(info)) currentClearedEpisodes.push_back(info);
}

// Rebuilds the list first so that newly cleared episodes count. Two cleared episodes worth 500 and
// 700 give 3000 + 500 + 700 = 4200.
int CoinSaveManager::CalCollectingCoint() {
    SaveCurrentClearedEpisodes();
    int amount = kBaseAmount;
    for (const auto& info : currentClearedEpisodes)
        amount += info.episodeClearReward;
    return amount;
}

// Does not test whether the fee is due; the caller must. The coins are credited before the effect
// is asked for, because the effect shows the last earning. Starting the new period makes
// IsTimeOver false again.
void CoinSaveManager::CollectingCoin() {
    int amount = CalCollectingCoint();
    if (UserInfo* me = DataManager::MyInfo()) me->EarnCoin(amount);
    links::ShowCoinEffect();
    RegisterTime(kPeriodSeconds);
}

} // namespace game
