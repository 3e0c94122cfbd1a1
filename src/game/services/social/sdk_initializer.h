#pragma once
// Starts the attribution and social services (and the event upload when it has an address) once
// per process, and in the first run after
// installation reports the funnel's first step and a clock of the first run every 5 s.
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/framework/singleton.h"

#include <functional>
#include <string>

namespace game {

class SDKInitializer : public eng::Component {
public:
    static SDKInitializer* Instance();
    // Once per process: later calls do nothing.
    static void CreateSDKInitializer();

    // The event upload's address and key (settings); with no address no module is registered and
    // nothing leaves the machine.
    static inline eng::Static<std::string> EventEndpoint;
    static inline eng::Static<std::string> EventApiKey;

    void Init();
    void AttributionSdkInit();
    void SocialSdkInit();
    void EventUploadInit();
    void OnInitComplete();
    void OnHideGame(bool isGameShown) {}

private:
    eng::Routine FirstSessionTimer();
};

// The social login for the login scene and the options popup.
class FacebookLogin : public Singleton<FacebookLogin> {
public:
    // Only the latest request's callback is answered.
    void FBLogin(std::function<void(bool)> onLoginCallback);
    void FBLogout();

    std::function<void(bool)> onLoginComplete;

private:
    void AuthCallback();
    std::unique_ptr<TLog> myLog;
    int request_ = 0;
};

} // namespace game
