#include "game/net/network_message_functions.h"

#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/net/messages/net_replies.h"
#include "game/net/net_ui_hooks.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"

namespace game {

namespace {

const TLog& SenderLog() {
    static const TLog log("NetworkMessageFunctions", true);
    return log;
}

// The reply read as its record; none when the body is no JSON object, which the senders treat
// as their failure path so that no caller is left waiting.
template <class R> std::optional<R> ReadReply(const std::string& body) {
    R reply{};
    if (!eng::ReadJsonText(body, reply)) {
        SenderLog().LogError("Unreadable reply : " + body.substr(0, 200));
        return std::nullopt;
    }
    return reply;
}

template <class Request, class... Args> std::shared_ptr<Request> Make(Args&&... args) {
    return std::make_shared<Request>(std::forward<Args>(args)...);
}

void SpendCashLocally(int price) {
    if (UserInfo* me = DataManager::MyInfo()) me->SpendCash(price);
}

} // namespace

// --- version, device and login ---------------------------------------------------------------

void NetworkMessageFunctions::Net_CheckVersion(std::function<void(const VersionInfoRecord&)> callback) {
    auto fallback = [callback] {
        VersionInfoRecord record;
        record.bundle_ver = eng::Preferences::Shared().GetInt("AssetBundleVersion", 0);
        if (callback) callback(record);
    };
    NetworkClient::SendToServer(Make<game::Net_CheckVersion>(
        false,
        [callback, fallback](const std::string& body) {
            auto reply = ReadReply<Net_CheckVersion_Result>(body);
            // Without a version record the stored bundle version must stay: answer the fallback.
            if (!reply || !reply->data) return fallback();
            if (callback) callback(*reply->data);
        },
        fallback));
}

void NetworkMessageFunctions::Net_AuthDevice(std::function<void(const std::string&)> callback) {
    NetworkClient::SendToServerImmidiately(Make<game::Net_AuthDevice>(
        [callback](const std::string& body) {
            auto reply = ReadReply<Net_AuthDevice_Result>(body);
            // The core tries a reply without `data` again; "restart" is a device the server knows.
            // The stored bundle version is only replaced by one the server actually sent.
            Net_AuthDevice_ResultData data =
                reply && reply->data ? *reply->data : Net_AuthDevice_ResultData{};
            if (reply && reply->data) GlobalFunctions::SetAssetBundleVersion(data.version_info.bundle_ver);
            if (callback) callback(data.is_new ? data.tv_uid : std::string("restart"));
        },
        nullptr));
}

void NetworkMessageFunctions::Net_Login(std::function<void(bool)> callback, const std::string& adId,
                                        const std::string& fbUid) {
    NetworkClient::SendToServer(Make<game::Net_Login>(
        [callback](const std::string& body) {
            auto reply = ReadReply<Net_Login_Result>(body);
            if (!reply) {
                if (callback) callback(false);
                return;
            }
            SenderLog().Log(reply->ToString());
            if (DataManager* m = DataManager::Instance()) {
                if (reply->data) m->SetUserDataFromServer(std::make_shared<UserInfoContainer>(*reply->data));
                if (reply->game_spec)
                    m->SetGameDataFromServer(std::make_shared<GameInfoContainer>(*reply->game_spec));
            }
            if (callback) callback(true);
        },
        [callback] {
            if (callback) callback(false);
        },
        adId, fbUid));
}

std::string Net_Login_Result::ToString() const {
    return "result:" + std::string(result ? "True" : "False") + ", msgIdx:" + std::to_string(messageIdx) +
           ", tv_uid:" + (data ? data->GetTVUID() : std::string()) + ", fb_";
}
std::string Net_EpisodeClear_Result::ToString() const {
    return "result:" + std::string(result ? "True" : "False") + ", msgIdx:" + std::to_string(messageIdx) +
           ", Net_EpisodeClear_Result :,";
}
std::string Net_GetCoins_Result::ToString() const {
    return "result:" + std::string(result ? "True" : "False") + ", msgIdx:" + std::to_string(messageIdx) +
           ", Net_GetCoins_Result :,";
}

// --- levels ----------------------------------------------------------------------------------

void NetworkMessageFunctions::Net_LevelStart(int gid, const std::map<int, StartBoosterChoice>& normalBoosters,
                                             bool shownAdd3MoveRewardAD, std::function<void(bool)> callback) {
    int rocket = 0, tnt = 0, wild = 0;
    UserInfo* me = DataManager::MyInfo();
    for (const auto& [id, booster] : normalBoosters) {
        if (booster.IsTutorial) {
            if (me) me->UpdateItemCount(booster.iid, -1);
            continue;
        }
        if (booster.iid == 7)
            rocket = 1;
        else if (booster.iid == 8)
            tnt = 1;
        else if (booster.iid == 9)
            wild = 1;
    }
    // Every start counts a try: the hard-item recommendation reads it.
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->LevelStart();
    auto onFailed = [callback, rocket, tnt, wild] {
        if (UserInfo* user = DataManager::MyInfo()) {
            if (rocket) user->UpdateItemCount(7, -1);
            if (tnt) user->UpdateItemCount(8, -1);
            if (wild) user->UpdateItemCount(9, -1);
        }
        if (callback) callback(false);
    };
    NetworkClient::SendToServer(Make<game::Net_LevelStart>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<NetLevelStartResult>(body);
            if (!reply) return onFailed();
            if (reply->data)
                if (UserInfo* user = DataManager::MyInfo()) user->SetStartItemCount(reply->data->remainItems);
            if (callback) callback(reply->result);
        },
        onFailed, gid, rocket, tnt, wild, shownAdd3MoveRewardAD ? 1 : 0));
}

