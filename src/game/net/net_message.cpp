/*
 * Keeps the process-wide network settings, turns error codes and request states into text, and
 * fills the part common to all requests. The settings live in file-level slots reached through
 * NetworkDefines. The NetEvent constructor stamps each request with version, user and device, and
 * the last two methods use its flags to decide whether it may be cancelled or must be prepared for
 * resending.
 */
#include "game/net/net_message.h"

#include "engine/scene/static.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"

namespace game {

namespace {
std::string& DefaultSlot() {
    static std::string base = NetworkDefines::kDefaultServerBase; // kept across resets: the process's server
    return base;
}
std::string& BaseSlot() {
    static eng::Static<std::string> base{DefaultSlot()};
    return base;
}
// Needed because NET_SERVER_ADDR appends "/api": without it "host/" would give "host//api".
// Removes every slash at the end, and a text of slashes only becomes empty.
std::string WithoutTrailingSlashes(std::string base) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}
eng::Static<double> connectTimeout{NetworkDefines::NET_DEFAULT_CONNECTION_TIMEOUT};
eng::Static<double> requestTimeout{NetworkDefines::NET_DEFAULT_TIMEOUT};
eng::Static<std::string> deliveryLog;
} // namespace

std::string NetErrorCodeName(int code) {
    switch (code) {
    case 0:
        return "Ok";
    case 1:
        return "IndexError";
    case 2:
        return "NotEnoughCoin";
    case 401:
        return "UnauthorizedError";
    case 442:
        return "VondrelError";
    case 444:
        return "FatalError";
    case 99999:
        return "JsonParseFailed";
    default:
        // An unlisted code still shows up, as its number: 7 gives "7".
        return std::to_string(code);
    }
}

const char* NetRequestStateName(NetRequestState state) {
    switch (state) {
    case NetRequestState::Initial:
        return "Initial";
    case NetRequestState::Queued:
        return "Queued";
    case NetRequestState::Processing:
        return "Processing";
    case NetRequestState::Finished:
        return "Finished";
    case NetRequestState::Error:
        return "Error";
    case NetRequestState::Aborted:
        return "Aborted";
    case NetRequestState::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case NetRequestState::TimedOut:
        return "TimedOut";
    }
    // Reached only by a value outside the listed states, such as a bad cast.
    return "Unknown";
}

void NetworkDefines::SetServerBase(std::string base) { BaseSlot() = WithoutTrailingSlashes(std::move(base)); }
void NetworkDefines::SetDefaultServerBase(std::string base) {
    // The default is stored first because the next line copies the cleaned text from it; the
    // current server changes at once too.
    DefaultSlot() = WithoutTrailingSlashes(std::move(base));
    BaseSlot() = DefaultSlot();
}
const std::string& NetworkDefines::ServerBase() { return BaseSlot(); }
std::string NetworkDefines::NET_SERVER_ADDR() { return BaseSlot() + "/api"; }
void NetworkDefines::SetTimeouts(double connectSeconds, double requestSeconds) {
    connectTimeout = connectSeconds;
    requestTimeout = requestSeconds;
}
double NetworkDefines::ConnectTimeout() { return connectTimeout; }
double NetworkDefines::RequestTimeout() { return requestTimeout; }
void NetworkDefines::SetDeliveryLog(std::string path) { deliveryLog = std::move(path); }
const std::string& NetworkDefines::DeliveryLog() { return deliveryLog; }

NetEvent::NetEvent(bool mustSend, Enum_NetMessageType type, std::string path, SuccessHandler success,
                   FailedHandler failed)
    : isMustSend(mustSend)
    , onSuccess(std::move(success))
    , onFailed(std::move(failed)) {
    messageType = type;
    version = DefineValues::Version;
    uri = std::move(path);
    // Read when the request is built, so a later change of user does not alter requests that
    // already exist.
    tv_uid = DataManager::GetTVUID();
    device_id = DefineValues::DeviceUniqueID();
    device = DefineValues::DeviceType;
}

bool NetEvent::CancelCalling() {
    // A must-send request is left untouched, handlers included, and false tells the caller so.
    if (isMustSend) return false;
    onSuccess = nullptr;
    onFailed = nullptr;
    retryCount = 0;
    return true;
}

bool NetEvent::IfNeedSetAsMustSend() {
    // Entries reloaded by MustSendQueueData::ToDic have isFromFailedCache set, so MakeReplay is
    // not run for them here.
    if (!isMustSend || isFromFailedCache) return false;
    MakeReplay();
    return true;
}

} // namespace game
