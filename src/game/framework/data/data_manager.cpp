/*
 * Holds the player's cached containers in memory and moves them between files, the server's copies
 * and the rest of the game. InitAllData fills each container from its file, or with a fresh one,
 * and sets its bit in the ready mask; after login the setters for server data swap in new
 * containers and carry over some values from the old ones. The static accessors hand out raw
 * pointers into the containers held at that moment, so a pointer must not be kept across such a
 * swap or ResetUserInfo. Saves are queued with the file writer, so a write error shows up later
 * than the call.
 */
#include "game/framework/data/data_manager.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/json_record.h"
#include "engine/time/clock.h"
#include "game/services/ads/user_ad_limit_info.h"

#include <ctime>

namespace game {

namespace {

// Null when there is no manager. The accessors go through here, so they can be called before the
// manager exists or after it has gone, and their callers must expect null.
DataManager* Live() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }

// The loading functions are static and cannot use myLog, so they share this one, built on first
// use.
const TLog& CacheLog() {
    static const TLog log("DataManager", true);
    return log;
}
} // namespace

// --- accessors ------------------------------------------------------------------------------

UserInfoContainer* DataManager::UserInfo() {
    DataManager* m = Live();
    return m ? m->userInfoContainer.get() : nullptr;
}
// Points at a member inside the user container, so it lives no longer than that container. The
// same holds for StatisticInfo and LocalOption.
game::UserInfo* DataManager::MyInfo() {
    UserInfoContainer* u = UserInfo();
    return u ? &u->myInfo : nullptr;
}
UserStatisticInfo* DataManager::StatisticInfo() {
    UserInfoContainer* u = UserInfo();
    return u ? &u->statisticInfo : nullptr;
}
GameLevelDataContainer* DataManager::LevelData() {
    DataManager* m = Live();
    return m ? m->gameLevelData.get() : nullptr;
}
GameInfoContainer* DataManager::GameInfo() {
    DataManager* m = Live();
    return m ? m->gameInfo.get() : nullptr;
}
LocalGameOption* DataManager::LocalOption() {
    GameInfoContainer* g = GameInfo();
    return g ? &g->localOption : nullptr;
}
EpisodeProgressContainer* DataManager::EpisodeProgress() {
    DataManager* m = Live();
    return m ? m->episodeProgress.get() : nullptr;
}
SpecialEpisodeProgressContainer* DataManager::SpecialEpisodeProgress() {
    DataManager* m = Live();
    return m ? m->specialEpisodeProgress.get() : nullptr;
}
AlteredDecorationItemSlotInfoContainer* DataManager::AlteredDecorationItemSlotInfo() {
    DataManager* m = Live();
    return m ? m->alteredDecorationItemSlotInfo.get() : nullptr;
}
ContentsData* DataManager::ContentsDataInfo() {
    DataManager* m = Live();
    return m ? m->contentsData.get() : nullptr;
}

std::string DataManager::GetTVUID() {
    UserInfoContainer* u = UserInfo();
    return u ? u->GetTVUID() : std::string();
}

// The entered episode type decides which progress container answers. 0 is returned when that
// container is absent.
int DataManager::CurrentEpisodeCode() {
    if (CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL) {
        auto* s = SpecialEpisodeProgress();
        return s ? s->currentEpisodeCode : 0;
    }
    auto* c = EpisodeProgress();
    return c ? c->currentEpisodeCode : 0;
}

// --- lifecycle ------------------------------------------------------------------------------

void DataManager::OnCreated() {
    // A save cut short by a kill leaves its temporary behind; no later save would reuse it.
    if (int removed = eng::RemoveStaleTemporaries(eng::Folders::Data()); removed > 0)
        myLog.Log("removed stale temporary files : " + std::to_string(removed));
}

void DataManager::Init() { myLog = TLog("DataManager", true); }

// Losing focus saves. Gaining it brings the lives up to date, which needs a user container: before
// InitAllData there is none and nothing happens.
void DataManager::OnFocus(bool focused) {
    if (!focused) {
        SaveAllDataToFile();
        return;
    }
    if (!userInfoContainer) return;
    if (!userInfoContainer->lifeData) {
        myLog.LogError(DefineValues::DeviceUniqueID());
        // The hook below takes a reference, so lifeData must not be null by then.
        userInfoContainer->lifeData = std::make_shared<LifeInfo>();
    }
    if (DataManagerHooks::updateLifeInfo) DataManagerHooks::updateLifeInfo(*userInfoContainer->lifeData);
}

