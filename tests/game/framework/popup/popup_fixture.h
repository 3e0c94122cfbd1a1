/*
 * Gives popup tests a world that moves only when they step it. SetUp clears the world, hooks up
 * log, errors and sounds, registers the templates and then builds the library on the canvas. Tests
 * show popups through PopupManager, let time pass with Step or Run, and read the outcome with
 * Current, Count and Errors. Log lines and world errors share one list, where a leading "E " or "I
 * " tells them apart.
 */
#pragma once
// A scene with a canvas and a popup library, a few plain popup templates, recorded sounds and
// the log's lines.
#include "engine/audio/audio.h"
#include "engine/io/file_writer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"
#include "engine/ui/kit.h"
#include "game/framework/log.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace popup_fixture {

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::Screen::SetSize(1440, 1080);
        game::SharedLog::AddListener(
            [this](game::LogLevel level, const std::string& text, const std::string&) {
                lines.push_back((level == game::LogLevel::Error ? "E " : "I ") + text);
            });
        eng::World::SetErrorSink([this](std::string_view s) { lines.push_back("E " + std::string(s)); });
        auto audio = std::make_unique<eng::RecordingAudio>();
        // Audio takes ownership in the next call, so this plain pointer is kept for reading the
        // played ids. It is valid only until TearDown replaces the backend.
        sounds = audio.get();
        eng::Audio::UseBackend(std::move(audio));
        eng::Audio::LoadCatalog(R"({"sounds":{
            "kd_sfx_ui_common_popup_open":{"file":"open.wav"},
            "kd_sfx_ui_common_popup_close":{"file":"close.wav"}}})",
                                "/nonexistent");
        for (const char* name : {"A", "B", "C", "ForceUpdatePopup", "OptionPopup"})
            Register<game::DefaultPopup>(name);
        canvas = eng::ui::Canvas();
        library = game::BuildPopupLibrary(canvas)->Get<game::PopupLibrary>();
    }
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        eng::World::ResetAll();
    }

    // A popup template waiting below the screen.
    template <class T> static void Register(std::string name) {
        // The body runs for each popup made from the template, not at registration. T needs a
        // startPos, so it has to be one of the popup classes.
        eng::World::RegisterTemplate(std::move(name), [](eng::Object& root) {
            root.Rect().sizeDelta = {800.0f, 600.0f};
            root.Add<T>()->startPos = {0.0f, -1.5f * game::kPopupScreenHeight, 0.0f};
        });
    }

    static void Step(float seconds = 1.0f / 60.0f) {
        // The disk keeps up with these frames: what the last one queued is written before the next.
        eng::FileWriter::Drain();
        eng::World::Frame(seconds);
        eng::World::EndFrame();
    }
    static void Run(float seconds) {
        // Whole frames only: 0.2 seconds is 12 frames and 0.7 is 42. The small allowance keeps
        // rounding in the running sum from adding one frame too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            Step();
    }

    static game::PopupManager& Popups() { return game::PopupManager::Instance(); }
    static game::PopupBase* Show(const char* name, bool queued = false) {
        eng::Object* o = Popups().ShowPopup(name, queued);
        // Null when the manager hands back no object, so a test that expects a popup should not
        // use the result unchecked.
        return o ? o->Get<game::PopupBase>() : nullptr;
    }
    static std::string Current() {
        auto* p = Popups().GetActivePopup();
        // The dash stands for no active popup, which lets tests compare names without a null
        // check.
        return p ? p->Name() : "-";
    }
    int Count(std::string_view id) const {
        // Held in a local so that begin and end belong to the same list.
        auto ids = sounds->PlayedIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    int Errors(std::string_view text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. An information line with the same text is not counted.
            return l.rfind("E ", 0) == 0 && l.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
    eng::RecordingAudio* sounds = nullptr;
    eng::Object* canvas = nullptr;
    game::PopupLibrary* library = nullptr;
};

} // namespace popup_fixture
