/*
 * Declares the event module together with its string keys, its settings and the item it pools.
 * TanvoroEventsSetting holds the tuning values in typed form and can be packed into an
 * EventParams, the type the second constructor takes by pointer. Events wait as AppEventItem
 * values in a single vector, next to the session and flush state of the same module object.
 * Logging and app lifecycle calls arrive through the AppEventModule overrides, while time-driven
 * work is declared as routines, for which RoutineHost provides a component.
 */
#pragma once
// The event module: pools events in memory, groups them into contextual sessions, adds device
// parameters and uploads the pool as a JSON array with a PUT. Bodies that cannot reach the
// endpoint go to the event cache and are sent again later. It has no endpoint or key of its own:
// whoever constructs it gives them.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/services/events/app_event_utility.h"
#include "game/services/events/generic_app_events.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The tv_ prefix is part of each string, so compare against these constants rather than a bare
// name such as "app_quit". Being constexpr static members they are implicitly inline, and the
// header can be included in several sources without a separate definition.
struct GeneralAppEventNames {
    static constexpr const char* EVENT_APP_INSTALLED = "tv_app_installed";
    static constexpr const char* EVENT_APP_LAUNCHED = "tv_app_launched";
    static constexpr const char* EVENT_APP_ACTIVATED = "tv_app_activated";
    static constexpr const char* EVENT_APP_DEACTIVATED = "tv_app_deactivated";
    static constexpr const char* EVENT_APP_QUIT = "tv_app_quit";
    static constexpr const char* EVENT_TIME_SPENT = "tv_time_spent";
};

struct GeneralAppEventParams {
    static constexpr const char* PARAM_DEVICE_MODEL = "device_model";
    // The string is device_id although the constant speaks of an install ID, so a search for
    // "install_id" does not lead here.
    static constexpr const char* PARAM_INSTALL_ID = "device_id";
    static constexpr const char* PARAM_INSTALL_TIME = "install_time";
    static constexpr const char* PARAM_PLATFORM = "platform";
    static constexpr const char* PARAM_DEVICE_MANUFACTURER = "device_manufacturer";
    static constexpr const char* PARAM_DEVICE_OS_VERSION = "os_version";
    static constexpr const char* PARAM_APP_VERSION = "app_version";
    static constexpr const char* PARAM_TIMEZONE_OFFSET = "timezone_offset";
    static constexpr const char* PARAM_IS_FIRST_SESSION = "is_first_session";
    static constexpr const char* PARAM_SCREEN_RESOLUTION = "screen_resolution";
    static constexpr const char* PARAM_SCREEN_ORIENTATION = "screen_orientation";
    static constexpr const char* PARAM_DAYS_SINCE_INSTALL = "days_since_install";
    static constexpr const char* PARAM_LOCALE_CODE = "locale_code";
    static constexpr const char* PARAM_LANGUAGE = "language";
    // The two PROP_ keys belong to user and session, which AppEventItem::ToString leaves out of an
    // event's own object.
    static constexpr const char* PROP_USER_ID = "user_id";
    static constexpr const char* PROP_SESSION_ID = "session_id";
};

struct AppEventItem {
    static constexpr const char* KEY_EVENT_NAME = "event_name";
    static constexpr const char* KEY_PARAMS = "params";
    static constexpr const char* KEY_PARAMS_TYPE_HINT = "params_type_hint";
    static constexpr const char* KEY_EVENT_TIME = "event_time";
    static constexpr const char* KEY_VALUE_TO_SUM = "value_to_sum";
    // The text is session_step, not session_events; code that reads the JSON has to look for that
    // spelling.
    static constexpr const char* KEY_SESSION_EVENTS = "session_step";

    std::string eventName;
    // An empty optional means that no value was given, which is different from a value of 0.
    std::optional<float> valueToSum;
    // Nothing in the struct ties the number to isoTimestamp, so code that sets one has to set the
    // other for the same moment.
    std::int64_t timestamp = 0;
    std::string isoTimestamp;
    int index = 0;
    bool convertNull = true;
    EventParams parameters;

    // The object of this one event, without session and user and without lower-casing.
    std::string ToString() const;
};

// The eight keys, the eight fields and the eight parameters of Build run in the same order. A new
// setting needs a place in all three and in PackAsDict, or it is lost on the way to a constructor
// that takes the packed form.
struct TanvoroEventsSetting {
    static constexpr const char* SETTING_ENDPOINT = "SETTING_ENDPOINT";
    static constexpr const char* SETTING_API_KEY = "SETTING_API_KEY";
    static constexpr const char* SETTING_CONTEXTUAL_SESSION_TOLERANCE =
        "SETTING_CONTEXTUAL_SESSION_TOLERANCE";
    static constexpr const char* SETTING_FLUSH_SIZE = "SETTING_FLUSH_SIZE";
    static constexpr const char* SETTING_INIT_FLUSH_INTERVAL = "SETTING_INIT_FLUSH_INTERVAL";
    static constexpr const char* SETTING_FLUSH_INTERVAL_INCREMENT = "SETTING_FLUSH_INTERVAL_INCREMENT";
    static constexpr const char* SETTING_MIN_FLUSH_INTERVAL = "SETTING_MIN_FLUSH_INTERVAL";
    static constexpr const char* SETTING_MAX_FLUSH_INTERVAL = "SETTING_MAX_FLUSH_INTERVAL";

