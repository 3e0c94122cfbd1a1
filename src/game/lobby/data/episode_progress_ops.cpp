/*
 * Applies the lobby's rules to the saved episode records and links each progress container to the
 * loaded content it shows. The career and the special episodes have parallel overloads over shared
 * templates, and differ in how codes are decoded and in the career's unlocking of a next episode.
 * SetCurrentEpisodeData comes first: it sets the current code that the other calls look records up
 * by, and copies the stored choices into the content. Placing a design then goes to the server,
 * and the record and the shown content change only when the answer is a success.
 */
#include "game/lobby/data/episode_progress_ops.h"

#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/log.h"
#include "game/lobby/bundles/episode_asset_manager.h"
#include "game/lobby/data/episode_data.h"
#include "game/net/network_message_functions.h"

#include <algorithm>

namespace game {

namespace {

const TLog& ProgressLog() {
    static const TLog log("EpisodeProgressContainer", true);
    return log;
}

// The loaded content each container shows. Held weakly: it belongs to its bundle, and a stale
// pointer after the bundle is unloaded must read as none. A replaced container has none.
struct ShownContent {
    // Serves only as an identity to compare with; it is not dereferenced.
    const void* container = nullptr;
    std::weak_ptr<EpisodeData> data;
};
// The career and the special episodes each have their own entry, so showing a special episode
// leaves the career's content in place.
ShownContent& Shown(bool special) {
    static eng::Static<ShownContent> career, specialShown;
    return special ? specialShown : career;
}

// Gives null when another container was the last one shown, or when the content has since been
// released.
std::shared_ptr<EpisodeData> ShownFor(const void* container, bool special) {
    auto& shown = Shown(special);
    return shown.container == container ? shown.data.lock() : nullptr;
}

// Null when no record has the current code, so callers test the result before using it.
template <class Container> EpisodeProgressInfo* Current(Container& c) { return c.Find(c.currentEpisodeCode); }

// Position of the first record with this code, or -1 when there is none; the result is logged
// either way.
template <class Container> int IndexOf(const Container& c, int code) {
    int index = -1;
    for (size_t i = 0; i < c.episodeProgressInfo.size(); ++i)
        if (c.episodeProgressInfo[i].episodeCode == code) {
            index = static_cast<int>(i);
            break;
        }
    ProgressLog().Log("current episode idx is : " + std::to_string(index));
    return index;
}

template <class Container>
void PlaceSlot(Container& c, bool special, int episodeNo, int episodeSubNo, int slotIndex, int designIndex,
               int price, std::uint32_t slotVersion, SlotSaved completion) {
    // Kept by value, because the player may have moved to another episode by the time the answer
    // arrives; the change must still reach the record it was asked for.
    int code = c.currentEpisodeCode;
    const void* owner = &c;
    // The container may be replaced before the answer comes; the answer applies to the live one.
    NetworkMessageFunctions::Net_SelectEpisodeSlot(
        episodeNo, episodeSubNo, slotIndex, designIndex, price, slotVersion,
        [code, owner, special, slotIndex, designIndex, completion](bool ok, int) {
            // A refused placement changes nothing and does not call the completion.
            if (!ok) return;
            Container* live = nullptr;
            if constexpr (std::is_same_v<Container, EpisodeProgressContainer>)
                live = DataManager::EpisodeProgress();
            else
                live = DataManager::SpecialEpisodeProgress();
            if (live) {
                // Looked up again in the live container, as a pointer taken before the request
                // could dangle after a replacement. UpdateSlotItem stores design 2 as entry 3,
                // while the content below gets the index 2 unchanged.
                if (EpisodeProgressInfo* info = live->Find(code))
                    UpdateSlotItem(*info, slotIndex, designIndex);
                // The content is touched only if the requesting container is still live and still
                // shows the same episode; otherwise the design would appear in another episode's
                // slot.
                if (live == owner)
                    if (auto data = ShownFor(owner, special); data && data->EpisodeCode() == code)
                        data->UpdateProgressSlotData(slotIndex, designIndex);
            }
            // Runs after every successful answer, even when the container or record is gone, so a
            // waiting caller is not left hanging. It may be empty.
            if (completion) completion();
        });
}

} // namespace

// --- one record ------------------------------------------------------------------------------

int GetPlacedSlotCount(const EpisodeProgressInfo& info) {
    // Entry 0 counts as placed: {0, 3, -1} gives 2.
    return static_cast<int>(std::count_if(info.selectedSlotItems.begin(), info.selectedSlotItems.end(),
                                          [](int e) { return e >= 0; }));
}

bool IsClear(const EpisodeProgressInfo& info) {
    return std::none_of(info.selectedSlotItems.begin(), info.selectedSlotItems.end(),
                        [](int e) { return e < 0; });
}

// One placed design is enough to make the prologue no longer due, even if it was never marked as
// played.
bool HaveToPlayPrologueCutscene(const EpisodeProgressInfo& info) {
    return !info.isProloguePlayed && GetPlacedSlotCount(info) == 0;
}

bool IsAbleToPlayEpilogueCutscene(const EpisodeProgressInfo& info) {
    return !info.isEpiloguePlayed && IsClear(info);
}

// Stricter than IsClear: after the last slot is filled, the episode counts as cleared only once
// the epilogue is marked played.
bool IsThisEpisodeCleared(const EpisodeProgressInfo& info) { return info.isEpiloguePlayed && IsClear(info); }

// A negative slot is ignored silently, and one past the end is logged; the list is not grown to
// fit.
void UpdateSlotItem(EpisodeProgressInfo& info, int slotIndex, int designIndex) {
    if (slotIndex < 0) return;
    auto& items = info.selectedSlotItems;
    if (slotIndex >= static_cast<int>(items.size())) {
        ProgressLog().LogError(eng::Format("{0} slot index out of {1} entries of episode {2}", slotIndex,
                                           items.size(), info.episodeCode));
        return;
    }
    // Offset by one, which UpdateProgressData undoes when the episode is shown: design 0 is stored
    // as 1. A design index of -1 is stored as 0, which still counts as placed.
    items[static_cast<size_t>(slotIndex)] = designIndex + 1;
}

std::string EpisodeTitleKey(int code) { return eng::Format("EP{0}_Title", code); }
std::string EpisodeDescKey(int code) { return eng::Format("EP{0}_Description", code); }
// Drops the ten-thousands digit and the last digit: 10123 gives 1012 - 1000 = 12, and EpisodeSubNo
// gives 3.
int CareerEpisodeNo(int code) { return code / 10 - (code / 10000) * 1000; }
int EpisodeSubNo(int code) { return code % 10; }
// Keeps the leading digits that the career decoding drops: 10123 gives 1012.
int SpecialEpisodeNo(int code) { return code / 10; }

bool IsAbleToEnter(const EpisodeProgressInfo& info) {
    const EpisodeProgressContainer* career = DataManager::EpisodeProgress();
    // Without a career container the limit is 0, so no positive code can be entered.
    int last = career ? career->lastEpisodeCode : 0;
    return info.episodeCode <= GameOptionInfo::FinalEpisodeCode && info.episodeCode <= last;
}

// --- the career --------------------------------------------------------------------------------

int CurrentEpisodeNo(const EpisodeProgressContainer& c) { return CareerEpisodeNo(c.currentEpisodeCode); }
int CurrentEpisodeSubNo(const EpisodeProgressContainer& c) { return EpisodeSubNo(c.currentEpisodeCode); }
EpisodeProgressInfo* CurrentEpisodeProgressInfo(EpisodeProgressContainer& c) { return Current(c); }

// The next episode is the next record in the list, whatever its code, so the list's order decides
// the order of play.
int GetNextEpisodeCode(const EpisodeProgressContainer& c, int code) {
    const auto& list = c.episodeProgressInfo;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].episodeCode == code) return i + 1 < list.size() ? list[i + 1].episodeCode : -1;
    return -1;
}

