#pragma once
// Pointer and drag events as listener lists, for game code that wants them on any UI object
// without writing a component of its own. Drags are a separate component, because an object that
// takes drags keeps them from the scroll view around it.
#include "engine/ui/event_system.h"
#include "engine/ui/listeners.h"

namespace eng {

class PointerListener : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public PointerEnterHandler,
                        public PointerExitHandler {
public:
    Listeners<const PointerEvent&> onDown, onUp, onClick, onEnter, onExit;
    void OnPointerDown(const PointerEvent& e) override { onDown.Invoke(e); }
    void OnPointerUp(const PointerEvent& e) override { onUp.Invoke(e); }
    void OnPointerClick(const PointerEvent& e) override { onClick.Invoke(e); }
    void OnPointerEnter(const PointerEvent& e) override { onEnter.Invoke(e); }
    void OnPointerExit(const PointerEvent& e) override { onExit.Invoke(e); }
};

class DragReceiver : public Component, public DragHandler {
public:
    Listeners<const PointerEvent&> onBeginDrag, onDrag, onEndDrag;
    void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEvent& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEvent& e) override { onEndDrag.Invoke(e); }
};

} // namespace eng
