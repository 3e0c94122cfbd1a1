/*
 * Checks how taps, drags and toggles travel from the injected pointer to the components that
 * listen for them. A test puts boxes on the fixture's canvas, injects input at a box's screen
 * centre and runs a frame with Step before it looks at the result. Results come back through the
 * Clicks receiver, the shared journal or local lists that callbacks fill.
 */
#include "ui_fixture.h"

#include "engine/render/graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/toggle.h"

using namespace eng;

namespace {

// Shared by the components here, so that a test can compare the order of what they did. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

struct Clicks : Component {
    int count = 0;
    void Hit() {
        ++count;
        journal.push_back("click");
    }
};

// Reads the raw pointer in its update, as board input does.
struct PointerReader : Component {
    void OnUpdate() override {
        if (Input::PointerUp()) journal.push_back("update sees release");
    }
};

class EventTest : public test::UiTest {
protected:
    void SetUp() override {
        // The base call comes first: it resets the world, which must not happen after the receiver
        // has been created in it.
        UiTest::SetUp();
        journal.clear();
        receiver = Object::Create("receiver")->Add<Clicks>();
    }
    Object* MakeButton(Object* parent = nullptr) {
        Object* b = Box("button", {200, 100}, {0, 0}, parent);
        b->Add<Button>()->onClick.Add({receiver, &Clicks::Hit});
        return b;
    }
    Clicks* receiver = nullptr;
};

TEST_F(EventTest, ClicksAreDispatchedBeforeUpdatesAndTheRawPointerStaysReadable) {
    Object* b = MakeButton();
    Object::Create("reader")->Add<PointerReader>();
    Step();
    // Tap injects press and release for the same frame. The click reaches the journal during event
    // dispatch, and the reader's line follows in the update, where PointerUp is still true.
    Tap(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "update sees release"}));
}

// Each row covers the button with a full-screen box, changes one property of that cover and taps
// the button. Being transparent does not stop a graphic from taking taps; having its raycasts,
// component or object switched off does.
TEST_F(EventTest, WhatSwallowsATapAndWhatLetsItThrough) {
    struct Case {
        const char* name;
        void (*setup)(Object* cover);
        bool coverSwallows;
    };
    const Case cases[] = {
        {"alpha 0 blocker", [](Object* c) { c->Get<Sprite>()->color.a = 0.0f; }, true},
        {"group alpha 0", [](Object* c) { c->Add<CanvasGroup>()->alpha = 0.0f; }, true},
        {"raycast target off", [](Object* c) { c->Get<Sprite>()->raycastTarget = false; }, false},
        {"graphic disabled", [](Object* c) { c->Get<Sprite>()->SetEnabled(false); }, false},
        {"hidden", [](Object* c) { c->SetActive(false); }, false},
        {"group lets rays through", [](Object* c) { c->Add<CanvasGroup>()->blocksRaycasts = false; }, false},
    };
    for (const Case& c : cases) {
        // Comes on top of the SetUp the test framework has already run, and pairs with the
        // TearDown below. Each case gets a new receiver, so its count starts at 0.
        SetUp();
        Object* b = MakeButton();
        Object* cover = Box("cover", {1920, 1440});
        c.setup(cover);
        Step();
        Tap(b);
        EXPECT_EQ(receiver->count, c.coverSwallows ? 0 : 1) << c.name;
        TearDown();
    }
}

TEST_F(EventTest, NonInteractableButtonIsDrawnButTakesNoTap) {
    Object* b = MakeButton();
    auto* button = b->Get<Button>();
    button->interactable = false;
    Step();
    Input::InjectDown(At(b));
    Step();
    EXPECT_EQ(b->LocalScale(), glm::vec3(1.0f)) << "no press answer";
    Input::InjectUp(At(b));
    Step();
    EXPECT_EQ(receiver->count, 0);
    std::vector<GraphicEntry> drawn;
    CollectGraphics(drawn);
    // ASSERT and not EXPECT, because the next line reads drawn[0] and must not run on an empty
    // list.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].graphic->ObjectPtr(), b);

    // A group that is not interactable switches off the buttons under it the same way.
    button->interactable = true;
    Object* group = Object::Create("group", canvas);
    group->Rect().sizeDelta = {1920, 1440};
    b->SetParent(group);
    group->Add<CanvasGroup>()->interactable = false;
    Tap(b);
    EXPECT_EQ(receiver->count, 0);
    group->Get<CanvasGroup>()->interactable = true;
    Tap(b);
    EXPECT_EQ(receiver->count, 1);

    // A disabled button component: the graphic still takes the tap, nothing answers it.
    button->SetEnabled(false);
    Tap(b);
    EXPECT_EQ(receiver->count, 1);
}

