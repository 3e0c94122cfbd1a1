/*
 * Turns episode and slot numbers into codes, codes into file names and addresses, and plain values
 * into display text. Apart from the bundle version, which is kept in memory here and copied to the
 * preferences, results come from the arguments and from shared settings such as S3URL and
 * Episode_thumb_ver. S3URL is joined without a separator, so it has to end with its own slash.
 */
#include "game/framework/global_functions.h"

#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "game/framework/game_state.h"
#include "platform/device.h"

namespace game {

namespace {
constexpr const char* kBundleVersionKey = "AssetBundleVersion";
eng::Static<int> assetBundleVersion{0};
} // namespace

// Numbers below 2001 are lifted by 10000: episode 12, sub 1 gives 120 + 1 + 10000 = 10121, while
// 2001, sub 1 gives 20011.
int GlobalFunctions::GetEpisodeCode(int episodeNo, int episodeSubNo) {
    return episodeNo * 10 + episodeSubNo + (episodeNo < 2001 ? 10000 : 0);
}

// Episode 12, sub 1, slot 3, image 0 gives 10121041. The part above the last three digits equals
// GetEpisodeCode as long as slotNo * 10 + imageIdx + 11 stays below 1000.
int GlobalFunctions::GetSlotItemCode(int episodeNo, int episodeSubNo, int slotNo, int imageIdx) {
    return episodeNo * 10000 + episodeSubNo * 1000 + slotNo * 10 + imageIdx + 11 +
           (episodeNo < 2001 ? 10000000 : 0);
}

std::string GlobalFunctions::GetEpisodeAssetFileName(int no, int sub) {
    return eng::Format("episodedata{0:D3}-{1}", no, sub);
}
// No zero padding here: 7 and 1 give "episodedata7-1", where the ordinary name is
// "episodedata007-1".
std::string GlobalFunctions::GetSpecialEpisodeAssetFileName(int no, int sub) {
    return eng::Format("episodedata{0}-{1}", no, sub);
}
std::string GlobalFunctions::GetSlotTypeImageName(int slotType) {
    return eng::Format("SlotIcon_{0}", slotType);
}
std::string GlobalFunctions::GetSlotImageIconName(int id) { return eng::Format("{0}_icon", id); }
std::string GlobalFunctions::GetSlotImageName(int id) { return eng::Format("{0}_img", id); }

std::string GlobalFunctions::GetEpisodeImageURI(int code) {
    return eng::Format("{0}episode_data/EpisodeSelectImages/{1}/{2}/Img_episode_{3}.jpg", DefineValues::S3URL,
                       "Real", GameOptionInfo::Episode_thumb_ver, code);
}

std::string GlobalFunctions::GetEpisodeRentalImageURI(int code) {
    return eng::Format("{0}episode_data/EpisodeRentalImages/{1}/{2}/RentalEp{3}.jpg", DefineValues::S3URL,
                       "Real", GameOptionInfo::Episode_thumb_ver, code);
}

std::string GlobalFunctions::GetEpisodeTextURI(int code) {
    return eng::Format("{0}episode_data/Language/Real/{1}/{2}.csv", DefineValues::S3URL,
                       GameOptionInfo::Language_ver, code);
}

std::string GlobalFunctions::GetAssetBundleFolderURI() {
    return DefineValues::S3URL + "episode_data/AssetBundleFiles/Real/android/" +
           std::to_string(AssetBundleVersion());
}

bool GlobalFunctions::IsOffline() { return !platform::Device::IsReachable(); }

// Answers from memory and does not consult the preferences.
int GlobalFunctions::AssetBundleVersion() { return assetBundleVersion; }

void GlobalFunctions::SetAssetBundleVersion(int version) {
    assetBundleVersion = version;
    eng::Preferences::Shared().SetInt(kBundleVersionKey, version);
}

// Hours appear from 3600 on: 3599 gives "59:59" and 3725 gives "01:02:05".
std::string GlobalFunctions::GetTimeString(int seconds) {
    if (seconds < 3600) return eng::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
    return eng::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string GlobalFunctions::GetAmountWithComma(int amount) { return eng::Format("{0:n0}", amount); }

std::int64_t GlobalFunctions::ToUnixTime(double secondsSinceEpoch) {
    return eng::RoundHalfEvenToInt(secondsSinceEpoch);
}

} // namespace game
