/*
 * Turns an episode's JSON text into an EpisodeData and lays two kinds of changing state over it.
 * ParseEpisodeData builds the slots with nothing selected; UpdateProgressData then writes the
 * player's stored choices into them, and UpdateSlotList applies overrides of price and priority.
 * The picture and animation getters read the selection and design list that result. Stored choices
 * count designs from 1, while the slots hold an index from 0, with -1 for no selection. Slots are
 * addressed by their position in the list, so their order must not change.
 */
#include "game/lobby/data/episode_data.h"

#include "engine/io/text_format.h"
#include "game/framework/data/episode_progress.h"
#include "game/framework/global_functions.h"
#include "game/framework/log.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

const TLog& DataLog() {
    static const TLog log("EpisodeData", true);
    return log;
}

using Json = nlohmann::ordered_json;

// A missing key or a null gives the fallback, but a present value of an incompatible type throws;
// ParseEpisodeData catches that and rejects the whole text. T normally comes from the fallback, so
// string reads must name std::string, or a literal would make T a const char*.
template <class T> T Get(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<T>();
}

CutsceneDataContainer ReadCutscene(const Json& j) {
    CutsceneDataContainer c;
    // A null or other non-object leaves the defaults: ID 0, no lines, not skippable.
    if (!j.is_object()) return c;
    c.cutsceneID = Get(j, "cutsceneID", 0);
    c.isAbleToSkip = Get(j, "isAbleToSkip", false);
    if (auto it = j.find("cutsceneScripts"); it != j.end() && it->is_array()) {
        for (const Json& s : *it) {
            CutsceneScript line;
            line.textKey = Get<std::string>(s, "textKey", "");
            line.characterName = Get<std::string>(s, "characterName", "");
            line.characterType = Get<std::string>(s, "characterType", "");
            // Read as an int and then narrowed, because the field is one byte wide; a line without
            // the key keeps position 1.
            line.pos = static_cast<std::uint8_t>(Get(s, "pos", 1));
            c.cutsceneScripts.push_back(std::move(line));
        }
    }
    return c;
}

} // namespace

std::string DecorationItemSlot::GetSlotDecorationImage() const {
    // Tested before the demolition case, so a demolition slot shows its default picture until
    // something is selected and no picture afterwards.
    if (CurrnetSelectedItemIdx < 0) return GetDefaultDecorationImage();
    if (IsDemolitionSlot()) return {};
    return GetSlotDecorationImage(CurrnetSelectedItemIdx);
}

std::string DecorationItemSlot::GetSlotDecorationImage(int index) const {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return {};
    return GlobalFunctions::GetSlotImageName(itemList[static_cast<size_t>(index)].itemID);
}

std::string DecorationItemSlot::GetDefaultDecorationImage() const {
    if (!hasDefaultImage) return {};
    // The default picture is named from the slot's own ID with a zero appended: slot 1012304 asks
    // for 10123040.
    return GlobalFunctions::GetSlotImageName(slotID * 10);
}

std::string DecorationItemSlot::GetSlotIconName(int index) const {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return {};
    return GlobalFunctions::GetSlotImageIconName(itemList[static_cast<size_t>(index)].itemID);
}

std::string DecorationItemSlot::TryGetAnimationObj(int index) const {
    // Only the first design says whether the slot's designs are animated.
    if (itemList.empty() || itemList.front().prefItem.empty() || index < 0) return {};
    // Only a negative index has been ruled out so far; the callee checks the upper bound.
    return GetSlotDecorationAnimatopmObject(index);
}

std::string DecorationItemSlot::GetSlotDecorationAnimatopmObject(int index) const {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return {};
    return itemList[static_cast<size_t>(index)].prefItem;
}

// Applies an override only if its version is higher than the slot's; an equal one changes nothing,
// so repeating a call is harmless, and a lower one is logged and dropped. The raw slotVersion is
// compared, not SlotVersion(), which reports 0 as 1: a freshly parsed slot is at 0 and so still
// takes an override of version 1.
void DecorationItemSlot::UpdateSlotInfo(const AlteredDecorationItemSlotInfo& altered) {
    if (altered.slotID != slotID) {
        DataLog().LogError(eng::Format("{0} slot sync error!", slotID));
        return;
    }
    if (altered.version == slotVersion) return;
    if (altered.version > slotVersion) {
        slotVersion = altered.version;
        price = altered.price;
        priority_1 = altered.priority_1;
        priority_2 = altered.priority_2;
        return;
    }
    DataLog().LogError(
        eng::Format("{0} slot version sync error! : {1}, {2}", slotID, slotVersion, altered.version));
}

int EpisodeData::EpisodeCode() const { return GlobalFunctions::GetEpisodeCode(episodeNo, episodeSubNo); }

