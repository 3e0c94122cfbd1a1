// The looks of the three-bundle item shop and of the armed-item banner, over the UI kit.
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/item_shop.h"
#include "game/ingame_ui/popups/popup_view_kit.h"

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Object;
using ingame_ui::Text;
using namespace ingame_view;

// The order must match the indexes ShowPopup picks for ids 2, 3, 4, 5 and 15, because the loop in
// PlaceItemUsePopup pushes the pictures in this order.
const char* const kItemSprites[] = {"item_hammer", "item_shovel", "item_dart", "item_bomb", "item_scissors"};

// Builds the popup under `root` and hands its labels, close button and bundle rows to the
// component. No item is known yet, so the texts that depend on one stay provisional until SetData
// runs.
void BuildThreeBundleShop(Object& root) {
    auto* popup = root.Add<PopUpIngameItemShop>();
    root.Rect().sizeDelta = {1500.0f, 980.0f};
    Object* panel = ui::Panel(&root, {.name = "MainBG", .sprite = Look{}.panel(), .stretch = true});
    popup->txtTitle = TitleRibbon(panel, 1500.0f, "Item");
    // Bound to Close and not to AfterBuyClose, so this button is the route that can lead to the ad
    // offer.
    popup->buttons.push_back(popup_view::CloseCorner(panel, {popup, &PopUpIngameItemShop::Close}));
    popup->txtDesc = BrownText(panel, "", {1200.0f, 100.0f}, {0.0f, -175.0f}, 42.0f, "Desc", kTop);

    // The player's jewels, in the panel's upper left.
    Object* wallet = ui::Image(panel, "ui_tag_orange",
                               {.name = "Jewels",
                                .size = {260.0f, 80.0f},
                                .pos = {70.0f, -60.0f},
                                .anchor = {0.0f, 1.0f},
                                .pivot = {0.0f, 1.0f},
                                .sliced = true});
    ui::Image(wallet, "goods_jewel",
              {.name = "Icon", .size = {70.0f, 70.0f}, .pos = {40.0f, 0.0f}, .anchor = {0.0f, 0.5f}});
    // Anchored and pivoted on the right edge, so a longer number has room towards the icon: in the
    // 260 wide tag the label spans 74 to 244 from the left (260 - 16 - 170 = 74).
    popup->txtJewel = ui::Label(wallet, "0",
                                {.name = "Count",
                                 .size = {170.0f, 70.0f},
                                 .pos = {-16.0f, 0.0f},
                                 .anchor = {1.0f, 0.5f},
                                 .pivot = {1.0f, 0.5f},
                                 .fontSize = 44.0f})
                          ->Get<eng::Label>();

    Object* row = ui::Row(panel, {.name = "Bundles", .pos = {0.0f, -110.0f}, .spacing = 40.0f});
    for (int k = 0; k < 3; ++k) {
        Object* bundle = Object::Instantiate("ItemShopItem", row);
        // A bundle that could not be instantiated adds no entry, so `items` may hold fewer than
        // three.
        if (!bundle) continue;
        bundle->SetName("Bundle" + std::to_string(k + 1));
        // The position in this list becomes the bundle index that SetData passes to the row, so
        // the rows must be added in bundle order.
        popup->items.emplace_back(bundle->Get<ItemShopItem>());
    }
}

} // namespace

