#pragma once
// The ad mediation service: initialise with the SDK key, then load, test and show rewarded and
// interstitial ads by unit id. Everything the service has to say comes back as events to the
// handlers, on the main thread and never inside the call that caused it.
//
// The desktop stand-in serves no real ads: a shown ad is a card that the game draws itself while
// `Showing()` holds one, with a finish or skip control that calls `Close()`. The stand-in only keeps
// the timing (loaded after a short delay, the reward after the watch time, hidden after the close)
// and can be scripted to fail, so the game's failure paths can be driven.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

enum class AdFormat { Rewarded, Interstitial };

enum class AdEventKind {
    Initialised,   // after every Initialise, also a repeated one
    Loaded,        // an ad of the unit is ready
    LoadFailed,    // with an error code
    DisplayFailed, // with an error code
    Displayed,     // the ad is on screen
    Clicked,
    Reward, // rewarded ads only: the reward was earned; always before Hidden
    Hidden, // the player closed the ad
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Initialised;
    AdFormat format = AdFormat::Rewarded; // not used by Initialised
    std::string unitId;
    int errorCode = 0;
    std::string rewardLabel;
    int rewardAmount = 0;
};

const char* AdEventName(AdEventKind kind);
const char* AdFormatName(AdFormat format);

// The error codes of the desktop stand-in.
namespace ad_error {
inline constexpr int kNotInitialised = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kNotReady = -24;
inline constexpr int kAlreadyShowing = -23;
} // namespace ad_error

class AdMediation {
public:
    using Handler = std::function<void(const AdEvent&)>;
    using HandlerId = std::uint64_t;

    virtual ~AdMediation() { *alive_ = false; }

    // The installed service; the desktop stand-in unless another was installed.
    static AdMediation& Instance();
    // None puts a fresh desktop stand-in back.
    static void Install(std::unique_ptr<AdMediation> service);

    // Handlers hear every event in the order they were added. A handler withdrawn while an event is
    // being told does not hear it any more.
    HandlerId AddHandler(Handler handler);
    void RemoveHandler(HandlerId id);
    std::size_t HandlerCount() const { return handlers_.size(); }

    virtual void Initialise(const std::string& sdkKey) = 0;
    virtual bool IsInitialised() const = 0;
    // A load while one of the same unit is running or ready is ignored.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    // Not ready, or another ad on screen: DisplayFailed.
    virtual void Show(AdFormat format, const std::string& unitId) = 0;
    virtual void OpenDebugger() {}

protected:
    void Emit(const AdEvent& event);

private:
    std::vector<std::pair<HandlerId, Handler>> handlers_;
    HandlerId nextHandler_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // a handler may replace the service
};

struct AdScript {
    double initialiseSeconds = 0.3;
    double loadSeconds = 1.0;
    double watchSeconds = 5.0;       // a rewarded ad pays after this long on screen
    double autoCloseSeconds = -1.0;  // below 0: the ad stays until Close(); else it closes itself
    bool initialiseHangs = false;    // Initialise never answers
    bool loadsHang = false;          // loads never finish: no ad is ever ready
    std::deque<int> loadFailures;    // the next loads fail with these codes, one each
    std::deque<int> displayFailures; // the next shows fail with these codes, one each
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
};

// The ad the desktop stand-in has on screen.
struct ShowingAd {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    double shownAt = 0.0;      // real time
    double watchSeconds = 0.0; // rewarded: until the reward; 0 for interstitials
    bool rewardEarned = false;
};

class DesktopAdMediation : public AdMediation {
public:
    // The installed stand-in; installs a fresh one when another service is installed.
    static DesktopAdMediation& Current();

    AdScript& Script() { return script_; }
    const std::optional<ShowingAd>& Showing() const { return showing_; }
    // Seconds until the ad on screen pays its reward; 0 when paid, not rewarded or none shown.
    double SecondsToReward() const;
    void Click();
    // The player's finish or skip. A rewarded ad closed before its watch time pays nothing.
    void Close();

    // What the service was given.
    const std::string& SdkKey() const { return sdkKey_; }
    int InitialiseCount() const { return initialiseCount_; }
    int LoadCount(AdFormat format) const;
    int ShowCount(AdFormat format) const;

    void Initialise(const std::string& sdkKey) override;
    bool IsInitialised() const override { return initialised_; }
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;
    void OpenDebugger() override;

private:
    enum class SlotState { Empty, Loading, Ready };
    using Key = std::pair<AdFormat, std::string>;

    void Later(double seconds, AdEvent event);

    AdScript script_;
    std::map<Key, SlotState> slots_;
    std::optional<ShowingAd> showing_;
    eng::TimerHandle rewardTimer_;
    eng::TimerHandle closeTimer_;
    std::string sdkKey_;
    bool initialised_ = false;
    int initialiseCount_ = 0;
    std::map<AdFormat, int> loads_;
    std::map<AdFormat, int> shows_;
    detail::Pending pending_;
};

} // namespace platform