bool MoveToNextEpisode(EpisodeProgressContainer& c) {
    if (c.currentEpisodeCode >= GameOptionInfo::FinalEpisodeCode) return false;
    // Counted from the current episode, not from the last unlocked one. Called on an earlier
    // episode, this could move lastEpisodeCode back, which is why SetCurrentEpisodeData first
    // checks that the two are equal.
    int next = GetNextEpisodeCode(c, c.currentEpisodeCode);
    if (next == -1) return false;
    // Only the unlocked code advances; currentEpisodeCode stays until the next episode's content
    // is set.
    c.lastEpisodeCode = next;
    EpisodeAssetManager::CheckAndDownloadLatterEpisodes(next);
    return true;
}

void SetCurrentEpisodeData(EpisodeProgressContainer& c, const std::shared_ptr<EpisodeData>& data) {
    if (!data) return;
    // Only a weak reference is kept, so the caller's side must hold the content for as long as it
    // is shown. It is linked before the record lookup and stays linked even if no record is found.
    Shown(false) = {&c, data};
    // Must come before Current(c), which finds the record by this code.
    c.currentEpisodeCode = data->EpisodeCode();
    if (CareerEpisodeNo(c.currentEpisodeCode) <= 0)
        ProgressLog().LogError("Episode no error : " + std::to_string(c.currentEpisodeCode));
    EpisodeProgressInfo* info = Current(c);
    if (!info) {
        ProgressLog().LogError("no progress record for episode " + std::to_string(c.currentEpisodeCode));
        return;
    }
    // Replaces the selections left in the loaded copy by an earlier showing with the ones in the
    // record.
    data->UpdateProgressData(info->selectedSlotItems);
    // The epilogue is marked played before the next episode is unlocked; a run that ended in
    // between would leave the career stuck here, so finish the unlock when it is shown again.
    if (IsThisEpisodeCleared(*info) && c.currentEpisodeCode == c.lastEpisodeCode) MoveToNextEpisode(c);
}

