#include "platform/attribution.h"

#include "engine/io/log.h"

namespace platform {

namespace {
using Slot = detail::ServiceSlot<Attribution, DesktopAttribution>;
constexpr std::size_t kKeptEvents = 2000;
} // namespace

Attribution& Attribution::Instance() { return Slot::Get(); }
void Attribution::Install(std::unique_ptr<Attribution> service) { Slot::Install(std::move(service)); }
DesktopAttribution& DesktopAttribution::Current() { return Slot::Current(); }

void DesktopAttribution::SendEvent(const std::string& name, const Attributes& attributes) {
    if (events_.size() >= kKeptEvents) events_.erase(events_.begin());
    events_.push_back({name, attributes, !initialised_});
    eng::Log::Info("attribution", "event " + name);
}

} // namespace platform
