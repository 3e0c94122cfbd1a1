/*
 * Starts a windowless engine harness for a test and builds the popup layer the service popups need
 * on top of it. SetUp runs Start at 1440 by 1080, and a derived fixture can run Start with its own
 * size instead. The static helpers work on process-wide state: Player swaps the data manager's
 * containers, Sounds reads the current audio backend, and Events and Param read what the desktop
 * social service logged.
 */
#pragma once
// The whole engine with no window and the packaged art and sounds, a scene canvas with a popup
// library, the service popups' templates, a live back key and a player whose stored options the
// test sets.
#include "engine/app/harness.h"
#include "engine/audio/audio.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/kit.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/agegate/google_family_policy_popup.h"
#include "game/services/options/option_popup_view.h"
#include "platform/social.h"

#include <gtest/gtest.h>
#include <memory>

class ServicePopupTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1440, 1080); }
    void TearDown() override {
        harness.reset();
        eng::Preferences::ResetShared();
        eng::Log::Reset();
    }
    void Start(int width, int height) {
        // The old harness is destroyed before the next is constructed. Assigning the new one
        // directly would build it while the old one still lived.
        harness.reset();
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{.width = width, .height = height});
        eng::Preferences::ResetShared();
        eng::Log::SetConsoleEnabled(false);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        canvas = eng::ui::Canvas();
        game::BuildPopupLibrary(canvas);
        game::RegisterDefaultPopupTemplates();
        game::RegisterOptionPopupTemplates();
        game::RegisterAgeGateTemplate();
        game::BackButtonHandler::Instance()->StartBackButtonEvent();
    }
    // A player with stored sound options.
    static game::DataManager& Player(bool music, bool effects) {
        game::GameOptionInfo::MaxLevel = 1000;
        auto* dm = game::DataManager::Instance();
        dm->userInfoContainer = std::make_shared<game::UserInfoContainer>();
        dm->userInfoContainer->myInfo.tv_uid = "TV-42";
        dm->gameInfo = std::make_shared<game::GameInfoContainer>();
        dm->gameInfo->localOption.Option_BGM = music;
        dm->gameInfo->localOption.Option_SFX = effects;
        return *dm;
    }
    // The cast is unchecked, so this holds only while the installed backend is a RecordingAudio.
    static eng::RecordingAudio& Sounds() { return *static_cast<eng::RecordingAudio*>(eng::Audio::Backend()); }
    static std::vector<platform::LoggedAppEvent> Events(std::string_view name) {
        std::vector<platform::LoggedAppEvent> out;
        for (const auto& e : platform::DesktopSocial::Current().Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // The first entry with the key decides. An integer 5 comes back as "5", another type as "?"
    // and an absent key as "<missing>", so a failed comparison tells these cases apart.
    static std::string Param(const platform::LoggedAppEvent& e, std::string_view key) {
        for (const auto& [k, v] : e.params)
            if (k == key) {
                if (auto* s = std::get_if<std::string>(&v)) return *s;
                if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
                return "?";
            }
        return "<missing>";
    }

    std::unique_ptr<eng::Harness> harness;
    eng::Object* canvas = nullptr;
};
