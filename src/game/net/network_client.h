#pragma once
// The process-wide owner of the network core: it builds the core when made, restores and replays
// the unsent must-send requests, runs the send pump every 0.01 s once started, and saves the
// queue when the app loses focus or quits (the core also writes it at every change).
#include "engine/time/routine.h"
#include "game/framework/singleton.h"
#include "game/net/net_message.h"

#include <memory>

namespace game {

class NetworkCore;

class NetworkClient : public Singleton<NetworkClient> {
public:
    static void SendToServer(NetEventPtr request);
    static void SendToServerImmidiately(NetEventPtr request);
    // Starts the send pump; later calls do nothing.
    static void StartNetworkThread();
    static bool IsSyncingOfflineData();
    static void SetServerBase(std::string base) { NetworkDefines::SetServerBase(std::move(base)); }

    NetworkCore* Core() const { return networkCore.get(); }
    bool IsPumpRunning() const { return pumpStarted; }
    void SaveUnsentMessagesToFile();

protected:
    void OnCreated() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    void ProcessUnsentMessages();
    void FirstOfflinePlayCheck();
    void StartReplay();
    eng::Routine ReplayRoutine();
    eng::Routine PumpRoutine();

    std::shared_ptr<NetworkCore> networkCore;
    bool SyncingOfflineData = false;
    bool pumpStarted = false;
};

} // namespace game
