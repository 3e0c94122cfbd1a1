/*
 * Drives an Animator through whole frames and checks what its clips write to a small object tree:
 * transforms, a tint, a sprite name and the active flag. Clips are built first, moved into the
 * animator, and then advanced by Step, which also takes up any waiting trigger. Errors from the
 * world are collected in the fixture, so tests can check both that none came and what one said.
 */
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Stand-ins for drawn things: a tint, and a picture by name.
struct Tint : Component {
    Color color;
};
struct Picture : Component {
    std::string sprite;
    // Stores its own copy of the name, so the view has to last only for the call.
    void SetSprite(std::string_view name) { sprite = name; }
};

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        root = Object::Create("fx");
        glow = Object::Create("Glow", root);
        glow->Add<Tint>();
        glow->Add<Picture>();
        animator = root->Add<Animator>();
    }
    void TearDown() override {
        // The sink captures this fixture, so it is taken away before the fixture is destroyed.
        World::SetErrorSink(nullptr);
        World::ResetAll();
    }
    // The default of 0.125 s is exact in binary, so eight steps add up to 1 s without drift and
    // land right on key times.
    static void Step(float dt = 0.125f, int n = 1) {
        for (int i = 0; i < n; ++i) {
            World::Frame(dt);
            World::EndFrame();
        }
    }
    Object* root = nullptr;
    Object* glow = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> errors;
};

TEST_F(ClipTest, TracksEventsAndTheDefaultClip) {
    std::vector<std::string> log;
    Clip idle("Idle", 1.0f, true);
    // An empty path means the animator's own object; "Glow" below names its child.
    idle.Scale("", {{0.0f, glm::vec3(1.0f)}, {0.5f, glm::vec3(2.0f)}, {1.0f, glm::vec3(1.0f)}})
        .Event(0.0f, [&] { log.push_back("loop@" + std::to_string(Time::Now())); });
    Clip pop("FX_Pop", 0.5f);
    pop.Position("Glow", {{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(4.0f, 0.0f, 0.0f), Ease::InQuad}})
        .Alpha<Tint>("Glow", {{0.0f, 0.0f}, {0.5f, 1.0f}})
        .Active("Glow", {{0.0f, true}, {0.375f, false}})
        .SpriteSwap<Picture>("Glow", {{0.0f, "pop_a"}, {0.25f, "pop_b"}})
        .Event(0.25f, [&] { log.push_back("half"); })
        .Event(0.5f, [&] { log.push_back("end"); })
        .Then("Idle");
    animator->AddClip(std::move(idle));
    animator->AddClip(std::move(pop));
    EXPECT_FLOAT_EQ(animator->ClipLength("FX_Pop"), 0.5f);

    Step(); // the default (first) clip starts on its own
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    // The first step brings the clip to 0.125 s, a quarter of the way to the key at 0.5 s: 1 +
    // 0.25 * (2 - 1) = 1.25.
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1.25f);
    EXPECT_EQ(log, std::vector<std::string>{"loop@0.125000"});
    Step(0.125f, 7); // 1 s: the loop comes round again
    EXPECT_EQ(log.size(), 2u);

    animator->SetTrigger("Pop"); // "Pop" is not a clip; "FX_Pop" is
    Step();
    EXPECT_EQ(animator->CurrentClip(), "FX_Pop");
    // The ease on a key shapes the stretch leading up to it. At 0.125 of 0.5 s, InQuad gives 0.25
    // squared = 0.0625 of the way to 4.
    EXPECT_FLOAT_EQ(glow->LocalPosition().x, 4.0f * 0.0625f);
    EXPECT_FLOAT_EQ(glow->Get<Tint>()->color.a, 0.25f);
    EXPECT_EQ(glow->Get<Picture>()->sprite, "pop_a");
    Step();
    EXPECT_EQ(log.back(), "half");
    EXPECT_EQ(glow->Get<Picture>()->sprite, "pop_b");
    Step();
    EXPECT_FALSE(glow->ActiveSelf());
    Step();
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(glow->LocalPosition().x, 4.0f);
    EXPECT_EQ(animator->CurrentClip(), "Idle"); // then back to idle
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClipTest, TriggerSetInTheFrameTheObjectIsShownHolds) {
    Clip idle("Idle", 1.0f, true);
    idle.Position("", {{0.0f, glm::vec3(0.0f)}});
    Clip down("LevelSuccessA_Down", 0.5f);
    down.Position("", {{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(0.0f, -2.0f, 0.0f)}});
    animator->AddClip(std::move(idle));
    animator->AddClip(std::move(down));
    root->SetActive(false);
    Step();
    animator->SetTrigger("LevelSuccessA_Down");
    root->SetActive(true); // plays the default on showing; the trigger waits
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    Step();
    EXPECT_EQ(animator->CurrentClip(), "LevelSuccessA_Down");
    // Runs past the 0.5 s end. The clip neither loops nor names a next one, so it stops and holds
    // its last key.
    Step(0.125f, 4);
    EXPECT_EQ(root->LocalPosition().y, -2.0f);
    EXPECT_FALSE(animator->IsPlaying());

    animator->SetTrigger("Nothing");
    Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nothing"), std::string::npos);
    // Play reports an unknown clip inside the call, with no frame needed.
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ClipTest, RunsOnScaledTime) {
    Clip c("Move", 1.0f);
    c.Position("", {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f, 0.0f, 0.0f)}});
    animator->AddClip(std::move(c));
    Time::SetScale(2.0f);
    Step(0.125f, 2);
    // Two frames of 0.125 s at scale 2 are 0.5 s of game time, half of the move.
    EXPECT_FLOAT_EQ(root->LocalPosition().x, 0.5f);
}

} // namespace
