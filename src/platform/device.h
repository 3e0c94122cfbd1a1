#pragma once
// What the game asks of the device: its unique id, its advertising id, network reachability and
// the app version. The desktop stand-in derives a stable id from the machine; tests set their own.
#include <functional>
#include <string>

namespace platform {

class Device {
public:
    static std::string UniqueId();
    static std::string AdvertisingId();
    static std::string AppVersion();
    // "Offline" means the link is not reachable, which is not the same as the server being down.
    static bool IsReachable();

    // Stand-ins for tests and settings; an empty function restores the desktop answer.
    static void SetUniqueId(std::string id) { uniqueId_ = std::move(id); }
    static void SetAdvertisingId(std::string id) { advertisingId_ = std::move(id); }
    static void SetReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    static void Reset();

private:
    static inline std::string uniqueId_;
    static inline std::string advertisingId_;
    static inline std::function<bool()> reachable_;
};

} // namespace platform
