/*
 * Keeps undelivered upload bodies in the preferences, using two marker texts to tell free slots
 * from used ones. Cache takes the lowest free slot, and Retrieve hands back the body in the lowest
 * filled one, so the slot number says nothing about age.
 */
#include "game/services/events/app_event_data_cache.h"

#include "engine/io/preferences.h"
#include "engine/scene/static.h"

namespace game {

namespace {
eng::Static<std::unique_ptr<AppEventDataCache>> instance;
} // namespace

AppEventDataCache& AppEventDataCache::GetInstance() {
    if (!instance) instance = std::make_unique<AppEventDataCache>();
    return *instance;
}

std::string AppEventDataCache::SlotKey(int index) { return PREFS_KEY_PREFIX + std::to_string(index); }

std::string AppEventDataCache::Slot(int index) {
    // A key that was never written reads as the unallocated mark, so no slot needs setting up
    // beforehand.
    return eng::Preferences::Shared().GetString(SlotKey(index), UNALLOCATED_SLOT_MARK);
}

void AppEventDataCache::Cache(const std::string& data) {
    for (int i = 0; i < MAX_SLOTS; ++i) {
        std::string slot = Slot(i);
        if (slot == EMPTY_SLOT_MARK || slot == UNALLOCATED_SLOT_MARK) {
            eng::Preferences::Shared().SetString(SlotKey(i), data);
            return;
        }
    }
}

std::optional<CachedEventData> AppEventDataCache::Retrieve(bool keepData) {
    for (int i = 0; i < MAX_SLOTS; ++i) {
        std::string slot = Slot(i);
        // Cache never skips a free slot, so nothing can be stored beyond the first never-used one.
        if (slot == UNALLOCATED_SLOT_MARK) return std::nullopt;
        if (slot == EMPTY_SLOT_MARK) continue;
        if (!keepData) EmptyIndex(i);
        return CachedEventData(i, std::move(slot));
    }
    return std::nullopt;
}

void AppEventDataCache::EmptyIndex(int index) {
    // The mark is written instead of removing the key, because a missing key would end Retrieve's
    // scan before the filled slots above it.
    eng::Preferences::Shared().SetString(SlotKey(index), EMPTY_SLOT_MARK);
}

} // namespace game
