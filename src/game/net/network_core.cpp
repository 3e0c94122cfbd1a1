#include "game/net/network_core.h"

#include "engine/io/json_record.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/filelogger.h"
#include "game/framework/global_functions.h"
#include "game/framework/scene_controller.h"
#include "game/framework/util/collection_util.h"
#include "game/net/must_send_queue_data.h"
#include "game/net/net_ui_hooks.h"
#include "game/net/network_message_functions.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace game {

namespace {
std::string Str(int v) { return std::to_string(v); }
} // namespace

NetworkCore::~NetworkCore() {
    for (auto& f : inFlight_)
        if (f.call) f.call->Cancel();
}

std::string NetworkCore::NewRunId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

void NetworkCore::EnqueueNetworkMessage(NetEventPtr request) {
    request->messageIdx = request->isMustSend ? ++indexer : ++messageIndex;
    if (request->isMustSend) request->runId = runId;
    const bool mustSend = request->isMustSend;
    sendMsgQ.push_back(std::move(request));
    // On disk before it can leave: a crash from here on replays it at the next start.
    if (mustSend) WriteUnsentFiles();
}

void NetworkCore::UpdateNetwork() {
    if (TryFlushMustSendMsgQ()) return;
    if (sendMsgQ.empty()) return;
    NetEventPtr head = sendMsgQ.front();
    // A must-send request that would leave waits for its place in the unsent files on disk, and
    // what queued behind it waits with it. One that cannot leave fails at once, as before: its
    // caller's change reaches the disk only after those files, in the writer's order.
    if (head->isMustSend && !head->journalled && WouldLeave(*head)) return;
    if (!head->isMustSend || nSendRecvCounter < 1) {
        sendMsgQ.pop_front();
        SendToServer(head);
    }
}

bool NetworkCore::SendPing() {
    double now = eng::Time::RealNow();
    if (now - fnLastPingSent < 5.0) return false;
    fnLastPingSent = now;
    return true;
}

void NetworkCore::AddFailCount() {
    ++nSendFailCount;
    ++ContinuousSendFailCount;
}

bool NetworkCore::TryFlushMustSendMsgQ() {
    if (GlobalFunctions::IsOffline()) return false;
    if (ContinuousSendFailCount > NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX && !SendPing()) return false;
    if (IsSyncingOfflineData) return false;
    std::lock_guard lock(MustSendLockObj);
    if (mustSendMsgQ.empty()) return false;
    NetEventPtr oldest = LinqEx::FirstOrDefault(&mustSendMsgQ).second;
    if (!oldest->journalled) return false;
    // The replay routine flushes every frame as well as the pump: whatever the answers, the
    // ordered queue never goes out faster than the pump's own step.
    const double now = eng::Time::RealNow();
    if (lastFlush_ >= 0 && now - lastFlush_ < kPumpStepSeconds) return false;
    lastFlush_ = now;
    IsSyncingOfflineData = true;
    if (oldest->messageIdx == NetworkDefines::NET_StartIndex + 1 && oldest->tv_uid.empty()) {
        std::weak_ptr<NetworkCore> weak = weak_from_this();
        StartAuthorisation([weak](const std::string& id) {
            if (auto core = weak.lock()) core->OnGetNewTVUID(id);
        });
    } else {
        SendToServer(oldest);
    }
    return true;
}

void NetworkCore::StartAuthorisation(std::function<void(const std::string&)> onAnswer) {
    NetworkMessageFunctions::Net_AuthDevice(std::move(onAnswer));
}

void NetworkCore::Fail(const NetEventPtr& request, NetRequestState state) {
    request->errorMessage.reset();
    OnFailedSendMessage(state, request);
}

bool NetworkCore::WouldLeave(const NetEvent& request) const {
    return !GlobalFunctions::IsOffline() &&
           (request.isFromFailedCache || (!IsSyncingOfflineData && mustSendMsgQ.empty()));
}

void NetworkCore::SendToServer(const NetEventPtr& request) {
    if (GlobalFunctions::IsOffline()) {
        Fail(request, NetRequestState::Aborted);
        return;
    }
    if (!WouldLeave(*request)) {
        Fail(request, NetRequestState::Queued);
        return;
    }
    ++nSendRecvCounter;
    SendMessageToServer(request, NetworkDefines::ConnectTimeout(), NetworkDefines::RequestTimeout());
}

