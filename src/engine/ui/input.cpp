/*
 * Input from SDL, from the Inject calls and from a played script ends up in one queue, and Gather
 * turns that queue into the state a frame sees. Gather runs in the World's input phase, just
 * before EventSystem::Process, so the queries read a snapshot that stays put until the next
 * Gather. Everything lives in a single InputState reached through S(), apart from the installed
 * flag. Queue and Play install the phase hook themselves, so feeding input is enough to get it
 * gathered.
 */
#include "engine/ui/input.h"

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/event_system.h"

#include <SDL.h>
#include <algorithm>
#include <map>

namespace eng {

namespace {

enum class RawKind { Down, Move, Up, Hover, Scroll, Key, Text };

struct RawEvent {
    RawKind kind;
    glm::vec2 position{0.0f};
    int finger = 0;
    float scroll = 0.0f;
    Key key = Key::Enter;
    std::string text{};
};

struct InputState {
    std::vector<RawEvent> queue;
    std::vector<Touch> touches;
    std::vector<KeyStroke> strokes;
    std::map<SDL_FingerID, int> fingerIds; // SDL fingers -> our small ids (the mouse is 0)
    int nextFinger = 1;
    // -1 means no finger is primary; real ids start at 0.
    int primary = -1;
    glm::vec2 pointer{0.0f};
    glm::vec2 hover{0.0f};
    bool hasHover = false;
    bool back = false;
    float scroll = 0.0f;
    bool textActive = false;
    TouchScript script;
    std::size_t scriptNext = 0;
    bool playing = false;
};

InputState& S() {
    static InputState s;
    return s;
}

// Kept outside InputState so that Reset leaves it set; otherwise the next queued event would add
// the World hooks a second time.
bool installed = false;

void Queue(RawEvent e) {
    Input::Install();
    S().queue.push_back(std::move(e));
}

// Skips ended touches, so a finger that lifts and presses again within one frame gets a second
// entry. The pointer goes stale once the touch list grows.
Touch* Live(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger && !t.ended) return &t;
    return nullptr;
}

const Touch* Primary() {
    auto& s = S();
    if (s.primary < 0) return nullptr;
    const Touch* found = nullptr;
    // A finger id may end and begin again in one frame; the newer entry is the one that counts.
    for (auto& t : s.touches)
        if (t.fingerId == s.primary) found = &t;
    return found;
}

void FeedScript() {
    auto& s = S();
    if (!s.playing) return;
    // Stamps are compared with the clock itself, not with the time since Play, so steps already
    // overdue all arrive in one frame. The 1e-9 absorbs rounding: a step at 0.5 is due when the
    // clock reads 0.4999999999.
    double now = s.script.byFrame ? static_cast<double>(Time::FrameCount()) : Time::RealNow() + 1e-9;
    while (s.scriptNext < s.script.steps.size() && s.script.steps[s.scriptNext].at <= now) {
        const TouchStep& step = s.script.steps[s.scriptNext++];
        RawKind kind = step.phase == ScriptPhase::Down   ? RawKind::Down
                       : step.phase == ScriptPhase::Move ? RawKind::Move
                                                         : RawKind::Up;
        s.queue.push_back({kind, step.position, step.fingerId});
    }
    // Turns false in the same Gather that delivers the last step.
    if (s.scriptNext >= s.script.steps.size()) s.playing = false;
}

// SDL reports finger positions as fractions of the window: x 0.5 on a screen 1080 wide becomes
// pixel 540.
glm::vec2 FingerPixels(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height())};
}

} // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range, negative ones included, throws std::out_of_range.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::PointerDown() {
    const Touch* p = Primary();
    return p && p->began;
}
bool Input::PointerHeld() { return Primary() != nullptr; }
bool Input::PointerUp() {
    const Touch* p = Primary();
    return p && p->ended;
}
glm::vec2 Input::PointerPosition() { return S().pointer; }
float Input::ScrollDelta() { return S().scroll; }
// Once a hover has been seen the flag stays set until Reset, so the touch list decides whether
// hovering applies now.
bool Input::HasHover() { return S().hasHover && S().touches.empty(); }