// The quit save runs before the singleton lets go of this manager, so that everything the save
// reaches (the notifications too) still finds the data.
void DataManager::OnQuit() {
    SaveAllDataToFile();
    Singleton<DataManager>::OnQuit();
}

// --- loading --------------------------------------------------------------------------------

std::string DataManager::PackagedPath(const std::string& fileName) {
    return (eng::Folders::Content() / "KestranyLife" / fileName).string();
}

// Tries the data folder first and the packaged copy second. Each candidate must exist, be
// readable, unpack, be non-empty and parse as a JSON object. Checking all this here is what lets a
// damaged file in the data folder fall back to the packaged one.
std::optional<std::string> DataManager::ReadContainerText(bool isCompressed, const std::string& fileName) {
    auto decode = [&](const std::filesystem::path& path,
                      bool quietWhenMissing) -> std::optional<std::string> {
        // A save still queued is what the file is about to hold.
        if (!eng::FileWriter::Exists(path)) {
            // Absence is quiet for the data folder, since the packaged copy is still to come, and
            // an error for the packaged copy, after which nothing is left to try.
            if (!quietWhenMissing) CacheLog().LogError("File not found : " + path.string());
            return std::nullopt;
        }
        auto bytes = eng::FileWriter::Read(path);
        if (!bytes) {
            CacheLog().LogError("Cannot read cache file : " + path.string());
            return std::nullopt;
        }
        std::string text, error;
        if (!DecodeContainerText(*bytes, isCompressed, text, error)) {
            CacheLog().LogError("Cannot unpack cache file " + path.string() + " : " + error);
            return std::nullopt;
        }
        if (text.empty()) {
            CacheLog().LogError("Empty cache file : " + path.string());
            return std::nullopt;
        }
        // Parsed just as a check; the text itself is returned and LoadDataFromCache reads it into
        // the container. An array or a bare number is valid JSON but is refused here.
        if (const auto parsed = eng::ParseJson(text); !parsed || !parsed->is_object()) {
            CacheLog().LogError("Damaged cache file : " + path.string());
            return std::nullopt;
        }
        return text;
    };
    // A name that cannot be joined to the data folder skips straight to the packaged copy.
    if (auto own = eng::JoinName(eng::Folders::Data(), fileName)) {
        if (auto text = decode(*own, true)) return text;
    }
    return decode(PackagedPath(fileName), false);
}

template <class T>
std::shared_ptr<T> DataManager::LoadDataFromCache(bool isCompressed, const std::string& fileName) {
    auto text = ReadContainerText(isCompressed, fileName);
    if (!text) return nullptr;
    auto container = std::make_shared<T>();
    // By now the choice of file is made: JSON that does not fit the container gives null, without
    // a try at the packaged copy.
    if (!eng::ReadJsonText(*text, *container)) return nullptr;
    return container;
}

// The template's body is in this source file, so a call from another one links only for types
// instantiated explicitly here. A new outside caller with another container type needs its own
// line.
template std::shared_ptr<UserInfoContainer>
DataManager::LoadDataFromCache<UserInfoContainer>(bool, const std::string&);
template std::shared_ptr<GameInfoContainer>
DataManager::LoadDataFromCache<GameInfoContainer>(bool, const std::string&);