std::vector<NetEventPtr> NetworkCore::InFlightRequests() const {
    std::vector<NetEventPtr> requests;
    for (const auto& f : inFlight_)
        requests.push_back(f.request);
    return requests;
}

void NetworkCore::SendImmediately(const NetEventPtr& request) { SendToServer(request); }

void NetworkCore::SendMessageToServer(const NetEventPtr& request, double connectTimeout,
                                      double requestTimeout) {
    eng::HttpRequest http;
    http.method = "POST";
    http.url = NetworkDefines::NET_SERVER_ADDR() + request->uri;
    http.headers = {{"Content-Type", "application/json"}};
    http.body = request->ToJsonText();
    http.connectTimeoutSeconds = connectTimeout;
    http.timeoutSeconds = requestTimeout;
    double sendTime = eng::Time::RealNow();
    std::weak_ptr<NetworkCore> weak = weak_from_this();
    auto call = eng::HttpClient::Shared().Send(std::move(http),
                                               [weak, request, sendTime](const eng::HttpResponse& r) {
                                                   if (auto core = weak.lock())
                                                       core->OnRequestFinished(r, request, sendTime);
                                               });
    inFlight_.push_back({request, std::move(call)});
}

void NetworkCore::OnRequestFinished(const eng::HttpResponse& response, const NetEventPtr& request,
                                    double sendTime) {
    std::erase_if(inFlight_, [&](const InFlight& f) { return f.request == request; });
    if (request->messageType == Enum_NetMessageType::ping) return;
    --nSendRecvCounter;
    const std::string name = request->ClassName();
    NetRequestState state = NetRequestState::Finished;
    // A reply that reads as the server's own answer; anything else stands for a transport failure.
    bool readable = true;
    switch (response.outcome) {
    case eng::HttpOutcome::Finished:
        if (!response.body.empty()) {
            if (response.Ok()) {
                if (ReplyIsComplete(*request, response.body)) {
                    OnSuccessSendMessage(response.body, request);
                    return;
                }
                readable = false;
                myLog.LogError("Incomplete reply : " + name + ", " + response.body.substr(0, 200));
            } else {
                myLog.LogError("Error : HTTP " + std::to_string(response.status) + ", " + response.body +
                               ", " + std::to_string(response.status));
            }
        } else {
            myLog.LogError("Finished but response is null : " + name);
        }
        break;
    case eng::HttpOutcome::Error:
        state = NetRequestState::Error;
        myLog.LogError(name + " : Error - " + (response.error.empty() ? "No Exception" : response.error));
        break;
    case eng::HttpOutcome::Aborted:
        state = NetRequestState::Aborted;
        myLog.LogError("Aborted : " + name);
        break;
    case eng::HttpOutcome::ConnectionTimedOut:
        state = NetRequestState::ConnectionTimedOut;
        myLog.LogError("ConnectionTimedOut : " + name);
        break;
    case eng::HttpOutcome::TimedOut:
        state = NetRequestState::TimedOut;
        break;
    }
    myLog.LogError(name +
                   " failed to recv message (delay:" + std::to_string(eng::Time::RealNow() - sendTime) + ")");
    // Only a 4xx error body is the server's refusal (a missing `result` reads as false); no body,
    // one that is not JSON, an incomplete 2xx and a 5xx keep the request for another try.
    NetErrorMessage error;
    bool read = !response.body.empty() && eng::ReadJsonText(response.body, error);
    // A server in trouble (5xx) refuses nothing, whatever its body says, unless it names one of
    // the fatal codes that end the run.
    if (read && response.status >= 500 && error.error != 442 && error.error != 444) read = false;
    if (!readable || !read) {
        error = NetErrorMessage{};
        error.result = true;
        error.error = static_cast<int>(Enum_NetErrorCode::JsonParseFailed);
    }
    request->errorMessage = error;
    request->lastReplyBody = response.body;
    OnFailedSendMessage(state, request);
}

