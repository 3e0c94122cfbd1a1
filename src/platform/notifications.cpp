#include "platform/notifications.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Slot = detail::ServiceSlot<Notifications, DesktopNotifications>;
using Json = nlohmann::ordered_json;
constexpr const char* kTag = "notifications";
constexpr const char* kFile = "notifications.json";

const char* ImportanceName(NotificationImportance i) {
    switch (i) {
    case NotificationImportance::Min:
        return "Min";
    case NotificationImportance::Low:
        return "Low";
    case NotificationImportance::Default:
        return "Default";
    case NotificationImportance::High:
        return "High";
    }
    return "Default";
}

NotificationImportance ImportanceFrom(const std::string& name) {
    for (auto i : {NotificationImportance::Min, NotificationImportance::Low, NotificationImportance::Default,
                   NotificationImportance::High})
        if (name == ImportanceName(i)) return i;
    return NotificationImportance::Default;
}

std::string LocalText(std::int64_t utc) {
    std::time_t local = static_cast<std::time_t>(utc + eng::Time::UtcOffsetSeconds());
    std::tm parts{};
    gmtime_r(&local, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

std::int64_t NowUtc() { return static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds())); }

Json ToJson(const ScheduledNotification& n) {
    return Json{{"id", n.id},
                {"title", n.request.title},
                {"text", n.request.text},
                {"smallIcon", n.request.smallIcon},
                {"largeIcon", n.request.largeIcon},
                {"channel", n.request.channelId},
                {"fireAtUtc", n.request.fireAtUtc},
                {"fireAtLocal", LocalText(n.request.fireAtUtc)},
                {"channelRegistered", n.channelRegistered}};
}

ScheduledNotification FromJson(const Json& j) {
    ScheduledNotification n;
    n.id = j.value("id", 0);
    n.request.title = j.value("title", "");
    n.request.text = j.value("text", "");
    n.request.smallIcon = j.value("smallIcon", "");
    n.request.largeIcon = j.value("largeIcon", "");
    n.request.channelId = j.value("channel", "");
    n.request.fireAtUtc = j.value("fireAtUtc", std::int64_t{0});
    n.channelRegistered = j.value("channelRegistered", false);
    return n;
}

} // namespace

Notifications& Notifications::Instance() { return Slot::Get(); }
void Notifications::Install(std::unique_ptr<Notifications> service) { Slot::Install(std::move(service)); }
DesktopNotifications& DesktopNotifications::Current() { return Slot::Current(); }

void DesktopNotifications::Load() {
    if (loaded_) return;
    loaded_ = true;
    auto bytes = eng::FileWriter::Read(eng::Folders::Data() / kFile);
    if (!bytes) return;
    try {
        Json root = Json::parse(*bytes);
        nextId_ = std::max(1, root.value("nextId", 1));
        for (const auto& c : root.value("channels", Json::array()))
            channels_.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                 ImportanceFrom(c.value("importance", "Default"))});
        for (const auto& n : root.value("scheduled", Json::array()))
            scheduled_.push_back(FromJson(n));
        for (const auto& n : root.value("displayed", Json::array()))
            displayed_.push_back(FromJson(n));
        for (const auto& n : scheduled_)
            nextId_ = std::max(nextId_, n.id + 1);
        for (const auto& n : displayed_)
            nextId_ = std::max(nextId_, n.id + 1);
    } catch (const std::exception& e) {
        eng::Log::Warning(kTag, std::string("unreadable notifications file, starting empty: ") + e.what());
        channels_.clear();
        scheduled_.clear();
        displayed_.clear();
    }
}

void DesktopNotifications::Save() {
    Json root;
    root["nextId"] = nextId_;
    Json channels = Json::array();
    for (const auto& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", ImportanceName(c.importance)}});
    root["channels"] = channels;
    Json scheduled = Json::array();
    for (const auto& n : scheduled_)
        scheduled.push_back(ToJson(n));
    root["scheduled"] = scheduled;
    Json displayed = Json::array();
    for (const auto& n : displayed_)
        displayed.push_back(ToJson(n));
    root["displayed"] = displayed;
    eng::FileWriter::Replace(eng::Folders::Data() / kFile, root.dump(2) + "\n",
                             [](const eng::Status& status) {
                                 if (!status) eng::Log::Error(kTag, "could not write " + std::string(kFile));
                             });
}

void DesktopNotifications::Settle() {
    Load();
    std::int64_t now = NowUtc();
    std::vector<ScheduledNotification> waiting;
    bool moved = false;
    for (auto& n : scheduled_) {
        if (n.request.fireAtUtc > now) {
            waiting.push_back(std::move(n));
        } else {
            displayed_.push_back(std::move(n));
            moved = true;
        }
    }
    scheduled_ = std::move(waiting);
    if (moved) Save();
}

std::vector<NotificationChannel> DesktopNotifications::Channels() {
    Load();
    return channels_;
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() {
    Settle();
    return scheduled_;
}

std::vector<ScheduledNotification> DesktopNotifications::Displayed() {
    Settle();
    return displayed_;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    Load();
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

int DesktopNotifications::Schedule(const NotificationRequest& request) {
    Settle();
    if (denied_) {
        eng::Log::Info(kTag, "notifications are turned off; nothing scheduled");
        return -1;
    }
    ScheduledNotification n;
    n.id = nextId_++;
    n.request = request;
    n.channelRegistered = std::any_of(channels_.begin(), channels_.end(),
                                      [&](const auto& c) { return c.id == request.channelId; });
    if (!n.channelRegistered)
        eng::Log::Warning(kTag, "notification scheduled on the unregistered channel " + request.channelId);
    scheduled_.push_back(n);
    Save();
    eng::Log::Info(kTag,
                   "#" + std::to_string(n.id) + " at " + LocalText(request.fireAtUtc) + ": " + request.text);
    return n.id;
}

void DesktopNotifications::CancelDisplayed() {
    Settle();
    displayed_.clear();
    Save();
}

void DesktopNotifications::CancelScheduled() {
    Settle();
    scheduled_.clear();
    Save();
}

void DesktopNotifications::CancelAll() {
    Settle();
    scheduled_.clear();
    displayed_.clear();
    Save();
}

std::string DesktopNotifications::Describe() {
    Settle();
    std::string out;
    for (const auto& c : channels_)
        out += "channel " + c.id + " \"" + c.name + "\" (" + ImportanceName(c.importance) +
               "): " + c.description + "\n";
    auto line = [&out](const char* state, const ScheduledNotification& n) {
        out += std::string(state) + " #" + std::to_string(n.id) + " " + LocalText(n.request.fireAtUtc) +
               " [" + n.request.channelId + (n.channelRegistered ? "" : ", unregistered") + "] " +
               n.request.title + ": " + n.request.text + "\n";
    };
    for (const auto& n : scheduled_)
        line("scheduled", n);
    for (const auto& n : displayed_)
        line("shown", n);
    if (out.empty()) out = "no notifications\n";
    return out;
}

} // namespace platform
