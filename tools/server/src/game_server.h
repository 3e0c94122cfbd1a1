#pragma once
// The local stand-in for the game's servers: the game API under /api, the
// content files under /content and the cross-promotion answer under /common/api.php,
// on loopback only.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "account_store.h"
#include "tables.h"

namespace srv {

class LoopbackHttp;

struct ServerConfig {
    int port = 8931; // 0 picks a free one
    std::filesystem::path contentDir;
    std::filesystem::path assetsDir;
    std::filesystem::path dbPath;
    std::filesystem::path levelsDir; // the built level records; empty: only assets/levels
    // Journal every applied must-send message with its request (the delivery soak checks it);
    // it only grows, so a player's server keeps none.
    bool keepJournal = false;
};

struct ApiReply {
    int status = 200;
    std::string body;
};

class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool Init(const ServerConfig& config, std::string& error);
    // Binds 127.0.0.1; answers the port, or -1 with the reason in BindError().
    int Bind();
    const std::string& BindError() const { return bindError_; }
    bool PortInUse() const { return portInUse_; }
    // Serves until Stop; false when it could not.
    bool Listen();
    void Stop();

    // One game API message: path below /api and the request body.
    ApiReply HandleApi(const std::string& path, const std::string& body);

    // The clock of party time, replaceable for runs that need a fixed time.
    void SetClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

private:
    struct Call;
    struct Route;
    static const Route kRoutes[];

    ApiReply Dispatch(const Route& route, const Json& msg);
    Json NewState() const;
    void Normalize(Json& state) const;

    bool Version(Call& call);
    bool Login(Call& call);
    bool LevelStart(Call& call);
    bool LevelEnd(Call& call);
    bool ExtraCoins(Call& call);
    bool Tutorial(Call& call);
    bool IngameTutorial(Call& call);
    bool CareerInfo(Call& call);
    bool SpecialInfo(Call& call);
    bool MoveCareer(Call& call);
    bool MoveSpecial(Call& call);
    bool SaveCareer(Call& call);
    bool SaveSpecial(Call& call);
    bool ClearCareer(Call& call);
    bool ClearSpecial(Call& call);
    bool Prologue(Call& call);
    bool ItemBuy(Call& call);
    bool ItemUse(Call& call);
    bool AdReward(Call& call);
    bool AdView(Call& call);
    bool CashUse(Call& call);
    bool LevelLoad(Call& call);
    bool NewLevels(Call& call);
    bool PiggyBank(Call& call);
    bool PartyTime(Call& call);
    bool GetCoins(Call& call);

    bool MoveEpisode(Call& call, bool special);
    bool SaveSlot(Call& call, bool special);
    bool ClearEpisode(Call& call, bool special);
    Json CareerProgress(const Json& state) const;
    struct PartyState {
        bool running;
        int remain;
    };
    PartyState Party(Json& state) const;

    void ServeContent(const std::string& relative, int& status, std::string& body, std::string& type) const;
    Json CrossPromotion(const std::string& device, const std::string& appKey, const std::string& cmd) const;

    ServerConfig config_;
    Tables tables_;
    AccountStore store_;
    std::unique_ptr<LoopbackHttp> http_;
    int boundPort_ = -1;
    std::string bindError_;
    bool portInUse_ = false;
    std::mutex mutex_; // one message at a time: each is a read, change and write of one account
    std::function<std::time_t()> clock_;
};

} // namespace srv
