#include "game/framework/data/episode_progress.h"

#include "engine/io/json_record.h"
#include "game/framework/data/level_data_container.h"

#include <algorithm>

namespace game {

namespace {
template <class List> EpisodeProgressInfo* FindIn(List& list, int code) {
    for (auto& info : list)
        if (info.episodeCode == code) return &info;
    return nullptr;
}
} // namespace

EpisodeProgressContainer::EpisodeProgressContainer()
    : DataContainerBase(DefineValues::EpisodeProgressCompression,
                        DefineValues::DEF_EpisodeProgressCacheFileName, "EpisodeProgressContainer") {}

EpisodeProgressInfo* EpisodeProgressContainer::Find(int code) { return FindIn(episodeProgressInfo, code); }

void EpisodeProgressContainer::SetAsPlayedPrologueCutscene() {
    if (EpisodeProgressInfo* info = Find(currentEpisodeCode)) info->SetAsPlayedPrologueCutscene();
}

std::string EpisodeProgressContainer::ToJsonText() const { return eng::ToJsonText(*this); }

SpecialEpisodeProgressContainer::SpecialEpisodeProgressContainer()
    : DataContainerBase(false, DefineValues::DEF_SpecialEpisodeProgressCacheFileName,
                        "SpecialEpisodeProgressContainer") {}

EpisodeProgressInfo* SpecialEpisodeProgressContainer::Find(int code) {
    return FindIn(episodeProgressInfo, code);
}

void SpecialEpisodeProgressContainer::SetAsPlayedPrologueCutscene() {
    if (EpisodeProgressInfo* info = Find(currentEpisodeCode)) info->SetAsPlayedPrologueCutscene();
}

std::string SpecialEpisodeProgressContainer::ToJsonText() const { return eng::ToJsonText(*this); }

AlteredDecorationItemSlotInfoContainer::AlteredDecorationItemSlotInfoContainer()
    : DataContainerBase(false, DefineValues::DEF_AlteredDecorationSlotCacheFileName,
                        "AlteredDecorationItemSlotInfoContainer") {}

void AlteredDecorationItemSlotInfoContainer::InitData() {
    _dicAlteredSlots.clear();
    for (std::size_t i = 0; i < listAlteredSlots.size(); ++i) {
        _dicAlteredSlots[listAlteredSlots[i].slotID] = i;
        lastestVersion = std::max(lastestVersion, listAlteredSlots[i].version);
    }
}

void AlteredDecorationItemSlotInfoContainer::UpdateAlteredSlotList(
    const std::vector<AlteredDecorationItemSlotInfo>& slots) {
    for (const auto& slot : slots) {
        auto it = _dicAlteredSlots.find(slot.slotID);
        if (it != _dicAlteredSlots.end()) {
            listAlteredSlots[it->second] = slot;
        } else {
            _dicAlteredSlots[slot.slotID] = listAlteredSlots.size();
            listAlteredSlots.push_back(slot);
        }
        lastestVersion = std::max(lastestVersion, slot.version);
    }
}

const AlteredDecorationItemSlotInfo* AlteredDecorationItemSlotInfoContainer::Get(int slotID) const {
    auto it = _dicAlteredSlots.find(slotID);
    return it == _dicAlteredSlots.end() ? nullptr : &listAlteredSlots[it->second];
}

std::string AlteredDecorationItemSlotInfoContainer::ToJsonText() const { return eng::ToJsonText(*this); }

GameLevelDataContainer::GameLevelDataContainer()
    : DataContainerBase(DefineValues::LevelDataCompression, DefineValues::DEF_LevelDataCacheFileName,
                        "GameLevelDataContainer") {}

std::shared_ptr<LevelData> GameLevelDataContainer::GetLevelData(int gid) const {
    const LevelData* found = nullptr;
    for (const LevelData& level : levelDataList)
        if (level.gid == gid) {
            found = &level;
            break;
        }
    if (!found)
        myLog.LogError("Failed to get level data! : " + std::to_string(levelDataList.size()) + ", " +
                       std::to_string(gid) + " : " + std::to_string(currentLevelDataVersion));
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedLevelData;
    return found ? std::make_shared<LevelData>(*found) : nullptr;
}

std::vector<LevelData> GameLevelDataContainer::GetSubLevelData(int gid) const {
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedSubLevelData;
    std::vector<LevelData> subs;
    for (const LevelData& level : subLevelDataList)
        if (level.gid == gid) subs.push_back(level);
    return subs;
}

void GameLevelDataContainer::UpdateLevelData(const LevelData& level) {
    lastDownloadedLevelData = std::make_shared<LevelData>(level);
    auto listeners = levelDataFromServerSubject;
    for (auto& l : listeners)
        if (l) l(level);
}

std::string GameLevelDataContainer::ToJsonText() const { return eng::ToJsonText(*this); }

} // namespace game