void NetworkMessageFunctions::Net_LevelEnd(const NetLevelEndParams& params,
                                           std::function<void(bool, int)> callback) {
    ContentsData* contents = DataManager::ContentsDataInfo();
    auto partyTimeRuns = [] {
        ContentsData* c = DataManager::ContentsDataInfo();
        UserInfo* me = DataManager::MyInfo();
        return c && me && c->IsPartyTimeAvailable(me->current_game_level);
    };
    if (partyTimeRuns()) {
        if (params.gameResult)
            contents->PartyTimeDataOnLogin->InCreaseStep();
        else
            contents->PartyTimeDataOnLogin->oneClearStep = 0;
    }
    int earnCoins = params.earnCoins;
    auto onFailed = [callback, earnCoins] {
        if (callback) callback(false, earnCoins);
    };
    NetworkClient::SendToServer(Make<game::Net_LevelEnd>(
        [callback, onFailed, partyTimeRuns](const std::string& body) {
            auto reply = ReadReply<NetLevelEndResult>(body);
            if (!reply) return onFailed();
            int coins = 0;
            if (reply->data) {
                if (UserInfo* user = DataManager::MyInfo())
                    user->SetIngameItemCount(reply->data->remainItems);
                if (partyTimeRuns() && reply->data->oneClearResult) {
                    auto& party = *DataManager::ContentsDataInfo()->PartyTimeDataOnLogin;
                    party.oneClearStep = reply->data->oneClearResult->data.step;
                    party.oneClearReainTime = reply->data->oneClearResult->data.oneClearReainTime;
                }
                coins = reply->data->user_earn_coins;
            }
            if (callback) callback(reply->result, coins);
        },
        onFailed, params));
}

void NetworkMessageFunctions::Net_LevelEnd_ExtraCoins(int gid, int earnCoins, bool viewAd, bool useCash,
                                                      std::function<void(bool, int)> callback) {
    auto onFailed = [callback, earnCoins, viewAd, useCash] {
        int estimate = 0;
        if (viewAd) {
            GameInfoContainer* info = DataManager::GameInfo();
            float rate = info ? info->gameResultCalcTable.GetClearAddCoinRateByAD() : 0.0f;
            estimate = static_cast<int>(
                eng::RoundHalfEvenToInt((static_cast<double>(rate) - 1.0) * static_cast<double>(earnCoins)));
        } else if (useCash) {
            estimate = earnCoins;
        }
        if (callback) callback(false, estimate);
    };
    NetworkClient::SendToServer(Make<game::Net_LevelEnd_ExtraCoins>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<NetLevelEndExtraCoinsResult>(body);
            if (!reply) return onFailed();
            if (callback) callback(reply->result, reply->ResultCoinFromServer());
        },
        onFailed, gid, earnCoins, viewAd, useCash));
}

