#pragma once
// The drag-to-confirm pair of a slot: the icon the player drags, and the spot it must reach. The
// icon always springs back; a release within 200 canvas units of the spot confirms once.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"

#include <glm/vec3.hpp>

namespace game {

class UIDropArea : public eng::Component {
public:
    float Tolerance = 0.0f;
    eng::Ref<eng::Object> myTrans;
    eng::Ref<eng::Component> effect; // the glow, a pooled effect player

    bool AmIInDropArea(glm::vec3 position);
    void PlayEffect();
    void ReturnEffect();
    void DropSuccess() { ReturnEffect(); }
};

class UIDragDrop : public eng::Component, public eng::DragHandler {
public:
    eng::Ref<UIDropArea> targetDropArea;
    eng::Ref<eng::Object> drapAreaPointer;
    eng::Ref<eng::Object> iconImage;
    eng::Ref<eng::Object> infoObject;
    eng::Ref<eng::Object> dragDropRectTransform;
    glm::vec3 realtimeDragPosition{0.0f}, dragBeginPosition{0.0f}, dragDeltaBeginPosition{0.0f},
        dragDeltaPosition{0.0f};
    eng::Callback<> onDropSuccess;
    float slotPositionX = 0.0f, slotPositionY = 0.0f;
    eng::Ref<eng::Object> goDragSlotEffect, goDragFingerEffect;

    // Places the icon for the screen quadrant of the drop area; answers the finger's angle. Each
    // call places it afresh from where the icon and its label were made, so a call once the
    // room has its final layout corrects one made before.
    float SetPosition();
    float CalcPosition(int quadrant);
    void SetEffect(eng::Object* slotEffect, eng::Object* finger);
    void SetEffects(bool on);

    void OnBeginDrag(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnEndDrag(const eng::PointerEvent& e) override;
    // The drag itself, in canvas units (the pointer's position over the scale factor).
    void BeginAt(glm::vec3 canvasPoint);
    void DragTo(glm::vec3 canvasPoint);
    void EndDrag();

protected:
    void OnCreated() override;

private:
    glm::vec3 CanvasPoint(const eng::PointerEvent& e) const;
    glm::vec3 Anchored() const;
    void SetAnchored(glm::vec3 p);

    bool homeKept_ = false;
    glm::vec2 iconHome_{0.0f}, infoHome_{0.0f};
};

} // namespace game
