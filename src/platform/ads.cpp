/*
 * Keeps the installed ad service, tells its events to the handlers, and plays the part of an ad
 * network on timers. Each unit has a slot that goes from empty to loading to ready, and showing an
 * ad empties it again. Loads and shows change this state first and report through a timer, so
 * handlers hear the result later. One ad at most is on screen, and its reward and closing timers
 * end with it.
 */
#include "platform/ads.h"

#include "engine/io/log.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace platform {

namespace {
using Slot = detail::ServiceSlot<AdMediation, DesktopAdMediation>;
constexpr const char* kTag = "ads";
} // namespace

const char* AdEventName(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::Initialised:
        return "initialised";
    case AdEventKind::Loaded:
        return "loaded";
    case AdEventKind::LoadFailed:
        return "load failed";
    case AdEventKind::DisplayFailed:
        return "display failed";
    case AdEventKind::Displayed:
        return "displayed";
    case AdEventKind::Clicked:
        return "clicked";
    case AdEventKind::Reward:
        return "reward";
    case AdEventKind::Hidden:
        return "hidden";
    }
    return "?";
}

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

AdMediation& AdMediation::Instance() { return Slot::Get(); }
void AdMediation::Install(std::unique_ptr<AdMediation> service) { Slot::Install(std::move(service)); }
DesktopAdMediation& DesktopAdMediation::Current() { return Slot::Current(); }

// Ids count up from 1 and are not reused, so a stale id cannot withdraw a later handler.
AdMediation::HandlerId AdMediation::AddHandler(Handler handler) {
    HandlerId id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void AdMediation::RemoveHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void AdMediation::Emit(const AdEvent& event) {
    // Walks a snapshot of ids because handlers may add or remove others meanwhile. With handlers
    // 1, 2 and 3, if 1 withdraws 2, then 2 is skipped and 3 still hears the event; one added now
    // waits for the next event.
    std::vector<HandlerId> ids;
    ids.reserve(handlers_.size());
    for (const auto& h : handlers_)
        ids.push_back(h.first);
    // The local share keeps the flag readable after a handler has destroyed this service; the
    // members must not be touched then.
    auto alive = alive_;
    for (HandlerId id : ids) {
        if (!*alive) return;
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
        if (it == handlers_.end()) continue;
        Handler copy = it->second; // the handler may withdraw itself
        if (copy) copy(event);
    }
}

// --- desktop stand-in ----------------------------------------------------------------------------

int DesktopAdMediation::LoadCount(AdFormat format) const {
    // Counts calls, including loads that were refused or ignored.
    auto it = loads_.find(format);
    return it == loads_.end() ? 0 : it->second;
}

int DesktopAdMediation::ShowCount(AdFormat format) const {
    auto it = shows_.find(format);
    return it == shows_.end() ? 0 : it->second;
}

void DesktopAdMediation::Later(double seconds, AdEvent event) {
    pending_.After(seconds, [this, event = std::move(event)] { Emit(event); });
}

void DesktopAdMediation::Initialise(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
    ++initialiseCount_;
    eng::Log::Info(kTag, "initialise requested");
    // The call is still counted, but no event follows.
    if (script_.initialiseHangs) return;
    pending_.After(script_.initialiseSeconds, [this] {
        // Set before the event goes out, so a handler can start loading at once.
        initialised_ = true;
        Emit(AdEvent{});
    });
}

void DesktopAdMediation::Load(AdFormat format, const std::string& unitId) {
    ++loads_[format];
    AdEvent event;
    event.format = format;
    event.unitId = unitId;
    if (!initialised_) {
        event.kind = AdEventKind::LoadFailed;
        event.errorCode = ad_error::kNotInitialised;
        Later(0.0, event);
        return;
    }
    SlotState& state = slots_[{format, unitId}];
    // An ignored load sends no event and uses up no scripted failure.
    if (state != SlotState::Empty || script_.loadsHang) return;
    state = SlotState::Loading;
    int failure = 0;
    if (!script_.loadFailures.empty()) {
        failure = script_.loadFailures.front();
        script_.loadFailures.pop_front();
    }
    // Codes {204, 0} make the first load fail with 204 and the second succeed, since 0 means no
    // failure. The slot changes before the event, so a handler may show the ad or load again
    // straight away.
    pending_.After(script_.loadSeconds, [this, event, failure]() mutable {
        slots_[{event.format, event.unitId}] = failure ? SlotState::Empty : SlotState::Ready;
        event.kind = failure ? AdEventKind::LoadFailed : AdEventKind::Loaded;
        event.errorCode = failure;
        Emit(event);
    });
}

bool DesktopAdMediation::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = slots_.find({format, unitId});
    return it != slots_.end() && it->second == SlotState::Ready;
}

