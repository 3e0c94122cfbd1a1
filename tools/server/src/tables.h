#pragma once
// The server's game tables, read from the same sources that make the packaged
// cache files: assets/tables, and assets/levels and assets/episodes when present.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "json_fields.h"

namespace srv {

struct EpisodeSlot {
    int price = 0;
    int designs = 0; // 0: not known, any design index is taken
};

struct EpisodeInfo {
    int code = 0;
    std::vector<EpisodeSlot> slots;
};

class Tables {
public:
    // Reads every source; false with a message when a table is missing or unreadable.
    // `levelsDir`, when given, holds the level records the build made from the level sources.
    bool Load(const std::filesystem::path& assetsDir, std::string& error,
              const std::filesystem::path& levelsDir = {});

    const Json& GameSpec() const { return gameSpec_; }
    const Json& StartUser() const { return startUser_; }
    const Json& VersionInfo() const { return version_; }
    const Json& Economy() const { return economy_; }
    const Json& CrossPromotion() const { return crossPromotion_; }
    const Json& CoinTable() const { return gameSpec_["gameResultCalcTable"]; }

    int Option(int oid, int fallback = 0) const;

    const Json* Level(int gid) const;
    std::vector<Json> SubLevels(int gid) const;
    std::vector<Json> LevelRange(int from, int to, size_t maxCount) const;
    int LevelDifficulty(int gid) const;
    size_t LevelCount() const { return levels_.size(); }

    const std::vector<EpisodeInfo>& Career() const { return career_; }
    const std::vector<EpisodeInfo>& Special() const { return special_; }
    const EpisodeInfo* Episode(int code) const;
    // The price in force for a slot: its latest alteration, else the authored one.
    int SlotPrice(int slotId) const;
    const Json& AlteredSlots() const { return alteredSlots_; }

    // The packaged cache files: cacheUserInfo.dat and cacheGameInfo.dat.
    bool WritePackagedFiles(const std::filesystem::path& dir, std::string& error) const;

private:
    bool LoadLevels(const std::filesystem::path& dir, std::string& error);
    bool LoadEpisodes(const std::filesystem::path& tablesDir, const std::filesystem::path& dir,
                      std::string& error);

    Json gameSpec_;
    Json startUser_;
    Json version_;
    Json economy_;
    Json crossPromotion_;
    Json alteredSlots_ = Json::array();
    std::map<int, Json> levels_;
    std::map<int, std::vector<Json>> subLevels_;
    std::vector<EpisodeInfo> career_;
    std::vector<EpisodeInfo> special_;
};

// Drops every "_note" member, recursively: notes are for the people editing the tables.
Json WithoutNotes(const Json& value);

} // namespace srv
