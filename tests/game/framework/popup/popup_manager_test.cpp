#include "popup_fixture.h"

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/framework/data/game_restart.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/scene_controller.h"

#include <stdexcept>

using namespace game;
using popup_fixture::PopupTest;

namespace {
constexpr const char* kOpen = "kd_sfx_ui_common_popup_open";
constexpr const char* kClose = "kd_sfx_ui_common_popup_close";
} // namespace

TEST_F(PopupTest, QueuedPopupsComeOutLastInFirstOutWithoutAnOpenSound) {
    Show("A");
    Step();
    PopupBase* b = Show("B", true);
    PopupBase* c = Show("C", true);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Popups().WaitingCount(), 2u);
    // A queued popup waits below the screen with its buttons off.
    EXPECT_FLOAT_EQ(b->GetObject().LocalPosition().y, -1.5f * kPopupScreenHeight);
    EXPECT_EQ(Count(kOpen), 1);

    Popups().GetActivePopup()->Close();
    Run(0.7f);
    EXPECT_EQ(Current(), "C");
    c->Close();
    Run(0.7f);
    EXPECT_EQ(Current(), "B");
    Run(0.7f);
    EXPECT_NEAR(b->GetObject().LocalPosition().y, 0.0f, 1.0f);
    EXPECT_EQ(Count(kOpen), 1);
    EXPECT_EQ(Count(kClose), 2);
}

TEST_F(PopupTest, APushedAsidePopupSlidesOutAndPlaysInAgainWithItsBackground) {
    PopupBase* a = Show("A");
    Run(0.7f);
    Show("B");
    EXPECT_EQ(Current(), "B");
    Run(0.3f);
    EXPECT_LT(a->GetObject().LocalPosition().y, -100.0f); // on its way out
    Run(0.35f);
    EXPECT_NEAR(a->GetObject().LocalPosition().y, -1.5f * kPopupScreenHeight, 1.0f);
    Run(0.7f);
    Popups().GetActivePopup()->Close();
    Run(0.65f);
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(library->IsBackgroundActive());
    Run(0.7f);
    EXPECT_NEAR(a->GetObject().LocalPosition().y, 0.0f, 1.0f);
    EXPECT_NEAR(library->PopupBackground->color.a, PopupLibrary::kDarkAlpha, 1e-3f);
}

TEST_F(PopupTest, ShowingInTheFrameAPopupWasMadeParksItAtOnce) {
    PopupBase* a = Show("A");
    a->GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Show("B");
    EXPECT_FLOAT_EQ(a->GetObject().LocalPosition().y, -1.5f * kPopupScreenHeight);
    EXPECT_EQ(Current(), "B");
    Run(0.7f);
    EXPECT_NEAR(Popups().GetActivePopup()->GetObject().LocalPosition().y, 0.0f, 1.0f);
}

// The newer popup is closed before the older one's slide has ended: nothing is played in then,
// and the older one comes back when the newer one is gone.
TEST_F(PopupTest, ANewerPopupClosedDuringThePushAsideLeavesNothingToPlayIn) {
    PopupBase* a = Show("A");
    Run(0.7f);
    Show("B");
    Run(0.1f);
    Popups().GetActivePopup()->Close();
    EXPECT_EQ(Current(), "-");
    Run(0.55f); // A's slide ends with no popup in front
    EXPECT_EQ(Errors(""), 0);
    Run(0.2f);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1);
    Run(0.7f);
    EXPECT_NEAR(a->GetObject().LocalPosition().y, 0.0f, 1.0f);
}

TEST_F(PopupTest, ThePopupFlagStaysUpWhileAPopupIsInFront) {
    Show("A");
    Step();
    Show("B", true);
    Popups().GetActivePopup()->Close();
    Run(0.7f); // A closed, B taken from the stack
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1);

    // C shown while B slides out: C keeps the flag, the background and the mark.
    Popups().GetActivePopup()->Close();
    Run(0.2f);
    Show("C");
    Run(0.6f);
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1);
    EXPECT_TRUE(Popups().AreThereActivePopups);
    EXPECT_TRUE(library->IsBackgroundActive());
    EXPECT_TRUE(library->PopupBackground->Enabled());

    // The last close: flag down, background faded out over 0.25 s and switched off.
    Popups().GetActivePopup()->Close();
    Run(0.65f);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0);
    EXPECT_FALSE(Popups().AreThereActivePopups);
    Run(0.3f);
    EXPECT_FALSE(library->PopupBackground->Enabled());
}

TEST_F(PopupTest, ClosingAPopupThatIsNotInFront) {
    Show("A");
    Step();
    PopupBase* b = Show("B", true);
    b->Close(); // waiting: an error and the sound, and it stays
    EXPECT_EQ(Errors("Can't close popup! Not latest popup."), 1);
    EXPECT_EQ(Count(kClose), 1);
    EXPECT_EQ(Popups().WaitingCount(), 1u);

    PopupBase* a = Popups().GetActivePopup();
    a->Close();
    a->Close(); // already closing: the error line and the sound, and nothing else
    EXPECT_EQ(Errors("Can't close popup! Not latest popup."), 2);
    EXPECT_EQ(Count(kClose), 3);
    Run(0.7f);
    EXPECT_EQ(Current(), "B");
}

