/*
 * Builds the object trees of three templates in code and registers them by name with eng::World:
 * the coin shop, one item bundle row and the older item shop. Each builder adds its component to
 * the root, hangs panels, images and buttons below it, and stores references to labels and
 * pictures in the component's fields. Taps go from the buttons to the component's methods. Texts
 * that depend on later data start as "0" or empty. The builders have internal linkage, so
 * RegisterCoinAndItemShopTemplates is the way to reach them and has to run before a template is
 * instantiated by name.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_view.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/framework/ui/design_fit.h"

namespace game {

namespace {

namespace ui = eng::ui;
using namespace econ_view;

// Passes null through, so the result of a failed Find can be handed in directly.
eng::Label* L(eng::Object* o) { return o ? o->Get<eng::Label>() : nullptr; }

// A pack card: a heap of coins that grows with the pack, its amount, and the free button.
eng::Object* CoinPack(eng::Object* row, int index, int coins, eng::Callback<> onClick, CoinShopPopup& popup) {
    eng::Object* card = ui::Panel(row, {.name = "Pack" + std::to_string(coins),
                                        .sprite = "ui_panel_inner_normal",
                                        .size = {440.0f, 600.0f},
                                        .takesTaps = false});
    // The coins get a parent of their own, so the whole pile can be moved without touching the
    // offsets in kPile.
    eng::Object* heap = ui::Panel(
        card, {.name = "Coins", .size = {300.0f, 240.0f}, .pos = {0.0f, 120.0f}, .takesTaps = false});
    // One, three or six coins stacked in a pile, the back ones a little higher.
    static constexpr glm::vec2 kPile[3][6] = {
        {{0, 0}},
        {{-46, -20}, {46, -20}, {0, 30}},
        {{-80, -40}, {0, -40}, {80, -40}, {-40, 14}, {40, 14}, {0, 66}}};
    // Must match the number of filled entries in the kPile row: the rest of a row is zero-filled,
    // so a larger count would put extra coins at {0, 0}.
    const int shown = index == 0 ? 1 : index == 1 ? 3 : 6;
    const float size = index == 0 ? 190.0f : 130.0f;
    // Runs backwards so that the raised back coins are added first and the front ones last. For
    // the largest pack, i = 5 at {0, 66} becomes the first child and i = 0 at {-80, -40} the last.
    for (int i = shown - 1; i >= 0; --i)
        ui::Image(heap, "goods_coin", {.name = "Coin", .size = {size, size}, .pos = kPile[index][i]});
    ui::Label(card, GlobalFunctions::GetAmountWithComma(coins),
              {.name = "Amount", .size = {380.0f, 90.0f}, .pos = {0.0f, -60.0f}, .fontSize = 72.0f});
    // The smallest pack carries no badge; index 1 reads "Popular" and index 2 "Best value".
    if (index > 0) {
        eng::Object* badge = ui::Image(card, "ui_tag_red",
                                       {.name = "Bonus",
                                        .size = {190.0f, 64.0f},
                                        .pos = {-8.0f, 12.0f},
                                        .anchor = {1.0f, 1.0f},
                                        .pivot = {1.0f, 1.0f},
                                        .sliced = true});
        ui::Label(badge, index == 1 ? "Popular" : "Best value",
                  {.name = "Label", .stretch = true, .margin = eng::Padding::All(8.0f), .fontSize = 32.0f});
    }
    // The button is returned, not the card, because BuildCoinShop looks for the child "Label"
    // below it. The badge above has a child of the same name, so a search from the card could meet
    // the wrong one.
    eng::Object* buy = ui::Button(card, "Free",
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {300.0f, 110.0f},
                                   .pos = {0.0f, 34.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f},
                                   .onClick = std::move(onClick),
                                   .fontSize = 50.0f});
    // `buttons` belongs to the popup, so it can treat its purchase buttons as a group.
    popup.buttons.push_back(AsButton(buy));
    return buy;
}

void BuildCoinShop(eng::Object& root) {
    auto* popup = root.Add<CoinShopPopup>();
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f}; // queued, it waits below the screen
    eng::Object* panel = Frame(root, {1560.0f, 900.0f}, "Coin Shop");
    CloseButton(panel, *popup);
    Text(panel, "Coins pay for the furniture of your houses", {1200.0f, 64.0f}, {0.0f, 290.0f}, 44.0f,
         "Subtitle");
    eng::Object* row = ui::Row(panel, {.name = "Packs", .pos = {0.0f, -60.0f}, .spacing = 40.0f});
    // Index, amount and handler are three separate arguments that nothing checks against each
    // other. The index picks the pile and badge, the amount is just the printed text, and the
    // handler grants its own literal number, so a changed pack size has to be edited here and in
    // the OnClick method.
    popup->txtPrice6000 =
        L(CoinPack(row, 0, 6000, {popup, &CoinShopPopup::OnClick6000}, *popup)->Find("Label"));
    popup->txtPrice12000 =
        L(CoinPack(row, 1, 12000, {popup, &CoinShopPopup::OnClick12000}, *popup)->Find("Label"));
    popup->txtPrice25000 =
        L(CoinPack(row, 2, 25000, {popup, &CoinShopPopup::OnClick25000}, *popup)->Find("Label"));
}

// A bundle row: every item's icon (all hidden until the data picks one), "X" count, jewel price.
void BuildItemShopItem(eng::Object& root) {
    root.Rect().sizeDelta = {420.0f, 520.0f};
    auto* item = root.Add<ItemShopItem>();
    eng::Object* card = ui::Panel(
        &root, {.name = "Card", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
    eng::Object* icons = ui::Panel(
        card, {.name = "Icons", .size = {200.0f, 200.0f}, .pos = {0.0f, 120.0f}, .takesTaps = false});
    // The push order is the lookup order: item id 2 lands at index 0 and id 9 at index 7, so an
    // id's icon is at id - 2. Keep the range gapless and ascending. All the icons share one
    // position and size.
    for (int iid = 2; iid <= 9; ++iid)
        item->_itemIcons.push_back(ui::Image(
            icons, ItemIconSprite(iid),
            {.name = "Icon" + std::to_string(iid), .size = {200.0f, 200.0f}, .preserveAspect = true}));
    // Stays empty until the row receives its bundle data, as does the "0" on the button below.
    item->_txtCount = L(ui::Label(
        card, "", {.name = "Count", .size = {300.0f, 90.0f}, .pos = {0.0f, -30.0f}, .fontSize = 70.0f}));
    eng::Object* buy = ui::Button(card, "0",
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {300.0f, 110.0f},
                                   .pos = {0.0f, 30.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f},
                                   .onClick = {item, &ItemShopItem::Buy},
                                   .fontSize = 50.0f,
                                   .icon = "goods_jewel"});
    // The price is the button's own text, which sits in its child "Label".
    item->_txtPrice = L(buy->Find("Label"));
}

// The older in-game item shop, a scene object that opens with the staged tween.
void BuildItemShopPopup(eng::Object& root) {
    // Covers its canvas and fits the design box, so the panel stays whole on wide, short screens.
    root.Add<DesignFit>();
    auto* popup = root.Add<ItemShopPopup>();
    // The tween component shares the root with the popup and is handed its moving parts below: the
    // panel, the ribbon on top, the middle strip and the bottom row.
    auto* tween = root.Add<PopupTween>();
    // A layer between the root and the visible content. Switching this object off at the end hides
    // the shop while the root, with its popup and tween components, keeps its own active state.
    eng::Object* sw = ui::Panel(&root, {.name = "Switch", .stretch = true, .takesTaps = false});
    popup->Switch = sw;
    eng::Object* main = ui::Panel(sw, {.name = "Main", .size = {1500.0f, 980.0f}});
    popup->Main = main;
    eng::Object* panel = Frame(*main, {1500.0f, 980.0f}, "Item Shop");
    tween->MainBG = panel;
    // The ribbon title does double duty: it starts as "Item Shop" and is also the label kept for
    // the item's name. The path relies on the object names that Frame gives its children.
    popup->ItemNameText = L(panel->Find("Ribbon/Title"));
    tween->UITop = panel->Find("Ribbon");
    CloseCorner(panel)->onClick.Add(eng::Callback<>(popup, &ItemShopPopup::Close));

    // The item's picture, one object per item slot, and its tutorial line.
    eng::Object* mid = ui::Panel(panel, {.name = "Mid",
                                         .sprite = "ui_panel_inner_normal",
                                         .size = {1360.0f, 250.0f},
                                         .pos = {0.0f, 230.0f},
                                         .takesTaps = false});
    tween->UiMid = mid;
    // Same items in the same order as ItemImage at the end of this function; an entry added or
    // moved in one list has to follow in the other, or the big picture and the card images would
    // show different items for one index.
    static constexpr const char* kItemSprites[8] = {"item_hammer",       "item_shovel",  "item_dart",
                                                    "item_bomb",         "ufo",          "turtle_any",
                                                    "goods_extra_moves", "item_scissors"};
    // Array index and object name differ by one: index 4, the ufo, is named "itemObj5". The
    // pictures lie on top of each other at the left edge, so they all start hidden and one can be
    // switched on for the current item.
    for (int i = 0; i < 8; ++i) {
        popup->itemObj[i] = ui::Image(mid, kItemSprites[i],
                                      {.name = "itemObj" + std::to_string(i + 1),
                                       .size = {200.0f, 200.0f},
                                       .pos = {90.0f, 0.0f},
                                       .anchor = {0.0f, 0.5f},
                                       .pivot = {0.0f, 0.5f},
                                       .preserveAspect = true});
        popup->itemObj[i]->SetActive(false);
    }
    eng::Object* tuto = ui::Panel(mid, {.name = "InGameTutoObject",
                                        .size = {960.0f, 200.0f},
                                        .pos = {-40.0f, 0.0f},
                                        .anchor = {1.0f, 0.5f},
                                        .pivot = {1.0f, 0.5f},
                                        .takesTaps = false});
    popup->InGameTutoObject = tuto;
    // Five lines against eight item slots, so an index into this list is not an item slot number.
    static constexpr const char* kTutorials[5] = {
        "Tap a piece to knock it out.", "Dig out a whole row.", "Throw a dart through a column.",
        "Catch every piece of one colour.", "Cut the ropes and the ribbons."};
    for (int i = 0; i < 5; ++i)
        popup->InGameTutoObjects[i] =
            Text(tuto, kTutorials[i], {940.0f, 180.0f}, {0.0f, 0.0f}, 50.0f, "Tuto" + std::to_string(i + 1));

    eng::Object* bot = ui::Row(panel, {.name = "Bottom", .pos = {0.0f, -190.0f}, .spacing = 40.0f});
    tween->UIBot = bot;
    // The header has separately named label fields for the three cards. These arrays of pointers
    // let the loop below fill them by index: *coin[1] is Item2CoinText and *cnt[1] is
    // Item2CntText.
    std::array<eng::Ref<eng::Label>*, 3> coin = {&popup->Item1CoinText, &popup->Item2CoinText,
                                                 &popup->Item3CoinText};
    std::array<eng::Ref<eng::Label>*, 3> cnt = {&popup->Item1CntText, &popup->Item2CntText,
                                                &popup->Item3CntText};
    // One card per entry of listCount, so with its defaults 1, 5 and 10 the count labels read
    // "X1", "X5" and "X10". The hammer image and the "0" price are starting values.
    for (int i = 0; i < 3; ++i) {
        eng::Object* card = ui::Panel(bot, {.name = "Item" + std::to_string(i + 1),
                                            .sprite = "ui_panel_inner_normal",
                                            .size = {420.0f, 420.0f},
                                            .takesTaps = false});
        popup->ItemImages[i] =
            ui::Image(
                card, "item_hammer",
                {.name = "Image", .size = {150.0f, 150.0f}, .pos = {0.0f, 110.0f}, .preserveAspect = true})
                ->Get<eng::Sprite>();
        *cnt[i] =
            L(ui::Label(card, "X" + std::to_string(popup->listCount[i]),
                        {.name = "Count", .size = {240.0f, 70.0f}, .pos = {0.0f, -4.0f}, .fontSize = 60.0f}));
        eng::Object* buy = ui::Button(card, "0",
                                      {.name = "Buy",
                                       .sprite = "ui_button_green_normal",
                                       .size = {280.0f, 104.0f},
                                       .pos = {0.0f, 30.0f},
                                       .anchor = {0.5f, 0.0f},
                                       .pivot = {0.5f, 0.0f},
                                       .onClick = eng::Callback<>(popup, "buy" + std::to_string(i),
                                                                  [p = eng::Ref<ItemShopPopup>(popup), i] {
                                                                      // The captured Ref is tested because the popup may
                                                                      // be gone when the tap arrives. `i` is captured by
                                                                      // value, so the third card calls BuyItem(2).
                                                                      if (p) p->BuyItem(i);
                                                                  }),
                                       .icon = "goods_coin"});
        *coin[i] = L(buy->Find("Label"));
        UIClickSound::KeepOwnSound(*buy); // the popup clicks when a buy may go ahead
        // The first card is the single item and has no sale badge; the two larger bundles each get
        // one, with an empty rate label stored in the field of that card.
        if (i > 0) {
            eng::Object* sale = ui::Image(card, "ui_badge_red",
                                          {.name = "Sale",
                                           .size = {120.0f, 120.0f},
                                           .pos = {10.0f, 10.0f},
                                           .anchor = {1.0f, 1.0f},
                                           .pivot = {1.0f, 1.0f}});
            (i == 1 ? popup->Item2SaleText : popup->Item3SaleText) =
                L(ui::Label(sale, "", {.name = "Rate", .size = {100.0f, 60.0f}, .fontSize = 40.0f}));
        }
    }
    popup->ItemImage = {"item_hammer", "item_shovel", "item_dart",         "item_bomb",
                        "ufo",         "turtle_any",  "goods_extra_moves", "item_scissors"};
    // Done last, so the shop is fully wired but hidden once the template has been built.
    sw->SetActive(false);
}

} // namespace

// The names are the lookup keys for instantiation, so renaming one here means renaming it wherever
// it is requested.
void RegisterCoinAndItemShopTemplates() {
    eng::World::RegisterTemplate("CoinShopPopup", &BuildCoinShop);
    eng::World::RegisterTemplate("ItemShopItem", &BuildItemShopItem);
    eng::World::RegisterTemplate("ItemShopPopup", &BuildItemShopPopup);
}

} // namespace game
