/*
 * Places the refill managers in the scene and connects them to the turn flow through the functions
 * held in Turn(). PlaceRefillManagers creates the managers, hands CreateManager its board
 * containers, builds the shuffle banner and finishes with WireRefillServices. The wired functions
 * keep no manager pointer: those that need a refill manager look it up at the call and do nothing,
 * or return false or null, when it is absent. Live lists and drop state sit in GlobalDataManager,
 * GameManagerLink and GameGlobalData, which the functions here clear or refill.
 */
#include "game/refill/refill_scene.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/kit.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/refill/create_manager.h"
#include "game/refill/drop_manager.h"
#include "game/refill/shuffle_manager.h"
#include "game/refill/swap_able_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

CreateManager* Create() { return InScene<CreateManager>(); }
DropManager* Drops() { return InScene<DropManager>(); }

// Bunnies, awake fish and the pocket-ball count of the board in play only.
void RebuildLiveLists() {
    GlobalDataManager* live = GlobalDataManager::Instance();
    // The lists and the count are shared and only added to below, so they start from nothing;
    // without this a second call would count 3 pocket balls as 6.
    GameManagerLink::BunnyObjects.clear();
    GameManagerLink::BubbleFishObject.clear();
    GameGlobalData::pocketBallCount = 0;
    live->BlockDataList.ForEach([](const eng::Ref<HexaObject>& b) {
        if (!b) return;
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        if (a.obstacleType == ObstacleType::PocketBall) ++GameGlobalData::pocketBallCount;
        if (a.obstacleType == ObstacleType::BubbleFish_L || a.obstacleType == ObstacleType::BubbleFish_R)
            GameManagerLink::BubbleFishObject.push_back(b);
        // The Jandi_Block component alone is not enough: the block is listed only while isBunny is
        // set. The tests are independent, so one block can enter more than one list.
        if (auto* grass = b->Get<Jandi_Block>(); grass && grass->isBunny)
            GameManagerLink::BunnyObjects.push_back(b);
    });
}

} // namespace

void WireRefillServices() {
    TurnServices& s = Turn();
    s.convertBlockData = [](DataPos a, DataPos b) {
        if (CreateManager* c = Create()) c->ConvertBlockData(a.x, a.y, b.x, b.y);
    };
    // The same call as convertBlockData with the cells exchanged, so a caller undoes a move by
    // passing the same two cells in the same order.
    s.revertBlockData = [](DataPos a, DataPos b) {
        if (CreateManager* c = Create()) c->ConvertBlockData(b.x, b.y, a.x, a.y);
    };
    s.deleteBlockData = [](int x, int y) {
        if (CreateManager* c = Create())
            if (HexaObject* b = c->SelectBlockData(x, y)) c->DeleteBlockData(*b);
    };
    s.buildBoard = [](const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles) {
        if (CreateManager* c = Create()) c->BuildMainBoard(blocks, tiles);
    };
    s.buildSubBoard = [](const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles,
                         int order) {
        CreateManager* c = Create();
        GameManager* flow = InScene<GameManager>();
        // Sub-boards are numbered from order 2, so order 2 is index 0 and order 3 is index 1.
        // Orders below 2, and those without a container in SubBlocks, are dropped.
        const int index = order - 2;
        if (!c || !flow || index < 0 || index >= static_cast<int>(flow->SubBlocks.size())) return;
        // Sub-boards may be asked for out of order: for index 2 with one entry in the list,
        // AddSubBoard runs until there are three, so the entry exists before its blocks are set.
        while (static_cast<int>(c->subBlockDataList.size()) <= index)
            c->AddSubBoard();
        c->SetSubBlocks(blocks, order, flow->SubBlocks[static_cast<std::size_t>(index)].Get());
        // Tiles have their own bound, so a level with fewer tile containers than block containers
        // still gets its blocks.
        if (index < static_cast<int>(flow->SubTiles.size()))
            c->SetBackgroundTilesSub(tiles, order, flow->SubTiles[static_cast<std::size_t>(index)].Get());
    };
    s.showSubBoard = [](int index, const std::vector<TileDataObject>& tiles) {
        if (CreateManager* c = Create()) c->ShowSubBoard(index, tiles);
    };
    s.settingGenerators = [](const std::string& dropRate, const std::optional<std::string>& randomData,
                             const std::optional<std::string>& fenceData) {
        DropManager* d = Drops();
        if (!d) return;
        d->SettingDropRate(dropRate);
        d->SettingRandomRate(randomData);
        d->SettingDoNotMatch();
        d->SettingFenceData(fenceData);
        d->SettingFendeDataDetail();
    };
    s.settingDropRate = [](const std::string& dropRate) {
        if (DropManager* d = Drops()) {
            // SettingDoNotMatch follows the new drop rate, in the same order as in
            // settingGenerators; random and fence data are not touched here.
            d->SettingDropRate(dropRate);
            d->SettingDoNotMatch();
        }
    };
    s.setDropQueues = [](std::vector<std::vector<DropObjectType>> queues) {
        if (DropManager* d = Drops()) d->dropAddList = std::move(queues);
    };
    s.settingFinaleDropMode = [] {
        if (DropManager* d = Drops()) d->SettingFinaleDropMode();
    };
    s.dropStart = [] {
        if (DropManager* d = Drops()) d->DropStart();
    };
    s.checkRemoveAble = [] { return SwapAbleManager::CheckRemoveAble(); };
    s.initShuffle = [] {
        if (ShuffleManager* m = InScene<ShuffleManager>()) m->InitShuffle();
    };
    s.isShuffle = [] {
        ShuffleManager* m = InScene<ShuffleManager>();
        return m && m->isShuffle();
    };
    s.shuffleText = []() -> eng::Object* {
        ShuffleManager* m = InScene<ShuffleManager>();
        return m ? m->ShuffleText.Get() : nullptr;
    };
    s.clearRefillState = [] {
        GlobalDataManager::Instance()->StartWarp.clear();
        GameGlobalData::isDropStart = false;
    };
    // The one service that is kept when already set; those above are overwritten each time the
    // wiring runs.
    if (!s.rebuildLiveLists) s.rebuildLiveLists = RebuildLiveLists;
}