std::shared_ptr<EpisodeData> CurrentEpisodeData(const EpisodeProgressContainer& c) {
    return ShownFor(&c, false);
}

void SetCurrentEpisodeSlotItem(EpisodeProgressContainer& c, int slotIndex, int designIndex, int price,
                               std::uint32_t slotVersion, SlotSaved completion) {
    // The numbers sent are decoded from the current code, so the episode must have been set as
    // current beforehand.
    PlaceSlot(c, false, CurrentEpisodeNo(c), CurrentEpisodeSubNo(c), slotIndex, designIndex, price,
              slotVersion, std::move(completion));
}

// Without a record for the current code, this and the next three queries answer 0 or false, so
// neither cutscene is reported as due.
int GetPlacedSlotCount(EpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info ? GetPlacedSlotCount(*info) : 0;
}
bool HaveToPlayPrologueCutscene(EpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && HaveToPlayPrologueCutscene(*info);
}
bool IsAbleToPlayEpilogueCutscene(EpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && IsAbleToPlayEpilogueCutscene(*info);
}
bool IsThisEpisodeCleared(EpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && IsThisEpisodeCleared(*info);
}
// Does not unlock the next episode itself; that is MoveToNextEpisode's work.
void SetAsPlayedEpilogueCutscene(EpisodeProgressContainer& c) {
    if (auto* info = Current(c)) info->SetAsPlayedEpilogueCutscene();
}

std::string GetIngameBG(const EpisodeProgressContainer& c) {
    auto data = CurrentEpisodeData(c);
    return data ? data->ingameBG : std::string();
}

// Falls back to the data manager's current code when the last unlocked episode has no record or
// lies beyond FinalEpisodeCode.
int GetMyMaxEpisodeCode(EpisodeProgressContainer& c) {
    if (const EpisodeProgressInfo* last = c.Find(c.lastEpisodeCode); last && IsAbleToEnter(*last))
        return c.lastEpisodeCode;
    return DataManager::CurrentEpisodeCode();
}

bool HasNewEpisode(const EpisodeProgressContainer& c) {
    // The career ignores opened episodes beyond the current one; the special overload has no such
    // limit.
    return std::any_of(c.episodeProgressInfo.begin(), c.episodeProgressInfo.end(), [&](const auto& info) {
        return HaveToPlayPrologueCutscene(info) && info.isOpened && info.episodeCode <= c.currentEpisodeCode;
    });
}

int GetLastEpisodeIndex(const EpisodeProgressContainer& c) { return IndexOf(c, c.lastEpisodeCode); }
int GetCurrentEpisodeIndex(const EpisodeProgressContainer& c) { return IndexOf(c, c.currentEpisodeCode); }

// --- special episodes ----------------------------------------------------------------------------

int CurrentEpisodeNo(const SpecialEpisodeProgressContainer& c) {
    return SpecialEpisodeNo(c.currentEpisodeCode);
}
int CurrentEpisodeSubNo(const SpecialEpisodeProgressContainer& c) {
    return EpisodeSubNo(c.currentEpisodeCode);
}
EpisodeProgressInfo* CurrentEpisodeProgressInfo(SpecialEpisodeProgressContainer& c) { return Current(c); }

void SetCurrentEpisodeData(SpecialEpisodeProgressContainer& c, const std::shared_ptr<EpisodeData>& data) {
    if (!data) return;
    Shown(true) = {&c, data};
    c.currentEpisodeCode = data->EpisodeCode();
    // Codes up to 9 decode to episode number 0 or less, since the last digit is the sub-number.
    // The error is only logged, and the content is shown regardless.
    if (c.currentEpisodeCode <= 9)
        ProgressLog().LogError("Episode no error : " + std::to_string(c.currentEpisodeCode));
    // No unlocking follows here, unlike in the career overload; the choices are just copied into
    // the content.
    if (EpisodeProgressInfo* info = Current(c))
        data->UpdateProgressData(info->selectedSlotItems);
    else
        ProgressLog().LogError("no progress record for episode " + std::to_string(c.currentEpisodeCode));
}

std::shared_ptr<EpisodeData> CurrentEpisodeData(const SpecialEpisodeProgressContainer& c) {
    return ShownFor(&c, true);
}