void NetworkMessageFunctions::Net_TutorialFinish(int code) {
    NetworkClient::SendToServer(Make<game::Net_TutorialFinish>(code));
}

void NetworkMessageFunctions::Net_IngameTutorialFinish(int code) {
    NetworkClient::SendToServer(Make<game::Net_IngameTutorialFinish>(code));
}

void NetworkMessageFunctions::Net_LoadLevel(LevelCallback callback, const std::string& tvUid, int gid) {
    auto onFailed = [callback] {
        UserInfoContainer* user = DataManager::UserInfo();
        GameLevelDataContainer* cache = DataManager::LevelData();
        int level = user ? user->GetCurrentGameLevel() : 0;
        SenderLog().LogError("offline level data 사용 : " + std::to_string(level));
        std::shared_ptr<LevelData> record = cache ? cache->GetLevelData(level) : nullptr;
        std::vector<LevelData> subs = cache ? cache->GetSubLevelData(level) : std::vector<LevelData>{};
        if (callback) callback(false, record, subs);
    };
    NetworkClient::SendToServer(Make<game::Net_LevelLoad>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_LevelLoadResult>(body);
            // Without a level record the cached one must stay in use.
            if (!reply || !reply->data) return onFailed();
            if (GameLevelDataContainer* cache = DataManager::LevelData()) {
                cache->UpdateLevelData(*reply->data);
                cache->UpdateSubLevelData(reply->sub_game_data);
            }
            SenderLog().LogError("sub" + std::to_string(reply->sub_game_data.size()));
            if (callback) callback(true, std::make_shared<LevelData>(*reply->data), reply->sub_game_data);
        },
        onFailed, tvUid, gid));
}

void NetworkMessageFunctions::Net_LoadNewLevels(NewLevelsCallback callback, int fromLevel, int toLevel,
                                                int levelVersion) {
    auto onFailed = [callback, levelVersion] {
        if (callback) callback(nullptr, levelVersion);
    };
    NetworkClient::SendToServer(Make<game::Net_LoadNewLevels>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_LoadNewLevelsResult>(body);
            // Without levels the version may be missing too: keep the one the cache holds.
            if (!reply || !reply->data) return onFailed();
            if (callback) callback(&*reply->data, reply->game_level_version);
        },
        onFailed, fromLevel, toLevel, levelVersion));
}

// --- episodes ------------------------------------------------------------------------------

void NetworkMessageFunctions::Net_EpisodeProgressInfo(std::function<void(bool)> callback,
                                                      std::uint32_t slotVersion) {
    auto onFailed = [callback] {
        if (DataManager* m = DataManager::Instance()) m->SetEpisodeDataFromServer(nullptr);
        if (callback) callback(false);
    };
    NetworkClient::SendToServer(Make<game::Net_EpisodeProgressInfo>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_EpisodeProgressInfo_Result>(body);
            // A reply without progress must not replace the cached progress with an empty one.
            if (!reply || !reply->data) return onFailed();
            auto progress = std::make_shared<EpisodeProgressContainer>(*reply->data);
            for (auto& info : progress->episodeProgressInfo)
                info.episodeClearReward = 150;
            if (DataManager* m = DataManager::Instance()) m->SetEpisodeDataFromServer(progress);
            if (auto* altered = DataManager::AlteredDecorationItemSlotInfo())
                altered->UpdateAlteredSlotList(reply->renewedSlotInfo);
            if (callback) callback(true);
        },
        onFailed, slotVersion));
}

void NetworkMessageFunctions::Net_SpecialEpisodeProgressInfo(std::function<void(bool)> callback) {
    auto onFailed = [callback] {
        if (DataManager* m = DataManager::Instance()) m->SetSpecialEpisodeDataFromServer(nullptr);
        if (callback) callback(false);
    };
    NetworkClient::SendToServer(Make<game::Net_SpecialEpisodeProgressInfo>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_SpecialEpisodeProgressInfo_Result>(body);
            if (!reply || !reply->data) return onFailed();
            if (DataManager* m = DataManager::Instance())
                m->SetSpecialEpisodeDataFromServer(
                    std::make_shared<SpecialEpisodeProgressContainer>(*reply->data));
            if (callback) callback(true);
        },
        onFailed));
}

