#pragma once
// Local notifications: channels, notifications scheduled for a time, and cancelling. The desktop
// stand-in keeps what it is given in "notifications.json" in the data folder, across runs as a
// device would; a notification whose time has come counts as shown until it is cancelled.
// `Describe()` prints the lot.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

enum class NotificationImportance { Min, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::High;
};

struct NotificationRequest {
    std::string title;
    std::string text;
    std::string smallIcon; // resource names
    std::string largeIcon;
    std::string channelId;
    std::int64_t fireAtUtc = 0; // Unix seconds
};

struct ScheduledNotification {
    int id = 0;
    NotificationRequest request;
    bool channelRegistered = false; // a device drops notifications of unknown channels
};

class Notifications {
public:
    virtual ~Notifications() = default;
    static Notifications& Instance();
    static void Install(std::unique_ptr<Notifications> service);

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The service's id of the notification, or -1 when refused.
    virtual int Schedule(const NotificationRequest& request) = 0;
    virtual void CancelDisplayed() = 0;
    virtual void CancelScheduled() = 0;
    virtual void CancelAll() = 0;
};

class DesktopNotifications : public Notifications {
public:
    static DesktopNotifications& Current();

    // The player turned notifications off: schedules are refused.
    void SetPermissionDenied(bool denied) { denied_ = denied; }

    std::vector<NotificationChannel> Channels();
    // Not yet due, in id order.
    std::vector<ScheduledNotification> Scheduled();
    // Due and not cancelled: what the device would be showing.
    std::vector<ScheduledNotification> Displayed();
    // One line per channel and per notification, times in local time.
    std::string Describe();

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const NotificationRequest& request) override;
    void CancelDisplayed() override;
    void CancelScheduled() override;
    void CancelAll() override;

private:
    void Load();
    void Save();
    void Settle(); // moves due notifications to the shown list

    bool loaded_ = false;
    bool denied_ = false;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
};

} // namespace platform
