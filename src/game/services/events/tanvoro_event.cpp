/*
 * Collects events in memory, sends them in batches as a JSON array and groups them into sessions
 * that can carry over into the next run. Log passes each event to Pool, and Flush empties the pool
 * when it is full, when the timer runs out, or when the app is paused or quits. A body that cannot
 * reach the endpoint goes to AppEventDataCache, from where a slow routine sends it again. Set-up
 * has to finish before events arrive: it reads the settings, picks the session and starts the
 * routines on a host object of its own.
 */
#include "game/services/events/tanvoro_event.h"

#include "engine/io/preferences.h"
#include "game/services/events/app_event_data_cache.h"
#include "platform/device.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Works byte by byte. The cast to unsigned char is required, since std::tolower is undefined for
// negative char values.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A missing value becomes an empty text and a bool becomes 1 or 0; numbers and texts keep their
// type.
Json ValueJson(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? 1 : 0;
            else
                return v;
        },
        value);
}

bool IsFloat(const EventValue& value) {
    return std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

// Built-in state events: they neither start a session nor count as the player's activity.
bool IsStateEvent(const std::string& name) {
    return name == GeneralAppEventNames::EVENT_APP_LAUNCHED ||
           name == GeneralAppEventNames::EVENT_APP_ACTIVATED ||
           name == GeneralAppEventNames::EVENT_APP_DEACTIVATED ||
           name == GeneralAppEventNames::EVENT_APP_QUIT;
}

// Null covers both a missing key and a value that is not text. The pointer refers to the map's own
// string, so the map must outlive it.
const std::string* TextOf(const EventParams& map, const char* key) {
    const EventValue* v = map.Find(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

// Accepts the integer and both floating types; a bool or a text counts as no number, just like a
// missing key.
std::optional<double> NumberOf(const EventParams& map, const char* key) {
    const EventValue* v = map.Find(key);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(v)) return static_cast<double>(*i);
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* d = std::get_if<double>(v)) return *d;
    return std::nullopt;
}

// Builds the parameter object for one event. Later writes win: the item's own parameters come
// first, then the fixed ones, then the event index and the value to sum. With lower set, keys that
// differ only in case fall together, so "Level" and "level" become one entry. hints, when given,
// records which of the parameters were floating-point.
Json ItemParams(const AppEventItem& item, const EventParams* fixed, bool lower, Json* hints) {
    Json params = Json::object();
    auto put = [&](const std::string& key, const EventValue& value) {
        std::string k = lower ? Lower(key) : key;
        params[k] = ValueJson(value);
        if (hints && IsFloat(value)) (*hints)[k] = "float";
    };
    for (const auto& [k, v] : item.parameters.Entries())
        put(k, v);
    if (fixed)
        for (const auto& [k, v] : fixed->Entries())
            put(k, v);
    params[AppEventItem::KEY_SESSION_EVENTS] = item.index;
    if (item.valueToSum)
        params[AppEventItem::KEY_VALUE_TO_SUM] = *item.valueToSum;
    else
        params[AppEventItem::KEY_VALUE_TO_SUM] = 0;
    return params;
}

} // namespace

// Unlike BuildBody, this leaves names and keys in their own case and omits the session, the user
// and the fixed parameters.
std::string AppEventItem::ToString() const {
    Json hints = Json::object();
    Json o = Json::object();
    o[KEY_EVENT_TIME] = isoTimestamp;
    o[KEY_EVENT_NAME] = eventName;
    o[KEY_PARAMS] = ItemParams(*this, nullptr, false, &hints);
    o[KEY_PARAMS_TYPE_HINT] = hints;
    return o.dump();
}

// --- settings -------------------------------------------------------------------------------

TanvoroEventsSetting TanvoroEventsSetting::Defaults(std::string endpoint, std::string apiKey) {
    // Only the endpoint and the key are filled in; the other settings stay as default construction
    // leaves them.
    TanvoroEventsSetting s;
    s.endpoint = std::move(endpoint);
    s.apiKey = std::move(apiKey);
    return s;
}

