/*
 * Stands in for a social service on the desktop: script_ decides each answer, and pending_
 * delivers it later. Initialise has to have completed before LogIn can succeed, and a successful
 * login leaves its token in token_, which the login queries read. App events go only into a capped
 * list and the log.
 */
#include "platform/social.h"

#include "engine/io/log.h"
#include "platform/device.h"

namespace platform {

namespace {
using Slot = detail::ServiceSlot<Social, DesktopSocial>;
constexpr const char* kTag = "social";
constexpr std::size_t kKeptEvents = 2000; // a long desktop session should not grow without end
} // namespace

Social& Social::Instance() { return Slot::Get(); }
void Social::Install(std::unique_ptr<Social> service) { Slot::Install(std::move(service)); }
DesktopSocial& DesktopSocial::Current() { return Slot::Current(); }

std::string DesktopSocial::LocalUserId() {
    return "local-" + detail::Sha256Hex("gablemoor-social:" + Device::UniqueId()).substr(0, 16);
}

void DesktopSocial::Initialise(std::function<void()> onComplete, std::function<void(bool)> onHide) {
    (void)onHide; // the desktop never covers the game with a screen of its own
    // Nothing is scheduled, so onComplete does not run for this call and initialised_ stays as it
    // was.
    if (script_.initialiseHangs) return;
    pending_.After(script_.initialiseSeconds, [this, onComplete = std::move(onComplete)] {
        initialised_ = true;
        if (onComplete) onComplete();
    });
}

void DesktopSocial::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                const AppEventParams& params) {
    if (events_.size() >= kKeptEvents) events_.erase(events_.begin());
    events_.push_back({name, valueToSum, params});
    eng::Log::Info(kTag, "app event " + name);
}

void DesktopSocial::LogIn(const std::vector<std::string>& readPermissions,
                          std::function<void(const LoginResult&)> done) {
    ++loginRequests_;
    LoginResult result;
    // The outcome is settled now, not when the answer arrives: a login asked for too early fails
    // even if initialisation completes during the wait.
    if (!initialised_) {
        result.error = "the social service is not initialised";
    } else if (script_.refuseLogin) {
        result.cancelled = true;
    } else if (!script_.loginError.empty()) {
        result.error = script_.loginError;
    } else {
        AccessToken token;
        token.userId = LocalUserId();
        token.token = "desktop-token-" + std::to_string(++tokenSerial_);
        token.permissions = readPermissions;
        result.loggedIn = true;
        result.token = token;
    }
    pending_.After(script_.loginSeconds, [this, result, done = std::move(done)] {
        // Stored before the callback, so done already sees the player logged in.
        if (result.loggedIn) token_ = result.token;
        if (done) done(result);
    });
}

} // namespace platform