// The component sits on a holder that stays active, while the visible strip is a child of it.
// Showing and hiding the banner therefore toggles only the child, and the component's own object
// is never switched off by it.
ItemUsePopup* PlaceItemUsePopup(Object& canvas) {
    // The holder stretches over the canvas, so it must not take taps, or it would cover the board
    // even with the strip hidden.
    Object* holder = ui::Panel(&canvas, {.name = "ItemUsePopup", .stretch = true, .takesTaps = false});
    auto* popup = holder->Add<ItemUsePopup>();
    // A strip along the top of the screen, clear of the board.
    Object* root = ui::Panel(holder, {.name = "Switch",
                                      .sprite = Look{}.panel(),
                                      .size = {900.0f, 210.0f},
                                      .pos = {0.0f, -30.0f},
                                      .anchor = kTop,
                                      .pivot = kTop});
    // Both fields refer to the same strip. ShowPopup and Close toggle it through Switch, so hiding
    // Switch hides Main as well.
    popup->Switch = root;
    popup->Main = root;
    Object* plate = ui::Panel(root, {.name = "Item",
                                     .sprite = Look{}.inner(),
                                     .size = {170.0f, 170.0f},
                                     .pos = {30.0f, 0.0f},
                                     .anchor = {0.0f, 0.5f},
                                     .pivot = {0.0f, 0.5f},
                                     .takesTaps = false});
    // Each pass adds one entry to every list, so one index means the same item in all of them.
    // ShowPopup relies on this when it uses its tutorial index on the free, count and add badges.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        // Each item's badges sit on its picture, so only the armed item's show.
        Object* picture = ui::Image(plate, kItemSprites[i],
                                    {.name = "Item" + n, .size = {130.0f, 130.0f}, .preserveAspect = true});
        // The first picture starts active so that exactly one shows in the plate before ShowPopup
        // has made a choice.
        picture->SetActive(i == 0);
        // ItemPos gets the same object as itemObj, so an entry there is inactive whenever its
        // item's picture is.
        Object* pos = picture;
        Object* count = ui::Image(
            pos, "ui_badge_blue",
            {.name = "Count", .size = {60.0f, 60.0f}, .pos = {-2.0f, 2.0f}, .anchor = {1.0f, 0.0f}});
        auto* text =
            ui::Label(count, "0", {.name = "Text", .stretch = true, .fontSize = 34.0f})->Get<eng::Label>();
        // Takes the same size, position and anchor as the count badge, so the two overlap exactly
        // and only one should be active at a time.
        Object* add =
            ui::Image(pos, "ui_badge_blue",
                      {.name = "Add", .size = {60.0f, 60.0f}, .pos = {-2.0f, 2.0f}, .anchor = {1.0f, 0.0f}});
        ui::Image(add, "icon_plus", {.name = "Plus", .size = {38.0f, 38.0f}});
        add->SetActive(false);
        Object* free = ui::Image(pos, "ui_tag_green",
                                 {.name = "Free",
                                  .size = {110.0f, 50.0f},
                                  .pos = {0.0f, -8.0f},
                                  .anchor = kBottom,
                                  .sliced = true});
        ui::Label(free, Text("Popup_Free", "Free"), {.name = "Text", .stretch = true, .fontSize = 30.0f});
        // Hidden until ShowPopup finds the item's tutorial flag raised, which also hides the count
        // and add badges of that item.
        free->SetActive(false);
        popup->itemObj.emplace_back(picture);
        popup->ItemCntObject.emplace_back(count);
        popup->ItemAddObject.emplace_back(add);
        popup->FreeItemObject.emplace_back(free);
        popup->ItemPos.emplace_back(pos);
        popup->ItemText.emplace_back(text);
    }
    BrownText(root, Text("Ingame_ItemUse_Text", "Tap a block to use the item."), {400.0f, 120.0f},
              {-10.0f, 0.0f}, 40.0f);
    // Cancel clicks by itself, and not while an item effect runs.
    eng::Object* cancel = ui::Button(root, Text("Ingame_ItemUse_Cancel", "Cancel"),
                                     {.name = "Cancel",
                                      .sprite = "ui_button_red_normal",
                                      .size = {220.0f, 110.0f},
                                      .pos = {-30.0f, 0.0f},
                                      .anchor = {1.0f, 0.5f},
                                      .pivot = {1.0f, 0.5f},
                                      .onClick = {popup, &ItemUsePopup::CancelItem},
                                      .fontSize = 44.0f});
    UIClickSound::KeepOwnSound(*cancel);
    // The strip is built active and hidden only at the end; ShowPopup makes it visible through
    // Switch.
    root->SetActive(false);
    return popup;
}

void RegisterItemShopTemplates() {
    // Registers only the shop popup under this name. Its builder also instantiates "ItemShopItem",
    // so that template must be registered before the popup is built or the shop comes up without
    // rows. The banner is not a template and is placed directly by PlaceItemUsePopup.
    eng::World::RegisterTemplate("PopUpIngameItemShop", &BuildThreeBundleShop);
}

} // namespace game
