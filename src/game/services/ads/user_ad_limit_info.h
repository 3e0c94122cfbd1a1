#pragma once
// The server's ad rules by id, and the per-rule view counts kept in the preferences: whether an ad
// offer may be shown now, and counting a watched ad. The window is 24 hours from the last counted
// view (or the last reset), on the device's local clock.
#include "game/net/data/game_info.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SPEC_AD_ID {
    LIFE_ZERO = 1,
    START_3_MOVE = 2,
    LEVEL_FAIL_MOVE_3 = 3,
    COIN_50_PERCENT = 4,
    INTERSTITIAL_LEVEL_COUNT_2 = 5,
    INTERSTITIAL_LEVEL_FAIL_COUNT_2 = 6,
};

std::string_view EnumName(SPEC_AD_ID id);

class UserADLimitInfo {
public:
    // The record of this login: each start of the data cache makes a new one (NewForLogin).
    static UserADLimitInfo& userAdLimitInfo();
    static UserADLimitInfo& NewForLogin();

    std::map<SPEC_AD_ID, ADSpec> dicSpecADData;
    std::map<SPEC_AD_ID, int> dicViewCount;

    // Takes the rules of the game info's adList; a later rule of the same aid replaces an earlier.
    void Init();
    void Init(const std::vector<ADSpec>& adList);
    const ADSpec* GetADSpec(SPEC_AD_ID id) const;
    // A rule the table lacks is limited.
    bool IsLimited(SPEC_AD_ID id);
    void InCreaseViewCount(SPEC_AD_ID id);
    int GetViewCount(SPEC_AD_ID id) const;

    static std::string CountKey(SPEC_AD_ID id);
    static std::string TimeKey(SPEC_AD_ID id);
    // Local time in the user's general date-and-time form, read back by the same rules (and the
    // "yyyy-MM-dd HH:mm:ss" of earlier versions).
    static std::string LocalTimeText(double localSeconds);
    static std::optional<double> ParseLocalTimeText(std::string_view text);

private:
    bool CountTestPasses(const ADSpec& spec, SPEC_AD_ID id) const;
    void ResetRule(SPEC_AD_ID id, double localNow);
};

} // namespace game
