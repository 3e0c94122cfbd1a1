#pragma once
// Each outside service has one installed implementation per process: the desktop stand-in unless a
// test or another platform installs its own. World::ResetAll puts every slot back to a fresh
// stand-in, so tests never see one another's scripts or records.
#include "engine/scene/static.h"
#include "engine/time/timer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

template <class Interface, class Standin> class ServiceSlot {
public:
    static Interface& Get() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<Standin>();
        return *slot;
    }
    static void Install(std::unique_ptr<Interface> service) { Slot() = std::move(service); }
    // The installed stand-in; a fresh one replaces any other installed service.
    static Standin& Current() {
        auto& slot = Slot();
        if (auto* standin = dynamic_cast<Standin*>(slot.get())) return *standin;
        auto fresh = std::make_unique<Standin>();
        Standin& ref = *fresh;
        slot = std::move(fresh);
        return ref;
    }

private:
    static std::unique_ptr<Interface>& Slot() {
        static eng::Static<std::unique_ptr<Interface>> slot;
        return slot;
    }
};

// Answers that a service owes its caller: each runs on the main thread from the timer queue, on
// real time (a paused or slowed game does not hold an outside service back) and across scene
// loads. Whatever is still pending dies with its owner, so no answer reaches a replaced service.
class Pending {
public:
    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() { CancelAll(); }

    eng::TimerHandle After(double seconds, std::function<void()> action);
    void CancelAll();

private:
    std::vector<eng::TimerHandle> handles_;
};

std::string Sha256Hex(std::string_view text);

} // namespace platform::detail
