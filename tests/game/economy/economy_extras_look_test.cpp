// Pictures of the coin shop, the item bundles and the older item shop, the party-time guide and
// five-move offers, the party figure with its gauge, and a coin flight caught mid-air, at the
// narrowest and widest shapes with the packaged art. PNGs land in $GABLEMOOR_SHOTS or the
// test's temporary folder.
#include "economy_fixture.h"
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "game/economy/economy_templates.h"
#include "game/economy/goods/goods_earn.h"
#include "game/economy/partytime/party_time.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/fx/effect_table.h"
#include "game/net/data/contents_data.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace game;

#pragma clang diagnostic ignored "-Wmissing-designated-field-initializers"

namespace {

// Works from the running executable, not the working directory: a test at build/bin/x finds
// build/content. canonical resolves the /proc link to the real path first.
std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

using test_support::ShotPath;

// One screen shape in pixels. The name ends up in both the test's name and the picture's file
// name, so it has to differ between shapes.
struct Shape {
    const char* name;
    int w, h;
};

// EconomyTest is a plain gtest fixture, so the parameter interface is mixed in here to make
// GetParam available.
class EconomyExtrasLookTest : public economy_fixture::EconomyTest,
                              public ::testing::WithParamInterface<Shape> {
protected:
    // The base set-up points the content folder at a temporary tree that holds no art or sounds,
    // so both are loaded from the built content by full path.
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0);
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(GetParam().w, GetParam().h);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        // Built by hand instead of with MakeCanvas, so that the scene picture is on the canvas
        // before the popup library is added.
        canvas = eng::ui::Canvas();
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}});
        BuildPopupLibrary(canvas);
        // Level 31 is the first at which party time shows; one lower and the gauge would hide
        // itself.
        user().current_game_level = 31;
        StartPartyStreak();
    }
    // Undoes the set-up in reverse: the renderer and the art go before the base resets the world.
    void TearDown() override {
        headless.reset();
        eng::SpriteAtlas::Clear();
        EconomyTest::TearDown();
    }
    // Runs whole frames first, so a popup has finished sliding in; the default 60 make one second.
    // Any error logged so far fails the shot. The popups are then cleared and two frames run, so
    // that the next picture starts without them. A failed capture returns before that clearing.
    void Shoot(const std::string& name, int frames = 60) {
        Run(static_cast<float>(frames) / 60.0f);
        headless->Draw();
        ASSERT_TRUE(headless->Capture(ShotPath(name + "_" + GetParam().name)));
        EXPECT_TRUE(errors.empty()) << errors.front();
        Popups().ClearAll();
        Run(2.0f / 60.0f);
    }
    std::unique_ptr<eng::Headless> headless;
};

