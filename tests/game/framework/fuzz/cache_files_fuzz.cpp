// Feeds damaged cache files to every data container's load. Whatever the bytes: no crash, and a
// container that loads saves to a file that loads back to the same container, so a start never
// turns a readable cache into one that the next start throws away.
#include "engine/io/bzip2.h"
#include "engine/io/folders.h"
#include "engine/io/json_record.h"
#include "fuzz_require.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/data/episode_progress.h"
#include "game/framework/data/level_data_container.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace game;

namespace {

// What the start does after reading each container.
void AfterLoad(UserInfoContainer& user) {
    if (!user.lifeData) user.lifeData = std::make_shared<LifeInfo>();
    user.statisticInfo.Init();
}
void AfterLoad(AlteredDecorationItemSlotInfoContainer& slots) { slots.InitData(); }
template <class T> void AfterLoad(T&) {}

template <class T> void Load(std::string_view bytes, bool compression) {
    std::string json, error;
    if (!DecodeContainerText(bytes, compression, json, error)) return;
    T container;
    if (!eng::ReadJsonText(json, container)) return;
    AfterLoad(container);
    std::string saved = container.ToJsonText();
    std::string file = EncodeContainerText(saved, compression);
    std::string back;
    Require(DecodeContainerText(file, compression, back, error) && back == saved);
    T again;
    Require(eng::ReadJsonText(back, again));
    AfterLoad(again);
    Require(again.ToJsonText() == saved);
}

// The same bytes read piece by piece, as the stepwise unpacking over frames reads them: it takes
// what the whole read takes, and gives the same bytes.
void ReadInPieces(std::string_view data) {
    if (data.size() < 4) return;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[static_cast<std::size_t>(i)]))
             << (8 * i);
    if (n > eng::kDefaultBzip2Limit) return;
    constexpr std::uint32_t kPiece = 4096;
    eng::Bzip2Reader reader(data.substr(4));
    std::string pieces;
    bool ok = true;
    for (std::uint32_t left = n; ok && left > 0; left -= std::min(left, kPiece))
        ok = reader.Read(std::min(left, kPiece), pieces).ok();
    std::string whole;
    if (eng::UnpackLengthPrefixed(data, whole).ok()) Require(ok && pieces == whole);
}

std::filesystem::path& OwnFolder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

// The containers ask for the data folder: one of the run's own, never the player's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gablemoor-cache-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 0;
    OwnFolder() = pattern;
    eng::Folders::SetData(OwnFolder() / "data");
    eng::Folders::SetCache(OwnFolder() / "cache");
    eng::Folders::SetConfig(OwnFolder() / "config");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(OwnFolder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadInPieces(bytes);
    const bool compression = (data[0] & 0x80) != 0;
    switch (data[0] % 6) {
    case 0:
        Load<UserInfoContainer>(bytes, compression);
        break;
    case 1:
        Load<GameLevelDataContainer>(bytes, compression);
        break;
    case 2:
        Load<GameInfoContainer>(bytes, compression);
        break;
    case 3:
        Load<EpisodeProgressContainer>(bytes, compression);
        break;
    case 4:
        Load<SpecialEpisodeProgressContainer>(bytes, compression);
        break;
    default:
        Load<AlteredDecorationItemSlotInfoContainer>(bytes, compression);
        break;
    }
    return 0;
}
