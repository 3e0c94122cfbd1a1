#pragma once
// The event library's hub: it forwards every logged event, user attribute, user id and app state
// change to each registered module. The game registers none, so the library stays idle unless a
// module with its endpoint and key is added.
#include "engine/scene/object.h"
#include "game/services/events/app_event_types.h"
#include "game/services/events/device_data_collector.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AppEventModule {
public:
    virtual ~AppEventModule() = default;
    virtual void Log(const std::string& eventName, std::optional<float> valueToSum,
                     const EventParams& parameters) = 0;
    virtual void Init(const EventParams& initParameters) {}
    virtual void SetUserAttribute(const std::string& attribute, const EventValue& value) {}
    virtual void SetUserID(const EventValue& value) {}
    virtual void OnAppLaunched() {}
    virtual void OnAppActivated() {}
    virtual void OnAppDeactivated() {}
    virtual void OnAppQuitted() {}
    virtual void OnAdded(DeviceDataCollector* collector) {
        deviceData = collector;
        OnAppLaunched();
        OnAppActivated();
    }

protected:
    static std::optional<EventParams> SanitizeParameters(const std::optional<EventParams>& parameters);
    static std::optional<EventParams> CapParameters(const std::optional<EventParams>& parameters,
                                                    int parameterCount);

    DeviceDataCollector* deviceData = nullptr; // the hub's; the hub outlives its modules
};

class GenericAppEvents : public eng::Component {
public:
    static DeviceDataCollector* GetDeviceInfo();
    static void AddModule(std::unique_ptr<AppEventModule> module);
    static void Log(const std::string& eventName, const EventParams& parameters = {});
    static void Log(const std::string& eventName, std::optional<float> valueToSum,
                    const EventParams& parameters);
    static void SetUserAttribute(const std::string& attribute, const EventValue& value);
    static void SetUserID(const EventValue& value);

    static GenericAppEvents* Current(); // none until first use

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    static GenericAppEvents& getInstance();
    std::unique_ptr<DeviceDataCollector> deviceData;
    std::vector<std::unique_ptr<AppEventModule>> eventModules;
};

} // namespace game
