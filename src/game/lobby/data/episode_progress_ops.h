#pragma once
// The lobby's rules over the saved episode records: what a record's choices mean (placed, clear,
// prologue or epilogue due), which episode comes next, and placing a design through the server.
// The records themselves belong to the data cache; these are the operations the episode screens
// call on them.
#include "game/framework/data/episode_progress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class EpisodeData;

// --- one record ------------------------------------------------------------------------------
int GetPlacedSlotCount(const EpisodeProgressInfo& info);
// No entry is negative; an empty list counts as clear.
bool IsClear(const EpisodeProgressInfo& info);
bool HaveToPlayPrologueCutscene(const EpisodeProgressInfo& info);
bool IsAbleToPlayEpilogueCutscene(const EpisodeProgressInfo& info);
bool IsThisEpisodeCleared(const EpisodeProgressInfo& info);
// Entry := design index + 1.
void UpdateSlotItem(EpisodeProgressInfo& info, int slotIndex, int designIndex);
std::string EpisodeTitleKey(int episodeCode);
std::string EpisodeDescKey(int episodeCode);
// Career decoding (code / 10 - (code / 10000) * 1000, code % 10).
int CareerEpisodeNo(int episodeCode);
int EpisodeSubNo(int episodeCode);
// Special decoding: code / 10.
int SpecialEpisodeNo(int episodeCode);
// At most the final-episode option and at most the career's last unlocked code.
bool IsAbleToEnter(const EpisodeProgressInfo& info);

// --- the career --------------------------------------------------------------------------------
using SlotSaved = std::function<void()>;

int CurrentEpisodeNo(const EpisodeProgressContainer& c);
int CurrentEpisodeSubNo(const EpisodeProgressContainer& c);
EpisodeProgressInfo* CurrentEpisodeProgressInfo(EpisodeProgressContainer& c);
// -1 for the last record (and for a code not in the list).
int GetNextEpisodeCode(const EpisodeProgressContainer& c, int code);
bool MoveToNextEpisode(EpisodeProgressContainer& c);
void SetCurrentEpisodeData(EpisodeProgressContainer& c, const std::shared_ptr<EpisodeData>& data);
// The content of the current episode; none before it is shown and once its bundle is unloaded.
std::shared_ptr<EpisodeData> CurrentEpisodeData(const EpisodeProgressContainer& c);
void SetCurrentEpisodeSlotItem(EpisodeProgressContainer& c, int slotIndex, int designIndex, int price,
                               std::uint32_t slotVersion, SlotSaved completion);
int GetPlacedSlotCount(EpisodeProgressContainer& c);
bool HaveToPlayPrologueCutscene(EpisodeProgressContainer& c);
bool IsAbleToPlayEpilogueCutscene(EpisodeProgressContainer& c);
bool IsThisEpisodeCleared(EpisodeProgressContainer& c);
void SetAsPlayedEpilogueCutscene(EpisodeProgressContainer& c);
std::string GetIngameBG(const EpisodeProgressContainer& c);
int GetMyMaxEpisodeCode(EpisodeProgressContainer& c);
bool HasNewEpisode(const EpisodeProgressContainer& c);
int GetLastEpisodeIndex(const EpisodeProgressContainer& c);
int GetCurrentEpisodeIndex(const EpisodeProgressContainer& c);

// --- special episodes ----------------------------------------------------------------------------
int CurrentEpisodeNo(const SpecialEpisodeProgressContainer& c);
int CurrentEpisodeSubNo(const SpecialEpisodeProgressContainer& c);
EpisodeProgressInfo* CurrentEpisodeProgressInfo(SpecialEpisodeProgressContainer& c);
void SetCurrentEpisodeData(SpecialEpisodeProgressContainer& c, const std::shared_ptr<EpisodeData>& data);
std::shared_ptr<EpisodeData> CurrentEpisodeData(const SpecialEpisodeProgressContainer& c);
void SetCurrentEpisodeSlotItem(SpecialEpisodeProgressContainer& c, int slotIndex, int designIndex, int price,
                               std::uint32_t slotVersion, SlotSaved completion);
int GetPlacedSlotCount(SpecialEpisodeProgressContainer& c);
bool HaveToPlayPrologueCutscene(SpecialEpisodeProgressContainer& c);
bool IsAbleToPlayEpilogueCutscene(SpecialEpisodeProgressContainer& c);
bool IsThisEpisodeCleared(SpecialEpisodeProgressContainer& c);
void SetAsPlayedEpilogueCutscene(SpecialEpisodeProgressContainer& c);
bool HasNewEpisode(const SpecialEpisodeProgressContainer& c);
int GetCurrentEpisodeIndex(const SpecialEpisodeProgressContainer& c);
// Loads the texts of every special episode in a copy taken from the server, the unopened ones
// too, so that their cells show a title before they open.
void LoadSpecialEpisodeTexts(const SpecialEpisodeProgressContainer& c);
// Has the data cache call LoadSpecialEpisodeTexts whenever it takes the server's special copy.
void InstallSpecialEpisodeTextHook();

// --- altered slots ---------------------------------------------------------------------------
// The stored overrides of one episode's slots; choosing by version is the slot's own business.
std::vector<AlteredDecorationItemSlotInfo>
GetNewerVersionSlotList(const AlteredDecorationItemSlotInfoContainer& c, int episodeCode);

// --- clear reward ------------------------------------------------------------------------------
// Coins a cleared career episode pays: 2000 up to 2n+s = 7, 3000 to 12, 4000 from 13.
int EpisodeClearRewardCoins(int episodeNo, int episodeSubNo);

} // namespace game
