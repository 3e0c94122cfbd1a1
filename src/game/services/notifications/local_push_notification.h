#pragma once
// Local notifications: one "lives are full" message scheduled when the player leaves the game, and
// every notification removed when the player comes back. The message sets own a back end over the
// device's notification service; the set in use is MaroviaLifePushMessages.
#include "engine/scene/object.h"

#include <memory>
#include <string>

namespace game {

struct LifeInfo;

class ILocalPush {
public:
    virtual ~ILocalPush() = default;
    virtual void ClearAllNotifications() = 0;
    virtual void CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                           const std::string& Desc) = 0;
    // The service's id of the notification.
    virtual int SetNotification(const std::string& title, const std::string& msg, int addSeconds,
                                const std::string& smallIcon, const std::string& largeIcon,
                                const std::string& channelID) = 0;
};

class LocalPushForAndroid : public ILocalPush {
public:
    void ClearAllNotifications() override;
    void CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                   const std::string& Desc) override;
    int SetNotification(const std::string& title, const std::string& msg, int addSeconds,
                        const std::string& smallIcon, const std::string& largeIcon,
                        const std::string& channelID) override;
};

class LocalPushNotification : public eng::Component {
public:
    void InitLocalPushNotification();
    virtual void LifeRefilled() = 0;
    virtual void SetAllNotifications() = 0;

    // Lets the data cache schedule the set in use whenever it saves (focus loss and quit).
    static void InstallDataManagerHook();

protected:
    virtual void CreateNotificationChannel() = 0;
    void OnCreated() override;
    void OnFocus(bool focused) override;

    std::unique_ptr<ILocalPush> localPush;
};

// The two life sets differ only in their channel and object name.
class LifePushMessages : public LocalPushNotification {
public:
    static constexpr const char* Title = "Gablemoor";
    static constexpr const char* ChannelDesc = "Gablemoor push notification";
    static constexpr const char* SmallIcon = "small_icon_0";
    static constexpr const char* LargeIcon = "icon_0";

    std::string NextEpTitle;

    void LifeRefilled() override;
    void SetAllNotifications() override;
    void NotificationMessage(const std::string& message, int time);
    virtual const char* ChannelID() const = 0;

    static std::string MessageFor(const std::string& nextEpTitle);

protected:
    void CreateNotificationChannel() override;
};

class MaroviaLifePushMessages : public LifePushMessages {
public:
    static constexpr const char* kChannelID = "1002";
    static MaroviaLifePushMessages* Instance();
    const char* ChannelID() const override { return kChannelID; }
};

class KestranyLifePushMessages : public LifePushMessages {
public:
    static constexpr const char* kChannelID = "1003";
    static KestranyLifePushMessages* Instance();
    const char* ChannelID() const override { return kChannelID; }
};

// A full set with come-back messages; nothing creates it.
class PellofordPushMessages : public LocalPushNotification {
public:
    static constexpr const char* Title = "Pelloford";
    static constexpr const char* ChannelID = "1001";
    enum class Small_IconType { small_icon_0 = 0, small_icon_1 = 1 };
    enum class Large_IconType { icon_1 = 0, icon_2, icon_3, icon_4, icon_5, icon_6 };

    void LifeRefilled() override;
    void SetAllNotifications() override;
    void SetNotification(const std::string& msg, int addSeconds, Small_IconType smallIcon,
                         Large_IconType largeIcon);
    void Notification24();
    void Notification48();
    void Notification72();
    void Notification96();
    void Notification120();
    void Notification144();
    void Notification168();

protected:
    void CreateNotificationChannel() override;
};

} // namespace game
