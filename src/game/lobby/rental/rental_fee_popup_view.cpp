/*
 * Builds the widget trees for the rental popup and for the lobby button that opens it, and wires
 * them to the components that drive them. The popup builder is registered as a template and fills
 * in the references RentalFeePopup works with. Its list receives BuildRow as a callback, so rows
 * and their cells are made later, when the list first needs them. Anything that depends on the
 * state of the fee starts hidden here and is switched on by the components.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/rental/rental_fee_popup.h"

namespace game {

namespace {

namespace ui = eng::ui;

// Used both for the size of a row and for the list's spacing; the two must agree or rows would
// overlap or leave gaps.
constexpr float kRowHeight = 330.0f;
// Exactly two rows high, so the list keeps three row objects: two in view and one for partly
// scrolled positions.
constexpr float kListHeight = 660.0f;
const eng::Color kBrown = eng::Color::Hex(0x5a3a22);

// Makes one episode cell, with x measured from the middle of the row. Lock and badge are both
// active as built; the fill that follows in the same Refresh lets SetData leave just one of them
// on, or hides the whole cell.
eng::Object* BuildItem(eng::Object* row, float x) {
    eng::Object* cell = ui::Panel(row, {.name = "Item",
                                        .sprite = "ui_panel_inner_normal",
                                        .size = {380.0f, 310.0f},
                                        .pos = {x, 0.0f},
                                        .takesTaps = false});
    auto* item = cell->Add<RentalFeeEpisodeItem>();
    eng::Object* picture =
        ui::Image(cell, "ui_slot", {.name = "Picture", .size = {340.0f, 200.0f}, .pos = {0.0f, 30.0f}});
    item->imgTexture = picture->Add<DownloadTexture_rental>();
    // Empty until SetData writes the localized title or "Locked".
    item->titleText = ui::Label(cell, "",
                                {.name = "Title",
                                 .size = {350.0f, 60.0f},
                                 .pos = {0.0f, -115.0f},
                                 .fontSize = 38.0f,
                                 .color = kBrown,
                                 .outlineWidth = 0.0f})
                          ->Get<eng::Label>();
    // Same size and position as the picture, so the cover fits it exactly.
    eng::Object* lock =
        ui::Image(cell, "ui_lock_cover", {.name = "Lock", .size = {340.0f, 200.0f}, .pos = {0.0f, 30.0f}});
    ui::Image(lock, "icon_lock", {.name = "LockIcon", .size = {96.0f, 96.0f}});
    item->objLock = lock;
    // Anchored to the cell's top right corner and moved 20 units inwards on both axes.
    eng::Object* badge = ui::Image(
        cell, "ui_badge_green",
        {.name = "RentBadge", .size = {120.0f, 120.0f}, .pos = {-20.0f, -20.0f}, .anchor = {1.0f, 1.0f}});
    ui::Image(badge, "goods_coin", {.name = "Coin", .size = {80.0f, 80.0f}});
    item->objPrice = badge;
    return cell;
}

eng::Object* BuildRow(eng::Object* content) {
    eng::Object* row = eng::Object::Create("RentalRow", content);
    auto& r = row->Rect();
    // Anchor and pivot both sit at the top centre, so the list can place row n at y = -rowHeight *
    // n: row 2 goes to -660.
    r.anchorMin = r.anchorMax = {0.5f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.sizeDelta = {1240.0f, kRowHeight};
    auto* dynamic = row->Add<RentalDynamicItem>();
    // Gives x = -410, 0 and 410. Cells are 380 wide, which leaves gaps of 30 and a total of 1200
    // inside the 1240 of the row.
    for (int k = 0; k < 3; ++k)
        dynamic->rentalFeeEpisodeItems[static_cast<size_t>(k)] =
            BuildItem(row, (static_cast<float>(k) - 1.0f) * 410.0f)->Get<RentalFeeEpisodeItem>();
    return row;
}

void BuildRentalFeePopup(eng::Object& root) {
    auto* popup = root.Add<RentalFeePopup>();
    // One and a half screen heights below the centre, so the popup starts out of sight.
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    eng::Object* panel =
        popup_view::Frame(root, {1400.0f, 1240.0f}, {.title = "Rental Fee", .ribbonWidth = 1000.0f});

    eng::Object* amount = ui::Panel(panel, {.name = "Amount",
                                            .sprite = "ui_counter",
                                            .size = {520.0f, 110.0f},
                                            .pos = {-300.0f, -200.0f},
                                            .anchor = {0.5f, 1.0f},
                                            .takesTaps = false});
    ui::Image(amount, "goods_coin", {.name = "Coin", .size = {100.0f, 100.0f}, .pos = {-220.0f, 0.0f}});
    // Filled by PopupCreated with the amount collectable at that moment; it is not updated while
    // the popup stays open.
    popup->txtCollectCoinNum =
        ui::Label(amount, "",
                  {.name = "CoinNum", .size = {380.0f, 90.0f}, .pos = {40.0f, 0.0f}, .fontSize = 60.0f})
            ->Get<eng::Label>();
    eng::Object* time = ui::Panel(panel, {.name = "Time",
                                          .sprite = "ui_counter",
                                          .size = {420.0f, 110.0f},
                                          .pos = {340.0f, -200.0f},
                                          .anchor = {0.5f, 1.0f},
                                          .takesTaps = false});
    ui::Image(time, "icon_moves", {.name = "Clock", .size = {80.0f, 80.0f}, .pos = {-165.0f, 0.0f}});
    // Has no starting text because only the countdown's ticks write here. When the fee is already
    // due it stays empty.
    popup->txtRemainTime =
        ui::Label(time, "",
                  {.name = "RemainTime", .size = {300.0f, 90.0f}, .pos = {40.0f, 0.0f}, .fontSize = 56.0f})
            ->Get<eng::Label>();

    // The episode list: a viewport with a scrolling content, rows recycled as it moves.
    eng::Object* view =
        ui::Panel(panel, {.name = "ScrollView", .size = {1260.0f, kListHeight}, .pos = {0.0f, -10.0f}});
    // The height set here is provisional: SetItemCount replaces it with the row count times the
    // row height.
    eng::Object* content = eng::Object::Create("Content", view);
    auto& c = content->Rect();
    c.anchorMin = c.anchorMax = {0.5f, 1.0f};
    // With the pivot at the top, a growing content extends downwards and y = 0 shows row 0.
    // Refresh relies on this when it reads y as the scroll offset.
    c.pivot = {0.5f, 1.0f};
    c.sizeDelta = {1260.0f, kRowHeight};
    auto* scroll = view->Add<eng::ScrollView>();
    // The scroll view and the list must share this object: one moves it, the other reads its
    // position to choose the rows.
    scroll->content = content;
    scroll->horizontal = false;
    auto* list = view->Add<DynamicScrollList>();
    list->content = content;
    list->scroll = scroll;
    list->rowHeight = kRowHeight;
    list->viewHeight = kListHeight;
    // Refresh returns early while the content or this builder is missing, so late updates before
    // the wiring do no harm.
    list->makeRow = &BuildRow;
    // Looks the component up on the row itself, so one function serves all rows and captures
    // nothing.
    list->fillRow = [](eng::Object& row, int index) {
        if (auto* dynamic = row.Get<RentalDynamicItem>()) dynamic->onUpdateItem(index);
    };
    popup->_scrollView = list;

    eng::Button* claimButton =
        popup_view::BottomButton(panel, {.name = "Claim",
                                         .text = "Claim",
                                         .icon = "goods_coin",
                                         .onClick = {popup, &RentalFeePopup::ClickClaim}});
    eng::Object* claim = claimButton->ObjectPtr();
    popup->objClaimBtn = claim;
    // Hidden until PopupCreated finds the fee due or the completion event arrives.
    claim->SetActive(false);
    // Sits above the bottom centre, where it points out the claim button during the tutorial.
    eng::Object* arrow = ui::Image(
        panel, "icon_arrow",
        {.name = "FxArrow", .size = {110.0f, 110.0f}, .pos = {0.0f, 220.0f}, .anchor = {0.5f, 0.0f}});
    popup->fxArrow = arrow;
    arrow->SetActive(false);
    // Closes without paying; only the claim button leads to the payment.
    eng::Button* close = popup_view::CloseCorner(panel, {popup, &PopupBase::Close});
    popup->btnClose = close->ObjectPtr();
    // The base popup gets both buttons, the hidden claim included.
    popup->buttons = {claimButton, close};
}

} // namespace

// The name must match the one UIButtonOpenRentalFee falls back to when there is no popup library.
void RegisterRentalFeePopupTemplate() {
    eng::World::RegisterTemplate("RentalFeePopup", &BuildRentalFeePopup);
}

eng::Object* BuildRentalFeeButton(eng::Object* parent) {
    eng::Object* button = ui::Button(parent, "",
                                     {.name = "RentalFeeButton",
                                      .sprite = "ui_button_round_orange_normal",
                                      .size = {150.0f, 150.0f},
                                      .icon = "icon_home"});
    auto* open = button->Add<UIButtonOpenRentalFee>();
    // Bound to the component on the button's own object, so the two share one lifetime.
    button->Get<eng::Button>()->onClick.Add(eng::Callback<>(open, &UIButtonOpenRentalFee::OnClick));
    eng::Object* badge = ui::Image(
        button, "ui_badge_red",
        {.name = "IconFull", .size = {60.0f, 60.0f}, .pos = {-10.0f, -10.0f}, .anchor = {1.0f, 1.0f}});
    ui::Image(badge, "goods_coin", {.name = "Coin", .size = {40.0f, 40.0f}});
    open->iconFull = badge;
    // Starts hidden; OnStart shows it if the fee is already due.
    badge->SetActive(false);
    eng::Object* arrow =
        ui::Image(button, "icon_arrow", {.name = "FxArrow", .size = {90.0f, 90.0f}, .pos = {0.0f, 130.0f}});
    open->fxArrow = arrow;
    // Stays off until ShowStartButtonArrow is called from outside.
    arrow->SetActive(false);
    return button;
}

} // namespace game