void NetworkMessageFunctions::Net_SelectEpisodeSlot(int episodeNo, int episodeSubNo, int slotIndex,
                                                    int decoIndex, int price, std::uint32_t slotVersion,
                                                    std::function<void(bool, int)> callback) {
    UserInfo* me = DataManager::MyInfo();
    if (!me || !me->IsEnoughToSpendCoin(price)) {
        SenderLog().LogError("돈이 없는데 여기까지 들어오면 안된다.");
        if (callback) callback(false, -1);
        return;
    }
    if (NetUiHooks::showLoadingBlocker) NetUiHooks::showLoadingBlocker(true);
    auto closeBlocker = [] {
        if (NetUiHooks::closeLoadingBlocker) NetUiHooks::closeLoadingBlocker();
    };
    auto onFailed = [callback, price, closeBlocker] {
        int left = 0;
        if (UserInfo* user = DataManager::MyInfo()) left = user->SpendCoin(price);
        closeBlocker();
        if (callback) callback(true, left);
    };
    NetworkClient::SendToServer(Make<game::Net_SelectEpisodeSlot>(
        [callback, price, closeBlocker, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_SelectEpisodeSlot_Result>(body);
            if (!reply) return onFailed();
            UserInfo* user = DataManager::MyInfo();
            int coins = user ? user->GetCoin() : 0;
            // A refusal places nothing, so it costs nothing; the server's count is taken only
            // when the reply carries one.
            if (reply->result && user) {
                coins = user->SpendCoin(price);
                if (reply->data && reply->data->remain_coin && *reply->data->remain_coin != coins) {
                    SenderLog().LogError("mine:" + std::to_string(coins) + " != server:" +
                                         std::to_string(*reply->data->remain_coin) + " mismatch");
                    user->SetCoin(*reply->data->remain_coin);
                    coins = *reply->data->remain_coin;
                }
            }
            closeBlocker();
            if (callback) callback(reply->result, coins);
        },
        onFailed, episodeNo, episodeSubNo, slotIndex, decoIndex, price, slotVersion,
        DataManager::CurrentEnteredEpisodeType));
}

void NetworkMessageFunctions::Net_EpisodeClear(int episodeCode, std::function<void(bool)> callback) {
    NetworkClient::SendToServer(Make<game::Net_EpisodeClear>(
        [callback](const std::string& body) {
            auto reply = ReadReply<Net_EpisodeClear_Result>(body);
            if (reply) SenderLog().Log(reply->ToString());
            if (callback) callback(reply ? reply->result : true);
        },
        [callback] {
            if (callback) callback(true);
        },
        episodeCode, DataManager::CurrentEnteredEpisodeType));
}

void NetworkMessageFunctions::Net_SetEpisodePrologue(int episodeCode, EPISODE_TYPE type) {
    NetworkClient::SendToServer(Make<game::Net_SetEpisodePrologue>(episodeCode, type));
    if (DataManager::CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL) {
        if (auto* special = DataManager::SpecialEpisodeProgress()) special->SetAsPlayedPrologueCutscene();
    } else if (auto* career = DataManager::EpisodeProgress()) {
        career->SetAsPlayedPrologueCutscene();
    }
}

void NetworkMessageFunctions::Net_SwitchEpisode(int episodeCode, EPISODE_TYPE type) {
    NetworkClient::SendToServer(Make<game::Net_SwitchEpisode>(episodeCode, type));
}

// --- items, jewels, ads, piggy bank, party time, coins ---------------------------------------

