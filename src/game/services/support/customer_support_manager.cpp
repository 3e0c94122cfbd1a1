#include "game/services/support/customer_support_manager.h"

#include "engine/scene/static.h"
#include "game/services/options/version_pl.h"
#include "game/services/support/support_settings.h"
#include "platform/device.h"

#include <cctype>
#include <memory>
#include <stdexcept>

namespace game {

namespace {

// living marks any instance, also one constructed directly, while owned holds the one made by
// instance(). After a direct construction owned is still empty, so instance() would try to make a
// second one and throw.
eng::Static<CustomerSupportManager*> living{nullptr};
eng::Static<std::unique_ptr<CustomerSupportManager>> owned;

} // namespace

CustomerSupportManager::CustomerSupportManager() {
    if (living) throw std::logic_error("CustomerSupportManager cannot have multiple instances.");
    living = this;
    const SupportSettings& settings = GetSupportSettings();
    supportRequestURL = settings.supportHost + "/hc/en-us/requests/new";
    helpCenterURL = settings.supportHost + "/hc/en-us/categories/100000000001-Plumtide";
    vipSupportRequestURL = settings.vipSupportHost + "/hc/en-us/requests/new";
    vipHelpCenterURL = settings.vipSupportHost + "/hc/en-us/categories/100000000003";
}

CustomerSupportManager::~CustomerSupportManager() {
    if (living == this) living = nullptr;
}

CustomerSupportManager& CustomerSupportManager::instance() {
    if (!owned) owned = std::make_unique<CustomerSupportManager>();
    return *owned;
}

void CustomerSupportManager::ShowSupportRequest() { (void)instance(); }
void CustomerSupportManager::ShowHelpCenter() { (void)instance(); }

std::string FormEscapeValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // As unsigned char a byte above 127 stays positive; a negative value is not allowed in
    // std::isalnum and would index kHex out of range.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first, then the low four: "/" is 0x2F and becomes "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CustomerSupportManager::BuildURL(const std::string& urlBase, const Params& urlParams) {
    std::string url = "https://" + urlBase;
    for (std::size_t i = 0; i < urlParams.size(); ++i) {
        url += i == 0 ? '?' : '&';
        // Only the value is escaped, so keys must already be fit for a URL. {"a", "x y"} and {"b",
        // "1/2"} give "?a=x+y&b=1%2F2".
        url += urlParams[i].first + "=" + FormEscapeValue(urlParams[i].second);
    }
    return url;
}

std::string CustomerSupportManager::GetPlatform() {
    Version_PL* build = Version_PL::Instance();
    const std::string device = build ? build->Device_Text : std::string();
    if (device == "ios") return "tv-ios";
    if (device == "android") return "tv-android";
    if (device == "aws") return "tv-amazon";
    return {};
}

std::string CustomerSupportManager::GetOSVersion() {
    std::string os = platform::Device::OsDescription();
    // Without a "/" find returns npos, and substr then gives the whole text.
    return os.substr(0, os.find('/'));
}

} // namespace game