TEST_F(PopupTest, AFailingClosedActionIsLoggedAndTheCloseCompletes) {
    auto* a = Popups().ShowPopup<DefaultPopup>("A", false);
    Step();
    Show("B", true);
    a->SetPopupClosedAction([] { throw std::runtime_error("boom"); });
    eng::Ref<eng::Object> aObject(a->GetObject());
    a->Close();
    Run(0.7f);
    EXPECT_EQ(Errors("Error OnPopupClosed : boom"), 1);
    EXPECT_FALSE(aObject);
    EXPECT_EQ(Current(), "B");
}

TEST_F(PopupTest, AMissingTemplateIsAnErrorAndLeavesNoBackground) {
    EXPECT_EQ(Popups().ShowPopup("NoSuchPopup", false), nullptr);
    EXPECT_GE(Errors("NoSuchPopup"), 1);
    EXPECT_FALSE(Popups().AreThereActivePopups);
    EXPECT_FALSE(library->IsBackgroundActive());
}

TEST_F(PopupTest, ClearingRemovesEveryPopupWithoutAnimation) {
    Popups().ClearAll();
    EXPECT_FALSE(Popups().AreThereActivePopups);
    EXPECT_FALSE(library->IsBackgroundActive());

    Show("A");
    Step();
    eng::Ref<PopupBase> b(Show("B", true));
    Popups().ClearStackWithoutAnimation();
    EXPECT_FALSE(b);
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(Popups().AreThereActivePopups);
    Popups().ClearAll();
    EXPECT_EQ(Current(), "-");
    EXPECT_FALSE(Popups().AreThereActivePopups);
    EXPECT_EQ(Count(kClose), 0);
}

// A restart throws away every popup and back action, after the app's own clear steps.
TEST_F(PopupTest, ARestartClearsPopupsBackActionsAndTheRegisteredSteps) {
    Show("A");
    Step();
    eng::Ref<PopupBase> b(Show("B", true));
    ASSERT_FALSE(BackButtonHandler::Instance()->Events().empty());
    std::vector<std::string> order;
    GameRestart::AddClearStep([&] { order.push_back(Current()); });
    SceneController::ResetAndRestartGame();
    EXPECT_EQ(order, std::vector<std::string>{"A"}) << "the steps run before the popups go";
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(Popups().WaitingCount(), 0u);
    EXPECT_FALSE(Popups().AreThereActivePopups);
    EXPECT_TRUE(BackButtonHandler::Instance()->Events().empty());
    Step();
    EXPECT_FALSE(b);
}

// A destroyed current popup (its scene is gone) counts as none: the next one shows at once.
TEST_F(PopupTest, ADestroyedCurrentPopupCountsAsNone) {
    PopupBase* a = Show("A");
    Step();
    a->GetObject().Destroy();
    Show("B", true);
    EXPECT_EQ(Current(), "B");
}

TEST_F(PopupTest, TheDimBackgroundSwallowsTapsEvenWhenClear) {
    int clicks = 0;
    struct Counter : eng::Component {
        int* n = nullptr;
        void Hit() { ++*n; }
    };
    auto* counterObj = eng::Object::Create("Counter");
    auto* counter = counterObj->Add<Counter>();
    counter->n = &clicks;
    eng::Object* behind = eng::ui::Panel(canvas, {.name = "Behind", .size = {1920.0f, 1440.0f}});
    behind->SetAsFirstSibling();
    behind->Add<eng::Button>()->onClick.Add(eng::Callback<>(counter, &Counter::Hit));

    glm::vec2 middle{720.0f, 540.0f};
    eng::Input::InjectTap(middle);
    Step();
    EXPECT_EQ(clicks, 1);

    library->ShowPopupBackground(); // alpha 0 in this frame, fading in from the next
    ASSERT_EQ(library->PopupBackground->color.a, 0.0f);
    eng::Input::InjectTap(middle);
    Step();
    EXPECT_EQ(clicks, 1);

    library->HidePopupBackground();
    Run(0.3f);
    eng::Input::InjectTap(middle);
    Step();
    EXPECT_EQ(clicks, 2);
}

// The slide out ends 1.5 screen heights below the centre, in the units of the popup's canvas,
// whatever the window: the popup is gone from sight before it is destroyed.
TEST_F(PopupTest, ThePopupSlidesOutOneAndAHalfScreensDown) {
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        eng::Screen::SetSize(w, h);
        auto* a = dynamic_cast<SimplePopup*>(Show("A"));
        ASSERT_NE(a, nullptr);
        float canvasHeight = canvas->Get<eng::Canvas>()->CanvasSize().y;
        EXPECT_FLOAT_EQ(a->outPos.y, -1.5f * canvasHeight) << w << "x" << h;
        Popups().ClearAll();
        Step();
    }
}
