#pragma once
// What every request and reply of the game server shares: the envelope, the request as the
// client holds it (with its callbacks), the reply base and the error reply, and the constants.
#include "engine/io/record_fields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

enum class Enum_NetErrorCode {
    Ok = 0,
    IndexError = 1,
    NotEnoughCoin = 2,
    UnauthorizedError = 401,
    VondrelError = 442,
    FatalError = 444,
    JsonParseFailed = 99999
};
// The code's name, or its number when it has none.
std::string NetErrorCodeName(int code);

enum class Enum_NetMessageType {
    ping = 99,
    check_version = 100,
    auth_device = 101,
    login = 102,
    check_level_version = 103,
    send_data = 104,
    test_message = 105,
    game_play_start = 106,
    game_play_end = 107,
    game_play_end_extra_coins = 108,
    tutorial_state_update = 109,
    episode_progress_info = 300,
    switch_episode = 301,
    select_episode_slot = 302,
    episode_clear = 303,
    episode_startend = 304,
    ingame_item_purchase = 305,
    ingame_item_use = 306,
    ad_reward = 307,
    use_jewel = 502,
    level_load = 503,
    load_new_levels = 504,
    load_piggy_bank = 505,
    ad_view = 506,
    episode_special_progress_info = 507,
    get_coins = 508
};

struct NetworkDefines {
    static constexpr int NET_StartIndex = 15234;
    static constexpr int NET_DefaultRetryCount = 0;
    static constexpr int NET_CONTINUS_FAIL_COUNT_MAX = 3;
    static constexpr int NET_DEFAULT_CONNECTION_TIMEOUT = 5;
    static constexpr int NET_DEFAULT_TIMEOUT = 5;
    static constexpr int ASSETBUNDLE_DOWNLOAD_TIMEOUT = 8;
    static constexpr const char* NET_MUST_SEND_MESSAGES_FILE = "MustSendMessages.dat";
    static constexpr const char* NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE = "MustSendMessagesType.dat";
    static constexpr const char* kDefaultServerBase = "http://127.0.0.1:8931";

    // The game server's address without "/api"; set by the app from its settings.
    static void SetServerBase(std::string base);
    // The address a World reset goes back to (kDefaultServerBase unless changed): a test program
    // gives its own here, so that no fixture reaches a server that someone is playing on.
    static void SetDefaultServerBase(std::string base);
    static const std::string& ServerBase();
    // The connect and whole-request time-outs in seconds (the constants above unless set); a
    // world reset restores them.
    static void SetTimeouts(double connectSeconds, double requestSeconds);
    static double ConnectTimeout();
    static double RequestTimeout();
    // A file that gets a line for each must-send request the server has answered for good, once
    // it is off the queue on disk (empty: none); the soak reads it back against the server.
    static void SetDeliveryLog(std::string path);
    static const std::string& DeliveryLog();
    // The base every request path is appended to: the server base followed by "/api".
    static std::string NET_SERVER_ADDR();
};

// The request states of the HTTP layer, plus the two the core gives a request it fails itself.
enum class NetRequestState {
    Initial = 0,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};
const char* NetRequestStateName(NetRequestState state);

struct NetErrorMessage {
    bool result = false;
    int error = 0;
    std::string error_name;
    std::string error_message;
    ENG_FIELDS(result, error, error_name, error_message)
};

// What the version check answers: the newest app version, whether updating is a must, the
// update popup's texts and store link, and the current text and content-bundle versions.
struct VersionInfoRecord {
    int version = 0;
    int force_update = 0;
    std::string title;
    std::string message;
    std::string link;
    int lang_en_ver = 0;
    int bundle_ver = 0;
    ENG_FIELDS(version, force_update, title, message, link, lang_en_ver, bundle_ver)
};

struct NetMessage {
    int messageIdx = 0;
    Enum_NetMessageType messageType = Enum_NetMessageType::ping;
    int version = 0;
    std::string uri;
    std::string tv_uid;
    std::string device_id;
    std::string device;
    // The sending run's own id: with it, an index names one message across restarts.
    std::string runId;
    ENG_FIELDS(messageIdx, messageType, version, uri, tv_uid, device_id, device, runId)
};

class NetEvent : public NetMessage {
public:
    using SuccessHandler = std::function<void(const std::string& body)>;
    using FailedHandler = std::function<void()>;

    NetEvent() = default;
    NetEvent(bool mustSend, Enum_NetMessageType type, std::string path, SuccessHandler success,
             FailedHandler failed);
    virtual ~NetEvent() = default;

    bool isMustSend = false;
    SuccessHandler onSuccess;
    FailedHandler onFailed;
    bool isFromFailedCache = false;
    int retryCount = 0;
    std::optional<NetErrorMessage> errorMessage;
    std::string lastReplyBody; // the body of the last failed reply
    // A must-send request is in the unsent files on disk: only then may it leave.
    bool journalled = false;

    // The request as it goes on the wire: envelope, isFromFailedCache, then its own fields.
    virtual std::string ToJsonText() const = 0;
    virtual const char* ClassName() const = 0;
    // Reads the wire text back over this request's members; false when it is no JSON object.
    virtual bool ReadJsonText(const std::string& text) = 0;

    bool CancelCalling();
    bool IfNeedSetAsMustSend();
    // Drops both callbacks and marks it as a replay, as the ordered queue holds it.
    void MakeReplay() {
        onSuccess = nullptr;
        onFailed = nullptr;
        isFromFailedCache = true;
    }
    ENG_FIELDS_BASE(NetMessage, isFromFailedCache)
};

using NetEventPtr = std::shared_ptr<NetEvent>;

struct Net_ResultBase {
    bool result = false;
    int messageIdx = 0;
    int error = 0;
    ENG_FIELDS(result, messageIdx, error)
};

// Declares the three per-class members of a request; NET_EVENT_DEFINE gives their bodies in a
// source file, so that only that file pays for the JSON library.
#define NET_EVENT_DECLARE(Name)                                                                              \
    std::string ToJsonText() const override;                                                                 \
    bool ReadJsonText(const std::string& text) override;                                                     \
    const char* ClassName() const override { return #Name; }

} // namespace game