TanvoroEventsSetting TanvoroEventsSetting::Build(std::string endpoint, std::string apiKey,
                                                 int contextualSessionTolerance, int flushSize,
                                                 float initialFlushInterval, float flushIntervalIncrement,
                                                 float minFlushInterval, float maxFlushInterval) {
    TanvoroEventsSetting s = Defaults(std::move(endpoint), std::move(apiKey));
    s.contextualSessionTolerance = contextualSessionTolerance;
    s.flushSize = flushSize;
    s.initialFlushInterval = initialFlushInterval;
    s.flushIntervalIncrement = flushIntervalIncrement;
    s.minFlushInterval = minFlushInterval;
    s.maxFlushInterval = maxFlushInterval;
    return s;
}

EventParams TanvoroEventsSetting::PackAsDict() const {
    // InitParams reads these entries back through TextOf and NumberOf, so each must keep a type
    // those helpers accept.
    return EventParams{{SETTING_ENDPOINT, Text(endpoint)},
                       {SETTING_API_KEY, Text(apiKey)},
                       {SETTING_CONTEXTUAL_SESSION_TOLERANCE, Int(contextualSessionTolerance)},
                       {SETTING_FLUSH_SIZE, Int(flushSize)},
                       {SETTING_INIT_FLUSH_INTERVAL, EventValue(initialFlushInterval)},
                       {SETTING_FLUSH_INTERVAL_INCREMENT, EventValue(flushIntervalIncrement)},
                       {SETTING_MIN_FLUSH_INTERVAL, EventValue(minFlushInterval)},
                       {SETTING_MAX_FLUSH_INTERVAL, EventValue(maxFlushInterval)}};
}

// --- set-up ---------------------------------------------------------------------------------

TanvoroEvent::TanvoroEvent(const TanvoroEventsSetting& settings) {
    // Packing the settings lets both constructors share the validation in InitParams.
    EventParams packed = settings.PackAsDict();
    InitParams(&packed);
}

TanvoroEvent::TanvoroEvent(const EventParams* setupParams) { InitParams(setupParams); }

// Uploads may still be under way, so their callbacks check alive_ before touching this object. The
// routines use its members too, which is why the host they run on is destroyed with it.
TanvoroEvent::~TanvoroEvent() {
    *alive_ = false;
    if (host_) host_->Destroy();
}

void TanvoroEvent::Init(const EventParams& initParameters) { InitParams(&initParameters); }

void TanvoroEvent::InitParams(const EventParams* setup) {
    // All checks come before the first assignment, so a throw leaves the members as they were. A
    // key or endpoint that is present but empty passes.
    if (!setup) throw std::invalid_argument("Required setting object is not provided.");
    const std::string* endpoint = TextOf(*setup, TanvoroEventsSetting::SETTING_ENDPOINT);
    if (!endpoint)
        throw std::invalid_argument(std::string("Required setting value is not provided. (") +
                                    TanvoroEventsSetting::SETTING_ENDPOINT + ")");
    const std::string* key = TextOf(*setup, TanvoroEventsSetting::SETTING_API_KEY);
    if (!key)
        throw std::invalid_argument(std::string("Required setting value is not provided. (") +
                                    TanvoroEventsSetting::SETTING_API_KEY + ")");
    setupParams_ = *setup;
    endpoint_ = *endpoint;
    apiKey_ = *key;
    requestHeaders_.clear();
    // No key, no header: an empty key would only tell the endpoint that it is missing.
    if (!apiKey_.empty()) requestHeaders_.emplace_back(HEADER_API_KEY, apiKey_);
    // Each optional setting replaces its member only if it is present as a number; otherwise the
    // member keeps its value.
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_FLUSH_SIZE))
        flushSize_ = static_cast<int>(*v);
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_INIT_FLUSH_INTERVAL))
        initialFlushInterval_ = static_cast<float>(*v);
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_FLUSH_INTERVAL_INCREMENT))
        flushIntervalIncrement_ = static_cast<float>(*v);
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_MIN_FLUSH_INTERVAL))
        minFlushInterval_ = static_cast<float>(*v);
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_MAX_FLUSH_INTERVAL))
        maxFlushInterval_ = static_cast<float>(*v);
    if (auto v = NumberOf(*setup, TanvoroEventsSetting::SETTING_CONTEXTUAL_SESSION_TOLERANCE))
        contextualSessionTolerance_ = static_cast<int>(*v);
    if (const EventValue* user = setup->Find(GeneralAppEventParams::PROP_USER_ID)) SetUserID(*user);
    // From here on the interval only grows by the increment, starting at the configured value.
    currentFlushInterval_ = initialFlushInterval_;

    // Depends on contextualSessionTolerance_, so the settings must have been read by now.
    const bool madeNew = DecideSession();
    ClampNextFlush();

    host_ = eng::Object::Create("TanvoroEvents");
    host_->DontDestroyOnLoad();
    RoutineHost* routines = host_->Add<RoutineHost>();
    eng::StartRoutine(*routines, FlushTimer());
    eng::StartRoutine(*routines, CacheResend());
    if (madeNew) eng::StartRoutine(*routines, NewSessionAtEndOfFrame());
}