bool NetworkCore::ReplyIsComplete(const NetEvent& request, const std::string& body) {
    // Queries fall back in their senders; what must not be lost is checked here.
    if (!request.isMustSend && !request.isFromFailedCache) return true;
    auto json = eng::ParseJson(body);
    if (!json || !json->is_object()) return false;
    auto result = json->find("result");
    if (result == json->end() || !result->is_boolean()) return false;
    // A refusal needs nothing more: it is delivered, and its sender reads it.
    if (!result->get<bool>()) return true;
    auto hasObject = [&](const char* member) {
        auto it = json->find(member);
        return it != json->end() && it->is_object();
    };
    switch (request.messageType) {
    case Enum_NetMessageType::auth_device: {
        // Without `data` the answer says nothing of the account: read as its defaults ("a known
        // device") it would clear the progress made before the first id, so it is tried again.
        // A new account without its id would change nothing and ask again at once.
        if (!hasObject("data")) return false;
        const auto& data = (*json)["data"];
        auto isNew = data.find("is_new");
        if (isNew == data.end() || !isNew->is_boolean() || !isNew->get<bool>()) return true;
        auto uid = data.find("tv_uid");
        return uid != data.end() && uid->is_string() && !uid->get<std::string>().empty();
    }
    case Enum_NetMessageType::game_play_start:
    case Enum_NetMessageType::game_play_end:
    case Enum_NetMessageType::game_play_end_extra_coins:
    case Enum_NetMessageType::select_episode_slot:
    case Enum_NetMessageType::ingame_item_purchase:
    case Enum_NetMessageType::ad_reward: // the ad-view report shares it, but is a query
        return hasObject("data");
    case Enum_NetMessageType::use_jewel: {
        auto cash = json->find("remain_cash");
        return cash != json->end() && cash->is_number_integer();
    }
    default:
        return true;
    }
}

void NetworkCore::OnSuccessSendMessage(const std::string& body, const NetEventPtr& request) {
    ContinuousSendFailCount = 0;
    if (request->isFromFailedCache) RemoveFromTheMustSendMsgQ(request->messageIdx);
    if (request->onSuccess) {
        auto callback = request->onSuccess;
        callback(body);
    }
    if (request->isMustSend && !request->isFromFailedCache) SaveAfterAnswer();
    if (request->isMustSend || request->isFromFailedCache) {
        // A complete reply: an object with a boolean `result`.
        auto json = eng::ParseJson(body);
        LogDelivered(*request, json && json->value("result", false), 0);
    }
}

void NetworkCore::LogDelivered(const NetEvent& request, bool result, int error) {
    const std::string& path = NetworkDefines::DeliveryLog();
    // The authorisation goes past the queue without an index: the server keeps no answer of it.
    if (path.empty() || request.messageType == Enum_NetMessageType::auth_device) return;
    auto key = eng::ParseJson(request.ToJsonText());
    if (!key || !key->is_object()) return;
    // The server keys a repeat by the request without these two.
    key->erase("isFromFailedCache");
    key->erase("tv_uid");
    eng::Json line;
    line["uri"] = request.uri;
    line["messageIdx"] = request.messageIdx;
    line["tv_uid"] = request.tv_uid;
    line["result"] = result;
    line["error"] = error;
    line["request"] = key->dump();
    std::ofstream out(path, std::ios::app);
    out << line.dump() << '\n';
}

void NetworkCore::SaveAfterAnswer() {
    // The containers first: a crash between the two writes replays a message the server has
    // already applied, which it answers without applying again.
    if (DataManager::HasInstance()) DataManager::Instance()->SaveProgressToFile();
    WriteUnsentFiles();
}

