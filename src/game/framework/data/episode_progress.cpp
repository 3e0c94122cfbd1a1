/*
 * Looks up and updates the player's episode progress and the altered decoration slots, and turns
 * each container into JSON text for the base class to save. The two episode containers search
 * their lists by code. The slot container keeps a list plus an index from slot ID to list
 * position, and the two must change together.
 */
#include "game/framework/data/episode_progress.h"

#include "engine/io/json_record.h"

#include <algorithm>

namespace game {

namespace {
// A linear search in which the first match wins. The pointer leads into the list itself, so a
// change made through it lands in the container.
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

// Does nothing when the current episode has no entry in the list.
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

// Rebuilds the index from the list. If an ID occurs twice, the later entry wins: IDs 7, 9, 7 give
// 7 at position 2 and 9 at 1. lastestVersion only ever rises here.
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
            // Overwriting in place keeps the position, so the index stays right.
            listAlteredSlots[it->second] = slot;
        } else {
            // The size before push_back is the new entry's position; taken afterwards, it would
            // point one past the entry.
            _dicAlteredSlots[slot.slotID] = listAlteredSlots.size();
            listAlteredSlots.push_back(slot);
        }
        lastestVersion = std::max(lastestVersion, slot.version);
    }
}

// The pointer leads into the list, and an update that appends a slot may move the entries, so it
// should not be kept.
const AlteredDecorationItemSlotInfo* AlteredDecorationItemSlotInfoContainer::Get(int slotID) const {
    auto it = _dicAlteredSlots.find(slotID);
    return it == _dicAlteredSlots.end() ? nullptr : &listAlteredSlots[it->second];
}

std::string AlteredDecorationItemSlotInfoContainer::ToJsonText() const { return eng::ToJsonText(*this); }

} // namespace game
