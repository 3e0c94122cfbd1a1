/*
 * Schedules and clears the device's local notifications for sets of messages, each with its own
 * back end object. Instance() finds or makes a life set, and OnCreated gives it the back end that
 * its other methods use unchecked, so OnCreated has to run first. When the data manager calls the
 * hook, old notifications are cleared, the channel is registered and the new message is scheduled,
 * in that order. Regaining focus clears everything again. The delay comes from the user's life
 * data at the moment of scheduling, and without that data no life message is set.
 */
#include "game/services/notifications/local_push_notification.h"

#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "platform/notifications.h"

#include <cmath>

namespace game {

namespace {

eng::Static<eng::Ref<MaroviaLifePushMessages>> marovia;
eng::Static<eng::Ref<KestranyLifePushMessages>> kestrany;

// Tries the cached slot, then an active component in the world, and creates an object only when
// both fail, so a set already present is not doubled. The slot is taken by reference, so whatever
// is found or made is kept for the next call.
template <class T> T* FindOrMake(eng::Ref<T>& slot, const char* objectName) {
    if (!slot) slot = eng::World::FindActive<T>();
    if (!slot) {
        eng::Object* object = eng::Object::Create(objectName);
        slot = object->Add<T>();
    }
    return slot.Get();
}

// Gives null when there is no user or no life data, and callers must test for that. The pointer is
// borrowed from the user's data: use it at once and don't store it.
const LifeInfo* LiveLife() {
    UserInfoContainer* user = DataManager::UserInfo();
    return user && user->lifeData ? user->lifeData.get() : nullptr;
}

} // namespace

// --- back end -------------------------------------------------------------------------------

void LocalPushForAndroid::ClearAllNotifications() {
    // Cancels both what is already on display and what is still waiting, so a cleared set leaves
    // no late message behind.
    auto& service = platform::Notifications::Instance();
    service.CancelDisplayed();
    service.CancelScheduled();
    service.CancelAll();
}

void LocalPushForAndroid::CreateNotificationChannel(const std::string& ChannelID, const std::string& Title,
                                                    const std::string& Desc) {
    platform::Notifications::Instance().RegisterChannel(
        {ChannelID, Title, Desc, platform::NotificationImportance::High});
}

// The clock is cut to whole seconds before the delay is added: at 1000.9 with a delay of 60 the
// fire time is 1060, less than a second early. The sum is made in 64 bits. The message sets in
// this file drop the returned id and rely on clearing everything instead.
int LocalPushForAndroid::SetNotification(const std::string& title, const std::string& msg, int addSeconds,
                                         const std::string& smallIcon, const std::string& largeIcon,
                                         const std::string& channelID) {
    platform::NotificationRequest request;
    request.title = title;
    request.text = msg;
    request.smallIcon = smallIcon;
    request.largeIcon = largeIcon;
    request.channelId = channelID;
    // Local now plus the delay is the same instant as UTC now plus the delay.
    request.fireAtUtc = static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds())) + addSeconds;
    return platform::Notifications::Instance().Schedule(request);
}

// --- base -----------------------------------------------------------------------------------

void LocalPushNotification::OnCreated() {
    // Keeps the object across scene loads, so the set and its back end are still there when a
    // later save or focus change needs them.
    GetObject().DontDestroyOnLoad();
    localPush = std::make_unique<LocalPushForAndroid>();
    localPush->ClearAllNotifications();
}

void LocalPushNotification::InitLocalPushNotification() {
    // Clearing comes before scheduling, so this must not be called after SetAllNotifications, or
    // it would remove what was just set.
    localPush->ClearAllNotifications();
    CreateNotificationChannel();
}

void LocalPushNotification::OnFocus(bool focused) {
    // Losing focus does nothing here; scheduling for that moment comes through the data manager's
    // hook.
    if (focused) localPush->ClearAllNotifications();
}

void LocalPushNotification::InstallDataManagerHook() {
    // The lambda captures nothing and asks for the instance on each call, so it holds no pointer
    // that could go stale. The first save may therefore create the set.
    DataManagerHooks::setAllNotifications = [] {
        if (auto* set = MaroviaLifePushMessages::Instance()) {
            set->InitLocalPushNotification();
            set->SetAllNotifications();
        }
    };
}

// --- the life sets --------------------------------------------------------------------------

std::string LifePushMessages::MessageFor(const std::string& nextEpTitle) {
    // NextEpTitle starts out empty, so this fixed sentence is used until a title is set, and the
    // placeholder below is never filled with nothing.
    if (nextEpTitle.empty()) return "Are you ready for your next project? Let\u2019s start renovating!";
    return eng::Format("Are you ready for your next project? Let\u2019s renovate the{0}", nextEpTitle);
}

void LifePushMessages::CreateNotificationChannel() {
    // ChannelID() is virtual, so each life set registers its own channel here. NotificationMessage
    // posts with the same call, which keeps the two ids equal.
    localPush->CreateNotificationChannel(ChannelID(), Title, ChannelDesc);
}

// The data cache saves before it lets go of its singleton on quit, so the quit schedules too.
void LifePushMessages::SetAllNotifications() {
    // The instance is tested first because LifeRefilled reads the lives through DataManager.
    if (DataManager::HasInstance()) LifeRefilled();
}

