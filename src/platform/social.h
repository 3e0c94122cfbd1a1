#pragma once
// The social service: initialisation, the app-event log, and login with an access token. Answers
// come on the main thread from a later frame. The desktop stand-in keeps a local account whose user
// id is derived from the device, records every app event it is given, and sends nothing anywhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

using AppEventValue = std::variant<std::int64_t, double, std::string>;
// In the order the game added them.
using AppEventParams = std::vector<std::pair<std::string, AppEventValue>>;

struct AccessToken {
    std::string userId;
    std::string token;
    std::vector<std::string> permissions;
};

struct LoginResult {
    bool loggedIn = false;
    bool cancelled = false; // the player turned the login down
    std::string error;      // why it failed, when it did not simply get cancelled
    std::optional<AccessToken> token;
};

struct LoggedAppEvent {
    std::string name;
    std::optional<float> valueToSum;
    AppEventParams params;
};

class Social {
public:
    virtual ~Social() = default;
    static Social& Instance();
    static void Install(std::unique_ptr<Social> service);

    // `onComplete` once initialised; `onHide` when the service's own screen covers (false) or
    // uncovers (true) the game.
    virtual void Initialise(std::function<void()> onComplete,
                            std::function<void(bool isGameShown)> onHide) = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::string AppId() const = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AppEventParams& params) = 0;
    // Each request is answered once.
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const LoginResult&)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
};

struct SocialScript {
    double initialiseSeconds = 0.2;
    double loginSeconds = 0.5;
    bool initialiseHangs = false;
    bool refuseLogin = false; // the player cancels every login
    std::string loginError;   // not empty: every login fails with this error
};

class DesktopSocial : public Social {
public:
    static DesktopSocial& Current();

    SocialScript& Script() { return script_; }
    void SetAppId(std::string appId) { appId_ = std::move(appId); }
    const std::vector<LoggedAppEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    int LoginRequests() const { return loginRequests_; }
    // The user id the local account logs in with: the same on every run of this machine.
    static std::string LocalUserId();

    void Initialise(std::function<void()> onComplete, std::function<void(bool isGameShown)> onHide) override;
    bool IsInitialised() const override { return initialised_; }
    std::string AppId() const override { return appId_; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParams& params) override;
    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(const LoginResult&)> done) override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
    void LogOut() override { token_.reset(); }

private:
    SocialScript script_;
    std::string appId_;
    bool initialised_ = false;
    std::vector<LoggedAppEvent> events_;
    std::optional<AccessToken> token_;
    int loginRequests_ = 0;
    std::uint64_t tokenSerial_ = 0;
    detail::Pending pending_;
};

} // namespace platform
