/*
 * Gives in-game UI tests a canvas, loaded art and editable game records on top of the economy
 * fixture. SetUp runs the base first, because the player and game data it then fills come from
 * there, and it sets the static maximum level afresh for each test. Tests adjust the records with
 * Level and Own, then start a level or open a popup that reads them. TearDown clears the sprite
 * tables before the base takes its own state down.
 */
#pragma once
// The economy's process (player data in a temporary folder, offline by default so must-send
// messages complete inside the send, recorded sounds, the log's errors) with the packaged art's
// sprite tables, the in-game templates, a life record, a scene controller and one stored level.
#include "../economy/economy_fixture.h"
#include "engine/render/sprite_atlas.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_templates.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/scene_controller.h"
#include "game/ingame_ui/ingame_ui.h"
#include "game/net/data/game_info.h"
#include "game/net/network_client.h"

namespace ingame_ui_fixture {

// Finds the art relative to the running program, not the working directory: /out/bin/test gives
// /out/content. It relies on Linux's /proc.
inline std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

class IngameUiTest : public economy_fixture::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        eng::SpriteAtlas::Load(ContentDir() + "/art");
        game::ImageManager::Load(ContentDir() + "/art");
        MakeCanvas();
        game::LifeSystem::Instance()->Init(container().lifeData);
        container().lifeData->life_count = 3;
        game::GameOptionInfo::MaxLevel = 1000;
        user().current_game_level = 7;
        Level(7, game::GameGlobalData::GAME_COLLECT, "-1^1^-1:20_-2^-1^3:3", "");
        for (int iid = 2; iid <= 9; ++iid) {
            data->gameInfo->itemInfoDesc.push_back(
                {.iid = iid, .item_desc = "", .name = "", .unlock_level = 6});
            data->gameInfo->shopInfo.shopItemList.push_back(
                {.iid = iid, .bundle_1_cnt = 3, .bundle_1_price = 40});
        }
        eng::Object::Create("SceneController")->Add<game::SceneController>();
        game::NetworkClient::StartNetworkThread();
    }
    void TearDown() override {
        eng::SpriteAtlas::Clear();
        EconomyTest::TearDown();
    }
    // Appends, so the level 7 stored by SetUp stays at the front of the list whatever a test adds.
    // The reference is to the stored entry, and writing through it changes the list.
    game::LevelData& Level(int gid, int mode, const std::string& collect, const std::string& tiles,
                           bool hard = false) {
        game::LevelData l;
        l.gid = gid;
        l.game_mode = mode;
        l.collect_data = collect;
        l.tile_data = tiles;
        l.isHardLevel = hard;
        l.moves = l.move = 20;
        auto& list = data->gameLevelData->levelDataList;
        list.push_back(l);
        return list.back();
    }
    // Replaces the count outright; it does not add to it.
    void Own(int iid, int count) { user().GetMyItemInfo(iid)->item_cnt = count; }
};

} // namespace ingame_ui_fixture