TEST_P(EconomyExtrasLookTest, ShopsPartyTimeAndACoinFlight) {
    Popups().ShowPopup("CoinShopPopup", false);
    Shoot("economy_coin_shop");

    // Three bundle rows of the rocket, as the in-game item shop lays them out.
    eng::Object* strip =
        eng::ui::Panel(canvas, {.name = "Bundles", .sprite = "ui_panel_normal", .size = {1500, 700}});
    eng::Object* row = eng::ui::Row(strip, {.name = "Rows", .spacing = 40.0f});
    ShopItemInfo rocket{.iid = 7,
                        .bundle_1_cnt = 1,
                        .bundle_1_price = 20,
                        .bundle_2_cnt = 5,
                        .bundle_2_price = 90,
                        .bundle_3_cnt = 10,
                        .bundle_3_price = 160};
    // Each row takes the same item with its own bundle index, so the three show 1 for 20, 5 for 90
    // and 10 for 160.
    for (int i = 0; i < 3; ++i)
        eng::Object::Instantiate("ItemShopItem", row)->Get<ItemShopItem>()->SetData(rocket, i);
    // The strip is not a popup and Shoot would not remove it, so it is captured here and destroyed
    // by hand.
    Run(10.0f / 60.0f);
    headless->Draw();
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("economy_item_bundles_") + GetParam().name)));
    eng::Object::Destroy(strip);

    // Captured without Shoot as well, because Shoot fails on any logged error and this popup is
    // expected to log one.
    eng::Object* old = eng::Object::Instantiate("ItemShopPopup", canvas);
    auto* shop = old->Get<ItemShopPopup>();
    shop->CurrentItem = 3;
    shop->ShowPopup();
    Run(1.0f);
    for (auto& image : shop->ItemImages) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->SpriteName(), "item_shovel");
        EXPECT_EQ(image->GetObject().Rect().sizeDelta, glm::vec2(160.0f, 160.0f)) << "its native size";
    }
    headless->Draw();
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("economy_old_item_shop_") + GetParam().name)));
    eng::Object::Destroy(old);
    // The packaged texts have no item-name terms yet: reported, and the English name shown.
    EXPECT_EQ(ErrorsWith("No text for strID_SHOVEL_Name"), 1);
    // The expected error has been counted; left in the list, it would fail every Shoot that
    // follows.
    errors.clear();

    Popups().ShowPopup("PopUpPartyTime", false);
    Shoot("economy_party_time_guide");
    Popups().ShowPopup("PopUpPartyTimeBuyMove", false);
    Shoot("economy_party_time_buy_move");
    Popups().ShowPopup("PopUpPartyTimeBuyMoveHard", false);
    Shoot("economy_party_time_buy_move_hard");

    // The figure beside a start popup, with the gauge on it, in its step-two idle.
    eng::Object* start = eng::ui::Panel(
        canvas, {.name = "StartPopup", .sprite = "ui_panel_normal", .size = {1100, 900}, .pos = {-250, 0}});
    eng::Object* bunny =
        eng::ui::Image(start, "bunny", {.name = "OldCharacter", .size = {300, 300}, .pos = {642, -19}});
    eng::Object* gauge = eng::Object::Instantiate("UIPartyTimeGage", start);
    gauge->SetLocalPosition(glm::vec3(0.0f, -250.0f, 0.0f));
    FX_PartyTimeCharacter* figure = AddPartyTimeCharacter(start, bunny);
    // Plays the show for the streak's current step, which StartPartyStreak set to two wins in the
    // set-up.
    figure->PlayOnHasBooster();
    // Long enough for the start clip to end and the idle to take over; a shorter run would catch
    // the figure on its way in.
    Run(1.25f);
    headless->Draw();
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("economy_party_figure_") + GetParam().name)));
    eng::Object::Destroy(start);

    // Coins on their way to the counter in the upper left.
    AddParticlePools(*eng::Object::Create("Particles", canvas));
    eng::Object* counter = eng::ui::Image(
        canvas, "ui_counter", {.name = "CoinCounter", .size = {300, 88}, .pos = {-700, 640}, .sliced = true});
    eng::ui::Image(counter, "goods_coin", {.name = "Icon", .size = {96, 96}, .pos = {-110, 0}});
    // The flight finds its goal by this object's name. It sits at the same offset as the counter's
    // icon, so the coins land on the picture.
    eng::Object::Create(kCoinCollectEffectTarget, counter)->SetLocalPosition(glm::vec3(-110.0f, 0.0f, 0.0f));
    // Has to come before Start, because it notes the amount that GetLastEarnCoinForEffect hands
    // over in the next call.
    user().EarnCoin(6000);
    CoinFly::Start(*counter->Get<eng::Sprite>(), user().GetLastEarnCoinForEffect(), nullptr);
    Run(1.5f);
    headless->Draw();
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("economy_coin_flight_") + GetParam().name)));
    // This last picture does not go through Shoot, so the error check is repeated here.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// gtest allows only letters, digits and underscores in a parameter name, so the shape 4x3 runs as
// S4x3.
INSTANTIATE_TEST_SUITE_P(Shapes, EconomyExtrasLookTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"16x9", 1280, 720},
                                           Shape{"20x9", 1280, 576}),
                         [](const auto& info) { return std::string("S") + info.param.name; });

} // namespace
