#pragma once
// How episodes are numbered and how their assets are named and found. The codes travel to the
// server and name files, so these rules are exact.
#include <cstdint>
#include <string>

namespace game {

struct GlobalFunctions {
    static int GetEpisodeCode(int episodeNo, int episodeSubNo);
    static int GetSlotItemCode(int episodeNo, int episodeSubNo, int slotNo, int imageIdx);
    static int GetEpisodeCodeFromSlotID(int slotID) { return slotID / 100; }

    static std::string GetEpisodeAssetFileName(int nEpisodeNo, int nEpisodeSubNo);
    static std::string GetSpecialEpisodeAssetFileName(int nEpisodeNo, int nEpisodeSubNo);
    static std::string GetSlotTypeImageName(int slotType);
    static std::string GetSlotImageIconName(int decorationItemId);
    static std::string GetSlotImageName(int decorationItemId);

    static std::string GetEpisodeImageURI(int episodeCode);
    static std::string GetEpisodeRentalImageURI(int episodeCode);
    static std::string GetEpisodeTextURI(int episodeCode);
    // The folder of the content bundles for the current bundle version.
    static std::string GetAssetBundleFolderURI();

    static bool IsOffline();
    static int AssetBundleVersion();
    static void SetAssetBundleVersion(int version);

    static std::string GetTimeString(int seconds);
    static std::string GetAmountWithComma(int amount);
    // Seconds since 1970-01-01 UTC, rounded half to even.
    static std::int64_t ToUnixTime(double secondsSinceEpoch);
};

} // namespace game
