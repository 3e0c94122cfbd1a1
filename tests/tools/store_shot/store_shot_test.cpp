// The puzzle scene as a player sees it, with the real managers, the in-game interface, the
// packaged art and the first room behind: a board of roped wooden walls on a hard level, drawn at 16:9 and at
// 4:3. Nothing on it may ask for a sprite, text or template that is missing. The PNGs land in
// $GABLEMOOR_SHOTS (or the test's temporary folder), where they serve as store pictures.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/io/bundle.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::ShotPath;

struct Shape {
    const char* name;
    int w, h;
};

class StoreShot : public ::testing::TestWithParam<Shape> {};

TEST_P(StoreShot, APuzzleBoardWithItsStatusBar) {
    eng::Harness harness({.width = GetParam().w, .height = GetParam().h});
    app::RegisterScenes();
    game::DataManager::Instance()->InitAllData();
    game::GameOptionInfo::InitGameOption(game::DataManager::GameInfo()->optionList);
    game::DataManager::MyInfo()->current_game_level = 15;
    // The first room, as the lobby would have it loaded when the level starts.
    auto bundle = eng::Bundle::OpenFile(eng::Folders::Content() / "AssetBundleFiles/episodedata001-1");
    ASSERT_TRUE(bundle);
    game::LoadedAssetBundle room(bundle, eng::BundleHash{});
    auto episode = room.LoadEpisodeData("episodedata001-1");
    ASSERT_TRUE(episode);
    game::SetCurrentEpisodeData(*game::DataManager::EpisodeProgress(), episode);
    game::BuildLoadingBlocker()->Get<game::UILoadingBlocker>()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
    harness.Run(8.0f); // the board reveals after 2.2 s, then the goal slide comes and goes
    ASSERT_TRUE(harness.Capture(ShotPath(std::string("store_board_") + GetParam().name)));
    for (const auto& e : harness.Errors())
        ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoreShot,
                         ::testing::Values(Shape{"16x9", 1920, 1080}, Shape{"4x3", 1440, 1080}),
                         [](const auto& info) { return std::string("S") + info.param.name; });

} // namespace