// Loads the containers one by one, and each sets its bit once it is non-null. The bits 1, 2, 4, 8,
// 16 and 32 add up to 63, the value IsReady() compares with, so leaving out one SetReady keeps the
// manager unready. contentsData starts empty on each call and has no bit.
void DataManager::InitAllData() {
    contentsData = std::make_shared<ContentsData>();
    UserADLimitInfo::NewForLogin();

    // Every start must end with all six containers: a file that gives none is replaced by a fresh
    // container (logged above), since the rest of the game reads them without checks.
    gameLevelData = LoadDataFromCache<GameLevelDataContainer>(DefineValues::LevelDataCompression,
                                                              DefineValues::DEF_LevelDataCacheFileName);
    if (!gameLevelData) gameLevelData = std::make_shared<GameLevelDataContainer>();
    SetReady(GameLevelData);

    userInfoContainer = LoadDataFromCache<UserInfoContainer>(DefineValues::UserInfoCompression,
                                                             DefineValues::DEF_UserInfoCacheFileName);
    if (!userInfoContainer) userInfoContainer = std::make_shared<UserInfoContainer>();
    // A loaded file may lack the life data, while later code dereferences it.
    if (!userInfoContainer->lifeData) userInfoContainer->lifeData = std::make_shared<LifeInfo>();
    userInfoContainer->statisticInfo.Init();
    SetReady(UserInfoFlag);

    gameInfo = LoadDataFromCache<GameInfoContainer>(DefineValues::GameInfoCompression,
                                                    DefineValues::DEF_GameInfoCacheFileName);
    if (!gameInfo) gameInfo = std::make_shared<GameInfoContainer>();
    SetReady(GameInfoFlag);

    episodeProgress = LoadDataFromCache<EpisodeProgressContainer>(
        DefineValues::EpisodeProgressCompression, DefineValues::DEF_EpisodeProgressCacheFileName);
    if (!episodeProgress) episodeProgress = std::make_shared<EpisodeProgressContainer>();
    SetReady(EpisodeProgressFlag);

    specialEpisodeProgress = LoadDataFromCache<SpecialEpisodeProgressContainer>(
        DefineValues::EpisodeProgressCompression, DefineValues::DEF_SpecialEpisodeProgressCacheFileName);
    if (!specialEpisodeProgress) specialEpisodeProgress = std::make_shared<SpecialEpisodeProgressContainer>();
    SetReady(SpecialEpisodeProgressFlag);

    alteredDecorationItemSlotInfo = LoadDataFromCache<AlteredDecorationItemSlotInfoContainer>(
        false, DefineValues::DEF_AlteredDecorationSlotCacheFileName);
    if (!alteredDecorationItemSlotInfo)
        alteredDecorationItemSlotInfo = std::make_shared<AlteredDecorationItemSlotInfoContainer>();
    // Lookups by slot go through an index that InitData builds from the list, so it has to run
    // after the load and before the first Get or update.
    alteredDecorationItemSlotInfo->InitData();
    SetReady(AlteredDecorationSlotInfo);
}

// --- saving ---------------------------------------------------------------------------------

void DataManager::SaveAllDataToFile() {
    const std::string& scene = eng::World::ActiveSceneName();
    // Leaves before the notifications too: in these two scenes the call does nothing at all.
    if (scene == "_0_Init" || scene == "_1_Login") return;
    // One chain: a failed write stops the save at that container once the writer gets there.
    auto chain = std::make_shared<eng::WriteChain>();
    // A container that is absent counts as saved, so the others still get their turn. The status
    // returned here covers just a bad file name; a failed write is logged by the container once
    // the writer has tried, and the shared chain then skips the files queued after it.
    auto save = [this, &chain](DataContainerBase* container) {
        if (!container) return true;
        eng::Status status = container->SaveDataToTextFile(chain);
        if (!status) myLog.LogError("Save failed : " + container->FileName() + " : " + status.error());
        return status.ok();
    };
    // A failed write stops the save at that container; the notifications are rebuilt all the
    // same, since the lives they count down to do not depend on the files.
    [&] {
        // An emptied user container (just after a restart) would hide the packaged default: skip it.
        if (userInfoContainer && userInfoContainer->HasPlayerRecord()) {
            // Lives are brought up to date before the container is turned into text, so the file
            // holds their current state.
            if (userInfoContainer->lifeData && DataManagerHooks::updateLifeInfo)
                DataManagerHooks::updateLifeInfo(*userInfoContainer->lifeData);
            // Returns from the inner lambda, not from the method, so the notification hook at the
            // end still runs.
            if (!save(userInfoContainer.get())) return;
        }
        for (DataContainerBase* c : std::initializer_list<DataContainerBase*>{
                 gameLevelData.get(), gameInfo.get(), episodeProgress.get(), specialEpisodeProgress.get(),
                 alteredDecorationItemSlotInfo.get()})
            if (!save(c)) return;
    }();
    if (DataManagerHooks::setAllNotifications) DataManagerHooks::setAllNotifications();
}