TEST_F(EventTest, ButtonAnswersAPressAndSpringsBack) {
    Object* b = MakeButton();
    Color rest = b->Get<Sprite>()->color;
    Step();
    Input::InjectDown(At(b));
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_NEAR(b->LocalScale().x, 0.93f, 0.01f);
    EXPECT_LT(b->Get<Sprite>()->color.r, rest.r);
    Input::InjectUp(At(b));
    Step();
    // The colour is back after one frame, while the scale gets 60 more to spring back. Both are
    // compared exactly, so the spring has to end on 1 and not just near it.
    EXPECT_EQ(b->Get<Sprite>()->color, rest);
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(b->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(receiver->count, 1);
}

TEST_F(EventTest, ReleasingOffTheButtonOrDraggingIsNoClick) {
    Object* b = MakeButton();
    Step();
    Input::InjectDown(At(b));
    Step();
    Input::InjectUp({10, 10});
    Step();
    EXPECT_EQ(receiver->count, 0);
}

TEST_F(EventTest, ListenersRefuseDuplicatesAndLeaveByIdentity) {
    Listeners<> list;
    EXPECT_TRUE(list.Add({receiver, &Clicks::Hit}));
    EXPECT_FALSE(list.Add({receiver, &Clicks::Hit}));
    Clicks* other = Object::Create("other")->Add<Clicks>();
    EXPECT_TRUE(list.Add({other, &Clicks::Hit}));
    list.Invoke();
    // One call each, 1 + 1 = 2. After the removal below only other is called, so receiver stays at
    // 1 and other reaches 2.
    EXPECT_EQ(receiver->count + other->count, 2);

    EXPECT_TRUE(list.Remove({receiver, &Clicks::Hit})) << "a fresh callback of the same identity removes it";
    list.Invoke();
    EXPECT_EQ(receiver->count, 1);
    EXPECT_EQ(other->count, 2);

    // A listener may withdraw itself and a later one while the list runs; a dead receiver is skipped.
    Listeners<> chain;
    int first = 0, second = 0;
    // Declared before a because a's lambda captures it. That lambda also captures a itself by
    // reference, which works because it runs only on Invoke, when a is complete.
    Callback<> b(receiver, "second", [&] { ++second; });
    Callback<> a(receiver, "first", [&] {
        ++first;
        chain.Remove(a);
        chain.Remove(b);
    });
    chain.Add(a);
    chain.Add(b);
    chain.Invoke();
    chain.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    Listeners<> dead;
    dead.Add({other, &Clicks::Hit});
    other->GetObject().Destroy();
    dead.Invoke();
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventTest, ToggleFiresOnlyOnChange) {
    Object* o = Box("toggle", {90, 90});
    auto* t = o->Add<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.Add(Callback<bool>::Free("seen", [&](bool v) { seen.push_back(v); }));
    t->SetIsOn(true);
    t->SetIsOn(true);
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(false);
    // The first call turns it on and reports true, the second changes nothing, the third turns it
    // off silently, and the fourth finds it off already. The tap below turns it on again.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    Step();
    Tap(o);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(EventTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->Add<ToggleGroup>();
    std::vector<std::string> seen;
    Toggle* t[3];
    Object* o[3];
    for (int i = 0; i < 3; ++i) {
        o[i] = Box("t" + std::to_string(i), {90, 90}, {i * 200.0f, 0});
        Object* check = Object::Create("check", o[i]);
        t[i] = o[i]->Add<Toggle>();
        t[i]->checkmark = Ref<Object>(check);
        t[i]->SetGroup(group);
        t[i]->onValueChanged.Add(Callback<bool>(
            t[i], "log", [&seen, i](bool v) { seen.push_back(std::to_string(i) + (v ? "on" : "off")); }));
    }
    t[0]->SetIsOn(true);
    Step();
    Tap(o[2]);
    // SetIsOn gives 0on. The tap on 2 makes the group switch 0 off first, then 2 reports that it
    // is on.
    EXPECT_EQ(seen, (std::vector<std::string>{"0on", "0off", "2on"}));
    EXPECT_EQ(group->ActiveToggle(), t[2]);
    EXPECT_FALSE(o[0]->Find("check")->ActiveSelf());
    EXPECT_TRUE(o[2]->Find("check")->ActiveSelf());
    Tap(o[2]);
    EXPECT_TRUE(t[2]->IsOn()) << "the one that is on stays on";
}

TEST_F(EventTest, EnterExitAndDragReachTheirReceivers) {
    Object* o = Box("drag", {300, 300});
    auto* l = o->Add<PointerListener>();
    auto* d = o->Add<DragReceiver>();
    std::vector<std::string> seen;
    auto log = [&](const char* what) {
        return Callback<const PointerEvent&>::Free(
            what, [&seen, what](const PointerEvent&) { seen.push_back(what); });
    };
    l->onEnter.Add(log("enter"));
    l->onExit.Add(log("exit"));
    l->onDown.Add(log("down"));
    l->onUp.Add(log("up"));
    l->onClick.Add(log("click"));
    d->onBeginDrag.Add(log("begin"));
    d->onDrag.Add(log("drag"));
    d->onEndDrag.Add(log("end"));
    Step();
    glm::vec2 c = At(o);
    Input::InjectDown(c);
    Step();
    Input::InjectMove(c + glm::vec2(4, 0)); // below the drag threshold
    Step();
    // 40 pixels is past the threshold, so this frame gives both begin and the first drag, where
    // the move of 4 gave neither.
    Input::InjectMove(c + glm::vec2(40, 0));
    Step();
    Input::InjectMove(c + glm::vec2(80, 0));
    Step();
    // The box reaches 150 from its centre, so 400 is outside. This one frame gives drag, exit, up
    // and end, and no click although one is listened for.
    Input::InjectUp(c + glm::vec2(400, 0));
    Step();
    // The last move goes out of the box: it is still dragged, then the finger leaves and lifts.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "drag", "exit", "up",
                                              "end"}));
}

} // namespace
