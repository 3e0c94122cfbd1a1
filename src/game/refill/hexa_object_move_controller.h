#pragma once
// The fall of one block: it picks the block's next cell (straight down first, then one of the
// two lower diagonals), moves the block there in the fixed step at an accelerating speed and
// lands it when nothing below is free. The board data moves the moment a cell is chosen; only
// the picture travels afterwards.
//
// Arrival is exact: each axis snaps to the stored target once it is within one step, and the
// position is compared with the target as stored, in the block's local space.
#include "engine/scene/object.h"
#include "game/board/geometry/object_utils.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

class HexaObject;

class HexaObjectMoveController : public eng::Component {
public:
    // WaitForMove and MovingEnd are never set.
    enum class State { None = 0, WaitForMove = 1, Moving = 2, MovingEnd = 3 };

    State currentStateType = State::None;
    bool move = false; // the fall is under way and its speed runs
    float velocity = 0.0f;
    glm::vec2 TargetPos{0.0f, 0.0f};
    bool isDiagonol = false;
    bool isFirst = false; // made at a generator and not started yet
    bool isWarp = false;  // this step ends at a warp exit
    glm::vec3 moveVector{0.0f};

    // The next cell for a block at rest or just arrived; nothing changes when none is free.
    void FindRoute();
    // A block the factory has just made at a generator cell, into that cell.
    void SetTargetSlot(DataPos cell);
    // Warp delivery into the exit cell: moved in the board data, placed just above the cell.
    void AddMovePosition(DataPos cell, bool warp);
    // Every lower neighbour is a hole or holds a block (fences are not looked at).
    bool IsFinishMoving() const;
    // A falling block is on its way into the column above `cell`.
    bool CheckLeftMove(DataPos cell) const;
    void ChangeGlobalData(DataPos cell);
    // One fixed step of motion.
    void RunDrop(float dt);
    void SetStateType(State state) { currentStateType = state; }
    // At rest with no speed and no marks: a pooled block handed out again must not fall on.
    void ResetMotion();

    bool IsMoving() const { return currentStateType != State::None; }

protected:
    void OnCreated() override;
    void OnFixedUpdate() override;

private:
    HexaObject* Block() const;
    void StartStep(DataPos from, DataPos to, bool diagonal);
    void Land();
    eng::Ref<HexaObject> block_;
};

} // namespace game
