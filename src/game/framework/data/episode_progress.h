/*
 * Declares plain records and the data containers that hold them in vectors, each with an
 * ENG_FIELDS list naming the members that take part in its field-wise form. The two progress
 * containers keep current, last and final episode codes beside a vector of episode records, which
 * callers reach by code through Find. The slot container also has a private map and a version
 * number beside its vector.
 */
#pragma once
// The episode containers the data cache loads and saves: career and special progress and the
// altered decoration slots. The lobby adds its own rules on top of these records.
#include "engine/io/record_fields.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/game_state.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

struct EpisodeProgressInfo {
    int episodeCode = 0;
    int episodeClearReward = 0;
    bool isProloguePlayed = false;
    bool isEpiloguePlayed = false;
    bool isOpened = false;
    std::vector<int> selectedSlotItems;

    // Only raises the flag, so a second call changes nothing, and no method of this record lowers
    // it again.
    void SetAsPlayedPrologueCutscene() { isProloguePlayed = true; }
    void SetAsPlayedEpilogueCutscene() { isEpiloguePlayed = true; }
    ENG_FIELDS(episodeCode, episodeClearReward, isProloguePlayed, isEpiloguePlayed, isOpened,
               selectedSlotItems)
};

class EpisodeProgressContainer : public DataContainerBase {
public:
    EpisodeProgressContainer();
    EPISODE_TYPE episodeType = EPISODE_TYPE::CAREER;
    int currentEpisodeCode = 0;
    int lastEpisodeCode = 0;
    int finalEpisodeCode = 0;
    std::vector<EpisodeProgressInfo> episodeProgressInfo;

    EpisodeProgressInfo* Find(int code);
    // Marks the current episode's prologue as played.
    void SetAsPlayedPrologueCutscene();
    std::string ToJsonText() const override;
    // episodeType is listed here but does not exist in the special container, so the two field
    // lists differ although their episode records share one type.
    ENG_FIELDS(episodeType, currentEpisodeCode, lastEpisodeCode, finalEpisodeCode, episodeProgressInfo)
};

class SpecialEpisodeProgressContainer : public DataContainerBase {
public:
    SpecialEpisodeProgressContainer();
    int currentEpisodeCode = 0;
    int lastEpisodeCode = 0;
    int finalEpisodeCode = 0;
    std::vector<EpisodeProgressInfo> episodeProgressInfo;

    EpisodeProgressInfo* Find(int code);
    void SetAsPlayedPrologueCutscene();
    std::string ToJsonText() const override;
    ENG_FIELDS(currentEpisodeCode, lastEpisodeCode, finalEpisodeCode, episodeProgressInfo)
};

struct AlteredDecorationItemSlotInfo {
    int slotID = 0;
    int price = 0;
    int priority_1 = 0;
    int priority_2 = 0;
    std::uint32_t version = 0;
    ENG_FIELDS(slotID, price, priority_1, priority_2, version)
};

class AlteredDecorationItemSlotInfoContainer : public DataContainerBase {
public:
    AlteredDecorationItemSlotInfoContainer();
    std::vector<AlteredDecorationItemSlotInfo> listAlteredSlots;

    void InitData();
    void UpdateAlteredSlotList(const std::vector<AlteredDecorationItemSlotInfo>& slots);
    // Gives 1 until the version is changed, even while the slot list is empty.
    std::uint32_t GetLastestSlotVersion() const { return lastestVersion; }
    const AlteredDecorationItemSlotInfo* Get(int slotID) const;
    std::string ToJsonText() const override;
    // The map and lastestVersion are not named here, so code that works from the field list does
    // not see them.
    ENG_FIELDS(listAlteredSlots)

private:
    // Holds std::size_t values, not pointers into listAlteredSlots, which would dangle once the
    // vector grows or is replaced.
    std::map<int, std::size_t> _dicAlteredSlots;
    std::uint32_t lastestVersion = 1;
};

} // namespace game
