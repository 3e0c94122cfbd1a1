/*
 * Keeps the queue of popup ids in one vector whose end is taken first; an id missing from it gives
 * index -1, and removing it does nothing.
 */
#include "game/framework/popup/popup_define.h"

#include "engine/io/text_format.h"
#include "game/framework/log.h"

#include <algorithm>

namespace game {

namespace {} // namespace

void POPUP_DEFINE::Add(int id) {
    if (!IsContain(id)) listPopup.push_back(id);
}

void POPUP_DEFINE::AddAndRemove(int id) {
    // An id already queued moves to the end and so comes next: {3, 5, 7} with 3 becomes {5, 7, 3}.
    Remove(id);
    listPopup.push_back(id);
}

void POPUP_DEFINE::Insert(int index, int id) {
    // An index out of range lands at an end: with two entries, 9 becomes 2 and appends. Duplicates
    // are not checked.
    index = std::clamp(index, 0, GetPopupCount());
    listPopup.insert(listPopup.begin() + index, id);
}

void POPUP_DEFINE::Remove(int id) {
    auto it = std::find(listPopup.begin(), listPopup.end(), id);
    if (it != listPopup.end()) listPopup.erase(it);
}

int POPUP_DEFINE::GetNextPopup() {
    if (listPopup.empty()) return POPUP_NONE;
    int id = listPopup.back();
    listPopup.pop_back();
    return id;
}

int POPUP_DEFINE::GetIndex(int id) {
    auto it = std::find(listPopup.begin(), listPopup.end(), id);
    return it == listPopup.end() ? -1 : static_cast<int>(it - listPopup.begin());
}

void POPUP_DEFINE::Log() {
    for (int i = 0; i < GetPopupCount(); ++i)
        SharedLog::WriteUntagged(LogLevel::Info, eng::Format("[POPUP_QUEUE] {0}  ID : {1}", i, listPopup[i]));
}

} // namespace game
