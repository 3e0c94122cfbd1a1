/*
 * Runs a tutorial as a list of child step objects that one coroutine walks in order. Steps are
 * appended through AddStep and stay inactive until their turn. StartTutorial keeps the blocker and
 * starts CoTutorialStep, which switches a step on, applies its canvases, blocker, fingers and
 * depth, runs its action and then waits for IsAbleToMoveNext. When the wait ends the step's
 * fingers are destroyed and the step is hidden, and after the last one EndTutorial is called.
 */
#include "game/lobby/tutorial/tutorial_senario_base.h"

#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"

namespace game {

namespace {
// A scale factor of zero or less counts as 1, so multiplying by it can't flatten or mirror a
// finger.
float Factor() { return DefineValues::CanvasScaleFactor > 0.0f ? DefineValues::CanvasScaleFactor : 1.0f; }
void Error(std::string_view line) { SharedLog::WriteUntagged(LogLevel::Error, line); }
} // namespace

// --- a step -------------------------------------------------------------------------------------------

void TutorialStepInfo::SetObjectsSortingOrder() {
    // The raise is added to the canvas's present order, so an object listed in two steps is raised
    // twice.
    for (auto& o : showingObjects) {
        auto* canvas = o ? o->Get<eng::Canvas>() : nullptr;
        if (!canvas) continue;
        if (canvas->mode != eng::CanvasMode::Overlay) {
            Error("RenderMode is not ScreenSpaceOverlay. This script works on only ScreenSpaceOverlay mode.");
            continue;
        }
        // A nested canvas keeps its tree order unless it sorts by its own number.
        canvas->overrideSorting = true;
        // Raised for the step and left there.
        canvas->sortingOrder += DefineValues::TutorialSortingOrderPlus;
    }
}

void TutorialStepInfo::SetBlocker(eng::Object* blocker) {
    if (!blocker) return;
    // A step without a circle must hide the blocker, which may still be showing from the step
    // before.
    if (!blockInfo || !blockInfo->showTargetCircle) {
        blocker->SetActive(false);
        return;
    }
    blocker->SetActive(true);
    std::vector<eng::Graphic*> graphics;
    blocker->GetAllInChildren(graphics, true);
    for (auto* g : graphics)
        g->raycastTarget = blockInfo->blockingEnable;
    blocker->SetLocalScale(static_cast<float>(blockInfo->scale));
    if (blockerPosition) blockInfo->pos = blockerPosition();
    blocker->SetPosition({blockInfo->pos.x, blockInfo->pos.y, 0.0f});
}

void TutorialStepInfo::FollowTarget(eng::Object* blocker) {
    if (!blocker || !followTarget || !blockInfo || !blockInfo->showTargetCircle) return;
    // No value leaves the blocker where SetBlocker or an earlier frame put it.
    if (std::optional<glm::vec3> pos = followTarget()) blocker->SetPosition({pos->x, pos->y, 0.0f});
}

void TutorialStepInfo::SetSpeaker() {
    if (speakerInfo) Error("아직 준비 안됨");
}

void TutorialStepInfo::ShowFingers() {
    if (prefFinger.empty() || fingerTargets.empty()) return;
    for (auto& target : fingerTargets) {
        if (!target) continue;
        if (eng::Object* finger = CreatedObject(prefFinger)) ShowFinger(*target, *finger, fingerPos);
    }
}

void TutorialStepInfo::ShowFinger(const eng::Object& target, eng::Object& finger, glm::vec3 offset) {
    // The offset is added in the target's world space. The scaling multiplies what the finger
    // already has, so it belongs to a freshly made finger and must run once on it.
    finger.SetPosition(target.Position() + offset);
    finger.SetLocalScale(finger.LocalScale() * Factor());
}

eng::Object* TutorialStepInfo::CreatedObject(const std::string& templateName) {
    eng::Object* made = eng::Object::Instantiate(templateName, ObjectPtr());
    // Recorded so that CoTutorialStep can destroy it when the step ends.
    if (made) createdObjects.push_back(made);
    return made;
}

void TutorialStepInfo::SetTargetDepth() {
    // Unlike SetObjectsSortingOrder this assigns the order outright. It runs later in the step, so
    // for an object in both lists TargetDepth wins over the raise.
    if (TargetDepth == kKeepDepth) return;
    for (auto& target : fingerTargets) {
        auto* canvas = target ? target->Get<eng::Canvas>() : nullptr;
        if (!canvas) continue;
        canvas->overrideSorting = true;
        canvas->sortingOrder = TargetDepth;
    }
}

// --- the scenario ---------------------------------------------------------------------------------------

void TutorialSenarioBase::OnCreated() {
    dicModifiedObjects.clear();
    tutorialStepList.clear();
}

TutorialStepInfo* TutorialSenarioBase::AddStep(const std::string& name) {
    eng::Object* step = eng::Object::Create(name, ObjectPtr());
    step->Rect();
    step->SetActive(false);
    auto* info = step->Add<TutorialStepInfo>();
    tutorialStepList.push_back(info);
    return info;
}

void TutorialSenarioBase::StartTutorial(eng::Object* blocker, std::function<void()>) {
    circleBlocker = blocker;
    stepRoutine_ = eng::StartRoutine(*this, CoTutorialStep(this));
}

eng::Routine TutorialSenarioBase::CoTutorialStep(eng::Ref<TutorialSenarioBase> self) {
    // Steps added once the scenario runs are not part of it.
    const std::size_t count = self ? self->tutorialStepList.size() : 0;
    for (std::size_t i = 0; self && i < count; ++i) {
        eng::Ref<TutorialStepInfo> step = self->tutorialStepList[i];
        // Cleared before the step's action runs. An action that calls MoveNext at once is then
        // remembered and the wait below is skipped; clearing it afterwards would lose the call and
        // hold the step.
        self->IsAbleToMoveNext = false;
        self->currentStep_ = static_cast<int>(i);
        if (!step) continue;
        step->GetObject().SetActive(true);
        step->SetObjectsSortingOrder();
        step->SetBlocker(self->circleBlocker.Get());
        step->SetSpeaker();
        step->ShowFingers();
        step->SetTargetDepth();
        if (step->onCustomAction) step->onCustomAction();
        if (!self->IsAbleToMoveNext)
            co_await eng::WaitUntil{[self, step] {
                // A destroyed scenario ends the wait so the coroutine can leave; a destroyed step
                // does not, and MoveNext is still needed.
                if (!self) return true;
                if (step) step->FollowTarget(self->circleBlocker.Get());
                return self->IsAbleToMoveNext;
            }};
        if (!self) co_return;
        if (step) {
            // The fingers are the step's children and go with it.
            for (auto& made : step->createdObjects)
                if (made) eng::Object::Destroy(made.Get());
            step->createdObjects.clear();
            step->GetObject().SetActive(false);
        }
    }
    if (self) {
        // Reset first, so CurrentStep already gives -1 inside EndTutorial.
        self->currentStep_ = -1;
        self->EndTutorial();
    }
}

} // namespace game