void SetCurrentEpisodeSlotItem(SpecialEpisodeProgressContainer& c, int slotIndex, int designIndex, int price,
                               std::uint32_t slotVersion, SlotSaved completion) {
    // Uses the special decoding, so code 10123 is sent as episode 1012, sub-number 3, where the
    // career would send 12 and 3.
    PlaceSlot(c, true, CurrentEpisodeNo(c), CurrentEpisodeSubNo(c), slotIndex, designIndex, price,
              slotVersion, std::move(completion));
}

int GetPlacedSlotCount(SpecialEpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info ? GetPlacedSlotCount(*info) : 0;
}
bool HaveToPlayPrologueCutscene(SpecialEpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && HaveToPlayPrologueCutscene(*info);
}
bool IsAbleToPlayEpilogueCutscene(SpecialEpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && IsAbleToPlayEpilogueCutscene(*info);
}
bool IsThisEpisodeCleared(SpecialEpisodeProgressContainer& c) {
    auto* info = Current(c);
    return info && IsThisEpisodeCleared(*info);
}
void SetAsPlayedEpilogueCutscene(SpecialEpisodeProgressContainer& c) {
    if (auto* info = Current(c)) info->SetAsPlayedEpilogueCutscene();
}

bool HasNewEpisode(const SpecialEpisodeProgressContainer& c) {
    return std::any_of(c.episodeProgressInfo.begin(), c.episodeProgressInfo.end(),
                       [](const auto& info) { return HaveToPlayPrologueCutscene(info) && info.isOpened; });
}

int GetCurrentEpisodeIndex(const SpecialEpisodeProgressContainer& c) {
    return IndexOf(c, c.currentEpisodeCode);
}

// --- altered slots ---------------------------------------------------------------------------

std::vector<AlteredDecorationItemSlotInfo>
GetNewerVersionSlotList(const AlteredDecorationItemSlotInfoContainer& c, int episodeCode) {
    std::vector<AlteredDecorationItemSlotInfo> out;
    // A hand-edited cache may hold a slot twice; the lookup's record (the last one) is the one
    // in force, as after any merge.
    for (const auto& slot : c.listAlteredSlots) {
        // The comparison below is by address, so the loop must go over references; a copy would
        // never equal the looked-up record. A slot the lookup does not find is kept.
        const AlteredDecorationItemSlotInfo* inForce = c.Get(slot.slotID);
        // A slot ID is the episode code followed by two digits for the position: 1012304 belongs
        // to episode 10123. UpdateSlotList reads those two digits.
        if (slot.slotID / 100 == episodeCode && (!inForce || inForce == &slot)) out.push_back(slot);
    }
    return out;
}

int EpisodeClearRewardCoins(int episodeNo, int episodeSubNo) {
    // Episode 3, sub-number 2 gives x = 8, which is lowered to 6; that makes two fifths and pays
    // 3000.
    int x = 2 * episodeNo + episodeSubNo;
    if (x > 46)
        x -= 5;
    else if (x > 14)
        x -= 4;
    else if (x > 6)
        x -= 2;
    else if (x >= 5)
        x -= 1;
    // Integer division cuts towards zero, which already rounds a negative x up, so only a positive
    // one needs the added 4.
    int fifths = x > 0 ? (x + 4) / 5 : x / 5; // rounded up
    // The cap is reached at three fifths; an x of 0 pays 1000.
    return std::min(fifths * 1000 + 1000, 4000);
}

// --- special episode texts ---------------------------------------------------------------------

void LoadSpecialEpisodeTexts(const SpecialEpisodeProgressContainer& c) {
    // With no text instance nothing is loaded, and the call is not repeated from here.
    auto* texts = DownloadLanguageText::Instance();
    if (!texts) return;
    for (const EpisodeProgressInfo& info : c.episodeProgressInfo) {
        // Only an opened episode with a positive code and no cached file goes to
        // CheckAndUpdateEpisodeText; the rest go to LoadTextData.
        int code = info.episodeCode;
        // LoadTextData imports a cached copy or fetches the sheet; the version check only matters
        // for an opened episode.
        if (code < 1 || !info.isOpened || LocalizationText::IsCachedEpisodeScriptTextFile(code))
            texts->LoadTextData(code);
        else
            texts->CheckAndUpdateEpisodeText(code);
    }
}

void InstallSpecialEpisodeTextHook() {
    // A plain assignment, so installing twice still leaves one hook. It must be in place before
    // the special records arrive, because a copy taken earlier does not trigger it afterwards.
    DataManagerHooks::loadSpecialEpisodeTextAssets = [](SpecialEpisodeProgressContainer& c) {
        LoadSpecialEpisodeTexts(c);
    };
}

} // namespace game
