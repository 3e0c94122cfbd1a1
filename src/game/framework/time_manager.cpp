/*
 * Keeps countdowns by key in one map that the TimeManager functions share, and drives each from a
 * repeating engine timer. Add makes a counter or restarts the one under its key; each tick then
 * lowers the time and calls the listeners. Apart from Add, calls with an unknown key change
 * nothing, and reading its time gives 0. A countdown that has run out stays in the map until
 * Remove.
 */
#include "game/framework/time_manager.h"

#include "engine/scene/static.h"

#include <algorithm>

namespace game {

namespace {

std::map<std::string, std::unique_ptr<TimeCounter>>& Timers() {
    static eng::Static<std::map<std::string, std::unique_ptr<TimeCounter>>> timers;
    return timers;
}

} // namespace

TimeCounter::TimeCounter(float time, float interval)
    : _currentTime(time)
    , _interval(interval) {
    Begin();
}

// The timer's callback captures this, so it must be cancelled before the counter's memory goes.
TimeCounter::~TimeCounter() { _disPosable.Cancel(); }

// The registry lives for the whole process, so its ticks survive scene loads.
void TimeCounter::Begin() {
    _disPosable = eng::Timers::Every(_interval, [this] { OnTick(); }, {.keep = true});
}

void TimeCounter::OnTick() {
    if (_isPause) return;
    // Tested before the subtraction: with time 2 and interval 1 the listeners get 1, 0 and -1, and
    // the fourth tick ends the countdown.
    if (_currentTime < 0.0f) {
        Dispose();
        return;
    }
    _currentTime -= _interval;
    // Looping over a copy lets a listener add or remove listeners; such changes count from the
    // next tick.
    auto snapshot = intervalCallBack;
    for (auto& listener : snapshot)
        listener(_currentTime);
}

void TimeCounter::RefreshTime(float time) {
    _currentTime = time;
    // A running timer keeps its rhythm and only an ended one is started anew. A pause stays in
    // force.
    if (!_disPosable.IsPending()) Begin();
}

void TimeCounter::RemoveIntervalListener(const ListenerDelegate& listener) {
    auto it = std::find(intervalCallBack.begin(), intervalCallBack.end(), listener);
    if (it != intervalCallBack.end()) intervalCallBack.erase(it);
}

void TimeCounter::Dispose() {
    _disPosable.Cancel();
    _disPosable = {};
    intervalCallBack.clear();
    _currentTime = 0.0f;
    _isPause = false;
}

void TimeManager::Add(const std::string& key, float time, float interval) {
    auto& timers = Timers();
    if (auto it = timers.find(key); it != timers.end()) {
        // For an existing key the new interval is ignored; the counter keeps its first one.
        it->second->RefreshTime(time);
        return;
    }
    timers.emplace(key, std::make_unique<TimeCounter>(time, interval));
}

bool TimeManager::HasTimer(const std::string& key) { return Timers().contains(key); }

TimeCounter* TimeManager::getTimeCounter(const std::string& key) {
    auto it = Timers().find(key);
    return it == Timers().end() ? nullptr : it->second.get();
}

void TimeManager::RefreshTime(const std::string& key, float time) {
    if (auto* c = getTimeCounter(key)) c->RefreshTime(time);
}

float TimeManager::getRemainTime(const std::string& key) {
    auto* c = getTimeCounter(key);
    return c ? c->GetRemainTime() : 0.0f;
}

void TimeManager::Start(const std::string& key) {
    if (auto* c = getTimeCounter(key)) c->Start();
}

void TimeManager::Pause(const std::string& key) {
    if (auto* c = getTimeCounter(key)) c->Pause();
}

void TimeManager::AddTickListener(const std::string& key, TimeCounter::ListenerDelegate listener) {
    if (auto* c = getTimeCounter(key)) c->AddIntervalListener(std::move(listener));
}

void TimeManager::RemoveTickListener(const std::string& key, const TimeCounter::ListenerDelegate& listener) {
    if (auto* c = getTimeCounter(key)) c->RemoveIntervalListener(listener);
}

void TimeManager::RemoveAllTickListener(const std::string& key) {
    if (auto* c = getTimeCounter(key)) c->RemoveAllListener();
}

void TimeManager::Remove(const std::string& key) {
    auto it = Timers().find(key);
    if (it == Timers().end()) return;
    it->second->Dispose();
    Timers().erase(it);
}

std::string TimeManager::MakeTwoDigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Appends to sb. Minutes are not carried into hours: 3725 gives 62:05.
std::string& TimeManager::parseMinSec(int sec, std::string& sb) {
    return sb += MakeTwoDigit(sec / 60) + ":" + MakeTwoDigit(sec % 60);
}

// Here 3725 gives 01:02:05.
std::string& TimeManager::parseHourMinSec(int sec, std::string& sb) {
    int hours = sec / 3600;
    return sb +=
           MakeTwoDigit(hours) + ":" + MakeTwoDigit(sec / 60 - hours * 60) + ":" + MakeTwoDigit(sec % 60);
}

std::string& TimeManager::parseDayHourMinSec(int sec, std::string& sb) {
    // Exactly one day still shows as 24:00:00, while 90061 gives 1D01:01:01.
    if (sec <= 86400) return parseHourMinSec(sec, sb);
    sb += std::to_string(sec / 86400) + "D";
    return parseHourMinSec(sec % 86400, sb);
}

} // namespace game
