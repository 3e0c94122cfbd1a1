// Pictures of the buy-life popup, the jewel store, the piggy bank and the starter pack over a
// dimmed scene at the narrowest and widest shapes, drawn with the packaged art. The PNGs land in
// the test's temporary folder (or in $GABLEMOOR_SHOTS) for a look.
#include "economy_fixture.h"
#include "engine/app/headless.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "game/economy/economy_templates.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/shop/payment_manager.h"
#include "game/economy/shop/stores.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace game;

#pragma clang diagnostic ignored "-Wmissing-designated-field-initializers"

namespace {

// Goes by the executable's own place, because the fixture sends the content folder to a temporary
// tree without art.
std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

using test_support::ShotPath;

// The name tells the three runs of a test apart, both in gtest's list and in the picture files.
struct Shape {
    const char* name;
    int w, h;
};

// Adds a renderer, the packaged art and a filled shop table to the base fixture, so the stores
// have something to draw.
class EconomyLookTest : public economy_fixture::EconomyTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The shop table is filled after the base set-up, which loads the player's data; filled
    // earlier, there would be no gameInfo to write to.
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0);
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(GetParam().w, GetParam().h);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        canvas = eng::ui::Canvas();
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}});
        BuildPopupLibrary(canvas);
        ShopInfo& table = data->gameInfo->shopInfo;
        const int cash[] = {110, 300, 700, 1500, 3000, 4500};
        // Gives jewel offers 7 to 12 and packages 10 to 15 with the same jewel amounts. The fourth
        // item's count is i, so package 10 has none of it and package 15 has five, which puts both
        // a zero and a filled entry in the table.
        for (int i = 0; i < 6; ++i) {
            table.shopCashList.push_back({.cid = 7 + i, .cash = cash[i]});
            table.shopPackageList.push_back({.pid = 10 + i,
                                             .cash = cash[i],
                                             .bundle_1_id = 2,
                                             .bundle_1_cnt = 2,
                                             .bundle_2_id = 7,
                                             .bundle_2_cnt = 1,
                                             .bundle_3_id = 19,
                                             .bundle_3_cnt = 3600 * (i + 1),
                                             .bundle_4_id = 4,
                                             .bundle_4_cnt = i});
        }
        // Names only three of the six offers and three of the six packages, so the store's first
        // view is shorter than its full list. The ids are comma-separated text.
        table.shopLineUp = {{.cid = 1, .cond_from = 0, .cond_to = 0, .cids = "7,8,9", .pids = "10,11,12"}};
        LifeSystem::Instance()->Init(container().lifeData);
    }
    // The renderer and the art go before the base fixture resets the world.
    void TearDown() override {
        headless.reset();
        eng::SpriteAtlas::Clear();
        EconomyTest::TearDown();
    }
    // One second of frames lets the popup settle before it is drawn. Clearing the popups
    // afterwards means any pointer to the one just shown must not be used again.
    void Shoot(const std::string& name) {
        Run(1.0f);
        headless->Draw();
        ASSERT_TRUE(headless->Capture(ShotPath(name + "_" + GetParam().name)));
        EXPECT_TRUE(errors.empty()) << errors.front();
        Popups().ClearAll();
        Run(2.0f / 60.0f);
    }
    std::unique_ptr<eng::Headless> headless;
};

TEST_P(EconomyLookTest, BuyLifeJewelStorePiggyBankAndStarterPack) {
    // This key parts the two tests: both start with no lives, but the one below leaves it unset
    // and the same ShowLifePopup call brings up the bonus-life offer.
    eng::Preferences::Shared().SetInt("BonusLifeKey", 1);
    container().lifeData->life_count = 0;
    container().lifeData->remainTime = 1234;
    // Stamped with the current wall clock, so no time counts as passed and the wait starts from
    // the full 1234.
    container().lifeData->lastUpdatedDate = static_cast<std::int64_t>(wall);
    // The set-up has already run Init on the old values, so it is run again to take in the ones
    // just written.
    LifeSystem::Instance()->Init(container().lifeData);
    ShowLifePopup(false);
    Shoot("economy_buy_life");

    PaymentManager::Instance()->PopUpJewelShop();
    Shoot("economy_jewel_store");

    // 320 coins of the 500 needed leave the bank 64 percent full, so the picture shows it part of
    // the way rather than empty or complete.
    data->contentsData->GetPiggyBankInfo().piggyBankData = {.isLoaded = true,
                                                            .code = 100,
                                                            .piggyNeedCoin = 500,
                                                            .piggySavedCoin = 320,
                                                            .piggyDiscountRate = 30.0f};
    Popups().ShowPopup("PopUpPiggyBank", false);
    Shoot("economy_piggy_bank");

    Popups().ShowPopup("PopUpStaterPack", false);
    Shoot("economy_starter_pack");
}

TEST_P(EconomyLookTest, BonusLifeEventOfferAndTheStoresFullList) {
    container().lifeData->life_count = 0;
    ShowLifePopup(false);
    Shoot("economy_bonus_life");

    Popups().ShowPopup("PopUpBlackFriday", false);
    Shoot("economy_event_offer");

    // The typed call is used because the test needs the store itself to press its More button. The
    // shot of this store without that press is in the test above.
    auto* store = Popups().ShowPopup<PopUpProductStore>("PopUpJewelStore", false);
    ASSERT_NE(store, nullptr);
    // The store gets a second to open before the button is pressed, so the press does not fall
    // into its opening.
    Run(1.0f);
    store->OnClickMore();
    Shoot("economy_store_full_list");

    // A line-up that names no packages: the recommended jewels alone.
    data->gameInfo->shopInfo.shopLineUp = {{.cid = 1, .cond_from = 0, .cond_to = 0, .cids = "7,8,9"}};
    // Shoot has cleared the previous store, so this one is built anew and reads the line-up just
    // replaced.
    store = Popups().ShowPopup<PopUpProductStore>("PopUpJewelStore", false);
    ASSERT_NE(store, nullptr);
    // The group has to stay on without packages, because the recommended jewels are shown in it.
    EXPECT_TRUE(store->productsGroup->ActiveSelf());
    Shoot("economy_store_jewels_only");
}

// Each test runs once per shape. With four pictures in each of the two tests, a full run writes 24
// files, kept apart by the shape's name at the end.
INSTANTIATE_TEST_SUITE_P(Shapes, EconomyLookTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"16x9", 1280, 720},
                                           Shape{"20x9", 1280, 576}),
                         [](const auto& info) { return std::string("S") + info.param.name; });

} // namespace