// The banner of a shuffle (and of a board with no match left): the ribbon with "Shuffle!" and a
// few blocks tumbling round it. The shuffle slides it across; it takes no taps.
eng::Object* BuildShuffleBanner(eng::Object& canvas) {
    namespace ui = eng::ui;
    eng::Object* banner = eng::Object::Create("ShuffleText", &canvas);
    banner->Rect().sizeDelta = {1300.0f, 320.0f};
    struct Tumble {
        const char* sprite;
        glm::vec2 pos;
        float size, angle;
    };
    constexpr Tumble kBlocks[] = {{"block_red", {-560.0f, 95.0f}, 150.0f, -18.0f},
                                  {"block_blue", {-640.0f, -70.0f}, 110.0f, 24.0f},
                                  {"block_yellow", {570.0f, 90.0f}, 140.0f, 16.0f},
                                  {"block_green", {650.0f, -75.0f}, 105.0f, -26.0f}};
    for (const Tumble& b : kBlocks)
        ui::Image(banner, b.sprite,
                  {.name = std::string("Tumble_") + b.sprite, .size = {b.size, b.size}, .pos = b.pos})
            ->SetLocalEuler({0.0f, 0.0f, b.angle});
    eng::Object* ribbon =
        ui::Image(banner, "ui_ribbon_normal", {.name = "Ribbon", .size = {1000.0f, 220.0f}, .sliced = true});
    ui::Label(ribbon, LocalizationText::GetTextOr("Ingame_ShuffleTime", "Shuffle!"),
              {.name = "Text",
               .stretch = true,
               .margin = {120.0f, 120.0f, 40.0f, 70.0f},
               .fontSize = 104.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 6.0f});
    // Collected after the blocks and the ribbon with its text are in place, since a picture added
    // later would keep its own raycastTarget and could take taps.
    std::vector<eng::Graphic*> pictures;
    banner->GetAllInChildren<eng::Graphic>(pictures, true);
    for (eng::Graphic* g : pictures)
        g->raycastTarget = false;
    return banner;
}

void PlaceRefillManagers(eng::Object& managers, eng::Object* canvas) {
    auto* create = eng::Object::Create("CreateManager", &managers)->Add<CreateManager>();
    if (GameManager* flow = InScene<GameManager>()) {
        create->Blocks = flow->BlocksObject;
        create->backgroundTiles = flow->TilesObject;
        create->SubBlocks = flow->SubBlocks;
    } else {
        create->Blocks = CreateManagerLink::Blocks;
        create->SubBlocks = CreateManagerLink::SubBlocks;
    }
    eng::Object* drops = eng::Object::Create("DropManager", &managers);
    drops->Add<DropManager>();
    drops->Add<DropPass>();
    eng::Object::Create("SwapAbleManager", &managers)->Add<SwapAbleManager>();
    auto* shuffle = eng::Object::Create("ShuffleManager", &managers)->Add<ShuffleManager>();
    if (canvas) {
        eng::Object* banner = BuildShuffleBanner(*canvas);
        shuffle->ShuffleText = banner;
        // ShuffleText is set only after the component was added, and OnCreated skips an unset one,
        // so the banner, which BuildShuffleBanner returns shown, is hidden here.
        banner->SetActive(false);
    }
    WireRefillServices();
}

} // namespace game
