/*
 * Runs a guided first placement in the lobby as a scenario of five steps, with a manager that
 * holds the screen and the back button meanwhile. The scenario fills in its steps on creation, and
 * the manager registers it under its code, starts it and flags when a step may advance. The end
 * comes back through a chain of callbacks: the scenario calls the manager's closing routine, which
 * records progress, releases the holds and then calls the starter's own callback. Other lobby code
 * can query or end the run through two hooks. Registration has to come before any check or start,
 * since both look the scenario up by code.
 */
#include "game/lobby/tutorial/tutorial_manager_lobby.h"

#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/ui/solid_panel.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/data/lobby_hooks.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/net/network_message_functions.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

namespace {
const char* CodeName(Enum_TutorialCode code) {
    return code == Enum_TutorialCode::FirstSlot ? "FirstSlot" : "None";
}
// A scale of zero or less falls back to 1, so offsets multiplied by it never collapse or change
// sign.
float Factor() { return DefineValues::CanvasScaleFactor > 0.0f ? DefineValues::CanvasScaleFactor : 1.0f; }
} // namespace

// --- the first slot --------------------------------------------------------------------------------

void Tutorial_FirstSlot::OnCreated() {
    // The finger name and the step 3 and step 4 target lists are copied into the steps here, so
    // they must be filled before this runs. Step 5's lambdas are the exception: they read
    // step4Targets again when called.
    TutorialSenarioBase::OnCreated();
    eng::Ref<Tutorial_FirstSlot> self(this);
    TutorialStepInfo* step1 = AddStep("Step1");
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    // The place is in screen pixels: on a 1080 x 1920 screen with a factor of 1 it is x = 540, y =
    // 960 - 500 = 460. The same sum is repeated in followTarget and the two must stay equal, or
    // the containment test there would check a different spot from the one framed.
    step1->blockInfo = TutorialBlockerInfo{
        .showTargetCircle = true,
        .blockingEnable = false,
        .pos = {static_cast<float>(w / 2), static_cast<float>(h / 2) - 500.0f * Factor(), 0.0f},
        .scale = 1};
    // Returns a position only when the fixed place misses the icon. On a 1920 x 1080 screen with a
    // factor of 1 the place is (960, 40); an icon whose rectangle spans y 100 to 250 does not
    // contain it, so the icon's own position is returned.
    step1->followTarget = []() -> std::optional<glm::vec3> {
        // The slot icon sits at that place on tall screens; on wide, short ones the slot boundary
        // pulls it up, and the place would frame nothing: there the hole goes to the icon.
        for (auto* tag : eng::World::FindAllActive<TutorialObjectTag>()) {
            if (tag->targetTutorialCode != Enum_TutorialCode::FirstSlot) continue;
            auto* slot = tag->GetObject().Get<UIEpisodeSlotItem>();
            // A tagged object without a visible slot button is passed over and the search goes on,
            // so the first usable slot decides the result.
            if (!slot || !slot->slotButton || !slot->slotButton->GetObject().ActiveInHierarchy()) continue;
            const eng::Object& icon = slot->slotButton->GetObject();
            const WorldRect r = UISlotOutOfBoundaryChecker::RecttransformToWorldRect(icon);
            const float x = static_cast<float>(eng::Screen::Width() / 2);
            const float y = static_cast<float>(eng::Screen::Height() / 2) - 500.0f * Factor();
            if (x >= r.x && x <= r.xMax() && y >= r.y && y <= r.yMax()) return std::nullopt;
            return icon.Position();
        }
        return std::nullopt;
    };
    TutorialStepInfo* step2 = AddStep("Step2");
    // The tagged slot is looked up here, as the script always did; no step points at it.
    (void)step2;
    TutorialStepInfo* step3 = AddStep("Step3");
    step3->prefFinger = prefStartButtonFinger;
    step3->fingerTargets = step3Targets;
    step3->fingerPos = {0.0f, 200.0f * Factor(), 0.0f};
    TutorialStepInfo* step4 = AddStep("Step4");
    step4->onCustomAction = [] {
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("07. Second Cutscene Started");
    };
    TutorialStepInfo* step5 = AddStep("Step5");
    step5->blockInfo =
        TutorialBlockerInfo{.showTargetCircle = true, .blockingEnable = true, .pos = {}, .scale = 1};
    // The rental button's place, taken once as the step begins.
    step5->blockerPosition = [self] {
        if (self && !self->step4Targets.empty() && self->step4Targets.front())
            return self->step4Targets.front()->Position();
        return glm::vec3(0.0f);
    };
    step5->fingerTargets = step4Targets; // no finger template: only their depth changes
    step5->TargetDepth = 31;
    // The arrow needs a live first target with a rental button beneath it; the funnel event is
    // outside both tests and is sent either way.
    step5->onCustomAction = [self] {
        if (self && !self->step4Targets.empty() && self->step4Targets.front())
            if (auto* rental = self->step4Targets.front()->GetInChildren<UIButtonOpenRentalFee>(true))
                rental->ShowStartButtonArrow();
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("08. Second Cutscene Ended");
    };
}

