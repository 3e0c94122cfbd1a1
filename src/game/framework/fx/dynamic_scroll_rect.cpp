/*
 * Recycles a window of item objects over a long list. Init sizes the content, places the first
 * items and records the window; from then on ScrollCheck compares the scrolled distance with the
 * window's edges and steps it forward or back through the owner. listStartIndex and
 * viewStartPosition describe the same window and have to move together, the first per item and the
 * second per line.
 */
#include "game/framework/fx/dynamic_scroll_rect.h"

namespace game {

IEventDynamicScrollRect* DynamicScrollRect::Owner() const {
    return eventObject ? dynamic_cast<IEventDynamicScrollRect*>(eventObject.Get()) : nullptr;
}

float DynamicScrollRect::Scrolled() const {
    // The sign is turned so that scrolling forward grows the result: a horizontal list whose
    // content stands at x = -300 gives 300.
    return content ? GetDimension(content->Rect().anchoredPosition) * ReverseOneOrMinusOne() : 0.0f;
}

void DynamicScrollRect::Place(eng::Object& item, glm::vec2 at) const {
    if (item.HasRect())
        item.Rect().anchoredPosition = at;
    else
        item.SetLocalPosition({at.x, at.y, 0.0f});
}

void DynamicScrollRect::Init(eng::Component& owner, int startViewIndex,
                             const std::vector<eng::Object*>& first, int startListIndex, int maxListCount,
                             float itemSize, float itemSpacing, int lineCount, float itemAnotherSize,
                             float itemAnotherSpacing, float startEventOffset, bool) {
    const float sign = OneOrMinusOne();
    // One slot for each list index, not for each object; slots outside the window stay empty.
    listObjects.assign(static_cast<std::size_t>(std::max(maxListCount, 0)), {});
    eventObject = &owner;
    listMaxCount = maxListCount;
    eachLineCount = std::max(lineCount, 1);
    listStartEventOffset = startEventOffset;
    ItemSize = itemSize + itemSpacing;
    ItemAnotherSize = itemAnotherSize + itemAnotherSpacing;
    if (content) {
        // Rounds up to whole lines: 10 items in lines of 3 give 9 / 3 + 1 = 4.
        int lines = (maxListCount - 1) / eachLineCount + 1;
        content->Rect().sizeDelta = GetVector(ItemSize * static_cast<float>(lines));
        glm::vec2& p = content->Rect().anchoredPosition;
        // Goes back to the start along the scrolling axis and leaves the other axis alone.
        p = horizontal ? glm::vec2(p.x, 0.0f) : glm::vec2(0.0f, p.y);
    }
    const int count = static_cast<int>(first.size());
    float distance = itemSpacing + ItemSize * static_cast<float>(startListIndex);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % eachLineCount == 0) distance += ItemSize;
        if (first[i])
            Place(*first[i], GetVector(sign * distance) +
                                 GetReverseVector(ItemAnotherSize * static_cast<float>(i % eachLineCount)));
        // A partial first set stands for the indices from startListIndex on; a set as long as the
        // list fills the slots from 0.
        int slot = count < maxListCount ? startListIndex + i : i;
        if (slot >= 0 && slot < maxListCount) listObjects[slot] = first[i];
    }
    viewListSize = ItemSize * static_cast<float>((count - 1) / eachLineCount + 1);
    listStartIndex = startListIndex;
    viewStartPosition = ItemSize * static_cast<float>(startListIndex);
    firstListCount = count;
    listViewStartIndex = startViewIndex;
}

eng::Object* DynamicScrollRect::GetFirstListItem() const {
    if (listObjects.empty() || listStartIndex >= static_cast<int>(listObjects.size())) return nullptr;
    return listObjects[listStartIndex].Get();
}

void DynamicScrollRect::RemoveAllListObjects() {
    for (auto& o : listObjects)
        if (o) o->Destroy();
    listObjects.clear();
}

void DynamicScrollRect::ScrollCheck() {
    if (!init || !content || listObjects.empty()) return;
    if (GetDimension(content->Rect().sizeDelta) == 0.0f) return;
    float scrolled = Scrolled();
    // Forward is tested first and excludes the backward step, so the window moves one way per
    // call.
    if (scrolled + GetViewSize() > viewStartPosition + viewListSize)
        OnListAtEnd();
    else if (scrolled < viewStartPosition + ItemSize + listStartEventOffset + 200.0f)
        OnListAtStart();
}

bool DynamicScrollRect::OnListAtEnd() {
    IEventDynamicScrollRect* owner = Owner();
    if (!owner || listObjects.empty()) return false;
    const float sign = OneOrMinusOne();
    do {
        // The first index past the window. With 9 objects in lines of 3 and a start of 0, index 9
        // takes the object of slot 0, 10 that of slot 1 and 11 that of slot 2; 12 begins a new
        // line and ends the inner loop.
        int index = firstListCount + listStartIndex;
        do {
            if (index >= listMaxCount) return false;
            eng::Object* made = owner->GetReplaceObject(listObjects[listStartIndex].Get(), index);
            // Slots and indices are still untouched for this item, so a later call can ask for the
            // same index again.
            if (!made) return false;
            listObjects[listStartIndex] = {};
            listObjects[index] = made;
            made->SetAsLastSibling();
            Place(*made, GetVector(viewStartPosition + viewListSize) * sign +
                             GetReverseVector(ItemAnotherSize * static_cast<float>(index % eachLineCount)));
            ++listStartIndex;
            ++index;
        } while (index % eachLineCount > 0);
        viewStartPosition += ItemSize;
    } while (Scrolled() + GetViewSize() >= viewStartPosition + viewListSize);
    return true;
}

bool DynamicScrollRect::OnListAtStart() {
    IEventDynamicScrollRect* owner = Owner();
    if (!owner || listObjects.empty()) return false;
    const float sign = OneOrMinusOne();
    while (listStartIndex > 0) {
        // A forward step that stopped inside a line, as at the end of the list, did not add that
        // line's ItemSize. The position is therefore taken back only when the start stands on a
        // line boundary.
        if (listStartIndex % eachLineCount == 0) viewStartPosition -= ItemSize;
        do {
            if (listStartIndex == 0) return false;
            int last = listStartIndex + firstListCount - 1;
            eng::Object* made = owner->GetReplaceObject(listObjects[last].Get(), listStartIndex - 1);
            if (!made) return false;
            listObjects[last] = {};
            listObjects[listStartIndex - 1] = made;
            made->SetAsFirstSibling();
            Place(*made, GetVector(viewStartPosition) * sign +
                             GetReverseVector(ItemAnotherSize *
                                              static_cast<float>((listStartIndex - 1) % eachLineCount)));
            --listStartIndex;
        } while (listStartIndex % eachLineCount > 0);
        // Goes on while the window still begins at or after the scrolled position, so a long jump
        // back is caught up in one call.
        if (!(viewStartPosition >= Scrolled())) break;
    }
    return true;
}

} // namespace game
