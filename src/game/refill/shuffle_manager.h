#pragma once
// The shuffle of a settled board with no move: it first decides whether rearranging the
// blocks could help; if so it permutes their cells until no match stands and a move exists,
// shows the banner, fades the blocks out and in at their new cells and announces
// `Shuffle_End`; if not, it announces `Shuffle_Fail`.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <glm/vec2.hpp>
#include <vector>

namespace game {

class HexaObject;

class ShuffleManager final : public Singleton<ShuffleManager> {
public:
    // How many permutations are tried before the old arrangement is put back.
    static constexpr int kPermutationLimit = 200;

    std::vector<eng::Ref<HexaObject>> shufflAbleBlocks;
    std::vector<eng::Ref<HexaObject>> shufflAbleSpecialBlocks;
    std::vector<glm::ivec2> BlocksPos;
    eng::Ref<eng::Object> ShuffleText; // the banner, set by the scene

    void InitShuffle();
    bool isShuffle();
    bool IsShuffleAble() const;
    bool IsSuffleAblePos() const;
    bool IsSuffleAbleForSpecial() const;
    // The permutation loop, then the display; false (board as before) when no arrangement fits.
    bool OnShuffleAble();
    void ShuffleRun();
    static void shuffleListV(std::vector<glm::ivec2>& list);
    static bool CheckStreakAble();
    eng::Routine SettingColor(std::vector<eng::Ref<HexaObject>> entries);

protected:
    void OnCreated() override;

private:
    // The lists and the decision; true when a shuffle can help.
    bool Decide();
    TLog log_{"ShuffleManager"};
};

} // namespace game
