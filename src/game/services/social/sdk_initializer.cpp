/*
 * Brings up attribution, then the social SDK, then the optional event upload, on one component
 * that survives scene changes. CreateSDKInitializer finds or makes that component and runs Init;
 * the social SDK answers later through OnInitComplete, which reports the launch step and, on a
 * first play, starts the session clock as a routine of the component. FacebookLogin stands apart:
 * it sends numbered login requests to the same social service and takes the result from the
 * service's state, not from the reply.
 */
#include "game/services/social/sdk_initializer.h"

#include "engine/scene/static.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/events/tanvoro_event.h"
#include "platform/attribution.h"
#include "platform/device.h"
#include "platform/social.h"

namespace game {

namespace {
eng::Static<eng::Ref<SDKInitializer>> instance;

const TLog& InitLog() {
    static const TLog log("SDKInitializer", true);
    return log;
}
} // namespace

SDKInitializer* SDKInitializer::Instance() { return instance.Get(); }

void SDKInitializer::CreateSDKInitializer() {
    if (instance) return;
    // A component already active in the scene is adopted before a new object is made, so no second
    // one appears beside it.
    SDKInitializer* found = eng::World::FindActive<SDKInitializer>();
    if (!found) found = eng::Object::Create("_SDKInitializer")->Add<SDKInitializer>();
    instance = found;
    found->Init();
}

void SDKInitializer::Init() {
    GetObject().DontDestroyOnLoad();
    AttributionSdkInit();
    SocialSdkInit();
    EventUploadInit();
}

void SDKInitializer::EventUploadInit() {
    if (EventEndpoint.empty()) return;
    GenericAppEvents::AddModule(
        std::make_unique<TanvoroEvent>(TanvoroEventsSetting::Defaults(EventEndpoint, EventApiKey)));
    InitLog().Log("event upload to " + EventEndpoint);
}

void SDKInitializer::AttributionSdkInit() {
    auto& attribution = platform::Attribution::Instance();
    attribution.SetCustomUserId(platform::Device::UniqueId());
    attribution.Initialise();
}

void SDKInitializer::SocialSdkInit() {
    // The SDK may answer after the component is gone. The captured reference is tested before use,
    // where a bare this would dangle.
    eng::Ref<SDKInitializer> self(this);
    auto& social = platform::Social::Instance();
    social.Initialise(
        [self] {
            if (self) self->OnInitComplete();
        },
        [self](bool shown) {
            if (self) self->OnHideGame(shown);
        });
    InitLog().Log("social SDK initialisation requested, app id " + social.AppId());
}

void SDKInitializer::OnInitComplete() {
    InitLog().Log("Success - Check log for details");
    if (AppEventManager::IsFirstPlay()) eng::StartRoutine(*this, FirstSessionTimer());
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched");
}

// The loop has no exit of its own. It reports 0 at once, then 5, 10, 15 and so on; elapsed adds up
// the waits asked for, not measured time.
eng::Routine SDKInitializer::FirstSessionTimer() {
    int elapsed = 0;
    for (;;) {
        AppEventManager::AppEvent_FIRST_SESSION_TIME(elapsed);
        co_await eng::Seconds(5.0f);
        elapsed += 5;
    }
}

// --- login ----------------------------------------------------------------------------------

void FacebookLogin::FBLogin(std::function<void(bool)> onLoginCallback) {
    if (!myLog) myLog = std::make_unique<TLog>("FacebookLogin", true);
    onLoginComplete = std::move(onLoginCallback);
    eng::Ref<FacebookLogin> self(this);
    // If request 1 is still open when request 2 replaces the callback, the answer to 1 finds
    // request_ at 2 and is dropped.
    const int request = ++request_;
    platform::Social::Instance().LogIn({"public_profile", "email"},
                                       [self, request](const platform::LoginResult&) {
                                           // An answer to a replaced request would call the new
                                           // callback a second time.
                                           if (self && self->request_ == request) self->AuthCallback();
                                       });
}

// Whatever leaves the user logged out ends in the false branch, so the callback cannot tell a
// cancelled login from a failed one.
void FacebookLogin::AuthCallback() {
    auto& social = platform::Social::Instance();
    const bool loggedIn = social.IsLoggedIn();
    if (loggedIn)
        (void)social.CurrentAccessToken(); // read, as the service expects; nothing is done with it
    else
        myLog->LogError("User cancelled login");
    if (onLoginComplete) onLoginComplete(loggedIn);
}

void FacebookLogin::FBLogout() { platform::Social::Instance().LogOut(); }

} // namespace game
