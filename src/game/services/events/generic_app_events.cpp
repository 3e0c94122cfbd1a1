/*
 * Keeps one hub component on a persistent scene object and passes calls on to its modules in the
 * order they were added. The static calls create the hub on first use through getInstance, while
 * the pause and quit callbacks arrive at the existing component. The hub owns both the modules and
 * the device collector, and modules hold only a plain pointer to the latter. Two helpers let
 * modules trim parameter maps before use.
 */
#include "game/services/events/generic_app_events.h"

#include "engine/scene/static.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
// Set only by OnCreated and reset only by OnDestroyed.
eng::Static<eng::Ref<GenericAppEvents>> instance;
} // namespace

std::optional<EventParams> AppEventModule::SanitizeParameters(const std::optional<EventParams>& parameters) {
    if (!parameters) return std::nullopt;
    bool allSet = std::none_of(parameters->Entries().begin(), parameters->Entries().end(), [](const auto& e) {
        return std::holds_alternative<std::monostate>(e.second);
    });
    // With no valueless entry the input is returned as it is; otherwise a copy without those
    // entries is built, which may end up empty but is still present.
    if (allSet) return parameters;
    EventParams copy;
    for (const auto& [k, v] : parameters->Entries())
        if (!std::holds_alternative<std::monostate>(v)) copy.Set(k, v);
    return copy;
}

std::optional<EventParams> AppEventModule::CapParameters(const std::optional<EventParams>& parameters,
                                                         int parameterCount) {
    if (!parameters || static_cast<int>(parameters->Size()) <= parameterCount) return parameters;
    auto entries = parameters->Entries();
    // Sorting by key makes the choice independent of the order of setting: keys c, a, b with a
    // limit of 2 leave a and b. Maps within the limit return earlier and keep their own order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EventParams capped;
    for (int i = 0; i < parameterCount; ++i)
        capped.Set(entries[i].first, entries[i].second);
    return capped;
}

// Unlike getInstance, this never creates the hub and may return null.
GenericAppEvents* GenericAppEvents::Current() { return instance.Get(); }

GenericAppEvents& GenericAppEvents::getInstance() {
    if (!instance) {
        eng::Object* object = eng::Object::Create("Generic App Events");
        object->DontDestroyOnLoad();
        // instance is filled by OnCreated, so the component must have been created by the time the
        // return below dereferences it.
        object->Add<GenericAppEvents>();
    }
    return *instance;
}

void GenericAppEvents::OnCreated() {
    // Thrown before instance is touched, so the first hub stays the registered one.
    if (instance && instance.Get() != this)
        throw std::logic_error("You cannot have more than one instance of GeneralAppEvents.");
    instance = this;
    deviceData = std::make_unique<DeviceDataCollector>();
}

void GenericAppEvents::OnDestroyed() {
    eventModules.clear(); // before the collector they point at
    // A rejected second component must not unregister the first.
    if (instance.Get() == this) instance.Reset();
}

DeviceDataCollector* GenericAppEvents::GetDeviceInfo() { return getInstance().deviceData.get(); }

void GenericAppEvents::AddModule(std::unique_ptr<AppEventModule> module) {
    auto& hub = getInstance();
    // The raw pointer is taken before the move empties module. The hub owns the module before
    // OnAdded runs, because OnAdded may already log.
    AppEventModule* added = module.get();
    hub.eventModules.push_back(std::move(module));
    added->OnAdded(hub.deviceData.get());
}

void GenericAppEvents::Log(const std::string& eventName, const EventParams& parameters) {
    Log(eventName, std::nullopt, parameters);
}

void GenericAppEvents::Log(const std::string& eventName, std::optional<float> valueToSum,
                           const EventParams& parameters) {
    // With no modules the loop does nothing, though the hub object has been created by then.
    for (auto& m : getInstance().eventModules)
        m->Log(eventName, valueToSum, parameters);
}

void GenericAppEvents::SetUserAttribute(const std::string& attribute, const EventValue& value) {
    for (auto& m : getInstance().eventModules)
        m->SetUserAttribute(attribute, value);
}

void GenericAppEvents::SetUserID(const EventValue& value) {
    for (auto& m : getInstance().eventModules)
        m->SetUserID(value);
}

void GenericAppEvents::OnPause(bool paused) {
    for (auto& m : eventModules)
        paused ? m->OnAppDeactivated() : m->OnAppActivated();
}

void GenericAppEvents::OnQuit() {
    for (auto& m : eventModules)
        m->OnAppQuitted();
}

} // namespace game