// Only the countdown is limited; currentFlushInterval_ itself keeps its value. Say the limits are
// 10 and 60 and the interval has grown to 75: the countdown starts at 60 and the interval stays
// 75. std::clamp requires the minimum not to exceed the maximum.
void TanvoroEvent::ClampNextFlush() {
    nextFlushIn_ = std::clamp(currentFlushInterval_, minFlushInterval_, maxFlushInterval_);
}

// Returns true when a new session was made and false when the stored one goes on. If any of the
// three keys is missing, the run counts as the first session, which later causes the install
// event.
bool TanvoroEvent::DecideSession() {
    auto& prefs = eng::Preferences::Shared();
    if (prefs.HasKey(KEY_LAST_SESSION_ID) && prefs.HasKey(KEY_LAST_SESSION_TIME) &&
        prefs.HasKey(KEY_LAST_EVENT_TIME)) {
        const std::int64_t f = prefs.GetInt(KEY_LAST_EVENT_TIME);
        // With a tolerance of 300 s and the last event at 1000, a start at 1299 resumes the
        // session and a start at 1300 does not.
        if (AppEventUtility::GetUnixTimestamp() - f < contextualSessionTolerance_) {
            sessionID_ = prefs.GetString(KEY_LAST_SESSION_ID);
            sessionStartTime_ = prefs.GetInt(KEY_LAST_SESSION_TIME);
            lastTimeEventOccured_ = f;
            return false;
        }
        MakeNewSession();
        return true;
    }
    isFirstSession_ = true;
    MakeNewSession();
    return true;
}

void TanvoroEvent::MakeNewSession() {
    const std::int64_t t = AppEventUtility::GetUnixTimestamp();
    sessionID_ = "S-" + std::to_string(t) + "-" + platform::Device::RandomUuid();
    // All three times start at the same second, so time spent is measured from the start of the
    // session.
    sessionStartTime_ = lastTimeSpentChecked_ = lastTimeEventOccured_ = t;
    auto& prefs = eng::Preferences::Shared();
    // Stored at once, so that the next run can resume this session even if no flush follows.
    prefs.SetString(KEY_LAST_SESSION_ID, sessionID_);
    prefs.SetInt(KEY_LAST_SESSION_TIME, static_cast<int>(t));
    prefs.SetInt(KEY_LAST_EVENT_TIME, static_cast<int>(t));
}

// --- routines -------------------------------------------------------------------------------

eng::Routine TanvoroEvent::FlushTimer() {
    // Counts in real seconds, one per step, and stands still while paused. Flush restarts the
    // countdown, so a flush caused by a full pool also puts off the next timed one.
    for (;;) {
        co_await eng::RealSeconds(1.0f);
        if (paused_) continue;
        nextFlushIn_ -= 1.0f;
        if (nextFlushIn_ <= 0) Flush(true);
    }
}

eng::Routine TanvoroEvent::CacheResend() {
    co_await eng::RealSeconds(30.0f);
    for (;;) {
        // One body is sent per round. Its slot is emptied before the upload, and a failed upload
        // stores the body again through OnJSONUploadFail, possibly in a different slot.
        if (auto cached = AppEventDataCache::GetInstance().Retrieve(false)) {
            // A weak reference, so that a waiting upload does not keep the flag alive once this
            // object is gone.
            std::weak_ptr<bool> alive = alive_;
            AppEventUtility::UploadJSON(endpoint_, cached->data, requestHeaders_,
                                        [this, alive](const eng::HttpResponse& r, const std::string& d) {
                                            if (auto a = alive.lock(); a && *a) OnJSONUploadFail(r, d);
                                        });
        }
        co_await eng::RealSeconds(cacheFlushInterval);
    }
}

eng::Routine TanvoroEvent::NewSessionAtEndOfFrame() {
    // The session is made during construction, before a collector can be attached. Waiting lets a
    // module that is added in the same frame log this event with its install day known.
    co_await eng::EndOfFrame{};
    Log("new_contextual_session", std::nullopt, {});
}

