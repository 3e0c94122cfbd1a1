/*
 * Empties the scene world around each test and collects failures in two lists. The world's error
 * sink fills errors, while Error level lines of the game's log fill logged, which Logged searches
 * by substring. Tests move time on with Frames, which ends each frame before the next begins.
 */
#pragma once
// A fresh world with the packaged art, the effect templates registered and every error line kept.
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fxtest {

inline std::string ContentDir() {
    // Found from the running program, not the working directory: /x/bin/tests gives /x/content.
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        listener = game::SharedLog::AddListener(
            [this](game::LogLevel level, const std::string& text, const std::string&) {
                if (level == game::LogLevel::Error) logged.push_back(text);
            });
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0) << ContentDir();
        game::RegisterEffectTemplates();
    }
    void TearDown() override {
        // The listener and the sink both capture this fixture, so they are taken away before it is
        // destroyed.
        game::SharedLog::RemoveListener(listener);
        eng::World::SetErrorSink(nullptr);
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
    }
    bool Logged(const std::string& part) const {
        for (auto& l : logged)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors, logged;
    int listener = 0;
};

} // namespace fxtest