// Unlike the full save, this one uses no chain: each container is written on its own, and a
// failure in one does not hold back the others.
void DataManager::SaveProgressToFile() {
    const std::string& scene = eng::World::ActiveSceneName();
    if (scene == "_0_Init" || scene == "_1_Login") return;
    auto save = [this](DataContainerBase& c) {
        // The base save: the account keeps the save time of its last full save, which the rental
        // fee reads as the moment its countdown was left; stamping it here would erase time away.
        eng::Status status = c.DataContainerBase::SaveDataToTextFile();
        if (!status) myLog.LogError("Save failed : " + c.FileName() + " : " + status.error());
    };
    if (userInfoContainer && userInfoContainer->HasPlayerRecord()) save(*userInfoContainer);
    if (episodeProgress) save(*episodeProgress);
    if (specialEpisodeProgress) save(*specialEpisodeProgress);
}

// Empties the account in memory and removes its file, so the next load starts from the packaged
// copy or a fresh container. Without a manager the file is still removed.
void DataManager::ResetUserInfo() {
    if (DataManager* m = Live()) m->userInfoContainer = std::make_shared<UserInfoContainer>();
    // Through the writer, so that a save of the file still queued cannot bring it back.
    if (auto path = eng::JoinName(eng::Folders::Data(), DefineValues::DEF_UserInfoCacheFileName))
        eng::FileWriter::Remove(*path);
}

// --- the server's copies --------------------------------------------------------------------

void DataManager::SetUserDataFromServer(std::shared_ptr<UserInfoContainer> userData) {
    if (!userData) return;
    if (userInfoContainer) {
        // Copies the shared pointer, so old and new container refer to the same LifeInfo.
        userData->lifeData = userInfoContainer->lifeData;
        userData->statisticInfo = userInfoContainer->statisticInfo;
        userData->myInfo.lastSavedTimeString = userInfoContainer->myInfo.lastSavedTimeString;
        userData->myInfo.lastRemainSecond = userInfoContainer->myInfo.lastRemainSecond;
    }
    // Covers a first container with nothing to carry over and an old one without life data; the
    // hook below dereferences the pointer.
    if (!userData->lifeData) userData->lifeData = std::make_shared<LifeInfo>();
    userInfoContainer = std::move(userData);
    if (DataManagerHooks::updateUnlimitedLifeFromServer)
        DataManagerHooks::updateUnlimitedLifeFromServer(*userInfoContainer->lifeData,
                                                        userInfoContainer->myInfo);
}

void DataManager::SetGameDataFromServer(std::shared_ptr<GameInfoContainer> gameData) {
    if (!gameData) return;
    // The local options come from this device, so the server's copy must not overwrite them.
    if (gameInfo) gameData->localOption = gameInfo->localOption;
    gameInfo = std::move(gameData);
}

void DataManager::SetEpisodeDataFromServer(std::shared_ptr<EpisodeProgressContainer> episodeData) {
    if (!episodeData) {
        myLog.LogError(
            "Failed to get EpisodeProgressContainer from the server, set with the cached file data");
        // The container loaded by InitAllData stays in use.
        return;
    }
    episodeData->episodeType = EPISODE_TYPE::CAREER;
    episodeProgress = std::move(episodeData);
}

void DataManager::SetSpecialEpisodeDataFromServer(
    std::shared_ptr<SpecialEpisodeProgressContainer> episodeData) {
    if (!episodeData) {
        myLog.LogError(
            "Failed to get EpisodeProgressContainer from the server, set with the cached file data");
        return;
    }
    // A server copy without a current episode gets this code. Left at 0, CurrentEpisodeCode()
    // would give the same answer as for an absent container.
    if (episodeData->currentEpisodeCode == 0) episodeData->currentEpisodeCode = 20011;
    specialEpisodeProgress = std::move(episodeData);
    // Runs after the swap, so the hook works on the container that the accessors now return.
    if (DataManagerHooks::loadSpecialEpisodeTextAssets)
        DataManagerHooks::loadSpecialEpisodeTextAssets(*specialEpisodeProgress);
}

// True when the pack was not closed today, the level is 24 or higher and nothing has been paid
// for.
bool DataManager::IsAbleToOpenStarterPack() const {
    if (!userInfoContainer) return false;
    // Adding the offset first makes gmtime_r give the local calendar day: 23:30 UTC on the 4th
    // with an offset of 3600 seconds becomes 00:30 on the 5th, so tm_mday is 5.
    std::time_t t = static_cast<std::time_t>(eng::Time::WallSeconds() + eng::Time::UtcOffsetSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return userInfoContainer->statisticInfo.starter_back_last_close_day != tm.tm_mday &&
           userInfoContainer->myInfo.current_game_level > 23 && userInfoContainer->myInfo.pay_count == 0;
}

} // namespace game