void NetworkMessageFunctions::Net_IngameItemPurchase(int iid, int bundleId, int price,
                                                     std::function<void(bool, int, int)> callback) {
    auto onFailed = [callback, price] {
        SpendCashLocally(price);
        if (callback) callback(false, 0, 0);
    };
    NetworkClient::SendToServer(Make<game::Net_IngameItemPurchase>(
        [callback, price, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_IngameItemPurchaseResult>(body);
            if (!reply) return onFailed();
            SpendCashLocally(price);
            int remainCash = reply->data ? reply->data->remain_cash : 0;
            int remainItem = reply->data ? reply->data->remain_item : 0;
            if (UserInfo* me = DataManager::MyInfo(); me && reply->data && me->GetCash() != remainCash)
                SenderLog().LogError("Total Cash Error : " + std::to_string(me->GetCash()) + "/" +
                                     std::to_string(remainCash));
            if (callback) callback(reply->result, remainCash, remainItem);
        },
        onFailed, iid, bundleId));
}

void NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType type, int price,
                                           std::function<void(bool)> callback) {
    auto onFailed = [callback, price] {
        SpendCashLocally(price);
        if (callback) callback(false);
    };
    NetworkClient::SendToServer(Make<game::Net_UseJewel>(
        [callback, price, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_UseJewelResult>(body);
            if (!reply) return onFailed();
            SpendCashLocally(price);
            if (UserInfo* me = DataManager::MyInfo();
                me && reply->remain_cash && me->GetCash() != *reply->remain_cash)
                SenderLog().LogError("Move5 remain cash error : " + std::to_string(me->GetCash()) + "/" +
                                     std::to_string(*reply->remain_cash));
            if (callback) callback(reply->result);
        },
        onFailed, type));
}

void NetworkMessageFunctions::Net_IngameItemUse(int iid) {
    NetworkClient::SendToServer(Make<game::Net_IngameItemUse>(iid));
}

void NetworkMessageFunctions::Net_ADReward(int rewardId, int rewardNum,
                                           std::function<void(bool, int)> callback) {
    auto onFailed = [callback] {
        if (callback) callback(false, 0);
    };
    NetworkClient::SendToServer(Make<game::Net_ADReward>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_ADRewardResult>(body);
            if (!reply) return onFailed();
            if (callback) callback(reply->result, reply->data ? reply->data->remain_item : 0);
        },
        onFailed, rewardId, rewardNum));
}

void NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID aid) {
    NetworkClient::SendToServer(Make<game::Net_ADView>(static_cast<int>(aid)));
}

void NetworkMessageFunctions::Net_PiggyBankInfo(std::function<void(bool)> callback) {
    auto onFailed = [callback] {
        if (callback) callback(false);
    };
    NetworkClient::SendToServer(Make<game::Net_PiggyBank>(
        [callback, onFailed](const std::string& body) {
            auto reply = ReadReply<Net_PiggyBankResult>(body);
            if (!reply) return onFailed();
            PiggyBankData data = reply->data.value_or(PiggyBankData{});
            data.isLoaded = data.code == 100;
            if (ContentsData* contents = DataManager::ContentsDataInfo()) {
                PiggyBankInfo& piggy = contents->GetPiggyBankInfo();
                piggy.piggyBankData = data;
                piggy.piggyBankSaveCountObsever.Push(data.piggySavedCoin);
                piggy.dataChangeObserver.Fire();
            }
            if (callback) callback(true);
        },
        onFailed));
}

void NetworkMessageFunctions::Net_PartyTime_Init() {
    NetworkClient::SendToServer(Make<game::Net_PartyTime>([](const std::string& body) {
        auto reply = ReadReply<NetPartyTimeResultDataOnLogin>(body);
        if (!reply || !reply->data) return;
        if (ContentsData* contents = DataManager::ContentsDataInfo()) {
            contents->PartyTimeDataOnLogin = *reply->data;
            contents->PartyTimeDataOnLogin->Init();
        }
    }));
}

void NetworkMessageFunctions::Net_GetCoins(int coins, std::function<void(bool)> callback) {
    NetworkClient::SendToServer(Make<game::Net_GetCoins>(
        [callback](const std::string& body) {
            auto reply = ReadReply<Net_GetCoins_Result>(body);
            if (reply) SenderLog().Log(reply->ToString());
            if (callback) callback(reply ? reply->result : true);
        },
        [callback] {
            if (callback) callback(true);
        },
        coins));
}

} // namespace game
