/*
 * Moves an icon with the pointer and confirms when it is let go near its target. Pointer events
 * are turned into canvas units and passed to BeginAt, DragTo and EndDrag, which work only with
 * offsets from the start of the drag. The drop area judges the distance and runs its own glow as a
 * side effect of being asked. SetPosition has to run before the first drag, since it records the
 * place the icon returns to.
 */
#include "game/lobby/slots/ui_drag_drop.h"

#include "engine/render/canvas.h"
#include "engine/time/tween.h"
#include "game/framework/game_state.h"
#include "game/framework/util/math_util.h"
#include "game/lobby/slots/lobby_fx.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

// Compares anchored positions, so the drop area and the dragged icon must share a parent, as they
// do in the slot template. Exactly 200 units counts as outside. Asking also changes the glow:
// inside starts it, outside gives it back.
bool UIDropArea::AmIInDropArea(glm::vec3 position) {
    glm::vec2 mine = GetObject().Rect().anchoredPosition;
    if (glm::distance(glm::vec3(mine, 0.0f), position) < 200.0f) {
        PlayEffect();
        return true;
    }
    if (effect && lobby_fx::IsPlaying(effect.Get())) ReturnEffect();
    return false;
}

void UIDropArea::PlayEffect() {
    if (!effect)
        effect = lobby_fx::Play(lobby_fx::kSlotLoop, myTrans ? myTrans.Get() : ObjectPtr(), false, false);
    // Called on each move inside the area, so a glow that is still playing is left to run instead
    // of restarting.
    if (effect && !lobby_fx::IsPlaying(effect.Get())) lobby_fx::Replay(effect.Get());
}

void UIDropArea::ReturnEffect() {
    if (!effect) return;
    lobby_fx::Stop(effect.Get());
    effect = nullptr;
}

void UIDragDrop::OnCreated() {
    if (drapAreaPointer) drapAreaPointer->SetActive(true);
    dragDropRectTransform = ObjectPtr();
}

glm::vec3 UIDragDrop::Anchored() const {
    return glm::vec3(dragDropRectTransform ? dragDropRectTransform->Rect().anchoredPosition
                                           : GetObject().Rect().anchoredPosition,
                     0.0f);
}

void UIDragDrop::SetAnchored(glm::vec3 p) {
    eng::Object& o = dragDropRectTransform ? *dragDropRectTransform : GetObject();
    o.Rect().anchoredPosition = {p.x, p.y};
}

float UIDragDrop::SetPosition() {
    int q = -1;
    if (targetDropArea) {
        glm::vec3 w = targetDropArea->GetObject().Position();
        q = ScreenSize::GetWhereAmIOnScreen({w.x, w.y});
    }
    float angle = CalcPosition(q);
    // Read after CalcPosition, so the icon springs back to its place for the current quadrant.
    dragBeginPosition = Anchored();
    return angle;
}

float UIDragDrop::CalcPosition(int q) {
    glm::vec2 offset{0.0f};
    float turn = 0.0f, angle = 0.0f;
    switch (q) {
    case 0:
        offset = {500.0f, -450.0f}, turn = -135.0f, angle = -135.0f;
        break;
    case 1:
        offset = {0.0f, -450.0f}, turn = -225.0f, angle = -225.0f;
        break;
    case 2:
        angle = 45.0f;
        break;
    case 3:
        offset = {500.0f, 0.0f}, turn = -45.0f, angle = -45.0f;
        break;
    default:
        break;
    }
    eng::Object& icon = dragDropRectTransform ? *dragDropRectTransform : GetObject();
    // Home is stored on the first call only; otherwise a second call would add the offset to a
    // position already shifted. The offsets mirror home (-250, 225): quadrant 0 gives (250, -225),
    // quadrant 1 (-250, -225) and quadrant 3 (250, 225).
    if (!homeKept_) {
        homeKept_ = true;
        iconHome_ = icon.Rect().anchoredPosition;
        if (infoObject) infoHome_ = infoObject->Rect().anchoredPosition;
    }
    SetAnchored(glm::vec3(iconHome_ + offset, 0.0f));
    if (infoObject) infoObject->Rect().anchoredPosition = infoHome_ + offset;
    icon.SetLocalEuler({0.0f, 0.0f, turn});
    // The picture stays upright whatever the icon's turn.
    if (iconImage) {
        glm::vec3 e = iconImage->LocalEuler();
        // Needs the icon's new turn already applied. With the icon at -135 and the picture at
        // local 0, the world rotation is -135, so the picture gets a local 135 and stands upright.
        iconImage->SetLocalEuler({e.x, e.y, e.z - iconImage->WorldRotation()});
    }
    return angle;
}

