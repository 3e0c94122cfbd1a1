#pragma once
// The pointer as touches, the back key and typed text, gathered once a frame.
//
// The mouse is one finger (id 0); real touches keep their own ids. The state a frame sees is
// gathered at the start of the frame (the World's input phase), so every reader in the frame agrees.
// A touch that ends is still counted in the frame it ends; a touch that begins and ends within one
// frame shows its down, held and release all in that frame. UI events do not consume the raw
// pointer: game code reads it even over buttons.
//
// Positions are screen pixels, origin top-left, y down.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

union SDL_Event;

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // since the last frame
    glm::vec2 pressPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool began = false; // went down this frame (may also have ended this frame)
    bool ended = false; // lifted this frame
};

// Keys that edit text or navigate; Back is Escape (and the platform's back button).
enum class Key { Back, Backspace, Delete, Left, Right, Home, End, Enter };

// One keyboard event of this frame, in the order typed: text or an editing key.
struct KeyStroke {
    std::string text; // UTF-8 text, empty for a key
    Key key = Key::Enter;
    bool IsText() const { return !text.empty(); }
};

enum class ScriptPhase { Down, Move, Up };

// A recorded or written list of touches; each step is delivered in the first frame whose real
// time (or frame number) reaches its stamp, so a replay repeats exactly.
struct TouchStep {
    double at = 0.0; // real seconds since start, or a frame number with `byFrame`
    glm::vec2 position{0.0f};
    ScriptPhase phase = ScriptPhase::Down;
    int fingerId = 0;
};
struct TouchScript {
    std::vector<TouchStep> steps;
    bool byFrame = false;
};

class Input {
public:
    // --- touches ---------------------------------------------------------------------------
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // --- the primary pointer (the first finger down, or the mouse) --------------------------
    static bool PointerDown();          // went down this frame
    static bool PointerHeld();          // was down at some moment of this frame, the down frame included
    static bool PointerUp();            // was released this frame
    static glm::vec2 PointerPosition(); // last known, also while hovering with the mouse
    static float ScrollDelta();         // wheel steps this frame, positive away from the user
    // The mouse position while no button is down; used for hover.
    static bool HasHover();

    // --- keys ------------------------------------------------------------------------------
    static bool BackPressed(); // Escape this frame
    static bool KeyPressed(Key key);
    static const std::vector<KeyStroke>& KeyStrokes();
    // Asks the platform for text events (an on-screen keyboard on phones).
    static void SetTextInputActive(bool active);
    static bool TextInputActive();

    // --- feeding ---------------------------------------------------------------------------
    // Called by the app loop for every SDL event, between frames.
    static void HandleEvent(const SDL_Event& event);
    // Injected input for tests and replays; it is gathered at the next frame's input phase.
    static void InjectDown(glm::vec2 position, int fingerId = 0);
    static void InjectMove(glm::vec2 position, int fingerId = 0);
    static void InjectUp(glm::vec2 position, int fingerId = 0);
    static void InjectTap(glm::vec2 position, int fingerId = 0); // down and up in one frame
    static void InjectHover(glm::vec2 position);
    static void InjectScroll(float steps);
    static void InjectKey(Key key);
    static void InjectText(std::string utf8);
    static void Play(TouchScript script);
    static bool IsPlaying();

    // Makes sure the input phase gathers touches and dispatches UI events every frame (it stays
    // installed across World::ResetAll). Feeding input installs it too.
    static void Install();
    // Called by the input phase: turns queued events into this frame's state.
    static void Gather();
    // Drops all state and queued events.
    static void Reset();
};

} // namespace eng