bool Input::BackPressed() { return S().back; }
bool Input::KeyPressed(Key key) {
    // Text strokes carry Key::Enter as filler; without the IsText test, typing a letter would
    // count as pressing Enter.
    for (auto& k : S().strokes)
        if (!k.IsText() && k.key == key) return true;
    return false;
}
const std::vector<KeyStroke>& Input::KeyStrokes() { return S().strokes; }

void Input::SetTextInputActive(bool active) {
    auto& s = S();
    if (s.textActive == active) return;
    s.textActive = active;
    // Without the video subsystem just the flag changes, so TextInputActive still answers.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
bool Input::TextInputActive() { return S().textActive; }

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their mouse copies would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        Queue({e.type == SDL_MOUSEBUTTONDOWN ? RawKind::Down : RawKind::Up,
               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
        return;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        glm::vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        Queue({(e.motion.state & SDL_BUTTON_LMASK) ? RawKind::Move : RawKind::Hover, p});
        return;
    }
    case SDL_MOUSEWHEEL: {
        float y = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign; negating it keeps positive as away from the
        // user.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        Queue({RawKind::Scroll, {}, 0, y});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // touches made up from the mouse
        auto& ids = S().fingerIds;
        auto it = ids.find(e.tfinger.fingerId);
        if (it == ids.end()) {
            // A motion or lift with no known press is dropped, for example from a finger held down
            // across a Reset.
            if (e.type != SDL_FINGERDOWN) return;
            // Ids count up from 1 and so stay clear of the mouse's 0. Each new press takes a fresh
            // one, even when SDL reuses its own finger id.
            it = ids.emplace(e.tfinger.fingerId, S().nextFinger++).first;
        }
        int finger = it->second;
        RawKind kind = e.type == SDL_FINGERDOWN ? RawKind::Down
                       : e.type == SDL_FINGERUP ? RawKind::Up
                                                : RawKind::Move;
        // The small id was copied out above, because erasing invalidates the iterator.
        if (e.type == SDL_FINGERUP) ids.erase(it);
        Queue({kind, FingerPixels(e.tfinger.x, e.tfinger.y), finger});
        return;
    }
    case SDL_KEYDOWN: {
        // Held keys repeat for editing and caret movement, while Back and Enter act once per
        // press.
        bool repeat = e.key.repeat != 0;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat) InjectKey(Key::Back);
            return;
        case SDLK_BACKSPACE:
            InjectKey(Key::Backspace);
            return;
        case SDLK_DELETE:
            InjectKey(Key::Delete);
            return;
        case SDLK_LEFT:
            InjectKey(Key::Left);
            return;
        case SDLK_RIGHT:
            InjectKey(Key::Right);
            return;
        case SDLK_HOME:
            InjectKey(Key::Home);
            return;
        case SDLK_END:
            InjectKey(Key::End);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!repeat) InjectKey(Key::Enter);
            return;
        default:
            return;
        }
    }
    case SDL_TEXTINPUT:
        InjectText(e.text.text);
        return;
    default:
        return;
    }
}

void Input::InjectDown(glm::vec2 p, int finger) { Queue({RawKind::Down, p, finger}); }
void Input::InjectMove(glm::vec2 p, int finger) { Queue({RawKind::Move, p, finger}); }
void Input::InjectUp(glm::vec2 p, int finger) { Queue({RawKind::Up, p, finger}); }
void Input::InjectTap(glm::vec2 p, int finger) {
    InjectDown(p, finger);
    InjectUp(p, finger);
}
void Input::InjectHover(glm::vec2 p) { Queue({RawKind::Hover, p}); }
void Input::InjectScroll(float steps) { Queue({RawKind::Scroll, {}, 0, steps}); }
void Input::InjectKey(Key key) {
    RawEvent e{RawKind::Key};
    e.key = key;
    Queue(std::move(e));
}
void Input::InjectText(std::string utf8) {
    // An empty stroke would fail IsText and read as the Enter key.
    if (utf8.empty()) return;
    RawEvent e{RawKind::Text};
    e.text = std::move(utf8);
    Queue(std::move(e));
}

