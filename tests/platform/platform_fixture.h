#pragma once
// Each test starts from a fresh process state with its own data folder, and steps whole frames.
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::Log::SetConsoleEnabled(false);
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("gablemoor_platform_" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        eng::Folders::SetData(dataFolder_);
    }
    void TearDown() override {
        eng::World::ResetAll();
        eng::Folders::Reset();
        eng::Log::Reset();
        std::filesystem::remove_all(dataFolder_);
    }
    // Frames of `dt` real seconds until `seconds` have passed.
    static void Run(double seconds, float dt = 0.1f) {
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
    }
    static void Step() { Run(0.0167, 0.0167f); }

    std::filesystem::path dataFolder_;
};
