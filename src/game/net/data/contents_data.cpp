/*
 * Starts, checks and clears the countdown behind the party-time record. Init registers the timer
 * only for a positive remaining time, then logs the result code as text. IsAvailable needs both
 * the stored time and a running timer, and ClearTime resets the two together.
 */
#include "game/net/data/contents_data.h"

#include "game/framework/log.h"
#include "game/framework/time_manager.h"

namespace game {

void NetPartyTimeDataOnLogin::Init() {
    if (oneClearReainTime > 0) AddTime();
    CheckCode();
}

void NetPartyTimeDataOnLogin::AddTime() {
    TimeManager::Add(kCountdown, static_cast<float>(oneClearReainTime), 1.0f);
}

void NetPartyTimeDataOnLogin::CheckCode() const {
    const char* text = "";
    switch (code) {
    case 100:
        text = "Success";
        break;
    case 101:
        text = "Level Fail";
        break;
    case 102:
        text = "Already Cleared Level";
        break;
    case 103:
        text = "It's not the party time";
        break;
    default:
        break;
    }
    TLog("NetPartyTimeDataOnLogin", true).Log(std::string("PartyTime Result : ") + text);
}

bool NetPartyTimeDataOnLogin::IsAvailable() const {
    // HasTimer is tested first, so the remaining time is read only from a timer that exists.
    return oneClearReainTime >= 1 && TimeManager::HasTimer(kCountdown) &&
           TimeManager::getRemainTime(kCountdown) > 0;
}

void NetPartyTimeDataOnLogin::ClearTime() {
    oneClearReainTime = 0;
    TimeManager::Remove(kCountdown);
}

} // namespace game