    std::string endpoint;
    std::string apiKey;
    int contextualSessionTolerance = 1800;
    int flushSize = 30;
    // The start value of 0 lies below minFlushInterval, so the range from 10 to 300 does not hold
    // for this field. Measured in the default increment, 0 to 300 is five steps of 60.
    float initialFlushInterval = 0;
    float flushIntervalIncrement = 60;
    float minFlushInterval = 10;
    float maxFlushInterval = 300;

    // Neighbouring arguments share a type: two strings, two ints, then four floats. Swapped values
    // compile without complaint, for example 300 and 10 for the minimum and maximum, so check the
    // order at each call.
    static TanvoroEventsSetting Build(std::string endpoint, std::string apiKey,
                                      int contextualSessionTolerance, int flushSize,
                                      float initialFlushInterval, float flushIntervalIncrement,
                                      float minFlushInterval, float maxFlushInterval);
    static TanvoroEventsSetting Defaults(std::string endpoint, std::string apiKey);
    EventParams PackAsDict() const;
};

class TanvoroEvent : public AppEventModule {
public:
    static constexpr const char* KEY_LAST_SESSION_ID = "GAE_RE_LAST_SESSION_ID";
    static constexpr const char* KEY_LAST_SESSION_TIME = "GAE_RE_LAST_SESSION_TIME";
    static constexpr const char* KEY_LAST_EVENT_TIME = "GAE_RE_LAST_FLUSH_TIME";
    static constexpr const char* HEADER_API_KEY = "x-api-key";

    // Fails with std::invalid_argument when the endpoint or the key is missing.
    explicit TanvoroEvent(const TanvoroEventsSetting& settings);
    explicit TanvoroEvent(const EventParams* setupParams);
    // The override compiles only because the base destructor is virtual, so deleting the module
    // through an AppEventModule pointer runs this destructor too.
    ~TanvoroEvent() override;

    void Log(const std::string& eventName, std::optional<float> valueToSum,
             const EventParams& parameters) override;
    void Init(const EventParams& initParameters) override;
    void SetUserAttribute(const std::string& attribute, const EventValue& value) override;
    void SetUserID(const EventValue& value) override;
    void OnAppLaunched() override;
    void OnAppActivated() override;
    void OnAppDeactivated() override;
    void OnAppQuitted() override;
    void OnAdded(DeviceDataCollector* collector) override;
    void Flush(bool incremental);
    void OnJSONUploadFail(const eng::HttpResponse& request, const std::string& data);

    // The upload body of the current pool.
    std::string BuildBody() const;

    // State, read by tests and tools.
    const std::vector<AppEventItem>& pooledEvents() const { return pooledEvents_; }
    const std::string& sessionID() const { return sessionID_; }
    bool isFirstSession() const { return isFirstSession_; }
    float nextFlushIn() const { return nextFlushIn_; }
    float currentFlushInterval() const { return currentFlushInterval_; }
    // Like the pool and the fixed parameters, the headers are returned by reference to live state.
    // Copy them if they must outlast a later change or the module itself.
    const HeaderMap& requestHeaders() const { return requestHeaders_; }
    const EventParams& fixedParams() const { return fixedParams_; }
    // A public, writable field, unlike the flush intervals below, which can only be read from
    // outside through accessors.
    float cacheFlushInterval = 300;

private:
    void InitParams(const EventParams* setupParams);
    bool DecideSession();
    void MakeNewSession();
    // The parameters come by pointer, where Log takes a reference, so this argument can be null
    // and must be tested before it is read.
    void Pool(const std::string& eventName, std::optional<float> valueToSum, const EventParams* parameters);
    void ClampNextFlush();
    // The three routines are member functions and reach the module through this when they resume.
    // None of them may touch the module's state after it has been destroyed.
    eng::Routine FlushTimer();
    eng::Routine CacheResend();
    eng::Routine NewSessionAtEndOfFrame();

    EventParams setupParams_;
    EventParams fixedParams_;
    HeaderMap requestHeaders_;
    std::vector<AppEventItem> pooledEvents_;
    EventValue userID_ = std::string();
    std::string endpoint_, apiKey_;
    eng::Ref<eng::Object> host_;
    std::string sessionID_;
    std::int64_t sessionStartTime_ = 0;
    bool isFirstSession_ = false;
    // From here to maxFlushInterval_ the initial values repeat those of TanvoroEventsSetting:
    // 1800, 30, 0, 60, 10 and 300. A default changed in one place does not follow in the other.
    int contextualSessionTolerance_ = 1800;
    int flushSize_ = 30;
    float initialFlushInterval_ = 0, flushIntervalIncrement_ = 60, minFlushInterval_ = 10,
          maxFlushInterval_ = 300;
    std::int64_t lastTimeSpentChecked_ = 0;
    std::int64_t lastTimeEventOccured_ = 0;
    float nextFlushIn_ = 0;
    float currentFlushInterval_ = 0;
    int loggedEvents_ = 0;
    bool paused_ = false;
    // Each module starts with its own flag set to true. Code that holds a copy of the shared
    // pointer can still read the flag after the module is gone, which a plain bool member would
    // not allow. Declared last, it is the first member to be destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A component without behaviour of its own, that carries the module's routines.
class RoutineHost : public eng::Component {};

} // namespace game
