#pragma once
// The installation and device facts the event library attaches to every event, gathered once per
// process; the install id, time and day are kept in the preferences from the first run on.
#include <string>

namespace game {

class DeviceDataCollector {
public:
    static constexpr const char* KEY_INSTALL_ID = "GAE_INSTALL_ID";
    static constexpr const char* KEY_INSTALL_TIME = "GAE_INSTALL_TIME";
    static constexpr const char* KEY_INSTALL_DAY_FROM_EPOCH = "GAE_INSTALL_DAY_FROM_EPOCH";

    DeviceDataCollector();

    const std::string& installID() const { return installID_; }
    const std::string& installTime() const { return installTime_; }
    int installDayFromEpoch() const { return installDayFromEpoch_; }
    const std::string& deviceModel() const { return deviceModel_; }
    const std::string& osVersion() const { return osVersion_; }
    const std::string& platformType() const { return platformType_; }
    const std::string& manufacturer() const { return manufacturer_; }
    const std::string& appVersion() const { return appVersion_; }
    int timeOffset() const { return timeOffset_; }
    const std::string& localeCode() const { return localeCode_; }
    const std::string& language() const { return language_; }
    // Read at each call from the screen.
    std::string screenResolution() const;
    std::string screenOrientation() const;

    void OnAppActivated() {}
    void OnAppDeactivated() {}
    void OnAppQuitted() {}

    // "Amazon" when the maker's name holds it anywhere.
    static std::string PlatformFor(const std::string& manufacturer);
    // Whole hours of a UTC offset, truncated toward zero.
    static int HoursOf(long long offsetSeconds) { return static_cast<int>(offsetSeconds / 3600); }

private:
    void CreateOrLoadInstallID();
    void CollectDeviceData();

    std::string installID_, installTime_;
    int installDayFromEpoch_ = 0;
    std::string deviceModel_, osVersion_, platformType_, manufacturer_, appVersion_;
    int timeOffset_ = 0;
    std::string localeCode_, language_;
};

} // namespace game