// The end callback is kept in this class and the base gets an empty one, so EndTutorial is what
// calls it. The finish message goes out here as well as in SetEndTutorial, and it uses code, which
// CreateTutorial must have set by then.
void Tutorial_FirstSlot::StartTutorial(eng::Object* blocker, std::function<void()> endAction) {
    static TLog log("Tutorial_FirstSlot", true);
    log.Log("StartTutorial");
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("06. Lobby Tutorial Started");
    NetworkMessageFunctions::Net_TutorialFinish(static_cast<int>(code));
    onTutorialEnd = std::move(endAction);
    TutorialSenarioBase::StartTutorial(blocker, {});
}

void Tutorial_FirstSlot::EndTutorial() {
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("09. Lobby Tutorial Ended");
    if (onTutorialEnd) {
        // Calling a local copy keeps the callable alive even if onTutorialEnd is reassigned while
        // it runs.
        auto end = onTutorialEnd;
        end();
    }
}

// Needs both the expected current episode and a prologue still to be played; with no progress
// record the answer is false.
bool Tutorial_FirstSlot::CheckAvailibility() {
    auto* career = DataManager::EpisodeProgress();
    return career && career->currentEpisodeCode == 10011 && HaveToPlayPrologueCutscene(*career);
}

// --- the manager ----------------------------------------------------------------------------------

void TutorialManager_Lobby::OnCreated() {
    instance = this;
    eng::Ref<TutorialManager_Lobby> self(this);
    LobbyHooks::isLobbyTutorialInProgress = [self] { return self && self->isTutorialInProgress; };
    LobbyHooks::endLobbyTutorial = [self] {
        if (self) self->SetEndTutorial();
    };
}

void TutorialManager_Lobby::OnDestroyed() {
    // The hooks are cleared so that lobby code does not go on calling into a manager that has
    // gone.
    LobbyHooks::isLobbyTutorialInProgress = nullptr;
    LobbyHooks::endLobbyTutorial = nullptr;
}

void TutorialManager_Lobby::CreateTutorial(Enum_TutorialCode code,
                                           const std::vector<eng::Ref<eng::Object>>&) {
    // Other codes, or a missing scenario object, leave the map untouched, so a later
    // CheckAvailibility or TutorialStart for them returns false.
    if (code != Enum_TutorialCode::FirstSlot || !first_step) return;
    first_step->GetObject().SetActive(true);
    dicTutorialInfo[code] = eng::Ref<TutorialSenarioBase>(first_step.Get());
    first_step->code = Enum_TutorialCode::FirstSlot;
}

// Asks the user's record, whereas CheckAvailibility asks the scenario about the episode.
// TutorialStart applies only this one, so a caller that cares about the episode condition must
// test it first.
bool TutorialManager_Lobby::TutorialAvailibilityCheck(Enum_TutorialCode code) const {
    auto* user = DataManager::UserInfo();
    return user && user->TutorialAvailibilityCheck(code);
}

bool TutorialManager_Lobby::CheckAvailibility(Enum_TutorialCode code) {
    auto it = dicTutorialInfo.find(code);
    if (it == dicTutorialInfo.end() || !it->second) {
        myLog.LogError(std::string("Tutorial set is not exist ") + CodeName(code));
        return false;
    }
    return it->second->CheckAvailibility();
}

