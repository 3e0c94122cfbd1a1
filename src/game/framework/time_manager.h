#pragma once
// Named countdowns on game time. A countdown lowers its time by its interval at each tick and
// tells its listeners; it reports one value below zero, ends one tick later, drops its listeners
// and keeps its key, so Add or RefreshTime can start it again.
#include "engine/scene/callback.h"
#include "engine/time/timer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TimeCounter {
public:
    using ListenerDelegate = eng::Callback<float>;

    TimeCounter(float time, float interval);
    ~TimeCounter();
    float GetRemainTime() const { return _currentTime; }
    void RefreshTime(float time);
    void Start() { _isPause = false; }
    void Pause() { _isPause = true; }
    void AddIntervalListener(ListenerDelegate listener) { intervalCallBack.push_back(std::move(listener)); }
    void RemoveIntervalListener(const ListenerDelegate& listener);
    void RemoveAllListener() { intervalCallBack.clear(); }
    void Dispose();
    bool IsRunning() const { return _disPosable.IsPending(); }

private:
    void Begin();
    void OnTick();

    std::vector<ListenerDelegate> intervalCallBack;
    float _currentTime;
    eng::TimerHandle _disPosable;
    bool _isPause = false;
    float _interval;
};

class TimeManager {
public:
    static void Add(const std::string& key, float time, float interval);
    static bool HasTimer(const std::string& key);
    static bool Contain(const std::string& key) { return HasTimer(key); }
    static void RefreshTime(const std::string& key, float time);
    static TimeCounter* getTimeCounter(const std::string& key);
    static float getRemainTime(const std::string& key);
    static void Start(const std::string& key);
    static void Pause(const std::string& key);
    static void AddTickListener(const std::string& key, TimeCounter::ListenerDelegate tickLisener);
    static void RemoveTickListener(const std::string& key, const TimeCounter::ListenerDelegate& tickLisener);
    static void RemoveAllTickListener(const std::string& key);
    static void Remove(const std::string& key);

    static std::string MakeTwoDigit(int n);
    static std::string& parseMinSec(int sec, std::string& sb);
    static std::string& parseHourMinSec(int sec, std::string& sb);
    static std::string& parseDayHourMinSec(int sec, std::string& sb);
};

} // namespace game
