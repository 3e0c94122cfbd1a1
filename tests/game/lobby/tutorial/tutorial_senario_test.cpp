// The scenario runner: steps one at a time, each waiting for its go-on flag, the step count taken
// at the start, canvases raised only in overlay mode, and finger targets given their own depth.
#include "engine/app/harness.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/lobby/tutorial/tutorial_senario_base.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A scenario that records what the runner does. Each step's action writes its index into started,
// and EndTutorial counts its calls, so the tests can read both the order of the steps and a
// second, unwanted ending.
class Scenario : public TutorialSenarioBase {
public:
    int ended = 0;
    std::vector<int> started;
    TutorialStepInfo* Step(bool goOnAtOnce = false) {
        TutorialStepInfo* step = AddStep("Step" + std::to_string(tutorialStepList.size()));
        // The name above uses the count before the step is added and this line the count after it,
        // minus one, so both give the same number: the first step is Step0 with index 0.
        int index = static_cast<int>(tutorialStepList.size()) - 1;
        // The action is stored in the step and may outlive the scenario, so it holds a checked
        // reference and not a bare this.
        eng::Ref<Scenario> self(this);
        step->onCustomAction = [self, index, goOnAtOnce] {
            if (!self) return;
            // Recorded before MoveNext, so the step is in the list even when its own action ends
            // it.
            self->started.push_back(index);
            if (goOnAtOnce) self->MoveNext();
        };
        return step;
    }
    void EndTutorial() override { ++ended; }
    bool CheckAvailibility() override { return true; }
};

// Gives every test a fresh world, scenario and blocker. The harness is a member and so exists
// before SetUp creates the first objects.
class TutorialSenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Collects errors alone; other log levels are ignored, so tests can expect an exact number
        // of entries.
        listener =
            SharedLog::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
                if (level == LogLevel::Error) errors.push_back(text);
            });
        scenario = eng::Object::Create("Scenario")->Add<Scenario>();
        blocker = eng::Object::Create("Blocker");
    }
    // The listener captures this fixture, so it must be removed before the fixture is destroyed,
    // or a later log line would write into a dead object.
    void TearDown() override { SharedLog::RemoveListener(listener); }
    eng::Harness harness;
    Scenario* scenario = nullptr;
    eng::Object* blocker = nullptr;
    std::vector<std::string> errors;
    int listener = 0;
};

TEST_F(TutorialSenario, StepsWaitForTheirFlagAndAnActionThatSetsItEndsItsStepAtOnce) {
    TutorialStepInfo* first = scenario->Step(true);
    TutorialStepInfo* second = scenario->Step();
    scenario->StartTutorial(blocker, {});
    harness.Step();
    EXPECT_EQ(scenario->started, (std::vector<int>{0, 1}))
        << "the first step let the second start in its frame";
    EXPECT_FALSE(first->GetObject().ActiveSelf());
    EXPECT_TRUE(second->GetObject().ActiveSelf());
    // The blocker is switched off for a step that has no block info.
    EXPECT_FALSE(blocker->ActiveSelf()) << "no circle on these steps";
    scenario->Step(); // too late: the count was taken at the start
    // Five frames without the flag: the second step must keep waiting, and the scenario must not
    // end.
    harness.Step(5);
    EXPECT_EQ(scenario->ended, 0);
    scenario->MoveNext();
    harness.Step(2);
    EXPECT_FALSE(second->GetObject().ActiveSelf());
    EXPECT_EQ(scenario->ended, 1);
    // Still two starts, so the step added late was skipped and not merely delayed.
    EXPECT_EQ(scenario->started.size(), 2u);
}

TEST_F(TutorialSenario, AnEmptyScenarioEndsAtOnce) {
    // With a step count of 0 there is no flag to wait for, so a single frame reaches the end.
    scenario->StartTutorial(blocker, {});
    harness.Step();
    EXPECT_EQ(scenario->ended, 1);
}

