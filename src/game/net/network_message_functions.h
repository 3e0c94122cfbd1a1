#pragma once
// The senders of every server message: each builds its request, hands it to the network client,
// applies the reply to the player's data, and answers its caller exactly once (or not at all for
// the messages without a callback).
#include "game/framework/game_state.h"
#include "game/net/messages/net_level_params.h"
#include "game/net/messages/net_requests.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LevelData;

// A start booster chosen for the next level (the lobby-to-level state holds them by id).
struct StartBoosterChoice {
    int iid = 0;
    bool IsPartyTime = false;
    bool IsTutorial = false;
};

struct NetworkMessageFunctions {
    // --- version, device and login ---
    static void Net_CheckVersion(std::function<void(const VersionInfoRecord&)> callback);
    static void Net_AuthDevice(std::function<void(const std::string&)> callback);
    static void Net_Login(std::function<void(bool)> callback, const std::string& adId,
                          const std::string& fbUid);

    // --- levels ---
    static void Net_LevelStart(int gid, const std::map<int, StartBoosterChoice>& normalBoosters,
                               bool shownAdd3MoveRewardAD, std::function<void(bool)> callback);
    static void Net_LevelEnd(const NetLevelEndParams& params, std::function<void(bool, int)> callback);
    static void Net_LevelEnd_ExtraCoins(int gid, int earnCoins, bool viewAd, bool useCash,
                                        std::function<void(bool, int)> callback);
    static void Net_TutorialFinish(int code);
    static void Net_IngameTutorialFinish(int code);
    using LevelCallback =
        std::function<void(bool, std::shared_ptr<LevelData>, const std::vector<LevelData>&)>;
    static void Net_LoadLevel(LevelCallback callback, const std::string& tvUid, int gid);
    using NewLevelsCallback = std::function<void(const std::vector<LevelData>* levels, int version)>;
    static void Net_LoadNewLevels(NewLevelsCallback callback, int fromLevel, int toLevel, int levelVersion);

    // --- episodes ---
    static void Net_EpisodeProgressInfo(std::function<void(bool)> callback, std::uint32_t slotVersion);
    static void Net_SpecialEpisodeProgressInfo(std::function<void(bool)> callback);
    static void Net_SelectEpisodeSlot(int episodeNo, int episodeSubNo, int slotIndex, int decoIndex,
                                      int price, std::uint32_t slotVersion,
                                      std::function<void(bool, int)> callback);
    static void Net_EpisodeClear(int episodeCode, std::function<void(bool)> callback);
    static void Net_SetEpisodePrologue(int episodeCode, EPISODE_TYPE type);
    static void Net_SwitchEpisode(int episodeCode, EPISODE_TYPE type);

    // --- items, jewels, ads, piggy bank, party time, coins ---
    static void Net_IngameItemPurchase(int iid, int bundleId, int price,
                                       std::function<void(bool, int, int)> callback);
    static void Net_UseJewel(Enum_JewelUseType type, int price, std::function<void(bool)> callback);
    static void Net_IngameItemUse(int iid);
    static void Net_ADReward(int rewardId, int rewardNum, std::function<void(bool, int)> callback);
    static void Net_ADView(TO_SERVER_LOG_ADID aid);
    static void Net_PiggyBankInfo(std::function<void(bool)> callback);
    static void Net_PartyTime_Init();
    static void Net_GetCoins(int coins, std::function<void(bool)> callback);
};

} // namespace game
