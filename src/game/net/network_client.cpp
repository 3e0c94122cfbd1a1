/*
 * Ties the network core to the engine's routines, the app's lifecycle events and the unsent files
 * on disk. The static calls reach the core through the singleton and do nothing when there is no
 * instance. On creation the stored requests are loaded; they are replayed at once if the oldest
 * carries a tv_uid, otherwise an authorisation must answer first. The replay routine and the pump
 * both drive the same core, whose own flags and timing keep their flushes apart.
 */
#include "game/net/network_client.h"

#include "engine/net/http_client.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "game/framework/filelogger.h"
#include "game/framework/global_functions.h"
#include "game/net/net_ui_hooks.h"
#include "game/net/network_core.h"
#include "game/services/analytics/app_event_manager.h"
#include "platform/analytics.h"

namespace game {

namespace {
eng::Static<bool> httpPumpWired{false};

// The engine's HTTP completions are delivered in the frame's network phase, after the routines,
// once per frame; this wires that delivery the first time a client is made after a reset.
void WireHttpPump() {
    if (httpPumpWired) return;
    httpPumpWired = true;
    eng::World::AddPhaseHook(eng::FramePhase::Network, [] { eng::HttpClient::Shared().Pump(); });
}

} // namespace

void NetworkClient::OnCreated() {
    WireHttpPump();
    // Built here, not at first activation: the login scene may ask for the replay state at once.
    networkCore = std::make_shared<NetworkCore>();
    // Loading also sets the core's index counter, so this comes before any new must-send request:
    // with 15236 stored last, the next one gets 15237.
    ProcessUnsentMessages();
    // Held weakly, as the answer may come after the core is gone; the analytics mark is then still
    // set and only the log line is skipped.
    std::weak_ptr<NetworkCore> core = networkCore;
    platform::Analytics::Instance().CheckAndFixDependencies([core](platform::DependencyStatus status) {
        auto live = core.lock();
        if (status == platform::DependencyStatus::Available) {
            AppEventManager::MarkAnalyticsSdkInitialized();
            if (live) live->myLog.Log("analytics ready");
        } else if (live) {
            live->myLog.LogError(std::string("analytics unavailable: ") +
                                 platform::DependencyStatusName(status));
        }
    });
}

void NetworkClient::SendToServer(NetEventPtr request) {
    if (NetworkClient* client = Instance()) client->networkCore->EnqueueNetworkMessage(std::move(request));
}

// Skips the waiting queue, so the request gets no index and is not written to disk first. When
// offline it fails inside this call, and onFailed may run before it returns.
void NetworkClient::SendToServerImmidiately(NetEventPtr request) {
    if (NetworkClient* client = Instance()) client->networkCore->SendImmediately(request);
}

void NetworkClient::StartNetworkThread() {
    NetworkClient* client = Instance();
    if (!client || client->pumpStarted) return;
    client->pumpStarted = true;
    eng::StartRoutine(*client, client->PumpRoutine());
}

// Covers a whole replay run, unlike the core's flag of nearly the same name, which is raised and
// dropped around single requests.
bool NetworkClient::IsSyncingOfflineData() {
    NetworkClient* client = Instance();
    return client && client->SyncingOfflineData;
}

eng::Routine NetworkClient::PumpRoutine() {
    for (;;) {
        networkCore->UpdateNetwork();
        co_await eng::RealSeconds(0.01f);
    }
}

void NetworkClient::ProcessUnsentMessages() {
    std::string types =
        Filelogger::LoadFileFromDocument(NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE);
    std::string data = Filelogger::LoadFileFromDocument(NetworkDefines::NET_MUST_SEND_MESSAGES_FILE);
    std::string firstUserId;
    int count = networkCore->InitMustSendQueueData(data, types, firstUserId);
    if (count == 0) return;
    if (!firstUserId.empty())
        StartReplay();
    else
        FirstOfflinePlayCheck();
}

void NetworkClient::FirstOfflinePlayCheck() {
    // The authorisation is in flight until its reply is handled: the pump must not start another.
    networkCore->IsSyncingOfflineData = true;
    eng::Ref<NetworkClient> self(this);
    networkCore->StartAuthorisation([self](const std::string& id) {
        if (!self) return;
        self->networkCore->myLog.LogError("new tv_uid = " + id);
        if (!id.empty() && id != "restart") {
            self->networkCore->UpdateTV_UIDForUnsentMessages(id);
            self->StartReplay();
            return;
        }
        // An empty id or "restart" discards the stored requests, and numbering begins again at
        // 15235.
        self->networkCore->ClearUnsentMessages();
        self->SyncingOfflineData = false;
    });
}

void NetworkClient::StartReplay() { eng::StartRoutine(*this, ReplayRoutine()); }

eng::Routine NetworkClient::ReplayRoutine() {
    SyncingOfflineData = true;
    for (;;) {
        // After three failures in a row the routine ends, but the entries stay queued and the pump
        // goes on trying them.
        if (networkCore->mustSendMsgQ.empty() ||
            networkCore->ContinuousSendFailCount >= NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX ||
            GlobalFunctions::IsOffline()) {
            SyncingOfflineData = false;
            co_return;
        }
        // Most frames send nothing: the core refuses while an earlier replay is unanswered.
        networkCore->TryFlushMustSendMsgQ();
        co_await eng::NextFrame{};
    }
}

void NetworkClient::SaveUnsentMessagesToFile() {
    if (!networkCore) return;
    networkCore->CheckAndSaveUnsentMessages();
    networkCore->WriteUnsentFiles();
}

void NetworkClient::OnFocus(bool focused) {
    if (!focused) SaveUnsentMessagesToFile();
}

void NetworkClient::OnQuit() {
    Singleton<NetworkClient>::OnQuit();
    // Requests in flight are cancelled and queued before the save, so their callers' failure
    // handlers have run by the time the files are written.
    if (networkCore) networkCore->FailInFlightMustSend();
    SaveUnsentMessagesToFile();
}

} // namespace game
