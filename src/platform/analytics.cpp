#include "platform/analytics.h"

namespace platform {

namespace {
using Slot = detail::ServiceSlot<Analytics, DesktopAnalytics>;
} // namespace

Analytics& Analytics::Instance() { return Slot::Get(); }
void Analytics::Install(std::unique_ptr<Analytics> service) { Slot::Install(std::move(service)); }
DesktopAnalytics& DesktopAnalytics::Current() { return Slot::Current(); }

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

void DesktopAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++checks_;
    DependencyStatus status = status_;
    pending_.After(0.0, [this, status, done = std::move(done)] {
        if (status == DependencyStatus::Available) app_ = AnalyticsApp{"desktop"};
        if (done) done(status);
    });
}

} // namespace platform
