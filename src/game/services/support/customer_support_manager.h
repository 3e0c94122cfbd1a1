#pragma once
// The help-desk addresses and a builder for them. One instance per process: constructing a
// second one throws. Its show and send operations only make sure the instance exists.
#include <string>
#include <utility>
#include <vector>

namespace game {

class CustomerSupportManager {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Throws std::logic_error when an instance exists already.
    CustomerSupportManager();
    ~CustomerSupportManager();
    CustomerSupportManager(const CustomerSupportManager&) = delete;
    CustomerSupportManager& operator=(const CustomerSupportManager&) = delete;

    // Made on first use.
    static CustomerSupportManager& instance();

    static void ShowSupportRequest();
    static void ShowHelpCenter();
    void SendToSupportRequest() {}
    void SendToHelpCenter() {}

    // "https://" + base, then "?key=value&..." in the given order, values escaped in form style.
    static std::string BuildURL(const std::string& urlBase, const Params& urlParams = {});
    // The help desk's platform name for the build's device word, or empty.
    static std::string GetPlatform();
    // The system description up to its first "/".
    static std::string GetOSVersion();
    static bool CanUseVipSupport() { return true; }

    std::string supportRequestURL;
    std::string supportRequestFormID = "100004";
    std::string helpCenterURL;
    std::string vipSupportRequestURL;
    std::string vipSupportRequestFormID = "100000000002";
    std::string vipHelpCenterURL;
};

// Form-style escaping: letters, digits and "-._~" stay, a blank becomes "+", the rest "%XX".
std::string FormEscapeValue(const std::string& value);

} // namespace game