void NetworkCore::OnFailedSendMessage(NetRequestState state, const NetEventPtr& request) {
    myLog.LogError(std::string("OnFailedSendMessage : ") + NetRequestStateName(state) + ", " +
                   request->ClassName());
    const bool isAuthorisation = request->messageType == Enum_NetMessageType::auth_device;
    const bool freshMustSend = request->isMustSend && !request->isFromFailedCache;
    if (request->errorMessage) {
        const NetErrorMessage error = *request->errorMessage;
        const std::string codeName = NetErrorCodeName(error.error);
        if (error.error == 442 || error.error == 444) {
            if (!request->isFromFailedCache) {
                // Dropped: it must not come back from the files after a restart.
                if (freshMustSend) WriteUnsentFiles();
                RunFatalErrorAction(error);
                return;
            }
            myLog.LogError("메시지 버림1: " + Str(error.error) + " " + error.error_name);
            RemoveFromTheMustSendMsgQ(request->messageIdx);
            LogDelivered(*request, false, error.error);
        } else {
            if (error.error == 401) SceneController::ResetAndRestartGame();
            if (!error.result) {
                myLog.LogError("메시지 버림2: " + Str(error.error) + " " + error.error_name);
                RemoveFromTheMustSendMsgQ(request->messageIdx);
                myLog.LogError("오프라인 상태에서 조작이 일어나 메시지를 저장 " + codeName + ", " +
                               DefineValues::DeviceUniqueID());
                // A refused authorisation counts, so that the flush waits behind the 5 s gate
                // instead of asking again at every step.
                if (isAuthorisation) AddFailCount();
                // A fresh request refused outright is answered with the refusal, so that its caller
                // is released; a restart (401) ends the caller's flow instead.
                if (!request->isFromFailedCache && error.error != 401 && request->onSuccess) {
                    auto callback = request->onSuccess;
                    request->onSuccess = nullptr;
                    request->onFailed = nullptr;
                    callback(request->lastReplyBody);
                }
                if (freshMustSend) SaveAfterAnswer();
                if (request->isMustSend || request->isFromFailedCache)
                    LogDelivered(*request, false, error.error);
                return;
            }
        }
    }
    AddFailCount();
    if (request->isFromFailedCache) {
        IsSyncingOfflineData = false;
        return;
    }
    // A must-send request joins the ordered queue before its caller hears of the failure, so
    // that no write the caller causes can leave it out of the files.
    auto failAndKeep = [&] {
        auto callback = std::exchange(request->onFailed, nullptr);
        if (request->isMustSend) EnqueueFailedMessage(request);
        if (callback) callback();
        if (request->isMustSend) SaveAfterAnswer();
    };
    if (GlobalFunctions::IsOffline()) {
        failAndKeep();
        return;
    }
    if (IsNeedToRetry(state, *request)) {
        myLog.LogError("try to send message again : " + Str(request->retryCount));
        SendToServer(request);
        return;
    }
    failAndKeep();
    myLog.LogError("send message failed idx : " + Str(request->messageIdx));
}

bool NetworkCore::IsNeedToRetry(NetRequestState state, NetEvent& request) {
    switch (state) {
    case NetRequestState::Queued:
    case NetRequestState::Finished:
    case NetRequestState::Aborted:
        return false;
    case NetRequestState::Error:
    case NetRequestState::ConnectionTimedOut:
    case NetRequestState::TimedOut:
        if (request.retryCount < NetworkDefines::NET_DefaultRetryCount) {
            ++request.retryCount;
            return true;
        }
        return false;
    default:
        myLog.LogError(std::string("!!! important !!! IsNeedToRetry error : ") + NetRequestStateName(state) +
                       ", " + request.ClassName());
        return false;
    }
}

void NetworkCore::RunFatalErrorAction(const NetErrorMessage& error) {
    if (NetUiHooks::closeLoadingBlocker) NetUiHooks::closeLoadingBlocker();
    const std::string text = "Fatal error: " + Str(error.error) + " " + error.error_name;
    myLog.LogError(text);
    if (NetUiHooks::clearAllPopups) NetUiHooks::clearAllPopups();
    if (NetUiHooks::showErrorPopup)
        NetUiHooks::showErrorPopup(text, [] { SceneController::ResetAndRestartGame(); });
    else
        SceneController::ResetAndRestartGame();
}

void NetworkCore::EnqueueFailedMessage(const NetEventPtr& request) {
    std::lock_guard lock(MustSendLockObj);
    request->MakeReplay();
    mustSendMsgQ.try_emplace(request->messageIdx, request);
}

void NetworkCore::RemoveFromTheMustSendMsgQ(int index) {
    std::lock_guard lock(MustSendLockObj);
    if (mustSendMsgQ.erase(index) > 0) {
        // A delivered entry must not survive in the files: after a crash it would be replayed.
        WriteUnsentFiles();
    } else {
        myLog.LogError("mustSendMsgQ does not contains " + Str(index));
    }
    IsSyncingOfflineData = false;
}

// --- unsent-message files ------------------------------------------------------------------------

void NetworkCore::CheckAndSaveUnsentMessages() {
    std::deque<NetEventPtr> keep;
    std::vector<NetEventPtr> moved;
    for (auto& request : sendMsgQ) {
        if (request->isMustSend && !request->isFromFailedCache)
            moved.push_back(request);
        else
            keep.push_back(request);
    }
    sendMsgQ = std::move(keep);
    for (auto& request : moved) {
        // Its caller is answered now, as for any request that moves into the ordered queue.
        if (auto callback = std::exchange(request->onFailed, nullptr)) callback();
        EnqueueFailedMessage(request);
    }
}

