/*
 * Tests the life of objects and components: when their hooks run, what handles report after
 * destruction, and how scenes, templates, transforms and callbacks behave. Components and template
 * builders append words to one shared journal, which is compared with an exact sequence. Time
 * moves only through Step, so entries found before the first Step were made at once by the call
 * itself. The fixture resets the world around each test and empties the journal before it.
 */
#include "engine/scene/callback.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> journal;

// Logs each hook under its tag, so one journal can show how the hooks of several components
// interleave.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p")
        : tag(std::move(t)) {}
    void OnCreated() override { journal.push_back(tag + ".created"); }
    void OnEnable() override { journal.push_back(tag + ".enable"); }
    void OnStart() override { journal.push_back(tag + ".start"); }
    void OnUpdate() override { journal.push_back(tag + ".update"); }
    void OnDisable() override { journal.push_back(tag + ".disable"); }
    void OnDestroyed() override { journal.push_back(tag + ".destroyed"); }
};

// Logs only updates, which keeps the journal down to the visiting order that UpdateOrder decides.
struct Ordered : Component {
    int order;
    std::string tag;
    Ordered(int o, std::string t)
        : order(o)
        , tag(std::move(t)) {}
    int UpdateOrder() const override { return order; }
    void OnUpdate() override { journal.push_back(tag); }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        journal.clear();
    }
    void TearDown() override { World::ResetAll(); }
    // One whole frame; EndFrame belongs to it because destroyed objects are released there.
    static void Step(float dt = 1.0f / 60.0f) {
        World::Frame(dt);
        World::EndFrame();
    }
};

TEST_F(ObjectTest, HooksRunInOrderAndStartWaitsForTheFrame) {
    Object* o = Object::Create("a");
    o->Add<Probe>("a");
    // Creation and enabling happen inside Add, while start and the first update wait for the next
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enable", "a.start", "a.update"}));
}

TEST_F(ObjectTest, ConstructionScopeRunsAllCreatedHooksBeforeAnyStart) {
    World::RegisterTemplate("pair", [](Object& root) {
        root.Add<Probe>("x");
        Object::Create("child", &root)->Add<Probe>("y");
        journal.push_back("built");
    });
    Object::Instantiate("pair");
    // "built" comes first although both components were added before it was logged: inside a
    // template the hooks are held back until the builder returns. They then run object by object,
    // root before child.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "x.created", "x.enable", "y.created", "y.enable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.start", "y.start", "x.update", "y.update"}));
}

TEST_F(ObjectTest, HiddenObjectIsCreatedOnFirstActivationAndStartsOnce) {
    Object* o = Object::Create("a");
    o->SetActive(false);
    // Added to an inactive object, the component gets no hook at all, not even OnCreated, and a
    // passing frame does not change that.
    o->Add<Probe>("a");
    Step();
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    Step();
    o->SetActive(false);
    o->SetActive(true);
    Step();
    // The second activation brings enable and update again but neither created nor start, which
    // run once in a component's life.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enable", "a.start", "a.update", "a.disable",
                                                 "a.enable", "a.update"}));
}

TEST_F(ObjectTest, DestroyedHandlesTestAsNoneButStayAssigned) {
    Object* o = Object::Create("a");
    auto* p = o->Add<Probe>();
    Ref<Object> ro(o);
    Ref<Probe> rp(p);
    // The handles turn false at once, before any frame has run. IsAssigned still tells a handle
    // whose target died from one that was never set; access through the arrow throws, while Get
    // returns null.
    Object::Destroy(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(ro.IsAssigned());
    EXPECT_THROW((void)ro->Name(), DeadReference);
    EXPECT_EQ(ro.Get(), nullptr);
    Step(); // memory goes at the end of the frame; the handles stay safe
    EXPECT_FALSE(ro);
}

TEST_F(ObjectTest, InstanceIdsAreNeverReused) {
    Object* a = Object::Create("a");
    InstanceId first = a->Id();
    a->Destroy();
    // The frame lets the first object's memory go, so the second could land at the same address;
    // the ids must differ even then.
    Step();
    Object* b = Object::Create("b");
    EXPECT_NE(first, b->Id());
    EXPECT_GT(b->Id(), first);
}

TEST_F(ObjectTest, UpdateOrderThenCreationOrder) {
    Object* o = Object::Create("o");
    // The two components of order 5 tie, and the one added first is updated first; -1 runs ahead
    // of both although it was added between them.
    o->Add<Ordered>(5, "late");
    o->Add<Ordered>(-1, "early");
    o->Add<Ordered>(5, "late2");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "late", "late2"}));
}

TEST_F(ObjectTest, InactiveObjectsAreNotVisited) {
    Object* o = Object::Create("o");
    o->Add<Ordered>(0, "u");
    Step();
    o->SetActive(false);
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"u"}));
}

TEST_F(ObjectTest, SceneLoadKeepsKeptObjectsAndEndsWhenTheFrameStarts) {
    World::RegisterScene("One", [] { Object::Create("inOne")->Add<Probe>("one"); });
    World::RegisterScene("Two", [] { Object::Create("inTwo")->Add<Probe>("two"); });
    Object* kept = Object::Create("kept");
    kept->DontDestroyOnLoad();
    World::LoadScene("One");
    // LoadScene only asks for the scene: its name stays empty and nothing is built until the next
    // frame begins.
    EXPECT_EQ(World::ActiveSceneName(), "");
    Step();
    EXPECT_EQ(World::ActiveSceneName(), "One");
    // Held as a Ref because loading the second scene destroys this object, and a raw pointer could
    // not be asked whether it still lives.
    Ref<Object> inOne(World::FindObject("inOne"));
    ASSERT_TRUE(inOne);
    World::LoadScene("Two");
    Step();
    EXPECT_FALSE(inOne);
    EXPECT_TRUE(World::FindObject("kept"));
    EXPECT_TRUE(World::FindObject("inTwo"));
}