void LifePushMessages::LifeRefilled() {
    const LifeInfo* life = LiveLife();
    if (!life) return;
    int t = LifeInfoRules::GetRemainTimeToFull(*life);
    // Lives that are already full give no positive time and so no message. With t at 5400, one
    // message is set to fire 5400 seconds from now.
    if (t > 0) NotificationMessage(MessageFor(NextEpTitle), t);
}

void LifePushMessages::NotificationMessage(const std::string& message, int time) {
    localPush->SetNotification(Title, message, time, SmallIcon, LargeIcon, ChannelID());
}

MaroviaLifePushMessages* MaroviaLifePushMessages::Instance() {
    return FindOrMake(marovia, "_MaroviaLifePushMessages");
}

KestranyLifePushMessages* KestranyLifePushMessages::Instance() {
    return FindOrMake(kestrany, "_KestranyLifePushMessages");
}

// --- the come-back set ----------------------------------------------------------------------

namespace {
const char* SmallName(PellofordPushMessages::Small_IconType t) {
    // Any value other than small_icon_0 yields small_icon_1, so a third icon type would need its
    // own case.
    return t == PellofordPushMessages::Small_IconType::small_icon_0 ? "small_icon_0" : "small_icon_1";
}
const char* LargeName(PellofordPushMessages::Large_IconType t) {
    // Indexed by the enum's number, which starts at 0 for icon_1: icon_4 has the value 3 and picks
    // the fourth name. Keep the order the same, and add a name with each new enumerator, or the
    // index runs past the array.
    static const char* names[] = {"icon_1", "icon_2", "icon_3", "icon_4", "icon_5", "icon_6"};
    return names[static_cast<int>(t)];
}
} // namespace

void PellofordPushMessages::CreateNotificationChannel() {
    localPush->CreateNotificationChannel(ChannelID, Title, "Pelloford push notification");
}

void PellofordPushMessages::SetNotification(const std::string& msg, int addSeconds, Small_IconType smallIcon,
                                            Large_IconType largeIcon) {
    localPush->SetNotification(Title, msg, addSeconds, SmallName(smallIcon), LargeName(largeIcon), ChannelID);
}

// Without a DataManager nothing is set, but with one the seven timed messages are scheduled even
// if the life data is missing. Nothing is cleared here, so call InitLocalPushNotification first,
// or a second call adds the messages again.
void PellofordPushMessages::SetAllNotifications() {
    if (!DataManager::HasInstance()) return;
    LifeRefilled();
    Notification24();
    Notification48();
    Notification72();
    Notification96();
    Notification120();
    Notification144();
    Notification168();
}

void PellofordPushMessages::LifeRefilled() {
    const LifeInfo* life = LiveLife();
    if (!life) return;
    // With no lives left, two messages can be set: with remainTime at 600 and 3000 until full, one
    // fires after 600 seconds and the other after 3000. With at least one life, only the second
    // can be.
    if (life->life_count == 0)
        SetNotification("You just got a new life! Come back to Pelloford to use it!", life->remainTime,
                        Small_IconType::small_icon_0, Large_IconType::icon_1);
    int full = LifeInfoRules::GetRemainTimeToFull(*life);
    if (full > 0)
        SetNotification("Your lives are full! Come use them to decorate your town!", full,
                        Small_IconType::small_icon_0, Large_IconType::icon_1);
}

// The number in the name is the delay in hours: 24 times 3600 is 86400. Each following method adds
// another 86400, counted from the moment of scheduling and not from midnight.
void PellofordPushMessages::Notification24() {
    SetNotification("We can't build a beautiful town without your help! You'll help me, right?", 86400,
                    Small_IconType::small_icon_0, Large_IconType::icon_2);
}
void PellofordPushMessages::Notification48() {
    SetNotification("The kids keep telling me they miss you! Can you make some time?", 172800,
                    Small_IconType::small_icon_1, Large_IconType::icon_2);
}
void PellofordPushMessages::Notification72() {
    SetNotification("I thought we were playing hide and seek, but where are you? \U0001F622", 259200,
                    Small_IconType::small_icon_1, Large_IconType::icon_3);
}
void PellofordPushMessages::Notification96() {
    SetNotification("I like playing with you most of all! Let's play together again today~", 345600,
                    Small_IconType::small_icon_1, Large_IconType::icon_4);
}
void PellofordPushMessages::Notification120() {
    SetNotification("The kids are looking everywhere for you! Won't you stop by?", 432000,
                    Small_IconType::small_icon_1, Large_IconType::icon_2);
}
void PellofordPushMessages::Notification144() {
    SetNotification("I found this AMAZING thing, but I can't tell you here so come find me!", 518400,
                    Small_IconType::small_icon_1, Large_IconType::icon_5);
}
// The last of the series, at 7 times 86400 seconds. A player who stays away longer gets no further
// message from this set until it is scheduled again.
void PellofordPushMessages::Notification168() {
    SetNotification("\tSorry I always cause trouble... If I'm good, will you play with me again?", 604800,
                    Small_IconType::small_icon_1, Large_IconType::icon_6);
}

} // namespace game
