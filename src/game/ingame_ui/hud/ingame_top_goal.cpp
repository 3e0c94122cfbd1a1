/*
 * Shows the level's goals as rows of icons and remaining counts, with one prebuilt row layout for
 * each goal count from one to four. At level start the display turns on the layout that fits,
 * which binds each goal code to a slot, and then listens for goal signals. Each signal passes from
 * the display to the active layout, which changes the stored count, replays the slot's flash and
 * swaps the number for a check mark when nothing is left. Level finish takes the listener off
 * again, so start and finish have to come in pairs.
 */
#include "game/ingame_ui/hud/ingame_top_goal.h"

#include "engine/audio/audio.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/time/clip.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/ingame_ui/popups/goal_layout.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

} // namespace

// --- the collect flash ----------------------------------------------------------------------------

void FX_GoalCollect::Play() {
    // Switching the animator and the particle off and on again restarts a flash that is still
    // running.
    if (collectAnimator) collectAnimator->SetEnabled(false);
    Show(collectParticle, false);
    ++totalPlayCount;
    if (collectAnimator) collectAnimator->SetEnabled(true);
    Show(collectParticle, true);
    IsStop = false;
    eng::Ref<FX_GoalCollect> self(*this);
    timers_.push_back(eng::Timers::After(kPlaySeconds,
                                         [self] {
                                             if (self) self->Stop();
                                         },
                                         {.owner = this}));
}

// Each play's timer ends here, but only the last one shuts the flash down. With two overlapping
// plays, the first call counts 1 of 2 and returns; the second reaches 2, resets both counters and
// hides the effect.
void FX_GoalCollect::Stop() {
    ++currentPlayCount;
    if (currentPlayCount < totalPlayCount) return;
    totalPlayCount = currentPlayCount = 0;
    GetObject().SetLocalScale({1.2f, 1.2f, 0.0f});
    Show(collectParticle, false);
    if (collectAnimator) collectAnimator->SetEnabled(false);
    IsStop = true;
    timers_.clear();
}

void FX_GoalCollect::OnDestroyed() {
    for (auto& t : timers_)
        t.Cancel();
}

// --- one layout -----------------------------------------------------------------------------------

void UIIngameTopGoalItem::LevelStart() {
    goalICons.clear();
    IngameDataStorage* storage = IngameDataStorage::Instance();
    if (!storage) return;
    std::size_t i = 0;
    // Goals take slots in the container's order, and index i addresses the same slot in all the
    // vectors. Goals beyond the available icons or texts are dropped; a missing effect or check
    // mark only leaves that part out.
    for (const auto& [code, count] : storage->collectGoals) {
        if (i >= blockIcons.size() || i >= txtGoalAmouts.size()) break;
        if (blockIcons[i]) {
            const std::string sprite = LegacyGoalSprite(code);
            // With no sprite name for the code, the slot keeps the picture it already has.
            if (!sprite.empty()) blockIcons[i]->SetSprite(sprite);
        }
        if (txtGoalAmouts[i]) txtGoalAmouts[i]->SetText(std::to_string(count));
        _dicGoalAmountText[code] = txtGoalAmouts[i];
        _dicGoalCodeAndLeftCount[code] = count;
        if (i < collectEffects.size()) _dicGoalEffects[code] = collectEffects[i];
        goalICons[code] = blockIcons[i];
        if (i < successCheckIcon.size() && successCheckIcon[i]) {
            successCheckIcon[i]->SetActive(false);
            _dicGoalSuccessIcon[code] = successCheckIcon[i];
        }
        ++i;
    }
}

// An unknown code gives 0, the same answer as a goal used up exactly.
int UIIngameTopGoalItem::LeftCount(const std::string& code) const {
    auto it = _dicGoalCodeAndLeftCount.find(code);
    return it == _dicGoalCodeAndLeftCount.end() ? 0 : it->second;
}

void UIIngameTopGoalItem::UpdateDisplay(const GoalCollectingData& data) {
    auto it = _dicGoalCodeAndLeftCount.find(data.code);
    // Codes this layout doesn't hold are ignored; returning here also keeps the lookup below from
    // inserting an empty entry.
    if (it == _dicGoalCodeAndLeftCount.end()) return;
    // The change is added, so it must be negative for the count to fall: 3 with -1 leaves 2.
    const int left = it->second + data.decreaseCount;
    it->second = left;
    eng::Ref<eng::Label> text = _dicGoalAmountText[data.code];
    if (text) text->SetText(std::to_string(left));
    if (auto fx = _dicGoalEffects.find(data.code); fx != _dicGoalEffects.end() && fx->second)
        fx->second->Play();
    auto check = _dicGoalSuccessIcon.find(data.code);
    // The check mark's own active state is the "already done" flag, so further signals at or below
    // zero don't replay the sound.
    if (left <= 0 && check != _dicGoalSuccessIcon.end() && check->second && !check->second->ActiveSelf()) {
        check->second->SetActive(true);
        if (text) text->GetObject().SetActive(false);
        eng::Audio::Play(kCompleteSound);
    }
}