TEST_F(ObjectTest, FindActiveSeesOnlyActiveComponents) {
    Object* o = Object::Create("o");
    auto* p = o->Add<Probe>();
    EXPECT_EQ(World::FindActive<Probe>(), p);
    o->SetActive(false);
    EXPECT_EQ(World::FindActive<Probe>(), nullptr);
}

TEST_F(ObjectTest, ExceptionInAHookIsReportedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> errors;
    World::SetErrorSink([&](std::string_view e) { errors.emplace_back(e); });
    Object::Create("t")->Add<Thrower>();
    Object::Create("o")->Add<Ordered>(1, "after");
    Step();
    // The sink refers to a local vector, so it is taken off before that vector goes; doing it
    // ahead of the ASSERT covers an early return as well.
    World::SetErrorSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
}

// One owner a name: a second registration is an error and leaves the first builder; only an
// explicit replace changes it, and a replace of nothing is an error too.
TEST_F(ObjectTest, ATemplateNameHasOneOwnerAndAReplaceSaysSo) {
    std::vector<std::string> errors;
    World::SetErrorSink([&](std::string_view e) { errors.emplace_back(e); });
    World::RegisterTemplate("fx", [](Object&) { journal.push_back("first"); });
    World::RegisterTemplate("fx", [](Object&) { journal.push_back("second"); });
    // Builds with the first registration: the second was reported and dropped, which leaves
    // "first" in the journal.
    Object::Instantiate("fx");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"fx\" registered twice"), std::string::npos) << errors[0];
    World::ReplaceTemplate("fx", [](Object&) { journal.push_back("own"); });
    Object::Instantiate("fx");
    // Still one error, since replacing a registered name is allowed and reports nothing.
    EXPECT_EQ(errors.size(), 1u);
    World::ReplaceTemplate("other", [](Object&) {});
    World::SetErrorSink(nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("\"other\" replaced before it was registered"), std::string::npos) << errors[1];
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "own"}));
}

TEST_F(ObjectTest, TransformsCompose) {
    Object* parent = Object::Create("p");
    parent->SetLocalPosition({2.0f, 1.0f, -5.0f});
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    Object* child = Object::Create("c", parent);
    child->SetLocalPosition({1.0f, 0.0f, -3.0f});
    // The parent's scale applies to the child's offset before its position is added: x is 2 + 2 *
    // 1 = 4, and z is -5 + 1 * -3 = -8.
    EXPECT_FLOAT_EQ(child->Position().x, 4.0f);
    EXPECT_FLOAT_EQ(child->Position().z, -8.0f);
    child->SetPosition({0.0f, 0.0f, 0.0f});
    // Setting a world position solves backwards for the local one: x is (0 - 2) / 2 = -1 and y is
    // (0 - 1) / 2 = -0.5.
    EXPECT_FLOAT_EQ(child->LocalPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(child->LocalPosition().y, -0.5f);
    child->SetLocalEuler({0.0f, 180.0f, 0.0f}); // a half turn about y mirrors
    EXPECT_NEAR(child->LossyScale().x, -2.0f, 1e-5f);
}

TEST_F(ObjectTest, RectAnchorsFollowTheParentRect) {
    Object* canvas = Object::Create("canvas");
    canvas->SetRectSize({1920.0f, 1440.0f});
    Object* corner = Object::Create("corner", canvas);
    auto& r = corner->Rect();
    r.anchorMin = r.anchorMax = {1.0f, 1.0f};
    r.pivot = {1.0f, 1.0f};
    r.anchoredPosition = {-10.0f, -10.0f};
    // Local positions count from the middle of the 1920 by 1440 parent, so its upper right corner
    // is (960, 720); the anchored offset of -10 on both axes gives (950, 710).
    EXPECT_FLOAT_EQ(corner->LocalPosition().x, 950.0f);
    EXPECT_FLOAT_EQ(corner->LocalPosition().y, 710.0f);
    corner->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Moving by local position rewrites the anchored one: the middle lies 960 to the left of the
    // anchor at the right edge.
    EXPECT_FLOAT_EQ(corner->Rect().anchoredPosition.x, -960.0f);
}

TEST_F(ObjectTest, CallbacksCompareByReceiverAndOperation) {
    struct Receiver : Component {
        int hits = 0;
        void Hit() { ++hits; }
        void Other() {}
    };
    Object* o = Object::Create("o");
    auto* r = o->Add<Receiver>();
    // Equality looks at the receiver and the member function, so two callbacks made separately for
    // the same pair are equal.
    Callback<> a(r, &Receiver::Hit), b(r, &Receiver::Hit), c(r, &Receiver::Other);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    a();
    EXPECT_EQ(r->hits, 1);
    o->Destroy();
    EXPECT_FALSE(a.ReceiverAlive());
    a(); // a dead receiver is never reached
    // Two lambdas have different types and cannot be matched by their code, so the given name
    // serves as the identity of the operation.
    Callback<> named(nullptr, "op", [] {}), named2(nullptr, "op", [] {});
    EXPECT_EQ(named, named2);
}

} // namespace
