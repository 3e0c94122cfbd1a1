#pragma once
// Constants of the level flow. The analytics names of the modes differ from the play modes
// (1 is the collect mode in play); peers rely on both namings as they stand.
#include <string_view>

namespace game {

struct GameDefine {
    static constexpr int COLLECT_MODE = 0;
    static constexpr int BRING_DOWN_MODE = 1;
    static constexpr int TILE_MODE = 2;
    static constexpr int SPLASH_MODE = 3;

    static constexpr std::string_view BLOCK_POOL_NAME = "Block";
    static constexpr std::string_view EFFECT_POOL_NAME = "PoolManager_Goods";

    // Default goal codes of the older goal text.
    static constexpr std::string_view BLOCK_WOOD_DEFAULT_CODE = "ot";
    static constexpr std::string_view BLOCK_TOASTER_DEFAULT_CODE = "oto";
    static constexpr std::string_view BLOCK_PUDDING_DEFAULT_CODE = "opu";
    static constexpr std::string_view BLOCK_ROPE_DEFAULT_CODE = "oro";

    // The analytics name of a mode; the empty text for any other number.
    static constexpr std::string_view GetGameModeString(int nMode) {
        constexpr std::string_view names[] = {"COLLECT_MODE", "BRING_DOWN_MODE", "COLLECTTILE_MODE_MODE",
                                              "SPLASH_MODE"};
        return nMode >= 0 && nMode < 4 ? names[nMode] : std::string_view{};
    }
};

} // namespace game
