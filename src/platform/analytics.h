#pragma once
// The analytics service as far as the game uses it: a dependency check at start that answers with
// a status and, when the service is usable, an app handle. The desktop stand-in answers "available"
// on the next frame unless scripted otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/service_slot.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsApp {
    std::string name;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    static Analytics& Instance();
    static void Install(std::unique_ptr<Analytics> service);

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Set once a check answered Available.
    virtual std::optional<AnalyticsApp> App() const = 0;
};

class DesktopAnalytics : public Analytics {
public:
    static DesktopAnalytics& Current();

    // What the next checks answer.
    void SetStatus(DependencyStatus status) { status_ = status; }
    int CheckCount() const { return checks_; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    std::optional<AnalyticsApp> App() const override { return app_; }

private:
    DependencyStatus status_ = DependencyStatus::Available;
    std::optional<AnalyticsApp> app_;
    int checks_ = 0;
    detail::Pending pending_;
};

} // namespace platform
