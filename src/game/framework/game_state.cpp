/*
 * Applies the server's options to typed fields, caches the device id, picks request paths by
 * episode type, and keeps the quest and failure counts. Options come in as an id and a text; a
 * fixed table maps the id to its field, and the text is parsed in full before anything is written.
 * Results go into the process-wide holders, where later readers pick them up.
 */
#include "game/framework/game_state.h"

#include "engine/scene/static.h"
#include "game/framework/log.h"
#include "platform/device.h"

#include <charconv>

namespace game {

namespace {

// Maps one option id to its target. A row sets one of the two pointers and leaves the other null,
// which is how DispatchOption knows whether to store a number or a flag.
struct OptionField {
    int oid;
    int* number;
    bool* flag;
};

// Ids 2, 3 and 13 have no row, so such options are passed over without a log entry. The array size
// has to grow with the rows: too many rows fail to compile, while too few leave trailing entries
// with id 0 and null pointers.
const std::array<OptionField, 12>& OptionTable() {
    static const std::array<OptionField, 12> table = {{
        {1, &GameOptionInfo::MaxLevel, nullptr},
        {4, &GameOptionInfo::FinalEpisodeCode, nullptr},
        {5, &GameOptionInfo::GameLevelVersion, nullptr},
        {6, nullptr, &GameOptionInfo::Ad_interstitial_on},
        {7, nullptr, &GameOptionInfo::Piggy_on},
        {8, &GameOptionInfo::Piggy_start_level, nullptr},
        {9, nullptr, &GameOptionInfo::Black_Friday_ON},
        {10, &GameOptionInfo::Black_Friday_Start_Level, nullptr},
        {11, &GameOptionInfo::Language_ver, nullptr},
        {12, &GameOptionInfo::Episode_thumb_ver, nullptr},
        {14, &GameOptionInfo::recommend_booster_level, nullptr},
        {15, &GameOptionInfo::recommend_ingameitem_level, nullptr},
    }};
    return table;
}

eng::Static<std::string> deviceID;

} // namespace

// Merges in list order: a later valid entry with the same id wins, and a field whose option is
// absent keeps its value.
void GameOptionInfo::InitGameOption(const std::vector<OptionInfo>& options) {
    for (const OptionInfo& option : options)
        DispatchOption(option);
}

void GameOptionInfo::DispatchOption(const OptionInfo& option) {
    for (const OptionField& field : OptionTable()) {
        if (field.oid != option.oid) continue;
        const std::string& text = option.option_value;
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no leading space or plus sign and stops at the first character that
        // does not fit, so the end is checked too: "30" is stored, while "30x", an empty text and
        // a number beyond int are refused.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            SharedLog::Write(LogLevel::Error, "GameOptionInfo",
                             "option " + std::to_string(option.oid) + " is not a decimal integer: \"" + text +
                                 "\"");
            return;
        }
        if (field.number) *field.number = value;
        // Nonzero means on, so "2" and "-1" also set the flag.
        if (field.flag) *field.flag = value != 0;
        return;
    }
}

const std::string& DefineValues::DeviceUniqueID() {
    // Asks the platform until it gives a non-empty id, then serves the stored one.
    if (deviceID.empty()) deviceID = platform::Device::UniqueId();
    return deviceID;
}

const char* DefineValues::GetEpisodeMoveURI(EPISODE_TYPE t) {
    return t == EPISODE_TYPE::CAREER ? "/episode/move" : "/episode_special/move";
}
const char* DefineValues::GetEpisodeSaveURI(EPISODE_TYPE t) {
    return t == EPISODE_TYPE::CAREER ? "/episode/save" : "/episode_special/save";
}
const char* DefineValues::GetEpisodeClearURI(EPISODE_TYPE t) {
    return t == EPISODE_TYPE::CAREER ? "/episode/clear" : "/episode_special/clear";
}
const char* DefineValues::GetEpisodePrologueURI(EPISODE_TYPE) { return "/logs/set_prologue"; }

void GameGlobalData::InitQuestCount() {
    // Taking the address of a Static<int> gives an int pointer, so one loop can zero the list. A
    // new counter must be added here by hand, or it carries over into the next level.
    for (int* counter : {&quest_red_block_remove,
                         &quest_orange_block_remove,
                         &quest_yellow_block_remove,
                         &quest_green_block_remove,
                         &quest_blue_block_remove,
                         &quest_purple_block_remove,
                         &quest_pink_block_remove,
                         &quest_rocket_create,
                         &quest_rocket_remove,
                         &quest_boomerang_remove,
                         &quest_tnt_remove,
                         &quest_turtle_remove,
                         &quest_ufo_remove,
                         &quest_random_remove,
                         &quest_ballpool_remove,
                         &quest_ufo_ufo_create,
                         &quest_boomerang_ufo_create,
                         &quest_turtle_ufo_create,
                         &quest_tnt_ufo_create,
                         &quest_rocket_ufo_create,
                         &quest_boomerang_boomerang_create,
                         &quest_rocket_boomerang_create,
                         &quest_boomerang_tnt_create,
                         &quest_boomerang_turtle_create,
                         &quest_rocket_rocket_create,
                         &quest_rocket_tnt_create,
                         &quest_rocket_turtle_create,
                         &quest_tnt_tnt_create,
                         &quest_tnt_turtle_create,
                         &quest_turtle_turtle_create,
                         &quest_ufo_use,
                         &quest_netgun_use,
                         &quest_punchgun_use,
                         &quest_sandshovel_use,
                         &quest_crossdart_use,
                         &quest_scissors_use,
                         &quest_over_mypoint,
                         &quest_over_friends_point,
                         &quest_cristal_trophy,
                         &quest_gold_trophy})
        *counter = 0;
    isQuestClearLevelPlus = false;
    move5ItemCount = 0;
}

void GameGlobalData::CountLevelFail(int gid) {
    ++recommed_retry_count;
    // Compared before lastFailedLevel is overwritten: failures on 7, 7, 9 give 1, 2, 1, while
    // recommed_retry_count goes up by 3.
    lastFailedCount = lastFailedLevel == gid ? lastFailedCount + 1 : 1;
    lastFailedLevel = gid;
}

} // namespace game