void UIDragDrop::SetEffect(eng::Object* slotEffect, eng::Object* finger) {
    goDragSlotEffect = slotEffect;
    goDragFingerEffect = finger;
    // The finger acts out what the player must do: carry the icon onto the drop area. Both ends
    // are read each frame, as the house view may slide while it plays.
    if (finger && targetDropArea) {
        eng::Ref<eng::Object> hand(finger),
            icon(dragDropRectTransform ? dragDropRectTransform.Get() : ObjectPtr());
        eng::Ref<eng::Object> area(targetDropArea->ObjectPtr());
        auto place = [hand, icon, area](float t) {
            if (hand && icon && area) hand->SetPosition(glm::mix(icon->Position(), area->Position(), t));
        };
        // Puts the finger on the icon at once, so it does not show at its spawn point before the
        // tween's first step.
        place(0.0f);
        eng::Tween::Value(0.0f, 1.0f, 1.2f, place, finger).SetEase(eng::Ease::InOutSine).SetLoops(-1);
    }
    SetEffects(true);
}

void UIDragDrop::SetEffects(bool on) {
    if (drapAreaPointer) drapAreaPointer->SetActive(on);
    if (goDragSlotEffect) goDragSlotEffect->SetActive(on);
    if (goDragFingerEffect) goDragFingerEffect->SetActive(on);
}

glm::vec3 UIDragDrop::CanvasPoint(const eng::PointerEvent& e) const {
    const eng::Canvas* canvas = e.canvas;
    if (!canvas) {
        if (auto* c = GetObject().GetInParent<eng::Canvas>()) canvas = c->RootCanvas();
    }
    glm::vec2 world = canvas ? canvas->ScreenToWorld(e.position) : e.position;
    // A factor that is not yet set counts as 1. With a factor of 2, the world point (600, 300)
    // becomes (300, 150).
    float f = DefineValues::CanvasScaleFactor > 0.0f ? DefineValues::CanvasScaleFactor : 1.0f;
    return {world.x / f, world.y / f, 0.0f};
}

void UIDragDrop::OnBeginDrag(const eng::PointerEvent& e) { BeginAt(CanvasPoint(e)); }
void UIDragDrop::OnDrag(const eng::PointerEvent& e) { DragTo(CanvasPoint(e)); }
void UIDragDrop::OnEndDrag(const eng::PointerEvent&) { EndDrag(); }

void UIDragDrop::BeginAt(glm::vec3 p) {
    dragDeltaBeginPosition = p;
    SetEffects(false);
}

void UIDragDrop::DragTo(glm::vec3 p) {
    realtimeDragPosition = p;
    dragDeltaPosition = p - dragDeltaBeginPosition;
    // Uses the whole movement since the drag began, so errors do not add up and the icon keeps its
    // distance from the pointer. From (-250, 225), a move of (200, -150) gives (-50, 75), about 90
    // units from a spot at (0, 0).
    SetAnchored(dragBeginPosition + dragDeltaPosition);
    if (targetDropArea) targetDropArea->AmIInDropArea(Anchored());
}

void UIDragDrop::EndDrag() {
    SetEffects(true);
    if (targetDropArea && targetDropArea->AmIInDropArea(Anchored())) {
        // The success callback may change the slot's state, so the area is held in a local
        // reference and tested again afterwards. The icon returns to its start on success too.
        eng::Ref<UIDropArea> target = targetDropArea;
        onDropSuccess();
        if (target) target->DropSuccess();
    }
    SetAnchored(dragBeginPosition);
}

} // namespace game
