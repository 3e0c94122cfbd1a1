#pragma once
// The customer-support service: install with a key, a domain, an app id and a configuration; the
// user's metadata; the FAQ screen with its options. The service reports nothing back. The desktop
// stand-in records what it is given and shows the FAQ as a page of our own, written into the data
// folder ("support/faq.html") and opened through the URL opener.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

using SupportValue = std::variant<std::string, std::int64_t>;
// In the order the game added them.
using SupportMap = std::vector<std::pair<std::string, SupportValue>>;

// The configuration key that names the scene object receiving the service's callbacks.
inline constexpr const char* kSupportCallbackObjectKey = "callbackObjectName";

class Support {
public:
    virtual ~Support() = default;
    static Support& Instance();
    static void Install(std::unique_ptr<Support> service);

    virtual void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                         const SupportMap& config) = 0;
    virtual bool IsInstalled() const = 0;
    virtual void SetMetadata(const SupportMap& metadata) = 0;
    virtual void ShowFaq(const SupportMap& options) = 0;
};

class DesktopSupport : public Support {
public:
    static DesktopSupport& Current();
    static std::filesystem::path FaqPage();

    const std::string& ApiKey() const { return apiKey_; }
    const std::string& Domain() const { return domain_; }
    const std::string& AppId() const { return appId_; }
    const SupportMap& Config() const { return config_; }
    const SupportMap& Metadata() const { return metadata_; }
    int FaqShown() const { return faqShown_; }

    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const SupportMap& config) override;
    bool IsInstalled() const override { return installed_; }
    void SetMetadata(const SupportMap& metadata) override { metadata_ = metadata; }
    void ShowFaq(const SupportMap& options) override;

private:
    bool installed_ = false;
    std::string apiKey_;
    std::string domain_;
    std::string appId_;
    SupportMap config_;
    SupportMap metadata_;
    int faqShown_ = 0;
};

// Text of a map value, for pages and logs.
std::string SupportValueText(const SupportValue& value);

} // namespace platform
