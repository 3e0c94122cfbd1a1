#pragma once
// A fresh process state with its own data folder per test (and per process, so both presets can
// run at once), frames stepped by hand, and the player's data made on demand.
#include "engine/io/file_writer.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "platform/device.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::Log::SetConsoleEnabled(false);
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("gablemoor_services_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        eng::Folders::SetData(dataFolder_);
        eng::Folders::SetCache(dataFolder_ / "cache");
        eng::Preferences::ResetShared();
        platform::Device::SetReachable([this] { return online_; });
    }
    void TearDown() override {
        eng::World::ResetAll();
        eng::Preferences::ResetShared();
        eng::Folders::Reset();
        eng::Log::Reset();
        std::filesystem::remove_all(dataFolder_);
    }
    static void Run(double seconds, float dt = 0.1f) {
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            // The disk keeps up with these frames: what the last one queued is written before the next.
            eng::FileWriter::Drain();
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
    }
    static void Step() { Run(0.0167, 0.0167f); }

    // A data manager holding a player at `level` with `lives`.
    game::DataManager& Player(int level = 12, int lives = 4) {
        game::GameOptionInfo::MaxLevel = 1000;
        auto* dm = game::DataManager::Instance();
        dm->userInfoContainer = std::make_shared<game::UserInfoContainer>();
        dm->userInfoContainer->myInfo.tv_uid = "TV-42";
        dm->userInfoContainer->myInfo.current_game_level = level;
        dm->userInfoContainer->lifeData = std::make_shared<game::LifeInfo>();
        dm->userInfoContainer->lifeData->life_count = lives;
        dm->gameInfo = std::make_shared<game::GameInfoContainer>();
        return *dm;
    }

    bool online_ = true;
    std::filesystem::path dataFolder_;
};
