#pragma once
// The component on every block object of the board: a plain block, a special block, an
// obstacle or a grass cell. It resets the look (InitBlock), takes hits on the covering layer
// (SetLayerDelete), holds the hit guard `isFlag` and the mark `isDeleting`, receives a bubble
// shot by a bubble fish, and draws the hint, item and tutorial highlights.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/board/cells/cell_attributes.h"

#include <array>

namespace game {

class TileObject;
class NormalBlockSelector;
class SpecialBlockSelector;
// The fall mover lives with the refill (game/refill); the block only keeps a handle to it.
class HexaObjectMoveController;

class HexaObject : public eng::Component {
public:
    HexaObject();

    // The block's state record (its type, colour, obstacle, layer, cell and flags).
    HexaObjectAttribute hexaObjectAttribute;
    eng::Ref<HexaObjectMoveController> hexaObjectMoveController;
    eng::Ref<NormalBlockSelector> normalBlockSelector;   // not used: looked up on the object
    eng::Ref<SpecialBlockSelector> specialBlockSelector; // not used, as above

    // Parts of the template; those marked "may be absent" are skipped when missing.
    eng::Ref<eng::Object> IdleObj;
    eng::Ref<eng::Object> DropAnimationObj;  // may be absent
    eng::Ref<eng::Object> ReadyAnimationObj; // may be absent
    eng::Ref<eng::Object> ReaduParticleObj;  // may be absent
    eng::Ref<eng::Object> LayerObject;       // may be absent; at local (0, 0, -3) when shown
    eng::Ref<eng::Object> BubbleDropObj;     // may be absent
    eng::Ref<eng::Sprite> BubbleBlockImg;    // may be absent
    eng::Ref<eng::Sprite> objImg;
    eng::Ref<eng::Sprite> readyObjImg;
    eng::Ref<eng::Sprite> LayerImg; // may be absent

    ColorType deletColorType = ColorType::None;
    bool isDeleteColorTile = false;
    bool isFlag = false;
    bool isRemoveTile = true;
    bool isDeleting = false;

    void InitBlock();
    void SetLayerDelete();
    void StopDeleteLayer();
    void GotoDelete() { isDeleting = true; }
    void SetDeleteBlock();
    void SetActive(bool isActive);
    void ChangeColor(ColorType color);
    void ChangeBubble(HexaObject& startBlock);
    void StartWildAni(bool isEffect);
    void ShowHintMotion();
    void StopHintMotion();
    std::array<bool, kSideCount> HintArroundCheck() const;
    void ItemMoveCheck();
    void ItemMoveChecInit();
    void SetTutorialBlock();
    void SetTutorialBlockInit();
    eng::Routine BubbleMoveAnimation(eng::Ref<HexaObject> startBlock);
    eng::Routine ShowBubbleFX();
    static double CalculateDistanceDestination(float x1, float y1, float x2, float y2);
    void SetDebugText(std::string_view) {}

    // The tile in the block's cell on the live board, or null.
    TileObject* Tile() const;
    bool IsGrassCell() const { return IsGrassLayer(hexaObjectAttribute.obstacleLayerType); }
    // The block's rest position in its container: its cell raised by 0.03, depth 0.
    glm::vec3 RestPosition() const;

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    void ShowIdle(bool show);
    void ApplyLayerLook();
    void SetDepth(float z);
    void DepthForCell();
    void AfterDelay(double seconds, std::function<void(HexaObject&)> action);
    bool activatedOnce_ = false;
};

} // namespace game
