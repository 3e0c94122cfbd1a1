// Feeds arbitrary bytes to every reply reader the senders use and to the two unsent-message
// files: nothing may crash, hang or allocate without bound.
#include "engine/io/json_record.h"
#include "game/net/messages/net_replies.h"
#include "game/net/must_send_queue_data.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
template <class R> void Read(const std::string& text) {
    R reply{};
    eng::ReadJsonText(text, reply);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    using namespace game;
    Read<Net_CheckVersion_Result>(text);
    Read<Net_AuthDevice_Result>(text);
    Read<Net_Login_Result>(text);
    Read<NetLevelStartResult>(text);
    Read<NetLevelEndResult>(text);
    Read<NetLevelEndExtraCoinsResult>(text);
    Read<Net_EpisodeProgressInfo_Result>(text);
    Read<Net_SpecialEpisodeProgressInfo_Result>(text);
    Read<Net_SelectEpisodeSlot_Result>(text);
    Read<Net_IngameItemPurchaseResult>(text);
    Read<Net_ADRewardResult>(text);
    Read<Net_UseJewelResult>(text);
    Read<Net_LevelLoadResult>(text);
    Read<Net_LoadNewLevelsResult>(text);
    Read<Net_PiggyBankResult>(text);
    Read<NetPartyTimeResultDataOnLogin>(text);
    Read<NetErrorMessage>(text);
    // The two queue files: the input split at its first NUL into the data text and the type text.
    std::size_t cut = text.find('\0');
    std::string dataText = cut == std::string::npos ? text : text.substr(0, cut);
    std::string typeText = cut == std::string::npos ? text : text.substr(cut + 1);
    std::string error;
    auto queue = MustSendQueueData::ToDic(dataText, typeText, error);
    std::vector<std::string> names;
    MustSendQueueData::GetJSonString(queue, names);
    return 0;
}
