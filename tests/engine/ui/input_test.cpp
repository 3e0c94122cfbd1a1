/*
 * Checks what Input reports, frame by frame, about touches, the primary pointer and the back key.
 * Input comes in as injected touches, raw SDL events or a timed script; Step then runs one frame,
 * and the values read after it describe that frame. Sample takes several of them at once so that a
 * test can compare them together.
 */
#include "ui_fixture.h"

#include "engine/time/clock.h"

#include <SDL2/SDL.h>

using namespace eng;

namespace {

class InputTest : public test::UiTest {};

struct Frame {
    bool down, held, up;
    int count;
    TouchPhase phase;
};

// Touch 0 is asked for only when there is one. With none, phase is filled with Stationary, so it
// has a meaning only when count is above 0.
Frame Sample() {
    return {Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::TouchCount(),
            Input::TouchCount() ? Input::GetTouch(0).phase : TouchPhase::Stationary};
}

TEST_F(InputTest, PointerPhasesAcrossFrames) {
    Input::InjectDown({100, 100});
    Step();
    Frame f = Sample();
    EXPECT_TRUE(f.down && f.held && !f.up) << "held is true on the down frame";
    EXPECT_EQ(f.phase, TouchPhase::Began);

    Step();
    f = Sample();
    EXPECT_TRUE(!f.down && f.held && !f.up);
    EXPECT_EQ(f.phase, TouchPhase::Stationary);

    // From (100, 100) to (130, 90) gives a delta of (30, -10), while pressPosition keeps the point
    // of the press.
    Input::InjectMove({130, 90});
    Step();
    EXPECT_EQ(Sample().phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).delta, glm::vec2(30, -10));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, glm::vec2(100, 100));

    // The release brings a new position too, yet the phase is Ended and not Moved. Held stays true
    // in the release frame and drops one frame later.
    Input::InjectUp({140, 90});
    Step();
    f = Sample();
    EXPECT_TRUE(!f.down && f.held && f.up);
    EXPECT_EQ(f.count, 1) << "a touch that ends is counted in the frame it ends";
    EXPECT_EQ(f.phase, TouchPhase::Ended);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(140, 90));

    Step();
    f = Sample();
    EXPECT_TRUE(!f.down && !f.held && !f.up);
    EXPECT_EQ(f.count, 0);
}

TEST_F(InputTest, DownHeldAndUpInOneFrame) {
    Input::InjectTap({50, 60});
    Step();
    Frame f = Sample();
    EXPECT_TRUE(f.down && f.held && f.up);
    EXPECT_EQ(f.count, 1);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(InputTest, PrimaryPointerIsTheFirstFingerUntilItLifts) {
    Input::InjectDown({10, 10}, 1);
    Step();
    Input::InjectDown({500, 500}, 2);
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 10));
    // In its release frame finger 1 is still the primary pointer, so PointerUp is true. Finger 2
    // takes over one frame later, at its own position.
    Input::InjectUp({10, 10}, 1);
    Step();
    EXPECT_TRUE(Input::PointerUp());
    Step();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(500, 500));
    EXPECT_FALSE(Input::PointerDown()) << "the second finger became primary but did not go down now";
    EXPECT_TRUE(Input::PointerHeld());
}

TEST_F(InputTest, SdlMouseIsOneFingerAndRealTouchesWork) {
    // SDL gives finger positions from 0 to 1, so this size leads to the numbers below: 0.5 * 1000
    // = 500 and 0.25 * 500 = 125. The mouse position is already in pixels.
    Screen::SetSize(1000, 500);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 30;
    Input::HandleEvent(e);
    SDL_Event copy = e;
    copy.button.which = SDL_TOUCH_MOUSEID; // the mouse copy of a touch
    Input::HandleEvent(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 99;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Input::HandleEvent(finger);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, 30));
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(500, 125));

    finger.type = SDL_FINGERUP;
    Input::HandleEvent(finger);
    e.type = SDL_MOUSEBUTTONUP;
    Input::HandleEvent(e);
    Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::TouchCount(), 2);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Input::HandleEvent(e);
    Step();
    EXPECT_TRUE(Input::BackPressed());
    // No key-up event was sent, so BackPressed reports the press itself and not a key that is
    // held.
    Step();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, ScriptReplaysTheSameFramesEachTime) {
    // Runs 12 frames, 0.2 s, which goes past the last entry at 0.12 s and so shows that nothing
    // follows the release. The pointer is held in frames 2 to 7, which makes six h in the log.
    auto record = [] {
        Input::Play({{{0.05, {10, 10}, ScriptPhase::Down},
                      {0.05, {20, 10}, ScriptPhase::Move},
                      {0.10, {60, 10}, ScriptPhase::Move},
                      {0.12, {60, 10}, ScriptPhase::Up}}});
        std::string log;
        for (int i = 0; i < 12; ++i) {
            Step(1.0f / 60.0f);
            if (Input::PointerDown()) log += "D" + std::to_string(i);
            if (Input::PointerHeld()) log += "h";
            if (Input::PointerUp()) log += "U" + std::to_string(i);
        }
        return log;
    };
    std::string first = record();
    World::ResetAll();
    std::string second = record();
    EXPECT_EQ(first, second);
    // 0.05 s is reached in frame 3 (0-based 2), 0.12 s in frame 8 (0-based 7).
    EXPECT_EQ(first, "D2hhhhhhU7");
}

} // namespace