// --- events ---------------------------------------------------------------------------------

void TanvoroEvent::Pool(const std::string& eventName, std::optional<float> valueToSum,
                        const EventParams* parameters) {
    AppEventItem item;
    // The parameters are copied, so the caller's map is not changed by the entry added below. That
    // entry replaces one of the same name from the caller.
    if (parameters) item.parameters = *parameters;
    const std::int64_t installDay = deviceData ? deviceData->installDayFromEpoch() : 0;
    // Both numbers are local days: installed on day 19700 and logged on day 19703 gives 3. Without
    // a collector the install day counts as 0.
    item.parameters.Set(GeneralAppEventParams::PARAM_DAYS_SINCE_INSTALL,
                        Int(AppEventUtility::GetDaysFromEpochLocal() - installDay));
    // A running number over the life of this object; it is not reset by a flush or a new session.
    item.index = loggedEvents_++;
    item.eventName = eventName;
    item.valueToSum = valueToSum;
    item.convertNull = true;
    item.timestamp = AppEventUtility::GetUnixTimestamp();
    item.isoTimestamp = AppEventUtility::GetIsoTimestamp();
    // The time-spent event is left out as well, because Flush itself pools it and sending a batch
    // must not start a session.
    if (!IsStateEvent(eventName) && eventName != GeneralAppEventNames::EVENT_TIME_SPENT &&
        item.timestamp >= lastTimeEventOccured_ + contextualSessionTolerance_)
        MakeNewSession();
    pooledEvents_.push_back(std::move(item));
}

void TanvoroEvent::Log(const std::string& eventName, std::optional<float> valueToSum,
                       const EventParams& parameters) {
    Pool(eventName, valueToSum, &parameters);
    // Tested after adding, so the event that fills the pool goes out with that batch. With a flush
    // size of 1 every event is sent at once.
    if (static_cast<int>(pooledEvents_.size()) >= flushSize_) Flush(true);
}

void TanvoroEvent::SetUserAttribute(const std::string& attribute, const EventValue& value) {
    // Fixed parameters are merged when the body is built, so a new attribute also reaches events
    // that are already pooled, and it overrides an event parameter of the same key.
    fixedParams_.Set(attribute, value);
}

void TanvoroEvent::SetUserID(const EventValue& value) { userID_ = value; }

void TanvoroEvent::OnAppLaunched() {
    // The install event has to come before the launch event, and it depends on DecideSession
    // having found no complete stored session.
    if (isFirstSession_) Log(GeneralAppEventNames::EVENT_APP_INSTALLED, std::nullopt, {});
    Log(GeneralAppEventNames::EVENT_APP_LAUNCHED, std::nullopt, {});
}

void TanvoroEvent::OnAppActivated() {
    paused_ = false;
    Log(GeneralAppEventNames::EVENT_APP_ACTIVATED, std::nullopt, {});
    // Restarts the measurement, so that time in the background is not counted as time spent.
    lastTimeSpentChecked_ = AppEventUtility::GetUnixTimestamp();
}

void TanvoroEvent::OnAppDeactivated() {
    // Logged before the flush so that it leaves with this batch; Android may end a background
    // process without further notice.
    Log(GeneralAppEventNames::EVENT_APP_DEACTIVATED, std::nullopt, {});
    Flush(true);
    currentFlushInterval_ += flushIntervalIncrement_;
    ClampNextFlush();
    // Stops the countdown in FlushTimer until OnAppActivated clears the flag.
    paused_ = true;
}

void TanvoroEvent::OnAppQuitted() {
    Log(GeneralAppEventNames::EVENT_APP_QUIT, std::nullopt, {});
    Flush(true);
}

