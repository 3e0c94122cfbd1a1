#pragma once
// Whether the settled board has a move left: a UFO beside a partner it can be swapped with,
// two special blocks side by side, or a swap of two neighbours that would make a match. The
// trial swaps run in the live board's data and are undone before the answer.
#include "game/board/geometry/object_utils.h"
#include "game/framework/singleton.h"

#include <vector>

namespace game {

class HexaObject;

class SwapAbleManager final : public Singleton<SwapAbleManager> {
public:
    std::vector<DataPos> changedPositionList; // nothing fills it

    static bool CheckRemoveAble();
    static bool CheckUseRainBow(const HexaObject& ufo);
    static bool CheckUseSpecialXSpecial(const HexaObject& special);
    static bool CheckRemoveAbleByNormal(const HexaObject& block);

    void AddChangedPosition(int x, int y) { changedPositionList.push_back({x, y}); }
    void ResetChangerdPosition() { changedPositionList.clear(); }
};

} // namespace game
