/*
 * Builds the object trees of the two jewel stores and their product cards. RegisterStoreTemplates
 * ties each builder to a template name; instantiating that name runs the builder on a new root
 * object. A builder creates the visual children, adds the component and stores references to
 * labels, sprites, buttons and groups in its fields, which is how the component's own code later
 * reaches them. Texts and product lists start empty or with defaults, and tags and alternative
 * panels start hidden. The cards take their pictures from three atlases that are shared by the
 * whole program, so registration has to come before the first instantiation of any of these names.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_view.h"
#include "game/economy/shop/stores.h"

namespace game {

namespace {

namespace ui = eng::ui;
using namespace econ_view;

// A null object gives a null component, so the builders can pass the result of a lookup or a kit
// call straight in. The component must sit on the object itself; children are not searched.
eng::Label* L(eng::Object* o) { return o ? o->Get<eng::Label>() : nullptr; }
eng::Sprite* S(eng::Object* o) { return o ? o->Get<eng::Sprite>() : nullptr; }

// A "Best" or "Most" ribbon over a card's upper corner, hidden until the tag asks for it.
eng::Object* Tag(eng::Object* card, const char* name, const char* sprite, const char* text) {
    // Anchor and pivot are both the card's upper right corner, so the offset lifts the ribbon 40
    // units over the edge: of its 64 units of height, 24 still lie on the card. Both ribbons of a
    // card get this same spot, so showing the two at once would stack them.
    eng::Object* tag = ui::Image(card, sprite,
                                 {.name = name,
                                  .size = {170.0f, 64.0f},
                                  .pos = {-6.0f, 40.0f}, // above the card's title
                                  .anchor = {1.0f, 1.0f},
                                  .pivot = {1.0f, 1.0f},
                                  .sliced = true});
    ui::Label(tag, text,
              {.name = "Label", .stretch = true, .margin = eng::Padding::All(8.0f), .fontSize = 34.0f});
    tag->SetActive(false);
    return tag;
}

// One cell of a package's goods grid. The root size has to equal the cellSize of the Pieces grid
// in BuildPackageItem; change both together.
void BuildPackagePiece(eng::Object& root) {
    root.Rect().sizeDelta = {74.0f, 92.0f};
    auto* piece = root.Add<PackageItemPiece>();
    piece->itemAtlas = &GoodsAtlas();
    piece->itemIcon =
        S(ui::Image(&root, "goods_heart",
                    {.name = "Icon", .size = {64.0f, 64.0f}, .pos = {0.0f, 12.0f}, .preserveAspect = true}));
    // The count's box is 90 wide in a 74 wide cell, so it reaches 8 units past each side, and it
    // overlaps the lower 10 units of the icon.
    piece->itemCount = L(ui::Label(
        &root, "", {.name = "Count", .size = {90.0f, 40.0f}, .pos = {0.0f, -30.0f}, .fontSize = 34.0f}));
}

// The card is laid out from its centre, so y runs from 320 at the top to -320 at the bottom. Name,
// icon and jewel counter fill the upper half; the goods grid and the Buy button share the lower
// one.
void BuildPackageItem(eng::Object& root) {
    root.Rect().sizeDelta = {330.0f, 640.0f};
    auto* item = root.Add<PackageItem>();
    item->packageAtlas = &PackageAtlas();
    eng::Object* card = ui::Panel(
        &root, {.name = "Card", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
    item->itemName = L(Text(card, "", {300.0f, 90.0f}, {0.0f, 260.0f}, 38.0f, "Name"));
    item->itemIcon = S(
        ui::Image(card, "goods_jewel",
                  {.name = "Icon", .size = {130.0f, 130.0f}, .pos = {0.0f, 150.0f}, .preserveAspect = true}));
    eng::Object* count = Counter(card, "goods_jewel", {0.0f, 50.0f}, 260.0f, "Jewels");
    // This relies on Counter returning the very object that carries the number's label, unlike a
    // button, whose label is a child.
    item->itemCount = L(count);
    // The grid starts empty with no height and hangs from its top edge, so rows grow downwards.
    // Four cells and three gaps take 4 * 74 + 3 * 4 = 308 of the 312 units. Two rows take 2 * 92 +
    // 4 = 188 and end at y -192, exactly the top of the Buy button (-320 + 24 + 104 = -192), so a
    // third row would run over it.
    item->itemPieceContainer = ui::Grid(card, {.name = "Pieces",
                                               .size = {312.0f, 0.0f},
                                               .pos = {0.0f, -4.0f},
                                               .pivot = {0.5f, 1.0f},
                                               .cellSize = {74.0f, 92.0f},
                                               .spacing = {4.0f, 4.0f},
                                               .columns = 4,
                                               .align = eng::Align::Top});
    eng::Object* buy = ui::Button(card, "Free",
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {260.0f, 104.0f},
                                   .pos = {0.0f, 24.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f}});
    item->onPurchase = AsButton(buy);
    // The price is the button's own caption, found by the child name "Label"; it reads "Free"
    // until another text is set.
    item->price = L(buy->Find("Label"));
    item->goBestTag = Tag(card, "Best", "ui_tag_red", "Best");
    item->goMostTag = Tag(card, "Most", "ui_tag_purple", "Popular");
}

// The small card for one jewel product. Its picture is fixed, so the icon is not kept in a field;
// just the count, the price and the button change from product to product.
void BuildNewJewelItem(eng::Object& root) {
    root.Rect().sizeDelta = {230.0f, 310.0f};
    auto* item = root.Add<NewJewelItem>();
    eng::Object* card = ui::Panel(
        &root, {.name = "Card", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
    ui::Image(card, "goods_jewel",
              {.name = "Icon", .size = {110.0f, 110.0f}, .pos = {0.0f, 80.0f}, .preserveAspect = true});
    item->itemCount = L(ui::Label(
        card, "", {.name = "Count", .size = {200.0f, 60.0f}, .pos = {0.0f, -6.0f}, .fontSize = 46.0f}));
    eng::Object* buy = ui::Button(card, "Free",
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {190.0f, 90.0f},
                                   .pos = {0.0f, 18.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f},
                                   .fontSize = 40.0f});
    item->onPurchase = AsButton(buy);
    item->price = L(buy->Find("Label"));
}

// Stacks two small jewel cards in the height of one package card: 310 + 20 + 310 = 640, so both
// kinds line up in a row. The NewJewelItem template must be registered before this runs.
void BuildTwoJewelItems(eng::Object& root) {
    root.Rect().sizeDelta = {230.0f, 640.0f};
    auto* row = root.Add<TwoJewelItemsContainer>();
    eng::Object* column = ui::Column(
        &root, {.name = "Items", .size = {230.0f, 640.0f}, .spacing = 20.0f, .align = eng::Align::Top});
    for (const char* name : {"First", "Second"}) {
        eng::Object* o = eng::Object::Instantiate("NewJewelItem", column);
        o->SetName(name);
        // The order of creation sets the index: 0 is the upper card, 1 the lower one.
        row->jewelItems.push_back(o->Get<NewJewelItem>());
    }
    // The more button takes the second slot's place.
    eng::Object* more = ui::Panel(&root, {.name = "More",
                                          .sprite = "ui_panel_inner_normal",
                                          .size = {230.0f, 310.0f},
                                          .pos = {0.0f, 0.0f},
                                          .anchor = {0.5f, 0.0f},
                                          .pivot = {0.5f, 0.0f},
                                          .takesTaps = false});
    ui::Image(more, "goods_jewel", {.name = "Icon", .size = {90.0f, 90.0f}, .pos = {0.0f, 80.0f}});
    // The panel is a child of the root rather than of the column, so the column does not lay it
    // out as a third entry.
    Text(more, "All offers", {210.0f, 60.0f}, {0.0f, 0.0f}, 38.0f);
    eng::Object* button = ui::Button(more, "More",
                                     {.name = "MoreButton",
                                      .sprite = "ui_button_orange_normal",
                                      .size = {190.0f, 90.0f},
                                      .pos = {0.0f, 18.0f},
                                      .anchor = {0.5f, 0.0f},
                                      .pivot = {0.5f, 0.0f},
                                      .fontSize = 40.0f});
    row->objMoreBt = more;
    row->buttonMore = AsButton(button);
    // Hidden at first, since it lies exactly over the second card; whoever shows it has to hide
    // that card as well.
    more->SetActive(false);
}

void BuildJewelItem(eng::Object& root) {
    root.Rect().sizeDelta = {480.0f, 300.0f};
    auto* item = root.Add<JewelItem>();
    item->iconAtlas = &JewelAtlas();
    eng::Object* card = ui::Panel(
        &root, {.name = "Card", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
    // The icon hangs from the card's left edge and covers x 40 to 190. The texts are centred 80
    // right of the middle, at x 320, and are 260 wide, so they begin at 190, just where the icon
    // ends. Widening either one makes them overlap.
    item->itemIcon = S(ui::Image(card, "goods_jewel",
                                 {.name = "Icon",
                                  .size = {150.0f, 150.0f},
                                  .pos = {40.0f, 0.0f},
                                  .anchor = {0.0f, 0.5f},
                                  .pivot = {0.0f, 0.5f},
                                  .preserveAspect = true}));
    item->itemName = L(Text(card, "", {260.0f, 70.0f}, {80.0f, 90.0f}, 38.0f, "Name"));
    item->itemCount = L(ui::Label(
        card, "", {.name = "Count", .size = {260.0f, 70.0f}, .pos = {80.0f, 20.0f}, .fontSize = 54.0f}));
    eng::Object* buy = ui::Button(card, "Free",
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {230.0f, 96.0f},
                                   .pos = {80.0f, -80.0f},
                                   .fontSize = 42.0f});
    item->onPurchase = AsButton(buy);
    item->price = L(buy->Find("Label"));
    item->goBestTag = Tag(card, "Best", "ui_tag_red", "Best");
    item->goMostTag = Tag(card, "Most", "ui_tag_purple", "Popular");
}

// Builds the store with two views in the same place: the recommended row, visible at first, and
// the scrolling list of all products, hidden at first. Both are left empty here for the store to
// fill.
void BuildProductStore(eng::Object& root) {
    auto* store = root.Add<PopUpProductStore>();
    // The popup starts two screen heights up, out of sight, ready for the slide in from above.
    store->startPos = {0.0f, 2.0f * kPopupScreenHeight, 0.0f};
    eng::Object* panel = Frame(root, {1780.0f, 820.0f}, "Jewel Shop");
    // Below the top bar, which the store raises over itself, so that the title stays in view.
    panel->Rect().anchoredPosition.y = -kBelowTopBar;
    CloseButton(panel, *store);
    store->productsGroup = ui::Row(panel, {.name = "Recommended", .pos = {0.0f, -30.0f}, .spacing = 26.0f});
    // Tall enough for a package card and the tag over its corner.
    eng::Object* all = ui::ScrollList(panel, {.name = "AllProducts",
                                              .size = {1660.0f, 720.0f},
                                              .pos = {0.0f, -30.0f},
                                              .horizontal = true,
                                              .spacing = 26.0f});
    store->allProductsContainer = all;
    // Two references are needed: the container is the whole list, to be shown or hidden, while the
    // group is the scrolled content, where the cards belong. A card put in the container itself
    // would not scroll with the others.
    store->allProductsGroup = ui::ScrollContent(all);
    all->SetActive(false);
}

// The plain store has a single grid and keeps the panel where Frame puts it.
void BuildPlainJewelStore(eng::Object& root) {
    auto* store = root.Add<PopUpJewelStore>();
    store->startPos = {0.0f, 2.0f * kPopupScreenHeight, 0.0f};
    eng::Object* panel = Frame(root, {1620.0f, 960.0f}, "Jewel Shop");
    CloseButton(panel, *store);
    // The cell size repeats the root size of BuildJewelItem. Three columns take 3 * 480 + 2 * 30 =
    // 1500 of the 1540 units, and six products make two rows, 630 units high.
    store->productsGroup = ui::Grid(panel, {.name = "Products",
                                            .size = {1540.0f, 0.0f},
                                            .pos = {0.0f, -50.0f},
                                            .cellSize = {480.0f, 300.0f},
                                            .spacing = {30.0f, 30.0f},
                                            .columns = 3,
                                            .align = eng::Align::Center});
}

} // namespace

// The keys must match what PackageItemTypeName returns: package 12 gives "p3" and so the picture
// "jewel_pack_3". The atlas is built on the first call and lives until the program ends, so
// widgets can keep a plain pointer to it.
const WidgetAtlas& PackageAtlas() {
    static const WidgetAtlas atlas{{{"p1", "jewel_pack_1"},
                                    {"p2", "jewel_pack_2"},
                                    {"p3", "jewel_pack_3"},
                                    {"p4", "jewel_pack_4"},
                                    {"p5", "jewel_pack_5"},
                                    {"p6", "jewel_pack_6"}}};
    return atlas;
}

// Keyed by the names from PackageItemDetailTypeName. The three life entries share one heart, so
// the picture alone does not tell them apart.
const WidgetAtlas& GoodsAtlas() {
    static const WidgetAtlas atlas{{{"img_ingame_item_1", "item_hammer"},
                                    {"img_ingame_item_2", "item_shovel"},
                                    {"img_ingame_item_3", "item_dart"},
                                    {"img_ingame_item_4", "item_bomb"},
                                    // Goods 6, 7 and 8 are the scissors, the rocket and the TNT.
                                    {"R1_b5", "item_scissors"},
                                    {"T_b5", "booster_rocket"},
                                    {"UFO", "booster_tnt"},
                                    {"icon_unlimited_life", "goods_heart"},
                                    {"icon_life_1hr", "goods_heart"},
                                    {"icon_life_2hr", "goods_heart"}}};
    return atlas;
}

// Uses the same six pictures as PackageAtlas under the keys of JewelItemTypeName, so new art for a
// jewel pack shows in both kinds of card.
const WidgetAtlas& JewelAtlas() {
    static const WidgetAtlas atlas{{{"icon_jam_1", "jewel_pack_1"},
                                    {"icon_jam_2", "jewel_pack_2"},
                                    {"icon_jam_3", "jewel_pack_3"},
                                    {"icon_jam_4", "jewel_pack_4"},
                                    {"icon_jam_5", "jewel_pack_5"},
                                    {"icon_jam_6", "jewel_pack_6"}}};
    return atlas;
}

void RegisterStoreTemplates() {
    // These names are also the default values of the pref... fields in the widgets and stores, and
    // BuildTwoJewelItems uses one directly; a renamed template has to be changed there too.
    eng::World::RegisterTemplate("PackageItemPiece", &BuildPackagePiece);
    eng::World::RegisterTemplate("PackageItem", &BuildPackageItem);
    eng::World::RegisterTemplate("NewJewelItem", &BuildNewJewelItem);
    eng::World::RegisterTemplate("TwoJewelItemsContainer", &BuildTwoJewelItems);
    eng::World::RegisterTemplate("JewelItem", &BuildJewelItem);
    // The one store template carries the store with the line-ups and packages.
    eng::World::RegisterTemplate("PopUpJewelStore", &BuildProductStore);
    eng::World::RegisterTemplate("PopUpPlainJewelStore", &BuildPlainJewelStore);
}

} // namespace game