void TanvoroEvent::OnAdded(DeviceDataCollector* collector) {
    // Must be set before the two calls below, since Pool takes the install day from it.
    deviceData = collector;
    OnAppLaunched();
    OnAppActivated();
    using P = GeneralAppEventParams;
    // The launch events are already pooled here. They still get these facts, because BuildBody
    // adds them at flush time, provided the pool has not reached the flush size before.
    fixedParams_.Set(P::PARAM_DEVICE_MODEL, Text(collector->deviceModel()));
    fixedParams_.Set(P::PARAM_INSTALL_ID, Text(collector->installID()));
    fixedParams_.Set(P::PARAM_INSTALL_TIME, Text(collector->installTime()));
    fixedParams_.Set(P::PARAM_DEVICE_MANUFACTURER, Text(collector->manufacturer()));
    fixedParams_.Set(P::PARAM_DEVICE_OS_VERSION, Text(collector->osVersion()));
    fixedParams_.Set(P::PARAM_PLATFORM, Text(collector->platformType()));
    fixedParams_.Set(P::PARAM_APP_VERSION, Text(collector->appVersion()));
    fixedParams_.Set(P::PARAM_TIMEZONE_OFFSET, Int(collector->timeOffset()));
    // Screen size and orientation are fixed at the moment the module is added, although the
    // collector itself reads them afresh on each call.
    fixedParams_.Set(P::PARAM_SCREEN_RESOLUTION, Text(collector->screenResolution()));
    fixedParams_.Set(P::PARAM_SCREEN_ORIENTATION, Text(collector->screenOrientation()));
    fixedParams_.Set(P::PARAM_IS_FIRST_SESSION, Text(isFirstSession_ ? "YES" : "NO"));
}

// Only reads the pool; Flush clears it afterwards. An event "Level_Up" with the parameter "Speed"
// of 1.5f goes out under the name "level_up", with "speed" as 1.5 and a type hint of "float" for
// "speed".
std::string TanvoroEvent::BuildBody() const {
    Json array = Json::array();
    for (const AppEventItem& item : pooledEvents_) {
        Json hints = Json::object();
        Json o = Json::object();
        o[GeneralAppEventParams::PROP_SESSION_ID] = sessionID_;
        o[GeneralAppEventParams::PROP_USER_ID] = ValueJson(userID_);
        o[AppEventItem::KEY_EVENT_TIME] = item.isoTimestamp;
        o[AppEventItem::KEY_EVENT_NAME] = Lower(item.eventName);
        o[AppEventItem::KEY_PARAMS] = ItemParams(item, &fixedParams_, true, &hints);
        // Present in every event, as an empty object when there are no floating-point parameters.
        o[AppEventItem::KEY_PARAMS_TYPE_HINT] = hints;
        array.push_back(std::move(o));
    }
    return array.dump();
}

void TanvoroEvent::Flush(bool incremental) {
    if (!pooledEvents_.empty()) {
        // Looks backwards for the newest event that is not a state event. The value stays -1 if
        // there is none, and then neither the time spent nor the stored last event time changes.
        std::int64_t e = -1;
        for (auto it = pooledEvents_.rbegin(); it != pooledEvents_.rend(); ++it)
            if (!IsStateEvent(it->eventName)) {
                e = it->timestamp;
                break;
            }
        if (e > 0) {
            // With the last check at 1000 and the newest event at 1042, a time-spent event of 42
            // is added and the next span starts at 1042. It is pooled before BuildBody runs, so it
            // travels in this same batch.
            const std::int64_t s = lastTimeSpentChecked_;
            lastTimeSpentChecked_ = e;
            // DecideSession reads this in the next run to choose between resuming and starting
            // anew.
            eng::Preferences::Shared().SetInt(KEY_LAST_EVENT_TIME, static_cast<int>(e));
            // Pooled, not logged: a full pool must not flush again from inside the flush.
            if (e - s > 0) Pool(GeneralAppEventNames::EVENT_TIME_SPENT, static_cast<float>(e - s), nullptr);
        }
        std::weak_ptr<bool> alive = alive_;
        AppEventUtility::UploadJSON(endpoint_, BuildBody(), requestHeaders_,
                                    [this, alive](const eng::HttpResponse& r, const std::string& d) {
                                        if (auto a = alive.lock(); a && *a) OnJSONUploadFail(r, d);
                                    });
    }
    // Cleared without waiting for the result: the failure callback receives the whole body, so the
    // events themselves are no longer needed.
    pooledEvents_.clear();
    // Applies to an empty pool too, so an idle app checks less and less often until the maximum
    // interval is reached.
    if (incremental) currentFlushInterval_ += flushIntervalIncrement_;
    ClampNextFlush();
}

void TanvoroEvent::OnJSONUploadFail(const eng::HttpResponse&, const std::string& data) {
    // The finished text is stored, so a resend carries the original time stamps, session and user.
    AppEventDataCache::GetInstance().Cache(data);
}

} // namespace game