TEST_F(TutorialSenario, OnlyOverlayCanvasesAreRaisedAndTargetsTakeTheirOwnDepth) {
    auto canvas = [](const char* name, eng::CanvasMode mode, int order) {
        auto* c = eng::Object::Create(name)->Add<eng::Canvas>();
        c->mode = mode;
        c->sortingOrder = order;
        return c;
    };
    eng::Canvas* overlay = canvas("Overlay", eng::CanvasMode::Overlay, 10);
    eng::Canvas* camera = canvas("Camera", eng::CanvasMode::Camera, 10);
    eng::Canvas* targetA = canvas("TargetA", eng::CanvasMode::Overlay, 3);
    eng::Canvas* targetB = canvas("TargetB", eng::CanvasMode::Overlay, 4);
    eng::Object* plain = eng::Object::Create("Plain");
    TutorialStepInfo* step = scenario->Step();
    step->showingObjects = {&overlay->GetObject(), &camera->GetObject()};
    // The object without a canvas stands between two that have one, which shows that it is passed
    // over without stopping the loop. It adds no error either, since exactly two are expected
    // below.
    step->fingerTargets = {&targetA->GetObject(), plain, &targetB->GetObject()};
    step->TargetDepth = 31;
    step->blockInfo =
        TutorialBlockerInfo{.showTargetCircle = true, .blockingEnable = true, .pos = {40, 60, 5}, .scale = 2};
    step->speakerInfo = TutorialSpeakerInfo{};
    scenario->StartTutorial(blocker, {});
    harness.Step();
    // Raised by 50 from its own order, so 10 becomes 60. The camera canvas keeps 10 and causes the
    // first error.
    EXPECT_EQ(overlay->sortingOrder, 10 + 50);
    EXPECT_EQ(camera->sortingOrder, 10);
    EXPECT_TRUE(targetA->overrideSorting && targetB->overrideSorting);
    // Targets are given TargetDepth itself and not a sum: 3 and 4 both become 31. The override
    // flag is what lets a nested canvas use an order of its own.
    EXPECT_EQ(targetA->sortingOrder, 31);
    EXPECT_EQ(targetB->sortingOrder, 31);
    EXPECT_TRUE(blocker->ActiveSelf());
    // The blocker takes x and y from the step, but its z becomes 0 although 5 was given.
    EXPECT_EQ(blocker->Position(), glm::vec3(40, 60, 0));
    EXPECT_EQ(blocker->LocalScale().x, 2.0f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("RenderMode is not ScreenSpaceOverlay"), std::string::npos);
    EXPECT_NE(errors[1].find("아직 준비 안됨"), std::string::npos) << "a speaker is not supported";
}

TEST_F(TutorialSenario, FingersSitOnTheirTargetsScaledForTheCanvasAndGoWithTheirStep) {
    // An empty template is enough, because the test looks at position, scale and lifetime and not
    // at the picture.
    eng::World::RegisterTemplate("TestFinger", [](eng::Object&) {});
    DefineValues::CanvasScaleFactor = 2.0f;
    eng::Object* a = eng::Object::Create("A");
    a->SetPosition({100.0f, 50.0f, 0.0f});
    eng::Object* b = eng::Object::Create("B");
    b->SetPosition({-30.0f, 10.0f, 0.0f});
    TutorialStepInfo* step = scenario->Step();
    step->prefFinger = "TestFinger";
    step->fingerPos = {5.0f, -20.0f, 0.0f};
    step->fingerTargets = {a, b};
    scenario->StartTutorial(blocker, {});
    harness.Step();
    ASSERT_EQ(step->createdObjects.size(), 2u);
    // Target plus offset: (100, 50) + (5, -20) = (105, 30). The canvas factor of 2 scales the
    // finger but not the offset.
    EXPECT_EQ(step->createdObjects[0]->Position(), glm::vec3(105.0f, 30.0f, 0.0f));
    EXPECT_EQ(step->createdObjects[1]->Position(), glm::vec3(-25.0f, -10.0f, 0.0f));
    EXPECT_EQ(step->createdObjects[0]->LocalScale().x, 2.0f);
    // Held as a reference, so the last check works whether the step destroys its fingers or just
    // hides them.
    eng::Ref<eng::Object> finger = step->createdObjects[0];
    scenario->MoveNext();
    harness.Step(2);
    EXPECT_FALSE(finger && finger->ActiveInHierarchy());
    // The factor is a global that outlives this test, so it goes back to 1 for the tests after it.
    DefineValues::CanvasScaleFactor = 1.0f;
}

} // namespace
} // namespace game
