#pragma once
// Owner of the six cached containers: loads them when the login scene starts, takes over the
// server's copies after login, and saves them when the app loses focus or quits.
#include "engine/scene/hook.h"
#include "engine/scene/static.h"
#include "game/framework/data/episode_progress.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/singleton.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// What the data cache calls in its neighbours (lives, notifications, episode texts); each is set
// by its owner when that module starts.
struct DataManagerHooks {
    static inline eng::Hook<void(LifeInfo&)> updateLifeInfo{"DataManagerHooks::updateLifeInfo"};
    static inline eng::Hook<void(LifeInfo&, const UserInfo&)> updateUnlimitedLifeFromServer{
        "DataManagerHooks::updateUnlimitedLifeFromServer"};
    static inline eng::Hook<void()> setAllNotifications{"DataManagerHooks::setAllNotifications"};
    static inline eng::Hook<void(SpecialEpisodeProgressContainer&)> loadSpecialEpisodeTextAssets{
        "DataManagerHooks::loadSpecialEpisodeTextAssets"};
};

class DataManager : public Singleton<DataManager> {
public:
    enum DataManagerReadyFlag {
        None = 0,
        UserInfoFlag = 1,
        GameLevelData = 2,
        GameInfoFlag = 4,
        EpisodeProgressFlag = 8,
        SpecialEpisodeProgressFlag = 16,
        AlteredDecorationSlotInfo = 32,
        Ready = 63
    };

    static inline eng::Static<EPISODE_TYPE> CurrentEnteredEpisodeType{EPISODE_TYPE::CAREER};
    static inline eng::Static<bool> IsFirstLobbyOnThisSession{false};

    // --- accessors (none when there is no manager) ---------------------------------------------
    static UserInfoContainer* UserInfo();
    static game::UserInfo* MyInfo();
    static UserStatisticInfo* StatisticInfo();
    static GameLevelDataContainer* LevelData();
    static GameInfoContainer* GameInfo();
    static LocalGameOption* LocalOption();
    static EpisodeProgressContainer* EpisodeProgress();
    static SpecialEpisodeProgressContainer* SpecialEpisodeProgress();
    static AlteredDecorationItemSlotInfoContainer* AlteredDecorationItemSlotInfo();
    static ContentsData* ContentsDataInfo();
    static std::string GetTVUID();
    static int CurrentEpisodeCode();

    // --- operations ----------------------------------------------------------------------------
    void Init();
    void InitAllData();
    bool IsReady() const { return isDataReady == DataManagerReadyFlag::Ready; }
    void SetReady(DataManagerReadyFlag flag) { isDataReady |= flag; }
    void InitReady() { isDataReady = None; }
    int ReadyMask() const { return isDataReady; }
    void SaveAllDataToFile();
    // Saves what a must-send answer changes on the device (the account and both episode
    // progresses), so that it survives a crash together with the message.
    void SaveProgressToFile();
    static void ResetUserInfo();
    void SetUserDataFromServer(std::shared_ptr<UserInfoContainer> userData);
    void SetGameDataFromServer(std::shared_ptr<GameInfoContainer> gameData);
    void SetEpisodeDataFromServer(std::shared_ptr<EpisodeProgressContainer> episodeData);
    void SetSpecialEpisodeDataFromServer(std::shared_ptr<SpecialEpisodeProgressContainer> episodeData);
    bool IsAbleToOpenStarterPack() const;

    // The container of `fileName` read from the data folder, or from the packaged copy when the
    // data folder has none or an unreadable one; none when neither gives a container.
    template <class T>
    static std::shared_ptr<T> LoadDataFromCache(bool isCompressed, const std::string& fileName);

    // The packaged copies' folder: "KestranyLife/" under the content folder.
    static std::string PackagedPath(const std::string& fileName);

    // For tests: the held containers.
    std::shared_ptr<UserInfoContainer> userInfoContainer;
    std::shared_ptr<GameLevelDataContainer> gameLevelData;
    std::shared_ptr<GameInfoContainer> gameInfo;
    std::shared_ptr<EpisodeProgressContainer> episodeProgress;
    std::shared_ptr<SpecialEpisodeProgressContainer> specialEpisodeProgress;
    std::shared_ptr<AlteredDecorationItemSlotInfoContainer> alteredDecorationItemSlotInfo;
    std::shared_ptr<ContentsData> contentsData;

protected:
    void OnCreated() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    // Reads text for a container: the data folder's file, else the packaged one. Empty when
    // neither reads; an unreadable data-folder file is logged.
    static std::optional<std::string> ReadContainerText(bool isCompressed, const std::string& fileName);

    int isDataReady = None;
    TLog myLog{"DataManager", true};
};

} // namespace game