// --- the display ----------------------------------------------------------------------------------

SignalManager<GoalCollectingData>::Listener UIIngameTopGoal::Listener() {
    // Adding and removing both build the listener here, so the two calls name the same object and
    // method.
    return {this, &UIIngameTopGoal::UpdateDisplay};
}

void UIIngameTopGoal::LevelStart() {
    SetActiveGoalItem();
    SignalManager<GoalCollectingData>::AddListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY, Listener());
}

void UIIngameTopGoal::SetActiveGoalItem() {
    IngameDataStorage* storage = IngameDataStorage::Instance();
    const std::size_t n = storage ? storage->goalBlocks.size() : 0;
    _activeGoalItem.Reset();
    for (std::size_t i = 0; i < viewGoalItems.size(); ++i) {
        if (!viewGoalItems[i]) continue;
        // The layout for n goals sits at index n - 1: three goals pick index 2. With none, or more
        // than there are layouts, every row is hidden and the active item stays empty, so later
        // updates do nothing.
        const bool active = n >= 1 && i == n - 1;
        viewGoalItems[i]->GetObject().SetActive(active);
        if (active) _activeGoalItem = viewGoalItems[i];
    }
    if (_activeGoalItem) _activeGoalItem->LevelStart();
}

void UIIngameTopGoal::UpdateDisplay(const GoalCollectingData& data) {
    if (_activeGoalItem) _activeGoalItem->UpdateDisplay(data);
}

void UIIngameTopGoal::LevelFinish() {
    if (_activeGoalItem) _activeGoalItem->LevelFinish();
    SignalManager<GoalCollectingData>::RemoveListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY, Listener());
}

UIIngameTopGoal* BuildTopGoal(eng::Object& parent) {
    namespace ui = eng::ui;
    eng::Object* root =
        ui::Panel(&parent, {.name = "UIIngameTopGoal", .size = {400.0f, 160.0f}, .takesTaps = false});
    auto* goal = root->Add<UIIngameTopGoal>();
    // Layouts are appended in order of slot count, which the n - 1 lookup relies on.
    for (int n = 1; n <= 4; ++n) {
        eng::Object* row = ui::Row(root, {.name = "Goal_" + std::to_string(n), .spacing = 8.0f});
        auto* view = row->Add<UIIngameTopGoalItem>();
        for (int s = 0; s < n; ++s) {
            eng::Object* slot = ui::Panel(
                row, {.name = "Slot" + std::to_string(s + 1), .size = {90.0f, 120.0f}, .takesTaps = false});
            // Every slot adds one entry to each of the four vectors, keeping their indices
            // aligned.
            view->blockIcons.emplace_back(
                ui::Image(slot, "block_red", {.name = "Icon", .size = {80.0f, 80.0f}})->Get<eng::Sprite>());
            view->txtGoalAmouts.emplace_back(
                ui::Label(slot, "",
                          {.name = "Count", .size = {90.0f, 40.0f}, .pos = {0.0f, -50.0f}, .fontSize = 32.0f})
                    ->Get<eng::Label>());
            eng::Object* check = ui::Image(slot, "icon_check", {.name = "Check", .size = {50.0f, 50.0f}});
            check->SetActive(false);
            view->successCheckIcon.emplace_back(check);
            eng::Object* flash =
                ui::Panel(slot, {.name = "FX_GoalCollect", .size = {110.0f, 110.0f}, .takesTaps = false});
            auto* fx = flash->Add<FX_GoalCollect>();
            eng::Object* glow = ui::Image(flash, "fx_glow", {.name = "Particle", .size = {110.0f, 110.0f}});
            glow->SetActive(false);
            // Only the particle is set here; the effect's code tests the animator before using it.
            fx->collectParticle = glow;
            view->collectEffects.emplace_back(fx);
        }
        row->SetActive(false);
        goal->viewGoalItems.emplace_back(view);
    }
    return goal;
}

} // namespace game
