/*
 * Runs the real application loop with a window and checks that frames advance and that each way of
 * quitting, by signal, by request or from the game, ends the loop and runs the quit handlers once.
 * A component records each quit in a shared list, which the fixture empties along with the world
 * before a test.
 */
#include "engine/app/app.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> seen;

// Records whether its object is still alive and can still find its child, so the text tells a quit
// sent before teardown from one sent during it.
struct Saver : Component {
    void OnQuit() override {
        // Quit handlers run while every object still lives.
        seen.push_back(GetObject().IsAlive() && GetObject().Find("child") ? "quit with child" : "quit alone");
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        seen.clear();
    }
    void TearDown() override { World::ResetAll(); }
};

TEST_F(AppTest, RunsFramesAndQuitsThroughTheWorldOnSigterm) {
    Object* o = Object::Create("saver");
    o->Add<Saver>();
    Object::Create("child", o)->Add<Sprite>();
    int events = 0;
    auto start = std::chrono::steady_clock::now();
    App app({"test", 640, 480, false, 0});
    app.SetEventHandler([&](const SDL_Event&) { ++events; });
    ASSERT_TRUE(app.Open());
    ASSERT_TRUE(app.RunFrame());
    double firstPicture = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(firstPicture, 1.0);
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(Time::FrameCount(), 2u);
    EXPECT_GT(events, 0); // the window's own events reach the handler
    // raise returns after the signal's handler has run, so the very next RunFrame has to notice
    // the quit.
    std::raise(SIGTERM);
    EXPECT_FALSE(app.RunFrame());
    EXPECT_FALSE(app.RunFrame()); // stays quit
    // A single entry after two refused frames shows that the second did not send the quit again.
    EXPECT_EQ(seen, std::vector<std::string>{"quit with child"});
    EXPECT_TRUE(World::IsQuitting());
}

TEST_F(AppTest, RequestedQuitAlsoRunsTheQuitHandlersOnce) {
    Object::Create("saver")->Add<Saver>();
    App app({"test", 480, 360, false, 0});
    ASSERT_TRUE(app.Open());
    app.RequestQuit();
    // The quit is requested before the loop starts, so Run has to send it and return 0 instead of
    // waiting for an event.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(seen.size(), 1u);
}

// The game's own quit comes from a click inside a frame: that frame ends with every object still
// answering, and the loop sends the quit before the next one; a quit sent mid-frame ends it too.
TEST_F(AppTest, AQuitFromTheGameIsSentBetweenFramesAndEndsTheLoop) {
    struct Counter : Component {
        int frames = 0;
        void OnUpdate() override { ++frames; }
    };
    for (bool sentMidFrame : {false, true}) {
        // The fixture resets once per test, so the second pass has to clear the first pass's
        // objects and records itself.
        World::ResetAll();
        seen.clear();
        Object::Create("saver")->Add<Saver>();
        Counter* counter = Object::Create("counter")->Add<Counter>();
        App app({"test", 320, 240, false, 0});
        ASSERT_TRUE(app.Open());
        ASSERT_TRUE(app.RunFrame());
        if (sentMidFrame)
            World::SendQuit();
        else
            App::RequestQuitFromGame();
        EXPECT_FALSE(app.RunFrame()) << sentMidFrame;
        EXPECT_FALSE(app.RunFrame()) << sentMidFrame;
        // The one update comes from the first RunFrame. The counter can still be read because its
        // object lives until the next reset.
        EXPECT_EQ(counter->frames, 1) << sentMidFrame;
        EXPECT_EQ(seen.size(), 1u) << sentMidFrame;
        // The request is static and outlives this App, so a leftover one would end the next App's
        // loop.
        EXPECT_FALSE(App::TakeQuitFromGame()) << sentMidFrame;
    }
}

} // namespace
