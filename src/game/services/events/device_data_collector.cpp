/*
 * Gathers the install identity and device facts in the constructor, and later calls mostly hand
 * out the stored copies. The install identity is created once and then reloaded from the
 * preferences, while the device facts are read again in each process. Screen size and orientation
 * are computed on request instead, since they can change while the app runs.
 */
#include "game/services/events/device_data_collector.h"

#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "game/services/events/app_event_utility.h"
#include "platform/device.h"

namespace game {

DeviceDataCollector::DeviceDataCollector() {
    CreateOrLoadInstallID();
    CollectDeviceData();
}

void DeviceDataCollector::CreateOrLoadInstallID() {
    auto& prefs = eng::Preferences::Shared();
    // The id key alone decides whether an installation is known, so the three keys have to be
    // written together, as is done below.
    if (prefs.HasKey(KEY_INSTALL_ID)) {
        installID_ = prefs.GetString(KEY_INSTALL_ID);
        installTime_ = prefs.GetString(KEY_INSTALL_TIME);
        installDayFromEpoch_ = prefs.GetInt(KEY_INSTALL_DAY_FROM_EPOCH);
        return;
    }
    // The id is the Unix second of the first run, a dash and a random UUID.
    installID_ = std::to_string(AppEventUtility::GetUnixTimestamp()) + "-" + platform::Device::RandomUuid();
    installTime_ = AppEventUtility::GetIsoTimestamp();
    // A local day number, to be subtracted only from another local day number, as the
    // days-since-install parameter does.
    installDayFromEpoch_ = static_cast<int>(AppEventUtility::GetDaysFromEpochLocal());
    prefs.SetString(KEY_INSTALL_ID, installID_);
    prefs.SetString(KEY_INSTALL_TIME, installTime_);
    prefs.SetInt(KEY_INSTALL_DAY_FROM_EPOCH, installDayFromEpoch_);
}

std::string DeviceDataCollector::PlatformFor(const std::string& manufacturer) {
    return manufacturer.find("Amazon") != std::string::npos ? "Amazon" : "Android";
}

void DeviceDataCollector::CollectDeviceData() {
    osVersion_ = platform::Device::OsRelease();
    manufacturer_ = platform::Device::Manufacturer();
    deviceModel_ = platform::Device::Model();
    // Derived from manufacturer_, so it must come after that has been read.
    platformType_ = PlatformFor(manufacturer_);
    appVersion_ = platform::Device::AppVersion();
    // Whole hours only: an offset of 19,800 s (5.5 hours) is kept as 5.
    timeOffset_ = HoursOf(eng::Time::UtcOffsetSeconds());
    localeCode_ = platform::Device::LocaleCode();
    language_ = platform::Device::Language();
}

std::string DeviceDataCollector::screenResolution() const {
    int w = eng::Screen::Width();
    int h = eng::Screen::Height();
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string DeviceDataCollector::screenOrientation() const {
    int w = eng::Screen::Width();
    int h = eng::Screen::Height();
    // A zero size means that there is no usable screen size, and the comparison below would call 0
    // by 0 landscape.
    if (w == 0 || h == 0) return "Unknown";
    // Only the proportions are looked at, so a square screen counts as landscape and the direction
    // of rotation is not detected.
    return w >= h ? "LandscapeLeft" : "Portrait";
}

} // namespace game