bool TutorialManager_Lobby::TutorialStart(Enum_TutorialCode code, std::function<void()> endAction) {
    onEndCallBack = std::move(endAction);
    if (!TutorialAvailibilityCheck(code)) {
        myLog.LogError(std::string("이미 진행 했는데 왜 다시 들어왔지?? : ") + CodeName(code));
        return false;
    }
    auto it = dicTutorialInfo.find(code);
    if (it == dicTutorialInfo.end() || !it->second) return false;
    myLog.Log(std::string("Start tutorial : ") + CodeName(code));
    // The flag, the blocker and the back button hold are set before the scenario starts, so its
    // first step already runs under them.
    isTutorialInProgress = true;
    if (blocker) blocker->SetActive(true);
    BackButtonHandler::Instance()->BlockBackButton(true);
    currentTutorial = it->second;
    eng::Ref<TutorialManager_Lobby> self(this);
    currentTutorial->StartTutorial(blocker.Get(), [self] {
        if (self) self->SetEndTutorial();
    });
    return true;
}

// Only raises a flag on the running scenario; the step does not change inside this call. A code
// that differs from the running scenario's is refused, so a late or unrelated event cannot advance
// it.
bool TutorialManager_Lobby::MoveNextStep(Enum_TutorialCode code) {
    if (!isTutorialInProgress || !currentTutorial || currentTutorial->code != code ||
        code == Enum_TutorialCode::None)
        return false;
    currentTutorial->IsAbleToMoveNext = true;
    return true;
}

void TutorialManager_Lobby::SetEndTutorial() {
    // Both the scenario's end callback and the lobby hook lead here; once currentTutorial is
    // cleared, a second call does nothing.
    if (!currentTutorial) return;
    Enum_TutorialCode code = currentTutorial->code;
    // A missing user record skips only the progress update; the blocker and back button are still
    // released.
    if (auto* user = DataManager::UserInfo()) user->UpdateTutorialProgress(code);
    isTutorialInProgress = false;
    if (blocker) blocker->SetActive(false);
    BackButtonHandler::Instance()->BlockBackButton(false);
    NetworkMessageFunctions::Net_TutorialFinish(static_cast<int>(code));
    currentTutorial = nullptr;
    if (onEndCallBack) {
        // The callback is moved out and the member cleared before the call, so the callback can
        // start another tutorial and the end action stored by that start is not wiped afterwards.
        auto end = std::move(onEndCallBack);
        onEndCallBack = nullptr;
        end();
    }
}

// --- the blocker -------------------------------------------------------------------------------------

eng::Object* BuildTutorialBlocker(eng::Object* parent) {
    namespace ui = eng::ui;
    eng::Object* blocker = eng::Object::Create("TutorialBlocker", parent);
    blocker->Rect().sizeDelta = {0.0f, 0.0f};
    const eng::Color dim{0.05f, 0.03f, 0.02f, 0.62f};
    constexpr float kHole = 300.0f, kFar = 4000.0f;
    // A dim frame of four panels round the hole, large enough to cover any screen wherever the
    // hole is placed.
    auto dimPart = [&](const char* name, glm::vec2 size, glm::vec2 pos, glm::vec2 pivot) {
        eng::Object* o = SolidPanel(blocker, name, dim, false);
        o->Rect().sizeDelta = size;
        o->Rect().pivot = pivot;
        o->Rect().anchoredPosition = pos;
    };
    // Each pivot sits on the edge facing the hole, so a panel grows outward from it: Top starts at
    // y = 150 and reaches 4150. Left and Right are only as tall as the hole, which keeps the
    // panels from overlapping and the translucent dim from doubling.
    dimPart("Top", {kFar, kFar}, {0.0f, kHole * 0.5f}, {0.5f, 0.0f});
    dimPart("Bottom", {kFar, kFar}, {0.0f, -kHole * 0.5f}, {0.5f, 1.0f});
    dimPart("Left", {kFar, kHole}, {-kHole * 0.5f, 0.0f}, {1.0f, 0.5f});
    dimPart("Right", {kFar, kHole}, {kHole * 0.5f, 0.0f}, {0.0f, 0.5f});
    // The hole itself: the same dim with a soft round opening, so it matches the glow round it;
    // it catches taps when the step blocks them.
    ui::Image(blocker, "ui_spot_hole", {.name = "Hole", .color = dim, .size = {kHole, kHole}});
    // The ring is 340 across against the hole's 300, so it reaches 20 beyond the opening on each
    // side and covers the seam with the panels.
    ui::Image(blocker, "fx_ring",
              {.name = "Circle",
               .color = eng::Color{1.0f, 0.93f, 0.6f, 0.95f},
               .size = {kHole + 40.0f, kHole + 40.0f}});
    blocker->SetActive(false);
    return blocker;
}

} // namespace game