void Input::Play(TouchScript script) {
    Install();
    auto& s = S();
    s.script = std::move(script);
    // Steps with the same stamp keep their written order.
    std::vector<std::pair<std::size_t, TouchStep>> order;
    // std::sort is not stable, so the written index breaks ties: stamps 2, 1, 1 for A, B, C play
    // as B, C, A. FeedScript needs the order, since it stops at the first step not yet due.
    for (std::size_t i = 0; i < s.script.steps.size(); ++i)
        order.emplace_back(i, s.script.steps[i]);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) {
        return a.second.at < b.second.at || (a.second.at == b.second.at && a.first < b.first);
    });
    for (std::size_t i = 0; i < order.size(); ++i)
        s.script.steps[i] = order[i].second;
    s.scriptNext = 0;
    s.playing = !s.script.steps.empty();
}
bool Input::IsPlaying() { return S().playing; }

void Input::Gather() {
    auto& s = S();
    // Must come before the queue is taken below, so that due steps show in this frame, behind
    // events already queued.
    FeedScript();

    std::erase_if(s.touches, [](const Touch& t) { return t.ended; });
    // Runs parallel to the touch list, one start position per entry; whatever adds a touch must
    // add here too, or the deltas below use the wrong index.
    std::vector<glm::vec2> before;
    for (auto& t : s.touches) {
        t.began = false;
        before.push_back(t.position);
    }
    s.strokes.clear();
    s.back = false;
    s.scroll = 0.0f;

    auto queue = std::move(s.queue);
    s.queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
        case RawKind::Down:
            if (Touch* t = Live(e.finger)) {
                t->position = e.position; // a second down for a finger already down is a move
                break;
            }
            s.touches.push_back({e.finger, e.position, {0.0f, 0.0f}, e.position, TouchPhase::Began, true});
            before.push_back(e.position);
            break;
        case RawKind::Move:
            if (Touch* t = Live(e.finger)) t->position = e.position;
            // Keeps the hover point following a mouse drag, so the pointer does not jump back to
            // the place before the press once the touch is gone.
            if (e.finger == 0) s.hover = e.position;
            break;
        case RawKind::Up:
            if (Touch* t = Live(e.finger)) {
                t->position = e.position;
                t->ended = true;
            }
            break;
        case RawKind::Hover:
            s.hover = e.position;
            s.hasHover = true;
            break;
        case RawKind::Scroll:
            s.scroll += e.scroll;
            break;
        case RawKind::Key:
            // Back is both a flag and a stroke, so BackPressed and KeyPressed(Key::Back) agree.
            if (e.key == Key::Back) s.back = true;
            s.strokes.push_back({"", e.key});
            break;
        case RawKind::Text:
            s.strokes.push_back({std::move(e.text), Key::Enter});
            break;
        }
    }

    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        // Several moves in a frame collapse into one delta: from x 10 through 14 to 20 gives 10. A
        // new touch measures from its press point.
        t.delta = t.position - before[i];
        // Ended outranks Began, so a tap within one frame has phase Ended and its press shows in
        // the began flag alone.
        t.phase = t.ended                                    ? TouchPhase::Ended
                  : t.began                                  ? TouchPhase::Began
                  : (t.delta.x != 0.0f || t.delta.y != 0.0f) ? TouchPhase::Moved
                                                             : TouchPhase::Stationary;
    }

    // The primary finger keeps its role through the frame it lifts in. The next Gather passes the
    // role to the oldest touch left, whose began flag is normally already cleared, so taking over
    // does not look like a new press.
    bool primaryPresent = std::any_of(s.touches.begin(), s.touches.end(),
                                      [&](const Touch& t) { return t.fingerId == s.primary; });
    if (!primaryPresent) s.primary = s.touches.empty() ? -1 : s.touches.front().fingerId;
    if (const Touch* p = Primary())
        s.pointer = p->position;
    else if (s.hasHover)
        s.pointer = s.hover;
}

void Input::Install() {
    if (installed) return;
    installed = true;
    // Gathering goes first so that UI dispatch works on this frame's touches.
    auto phase = [] {
        Input::Gather();
        EventSystem::Process();
    };
    // A world reset clears input and UI state and registers the phase again, which keeps the
    // gathering alive afterwards.
    World::AddResetHook([phase] {
        Input::Reset();
        EventSystem::Reset();
        World::AddPhaseHook(FramePhase::Input, phase);
    });
    World::AddPhaseHook(FramePhase::Input, phase);
}

void Input::Reset() {
    // Read before the state is replaced; SDL's text input lives outside it and has to be stopped
    // separately.
    bool wasActive = S().textActive;
    S() = InputState{};
    if (wasActive && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

} // namespace eng