void NetworkCore::FailInFlightMustSend() {
    auto flights = inFlight_;
    for (auto& f : flights) {
        if (!f.request->isMustSend || f.request->isFromFailedCache) continue;
        if (f.call) f.call->Cancel();
        std::erase_if(inFlight_, [&](const InFlight& g) { return g.request == f.request; });
        --nSendRecvCounter;
        if (auto callback = std::exchange(f.request->onFailed, nullptr)) callback();
        EnqueueFailedMessage(f.request);
    }
}

void NetworkCore::WriteUnsentFiles() {
    // Every must-send request not yet delivered: the ordered queue, and the fresh ones waiting or
    // in flight, each stored as the replay it becomes after a restart.
    std::map<int, NetEventPtr> undelivered = mustSendMsgQ;
    std::vector<NetEventPtr> fresh;
    auto addFresh = [&](const NetEventPtr& request) {
        if (!request->isMustSend || request->isFromFailedCache) return;
        if (undelivered.try_emplace(request->messageIdx, request).second) fresh.push_back(request);
    };
    for (const auto& request : sendMsgQ)
        addFresh(request);
    for (const auto& f : inFlight_)
        addFresh(f.request);
    for (auto& request : fresh)
        request->isFromFailedCache = true;
    std::vector<std::string> names;
    std::string data = MustSendQueueData::GetJSonString(undelivered, names);
    for (auto& request : fresh)
        request->isFromFailedCache = false;
    // Each request of this set may leave once both files are on disk. A disk that refuses them
    // would hold every message for good: they leave all the same, and the failure is said.
    std::vector<NetEventPtr> written;
    for (const auto& [index, request] : undelivered)
        written.push_back(request);
    auto dataWritten = std::make_shared<bool>(false);
    std::weak_ptr<NetworkCore> weak = weak_from_this();
    auto onDisk = [weak, written = std::move(written), dataWritten](bool typesWritten) {
        for (const auto& request : written)
            request->journalled = true;
        if (typesWritten && *dataWritten) return;
        if (auto core = weak.lock()) core->myLog.LogError("Cannot write the unsent messages");
    };
    // The data file first: a crash between the two leaves names the reader can line up. The
    // writer keeps that order, also when a newer pair replaces this one before it is written.
    const bool queued =
        Filelogger::SaveFileToDocument(data, NetworkDefines::NET_MUST_SEND_MESSAGES_FILE,
                                       [dataWritten](bool ok) { *dataWritten = ok; }) &&
        Filelogger::SaveFileToDocument(MustSendQueueData::GetTypeString(names),
                                       NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE, onDisk);
    if (!queued) onDisk(false);
}

int NetworkCore::InitMustSendQueueData(const std::string& dataText, const std::string& typeText,
                                       std::string& firstUserId) {
    if (dataText.empty()) {
        mustSendMsgQ.clear();
        return 0;
    }
    std::string error;
    auto queue = MustSendQueueData::ToDic(dataText, typeText, error);
    if (!error.empty()) myLog.LogError("Decryption error : " + error);
    mustSendMsgQ = std::move(queue);
    for (auto& [index, request] : mustSendMsgQ)
        request->journalled = true; // read from the files
    if (!mustSendMsgQ.empty()) {
        indexer = LinqEx::LastOrDefault(&mustSendMsgQ).first;
        firstUserId = LinqEx::FirstOrDefault(&mustSendMsgQ).second->tv_uid;
    }
    return static_cast<int>(mustSendMsgQ.size());
}

void NetworkCore::UpdateTV_UIDForUnsentMessages(const std::string& id) {
    std::lock_guard lock(MustSendLockObj);
    for (auto& [index, request] : mustSendMsgQ)
        request->tv_uid = id;
    // Must-send requests still waiting to go would otherwise leave with no id.
    for (auto& request : sendMsgQ)
        if (request->isMustSend && request->tv_uid.empty()) request->tv_uid = id;
    WriteUnsentFiles();
}

void NetworkCore::ClearUnsentMessages() {
    mustSendMsgQ.clear();
    indexer = NetworkDefines::NET_StartIndex;
    WriteUnsentFiles();
}

void NetworkCore::OnGetNewTVUID(const std::string& id) {
    if (id == "restart") {
        ClearUnsentMessages();
        if (SceneController::ThisSceneName() != EnumSceneNames::_1_Login)
            SceneController::ResetAndRestartGame();
        return;
    }
    if (id.empty()) return;
    if (UserInfoContainer* user = DataManager::UserInfo()) user->SetTVUID(id);
    UpdateTV_UIDForUnsentMessages(id);
}

} // namespace game
