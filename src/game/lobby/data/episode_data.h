#pragma once
// An episode's content as its bundle carries it: the house, its decoration slots with their
// designs, and the cutscenes. The player's choices live in the progress records and are written
// into the loaded copy each time the episode is shown; nothing here is saved.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AlteredDecorationItemSlotInfo;

struct CutsceneScript {
    std::string textKey;       // the line's term key
    std::string characterName; // the speaker's term key
    std::string characterType; // picture "character_{type}" of the character atlas
    std::uint8_t pos = 1;      // 2: the speaker stands on the right
};

struct CutsceneDataContainer {
    int cutsceneID = 0;
    std::vector<CutsceneScript> cutsceneScripts;
    bool isAbleToSkip = false;
};

// The plain-record twin of the cutscene asset.
struct CutsceneScriptContainer {
    int cutsceneID = 0;
    std::vector<CutsceneScript> cutsceneInfo;
    bool isAbleToSkip = false;
};

struct DecorationItem {
    int itemID = 0;
};

struct DecorationItemDetail : DecorationItem {
    std::string spriteName;
    std::string prefItem; // template name of an animated decoration; empty: a still picture
};

struct DecorationItemSlotInfo {
    int slotID = 0;
    std::string itemName;
    std::uint8_t slotCategory = 0; // 1: demolition
    std::uint8_t slotType = 0;
    glm::vec3 iconPos{0.0f};
    int price = 0;
    int layerPriority = 0;
    int priority_1 = 0;
    int priority_2 = 0;
    bool hasDefaultImage = false;
    std::vector<DecorationItemDetail> itemList;
    CutsceneDataContainer cutscene;
    std::string slotAtlas;    // the slot icons' atlas
    std::string episodeAtlas; // the episode's design pictures and icons

    int SlotIndex() const { return slotID % 100 - 1; }
};

class DecorationItemSlot : public DecorationItemSlotInfo {
public:
    std::uint32_t slotVersion = 0;
    int CurrnetSelectedItemIdx = -1;

    std::uint32_t SlotVersion() const { return slotVersion == 0 ? 1 : slotVersion; }
    int GetCurrentSelectedItemIdx() const { return CurrnetSelectedItemIdx; }
    void SelectDecorationItem(int index) { CurrnetSelectedItemIdx = index; }
    bool IsDemolitionSlot() const { return slotCategory == 1; }

    // Sprite names; empty means no picture.
    std::string GetSlotDecorationImage() const;
    std::string GetSlotDecorationImage(int index) const;
    std::string GetDefaultDecorationImage() const;
    std::string GetSlotIconName(int index) const;
    // Template names of an animated design; empty for none.
    std::string TryGetAnimationObj(int index) const;
    std::string GetSlotDecorationAnimatopmObject(int index) const;

    void UpdateSlotInfo(const AlteredDecorationItemSlotInfo& altered);
    bool ValidateData() const { return true; }
};

class EpisodeData {
public:
    std::string name; // the asset's name: its bundle's
    int episodeNo = 0;
    int episodeSubNo = 0;
    std::vector<DecorationItemSlot> listDecorationSlots;
    int episodeLocationType = 0; // 1: outdoors
    std::string spriteMainBG;
    std::string blutprintImg;
    std::string ingameBG;
    CutsceneDataContainer cutscenePrologue;
    CutsceneDataContainer cutsceneEpilogue;

    int EpisodeCode() const;
    void UpdateProgressData(const std::vector<int>& selectedSlotItems);
    void UpdateProgressSlotData(int slotIndex, int designIndex);
    void UpdateSlotList(const std::vector<AlteredDecorationItemSlotInfo>& altered);
    bool IsOutsideEpisode() const { return episodeLocationType == 1; }
    void Add(DecorationItemSlot slot) { listDecorationSlots.push_back(std::move(slot)); }
};

// Reads the asset's JSON text; none, with the reason, when it is not an episode.
std::shared_ptr<EpisodeData> ParseEpisodeData(std::string_view text, std::string* error = nullptr);

} // namespace game
