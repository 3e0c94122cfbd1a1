#pragma once
// A scroll view for long lists that keeps a fixed window of item objects and hands those leaving
// the window to the list's owner to be refilled for the indices coming in. The window moves by
// whole lines. Note the backward check's margin of 200 units: it can undo a forward step on the
// next frame.
#include "engine/ui/scroll_view.h"

#include <glm/vec2.hpp>
#include <vector>

namespace game {

// Implemented by the list's owner (a component).
class IEventDynamicScrollRect {
public:
    virtual ~IEventDynamicScrollRect() = default;
    // Fill an object (normally `leaving`) for `index` and return it; none stops recycling this frame.
    virtual eng::Object* GetReplaceObject(eng::Object* leaving, int index) = 0;
};

class DynamicScrollRect : public eng::ScrollView {
public:
    void Init(eng::Component& eventObject, int startViewIndex,
              const std::vector<eng::Object*>& listFirstObjects, int startListIndex, int maxListCount,
              float itemSize, float itemSpacing, int eachLineCount, float itemAnotherSize,
              float itemAnotherSpacing, float listStartEventOffset, bool isStage);
    eng::Object* GetFirstListItem() const;
    void RemoveAllListObjects();
    // The per-frame step (after the scroll view's own).
    void ScrollCheck();

    int ListStartIndex() const { return listStartIndex; }
    float ViewStartPosition() const { return viewStartPosition; }
    eng::Object* Slot(int index) const {
        return index >= 0 && index < static_cast<int>(listObjects.size()) ? listObjects[index].Get()
                                                                          : nullptr;
    }

protected:
    virtual float GetDimension(glm::vec2 v) const = 0;
    virtual glm::vec2 GetVector(float d) const = 0;
    virtual glm::vec2 GetReverseVector(float d) const = 0;
    virtual float OneOrMinusOne() const = 0;
    virtual float ReverseOneOrMinusOne() const = 0;
    virtual float GetViewSize() const = 0;
    virtual bool IsReverse() const = 0;

    void OnStart() override { init = true; }
    void OnLateUpdate() override {
        eng::ScrollView::OnLateUpdate();
        ScrollCheck();
    }

private:
    IEventDynamicScrollRect* Owner() const;
    float Scrolled() const;
    void Place(eng::Object& item, glm::vec2 at) const;
    bool OnListAtEnd();
    bool OnListAtStart();

    eng::Ref<eng::Component> eventObject;
    std::vector<eng::Ref<eng::Object>> listObjects;
    int listMaxCount = 0;
    float viewListSize = 0.0f;
    float viewStartPosition = 0.0f;
    int firstListCount = 0;
    int listStartIndex = 0;
    int listViewStartIndex = 0;
    float ItemSize = 0.0f;
    float ItemAnotherSize = 0.0f;
    int eachLineCount = 1;
    bool init = false;
    float listStartEventOffset = 0.0f;
};

class DynamicScrollRectHorizontal : public DynamicScrollRect {
protected:
    float GetDimension(glm::vec2 v) const override { return v.x; }
    glm::vec2 GetVector(float d) const override { return {d, 0.0f}; }
    glm::vec2 GetReverseVector(float d) const override { return {0.0f, d}; }
    float OneOrMinusOne() const override { return 1.0f; }
    float ReverseOneOrMinusOne() const override { return -1.0f; }
    float GetViewSize() const override { return GetObject().RectSize().x; }
    bool IsReverse() const override { return false; }
};

class DynamicScrollRectVertical : public DynamicScrollRect {
protected:
    float GetDimension(glm::vec2 v) const override { return v.y; }
    glm::vec2 GetVector(float d) const override { return {0.0f, d}; }
    glm::vec2 GetReverseVector(float d) const override { return {d, -59.0f}; } // items stand 59 lower
    float OneOrMinusOne() const override { return -1.0f; }
    float ReverseOneOrMinusOne() const override { return 1.0f; }
    float GetViewSize() const override { return GetObject().RectSize().y - 40.0f; }
    bool IsReverse() const override { return false; }
};

class DynamicScrollRectVerticalReverse : public DynamicScrollRect {
protected:
    float GetDimension(glm::vec2 v) const override { return v.y; }
    glm::vec2 GetVector(float d) const override { return {0.0f, d}; }
    glm::vec2 GetReverseVector(float d) const override { return {d, 0.0f}; }
    float OneOrMinusOne() const override { return 1.0f; }
    float ReverseOneOrMinusOne() const override { return -1.0f; }
    float GetViewSize() const override { return GetObject().RectSize().y; }
    bool IsReverse() const override { return true; }
};

} // namespace game
