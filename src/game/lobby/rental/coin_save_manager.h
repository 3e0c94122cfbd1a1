#pragma once
// The rental fee: every six hours the finished houses pay rent. The countdown "CoinSaveTimeKey"
// ticks once a second and survives restarts through the player's record (the remainder at the
// last change and the time of the last save).
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "game/framework/data/episode_progress.h"
#include "game/framework/log.h"

#include <string>
#include <vector>

namespace game {

// Published at every tick while time remains.
struct CoinTimeSecondData {
    std::string RemainTimeString;
};
// Published when the fee is due.
struct CoinTimeSecondComplete {};

class CoinSaveManager : public eng::Component {
public:
    static constexpr const char* CoinSaveTimeKey = "CoinSaveTimeKey";
    static constexpr float kPeriodSeconds = 21600.0f;
    static constexpr int kBaseAmount = 3000;

    static CoinSaveManager* Instance() { return _instance.Get(); }

    void Init(bool atCreation = false);
    void CheckLastTime();
    void RegisterTime(float seconds);
    void OnTickSaveCoin(float remain);
    void NotifyTimeOver();
    bool IsTimeOver() const;
    void SaveCurrentClearedEpisodes();
    int CalCollectingCoint();
    int GetCollectableCoinAmount() { return CalCollectingCoint(); }
    void CollectingCoin();

    std::vector<EpisodeProgressInfo> currentClearedEpisodes;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFocus(bool focused) override;

private:
    void ListenToCountdown();
    static inline eng::Static<eng::Ref<CoinSaveManager>> _instance;
    std::string _timeStringBuilder;
    TLog myLog{"CoinSaveManager", true};
};

// "2024-05-01 13:45:10" (UTC) as Unix seconds; none when it does not read.
std::optional<double> ParseSavedUtcTime(const std::string& text);

} // namespace game
