#pragma once
// Upload bodies that could not reach the endpoint, kept in 50 numbered preference slots so that
// they can be sent again, also in a later run. Slots fill from the low end; the first never-used
// slot ends every scan.
#include <memory>
#include <optional>
#include <string>

namespace game {

struct CachedEventData {
    CachedEventData(int i, std::string d)
        : index(i)
        , data(std::move(d)) {}
    int index;
    std::string data;
};

class AppEventDataCache {
public:
    static constexpr const char* PREFS_KEY_PREFIX = "AE_CACHED_DATA_";
    static constexpr const char* EMPTY_SLOT_MARK = "-";
    static constexpr const char* UNALLOCATED_SLOT_MARK = "*";
    static constexpr int MAX_SLOTS = 50;

    static AppEventDataCache& GetInstance();

    // Into the lowest emptied or never-used slot; dropped when all 50 hold bodies.
    void Cache(const std::string& data);
    std::optional<CachedEventData> Retrieve(bool keepData);
    void EmptyIndex(int index);
    void EmptyIndex(const CachedEventData& data) { EmptyIndex(data.index); }

    static std::string SlotKey(int index);

private:
    static std::string Slot(int index);
};

} // namespace game