void DesktopAdMediation::Show(AdFormat format, const std::string& unitId) {
    ++shows_[format];
    AdEvent event;
    event.format = format;
    event.unitId = unitId;
    int failure = 0;
    // A scripted failure takes precedence over the real checks.
    if (!script_.displayFailures.empty()) {
        failure = script_.displayFailures.front();
        script_.displayFailures.pop_front();
    } else if (showing_) {
        failure = ad_error::kAlreadyShowing;
    } else if (!IsReady(format, unitId)) {
        failure = ad_error::kNotReady;
    }
    if (failure) {
        // A failed show spends the loaded ad, as a broken creative would.
        if (failure != ad_error::kAlreadyShowing) slots_[{format, unitId}] = SlotState::Empty;
        event.kind = AdEventKind::DisplayFailed;
        event.errorCode = failure;
        Later(0.0, event);
        return;
    }
    slots_[{format, unitId}] = SlotState::Empty;
    ShowingAd ad;
    ad.format = format;
    ad.unitId = unitId;
    // The watch time is fixed here; later script changes do not affect this ad.
    ad.shownAt = eng::Time::RealNow();
    ad.watchSeconds = format == AdFormat::Rewarded ? script_.watchSeconds : 0.0;
    showing_ = ad;
    event.kind = AdEventKind::Displayed;
    Later(0.0, event);
    if (format == AdFormat::Rewarded) {
        AdEvent reward = event;
        reward.kind = AdEventKind::Reward;
        reward.rewardLabel = script_.rewardLabel;
        reward.rewardAmount = script_.rewardAmount;
        rewardTimer_ = pending_.After(script_.watchSeconds, [this, reward] {
            if (!showing_) return;
            // Marked first, so handlers already read 0 seconds to the reward.
            showing_->rewardEarned = true;
            Emit(reward);
        });
    }
    // Closing after 2 seconds with a watch time of 5 cancels the reward, and only Hidden follows.
    if (script_.autoCloseSeconds >= 0.0)
        closeTimer_ = pending_.After(script_.autoCloseSeconds, [this] { Close(); });
}

double DesktopAdMediation::SecondsToReward() const {
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->rewardEarned) return 0.0;
    // Shown at 100 with 5 seconds to watch, an ad has 3 left at 102; a late timer gives 0, not a
    // negative number.
    return std::max(0.0, showing_->shownAt + showing_->watchSeconds - eng::Time::RealNow());
}

void DesktopAdMediation::Click() {
    if (!showing_) return;
    AdEvent event;
    event.kind = AdEventKind::Clicked;
    event.format = showing_->format;
    event.unitId = showing_->unitId;
    Later(0.0, event);
}

void DesktopAdMediation::Close() {
    if (!showing_) return;
    // Left running, these timers could pay or close the next ad.
    rewardTimer_.Cancel();
    closeTimer_.Cancel();
    AdEvent event;
    event.kind = AdEventKind::Hidden;
    event.format = showing_->format;
    event.unitId = showing_->unitId;
    // Cleared only after the event has copied the format and unit, and before Hidden is told, so a
    // handler can show another ad.
    showing_.reset();
    Later(0.0, event);
}

void DesktopAdMediation::OpenDebugger() {
    eng::Log::Info(kTag, "the desktop stand-in has no mediation debugger");
}

} // namespace platform