void EpisodeData::UpdateProgressData(const std::vector<int>& selectedSlotItems) {
    if (listDecorationSlots.size() < selectedSlotItems.size())
        DataLog().LogError(eng::Format("{0}, {1} episode count error", listDecorationSlots.size(),
                                       selectedSlotItems.size()));
    // Stops at the shorter list. Surplus entries are dropped after the log line, and slots without
    // an entry keep the selection they had.
    for (size_t i = 0; i < selectedSlotItems.size() && i < listDecorationSlots.size(); ++i) {
        // Any negative entry means nothing placed (a plain "entry - 1" would turn -1 into -2).
        int entry = selectedSlotItems[i];
        // Entry 3 selects design 2. Entry 0 becomes -1 and so shows as unselected, although
        // GetPlacedSlotCount counts it as placed.
        listDecorationSlots[i].SelectDecorationItem(entry < 0 ? -1 : entry - 1);
    }
}

// Takes the design index itself, not a stored entry, so nothing is subtracted here.
void EpisodeData::UpdateProgressSlotData(int slotIndex, int designIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(listDecorationSlots.size())) return;
    listDecorationSlots[static_cast<size_t>(slotIndex)].SelectDecorationItem(designIndex);
}

void EpisodeData::UpdateSlotList(const std::vector<AlteredDecorationItemSlotInfo>& altered) {
    for (const auto& a : altered) {
        // The last two digits of a slot ID give its position counted from 1: 1012304 is position
        // 3. An ID ending in 00 gives -1 and is skipped.
        int position = a.slotID % 100 - 1;
        if (position < 0 || position >= static_cast<int>(listDecorationSlots.size())) continue;
        auto& slot = listDecorationSlots[static_cast<size_t>(position)];
        // Another episode's slot can share the last two digits, so the full ID must match;
        // checking here skips it without the sync error UpdateSlotInfo would log.
        if (slot.slotID != a.slotID) continue;
        slot.UpdateSlotInfo(a);
    }
}

std::shared_ptr<EpisodeData> ParseEpisodeData(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<EpisodeData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not JSON");
    if (!j.contains("listDecorationSlots") || !j["listDecorationSlots"].is_array())
        return fail("no listDecorationSlots");
    try {
        auto data = std::make_shared<EpisodeData>();
        data->name = Get<std::string>(j, "name", "");
        data->episodeNo = Get(j, "episodeNo", 0);
        data->episodeSubNo = Get(j, "episodeSubNo", 0);
        data->episodeLocationType = Get(j, "episodeLocationType", 0);
        data->spriteMainBG = Get<std::string>(j, "spriteMainBG", "");
        data->blutprintImg = Get<std::string>(j, "blutprintImg", "");
        data->ingameBG = Get<std::string>(j, "ingameBG", "");
        data->cutscenePrologue = ReadCutscene(j.value("cutscenePrologue", Json::object()));
        data->cutsceneEpilogue = ReadCutscene(j.value("cutsceneEpilogue", Json::object()));
        for (const Json& s : j["listDecorationSlots"]) {
            // One bad slot rejects the episode; leaving it out would shift the later slots away
            // from their stored entries.
            if (!s.is_object()) return fail("a slot that is not an object");
            DecorationItemSlot slot;
            slot.slotID = Get(s, "slotID", 0);
            slot.itemName = Get<std::string>(s, "itemName", "");
            slot.slotCategory = static_cast<std::uint8_t>(Get(s, "slotCategory", 0));
            slot.slotType = static_cast<std::uint8_t>(Get(s, "slotType", 0));
            // Two numbers are enough, and z is then 0: [3, 4] gives (3, 4, 0). A shorter list or
            // another type keeps the zero vector.
            if (auto it = s.find("iconPos"); it != s.end() && it->is_array() && it->size() >= 2)
                slot.iconPos = {(*it)[0].get<float>(), (*it)[1].get<float>(),
                                it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
            slot.price = Get(s, "price", 0);
            slot.layerPriority = Get(s, "layerPriority", 0);
            slot.priority_1 = Get(s, "priority_1", 0);
            slot.priority_2 = Get(s, "priority_2", 0);
            slot.hasDefaultImage = Get(s, "hasDefaultImage", false);
            slot.slotAtlas = Get<std::string>(s, "slotAtlas", "");
            slot.episodeAtlas = Get<std::string>(s, "episodeAtlas", "");
            slot.cutscene = ReadCutscene(s.value("cutscene", Json::object()));
            if (auto it = s.find("itemList"); it != s.end() && it->is_array()) {
                for (const Json& d : *it) {
                    DecorationItemDetail design;
                    design.itemID = Get(d, "itemID", 0);
                    design.spriteName = Get<std::string>(d, "spriteName", "");
                    design.prefItem = Get<std::string>(d, "prefItem", "");
                    slot.itemList.push_back(std::move(design));
                }
            }
            data->listDecorationSlots.push_back(std::move(slot));
        }
        return data;
    } catch (const std::exception& e) {
        // Reached when a conversion throws midway; the partly filled episode is released and the
        // caller gets null.
        return fail(std::string("a field of the wrong type: ") + e.what());
    }
}

} // namespace game
