/*
 * Checks which action a press of the back key runs. BackButtonHandler keeps a list of actions and
 * takes the newest that may run; with an empty list it opens the option popup. Window supplies
 * plain actions that record their runs, while popups shown through PopupTest bring their own close
 * actions. Press injects the key and steps one frame, so the frames run between presses decide
 * whether the next one counts.
 */
#include "popup_fixture.h"

#include "engine/ui/input.h"
#include "game/framework/popup/back_button_handler.h"

using namespace game;
using popup_fixture::PopupTest;

namespace {

// Each run appends the object's name to the list behind out, which must be set first, as
// MakeWindow does. The suffix in Other shows which of the two operations ran.
struct Window : eng::Component {
    std::vector<std::string>* out = nullptr;
    void Close() { out->push_back(Name()); }
    void Other() { out->push_back(Name() + ".other"); }
};

class BackKeyTest : public PopupTest {
protected:
    void SetUp() override {
        // The base resets the world, so the templates and the started handler have to come after
        // it.
        PopupTest::SetUp();
        Register<FullScreenPopup>("Cover");
        Register<FullScreenPopup>("ErrorPopup_Cover");
        handler = BackButtonHandler::Instance();
        handler->StartBackButtonEvent();
    }
    Window* MakeWindow(const char* name) {
        auto* w = eng::Object::Create(name)->Add<Window>();
        w->out = &ran;
        return w;
    }
    void Press() {
        eng::Input::InjectKey(eng::Key::Back);
        Step();
    }
    BackButtonHandler* handler = nullptr;
    std::vector<std::string> ran;
};

} // namespace

TEST_F(BackKeyTest, RunsTheNewestActionAndSeesNoSecondPressWithinAThirdOfASecond) {
    Window* w1 = MakeWindow("w1");
    Window* w2 = MakeWindow("w2");
    handler->RegisterEvent({w1, &Window::Close});
    handler->RegisterEvent({w2, &Window::Close});
    handler->RegisterEvent({w2, &Window::Close}); // the same action is kept once
    EXPECT_EQ(handler->Events().size(), 2u);

    Press();
    EXPECT_EQ(ran, std::vector<std::string>{"w2"});
    // This is 12 frames, so the next press lands about 0.22 seconds after the first and is
    // ignored. The third lands about 0.38 seconds after the first and runs, though only 0.17 after
    // the ignored one: an ignored press does not restart the wait.
    Run(0.2f);
    Press();
    EXPECT_EQ(ran.size(), 1u);
    Run(0.15f);
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"w2", "w1"}));
}

TEST_F(BackKeyTest, RemoveEventTakesOnlyTheNewerActionOfThatOwner) {
    Window* w = MakeWindow("w");
    handler->RegisterEvent({w, &Window::Close});
    handler->RegisterEvent({w, &Window::Other});
    handler->RemoveEvent({w, &Window::Close}); // the operation is not compared
    ASSERT_EQ(handler->Events().size(), 1u);
    handler->ExecuteAll();
    // Had Close been the one removed, this would read "w.other".
    EXPECT_EQ(ran, std::vector<std::string>{"w"});
    EXPECT_TRUE(handler->Events().empty());
}

TEST_F(BackKeyTest, PassesOverPopupsWaitingOnTheStackAndLeavesThemTheirActions) {
    Show("A");
    Step();
    Show("B", true);
    Run(0.7f);
    Press(); // A's close, not the hidden B's
    EXPECT_EQ(Errors("Not latest popup"), 0);
    Run(0.7f);
    EXPECT_EQ(Current(), "B");
    Run(0.7f);
    Press();
    Run(0.7f);
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(Errors("Not latest popup"), 0);
    EXPECT_TRUE(handler->Events().empty());
}

TEST_F(BackKeyTest, AnActionOfADestroyedWindowUsesUpThePressAndWritesTheCloseError) {
    Window* older = MakeWindow("older");
    handler->RegisterEvent({older, &Window::Close});
    PopupBase* a = Show("A");
    Run(0.7f);
    a->GetObject().Destroy(); // its scene went away with the action still listed
    Step();
    Press();
    EXPECT_EQ(Errors("Can't close popup! Not latest popup."), 1);
    EXPECT_TRUE(ran.empty());
    // The press dropped the dead action from the list but did not go on to the older one, which
    // needs a press of its own.
    EXPECT_EQ(handler->Events().size(), 1u);
    Run(0.35f);
    Press();
    EXPECT_EQ(ran, std::vector<std::string>{"older"});
}

TEST_F(BackKeyTest, WhichPopupsInFrontLetTheKeyThrough) {
    struct Case {
        const char* popup;
        bool closes;
    };
    // The name decides, not the type: Cover and ErrorPopup_Cover share one class, as do A and
    // ForceUpdatePopup, yet in each pair only one closes.
    for (Case c : {Case{"A", true}, Case{"Cover", false}, Case{"ErrorPopup_Cover", true},
                   Case{"ForceUpdatePopup", false}}) {
        SCOPED_TRACE(c.popup);
        Show(c.popup);
        Run(0.7f);
        handler->BlockBackButton(false); // whoever blocked it has unblocked it
        Press();
        Run(0.7f);
        EXPECT_EQ(Current(), c.closes ? "-" : c.popup);
        Popups().ClearAll();
        handler->RemoveAllEvents();
        // Longer than the wait after a press, so the next case's press is not swallowed.
        Run(0.4f);
    }
}

TEST_F(BackKeyTest, ABlockedKeyDoesNothingAndAnEmptyListOpensTheOptionPopup) {
    handler->BlockBackButton(true);
    Press();
    EXPECT_EQ(Current(), "-");
    handler->BlockBackButton(false);
    // This press follows the blocked one by a single frame and still works, so a blocked press
    // does not start the wait.
    Press();
    EXPECT_EQ(Current(), "OptionPopup");
}
