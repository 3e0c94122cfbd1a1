#pragma once
// The attribution service: a custom user id, initialisation, and custom events with text
// attributes. The desktop stand-in records what it is given and sends nothing anywhere.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

// In the order the game added them.
using Attributes = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
    std::string name;
    Attributes attributes;
    bool beforeInitialise = false; // a real service would hold these until it starts
};

class Attribution {
public:
    virtual ~Attribution() = default;
    static Attribution& Instance();
    static void Install(std::unique_ptr<Attribution> service);

    virtual void SetCustomUserId(const std::string& userId) = 0;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void SendEvent(const std::string& name, const Attributes& attributes) = 0;
};

class DesktopAttribution : public Attribution {
public:
    static DesktopAttribution& Current();

    const std::string& CustomUserId() const { return userId_; }
    const std::vector<AttributionEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    void SetCustomUserId(const std::string& userId) override { userId_ = userId; }
    void Initialise() override { initialised_ = true; }
    bool IsInitialised() const override { return initialised_; }
    void SendEvent(const std::string& name, const Attributes& attributes) override;

private:
    std::string userId_;
    bool initialised_ = false;
    std::vector<AttributionEvent> events_;
};

} // namespace platform
