/*
 * Fills rows of goal slots from pairs of sprite code and number, entry i going to slot i of each
 * list. The start row writes the number as text, while the continue row turns it into a done or
 * not-done mark.
 */
#include "game/ingame_ui/slides/older_goal_rows.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/ingame_ui/popups/goal_layout.h"

namespace game {

namespace {

// Null for an index past the end, so callers need one test.
template <class T> T* At(const std::vector<eng::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

void SetIcon(eng::Sprite* icon, const GoalAtlas& atlas, const std::string& code) {
    if (!icon) return;
    const std::string sprite = atlas ? atlas(code) : LegacyGoalSprite(code);
    // Without a picture the icon is switched off, so an earlier goal's picture cannot remain.
    if (sprite.empty()) {
        icon->SetEnabled(false);
        return;
    }
    icon->SetEnabled(true);
    icon->SetSprite(sprite);
    // Must follow SetSprite, as the size comes from the new picture.
    icon->SetNativeSize();
}

void SetShown(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void UISlideLevelStartGoalItem::SetData(const GoalCounts& goals) {
    // More goals than slots: the extra ones have nowhere to show.
    for (std::size_t i = 0; i < goals.size(); ++i) {
        SetIcon(At(IconGoalList, i), blockAtlas, goals[i].first);
        if (eng::Label* amount = At(txtGoalAmouts, i)) amount->SetText(std::to_string(goals[i].second));
    }
}

void UIContinuePopUpGoalItem::SetData(const GoalCounts& goals) {
    for (std::size_t i = 0; i < goals.size(); ++i) {
        SetIcon(At(IconGoalList, i), blockAtlas, goals[i].first);
        // 0 or less left counts as done; 1 does not.
        const bool done = goals[i].second < 1;
        SetShown(At(IconClearList, i), done);
        SetShown(At(IconUnClearList, i), !done);
    }
}

void UIContinuePopUpGoalItem::Show() {
    for (const auto& mark : IconClearList)
        if (mark) mark->SetActive(false);
}

} // namespace game
