/*
 * Builds the object trees of the starter pack, the event offer, the piggy bank and its jewel
 * effects. A popup builder adds the popup component to the root first, then makes the panel and
 * its parts, binding clicks to that component and storing the labels and objects it may fill or
 * switch later. The two Register functions put the builders under the names by which they are
 * opened, so they have to run before the first of these is shown.
 */
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_view.h"
#include "game/economy/offers/offers.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/framework/fx/tween_manager.h"

namespace game {

namespace {

namespace ui = eng::ui;
using namespace econ_view;

// Passes null through, so a part that was not found leaves an empty reference; PopUpPiggyBank
// tests its labels before filling them.
eng::Label* L(eng::Object* o) { return o ? o->Get<eng::Label>() : nullptr; }

// One goods tile of a bundle: the picture and its amount under it.
void Goods(eng::Object* row, const char* sprite, const char* amount) {
    eng::Object* tile = ui::Panel(
        row,
        {.name = "Goods", .sprite = "ui_panel_inner_normal", .size = {230.0f, 260.0f}, .takesTaps = false});
    // The centres of picture and amount lie 110 apart and their half heights are 75 and 32, which
    // leaves 3 units between them.
    ui::Image(tile, sprite,
              {.name = "Icon", .size = {150.0f, 150.0f}, .pos = {0.0f, 30.0f}, .preserveAspect = true});
    ui::Label(tile, amount,
              {.name = "Amount", .size = {210.0f, 64.0f}, .pos = {0.0f, -80.0f}, .fontSize = 50.0f});
}

eng::Object* BuyButton(eng::Object* panel, const char* text, eng::Callback<> onClick) {
    // Anchor and pivot are both at the bottom centre, so the button's lower edge stays 64 above
    // the panel's, whatever the panel's height.
    return ui::Button(panel, text,
                      {.name = "Buy",
                       .sprite = "ui_button_green_normal",
                       .size = {400.0f, 140.0f},
                       .pos = {0.0f, 64.0f},
                       .anchor = {0.5f, 0.0f},
                       .pivot = {0.5f, 0.0f},
                       .onClick = std::move(onClick),
                       .fontSize = 56.0f});
}

void BuildStarterPack(eng::Object& root) {
    // Added before any button, because the Buy callback is bound to this component.
    auto* popup = root.Add<PopUpStaterPack>();
    eng::Object* panel = Frame(root, {1200.0f, 900.0f}, "Starter Pack");
    popup->btnClose = CloseCorner(panel);
    popup->buttons.push_back(popup->btnClose);
    Text(panel, "A warm welcome for your new home", {960.0f, 70.0f}, {0.0f, 230.0f}, 46.0f, "Subtitle");
    eng::Object* row = ui::Row(panel, {.name = "Bundle", .pos = {0.0f, 20.0f}, .spacing = 40.0f});
    // Plain text, not read from the grant: 100, x2 and 1h repeat what PopUpStaterPack gives (100
    // jewels, 2 hammers, 3600 s). Change both together.
    Goods(row, "goods_jewel", "100");
    Goods(row, "item_hammer", "x2");
    Goods(row, "goods_heart", "1h");
    eng::Object* buy = BuyButton(panel, "Free", {popup, &PopUpStaterPack::Buy});
    popup->txtPrice = L(buy->Find("Label"));
    popup->buttons.push_back(AsButton(buy));
    popup->txtTime = L(Text(panel, "", {300.0f, 50.0f}, {0.0f, -220.0f}, 36.0f, "Time"));
}

void BuildBlackFriday(eng::Object& root) {
    auto* popup = root.Add<PopUpBlackFriday>();
    // The same start point is set again in PopupCreated, which also moves the object there, so a
    // change made here alone does not last.
    popup->startPos = {0.0f, 1.5f * kPopupScreenHeight, 0.0f};
    eng::Object* panel = Frame(root, {1200.0f, 900.0f}, "Festival Offer");
    CloseButton(panel, *popup);
    Text(panel, "Only while the festival lasts", {960.0f, 70.0f}, {0.0f, 230.0f}, 46.0f, "Subtitle");
    eng::Object* row = ui::Row(panel, {.name = "Bundle", .pos = {0.0f, 20.0f}, .spacing = 40.0f});
    // These match PopUpBlackFriday's grant: 300 jewels, 3 hammers and 10800 s, three hours.
    Goods(row, "goods_jewel", "300");
    Goods(row, "item_hammer", "x3");
    Goods(row, "goods_heart", "3h");
    eng::Object* buy = BuyButton(panel, "Free", {popup, &PopUpBlackFriday::Buy});
    popup->txtPrice = L(buy->Find("Label"));
    popup->buttons.push_back(AsButton(buy));
}

// The level's jewels jumping at the pig in the middle of the effect: seven from the lower left,
// one after another. Into a pig with room they land in its slot; at a full pig they hit its back
// and bounce off to the sides.
void BuildPiggyJewelEffect(eng::Object& root, bool full) {
    root.Rect().sizeDelta = {300.0f, 260.0f};
    auto* effect = root.Add<PiggyBankJewelObtainEffect>();
    effect->IsFull = full;
    // Makes an object without a picture that serves as a landing point, since a jump's destination
    // is an object and not a position.
    auto spot = [&](const std::string& name, glm::vec2 at) {
        eng::Object* o = eng::Object::Create(name, &root);
        o->Rect().sizeDelta = {10.0f, 10.0f};
        o->Rect().anchoredPosition = at;
        return eng::Ref<eng::Object>(*o);
    };
    eng::Ref<eng::Object> slot = spot("PigSlot", {0.0f, 70.0f});
    constexpr int kJewels = 7;
    for (int i = 0; i < kJewels; ++i) {
        // Start points run from x -260 to -152 in steps of 18, so the 64 wide jewels overlap but
        // do not coincide.
        eng::Object* jewel = ui::Image(&root, "goods_jewel",
                                       {.name = "Jewel" + std::to_string(i),
                                        .size = {64.0f, 64.0f},
                                        .pos = {-260.0f + 18.0f * static_cast<float>(i), -140.0f}});
        auto* jump = jewel->Add<IconJumpTween>();
        // The last jewel starts at 6 * 0.12 = 0.72 s; with its 0.45 s jump it lands after about
        // 1.17 s, and a bounce of 0.35 s ends at about 1.52 s.
        const float delay = 0.12f * static_cast<float>(i);
        // The four lists run in parallel, one entry per jump: what is pushed to one must be pushed
        // to the others, as the bounce below does.
        jump->DestTransforms.push_back(slot);
        jump->Delays.push_back(delay);
        jump->jumpPowers.push_back(150.0f);
        jump->Durations.push_back(0.45f);
        if (full) {
            // Even jewels go right and odd ones left, each farther out than the one before: 170,
            // -182, 194 and so on up to 242 for the last.
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            jump->DestTransforms.push_back(
                spot("Off" + std::to_string(i), {side * (170.0f + 12.0f * i), -90.0f}));
            jump->Delays.push_back(0.0f);
            jump->jumpPowers.push_back(90.0f);
            jump->Durations.push_back(0.35f);
        }
        jewel->SetActive(false); // each shows when its first jump starts
        effect->Icons.emplace_back(*jump);
    }
    effect->totalCount = kJewels;
}

// The builder makes every variant (three pigs, the full notice, both Open buttons); Fill in
// PopUpPiggyBank then hides them all and shows the ones that fit the saved jewels.
void BuildPiggyBank(eng::Object& root) {
    auto* popup = root.Add<PopUpPiggyBank>();
    eng::Object* panel = Frame(root, {1200.0f, 940.0f}, "Piggy Bank");
    popup->txtTitle = L(panel->Find("Ribbon/Title"));
    popup->btnClose = CloseCorner(panel);
    popup->buttons.push_back(popup->btnClose);

    // The three pigs: empty (faded), with jewels, full (with jewels piled on its back).
    eng::Object* pigs = ui::Panel(
        panel, {.name = "Pigs", .size = {420.0f, 340.0f}, .pos = {0.0f, 150.0f}, .takesTaps = false});
    eng::Object* empty =
        ui::Image(pigs, "goods_piggy_bank",
                  {.name = "Empty", .color = eng::Color{1, 1, 1, 0.55f}, .size = {400.0f, 320.0f}});
    eng::Object* some = ui::Image(pigs, "goods_piggy_bank", {.name = "Some", .size = {400.0f, 320.0f}});
    ui::Image(some, "goods_jewel", {.name = "Jewel", .size = {90.0f, 90.0f}, .pos = {40.0f, 150.0f}});
    eng::Object* full = ui::Image(pigs, "goods_piggy_bank", {.name = "Full", .size = {400.0f, 320.0f}});
    for (float x : {-60.0f, 20.0f, 100.0f})
        ui::Image(full, "goods_jewel", {.name = "Jewel", .size = {90.0f, 90.0f}, .pos = {x, 160.0f}});
    // Fill picks by index: 0 for nothing saved, 1 for a part, 2 for full. Keep this order.
    popup->pigIcons = {empty, some, full};

    eng::Object* count = Counter(panel, "goods_jewel", {0.0f, -60.0f}, 380.0f, "Saved");
    popup->txtCount = L(count);
    eng::Object* sale =
        ui::Image(panel, "ui_badge_red", {.name = "Sale", .size = {170.0f, 170.0f}, .pos = {300.0f, 240.0f}});
    popup->txtSaleRate = L(ui::Label(sale, "", {.name = "Rate", .size = {140.0f, 70.0f}, .fontSize = 48.0f}));
    // Kept as an object, not as a label: its words are fixed and it is only shown or hidden.
    popup->txtFullNotice =
        Text(panel, "Your piggy bank is full!", {800.0f, 64.0f}, {0.0f, -140.0f}, 46.0f, "FullNotice");

    // Of the two Open buttons only this one is bound to Buy, and Fill shows it only when the
    // target is reached.
    eng::Object* active = BuyButton(panel, "Open", {popup, &PopUpPiggyBank::Buy});
    popup->btnBuyActive = active;
    popup->txtActivePrice = L(active->Find("Label"));
    popup->buttons.push_back(AsButton(active));
    // Lies exactly where the active button does, with the same size and anchor, so the swap moves
    // nothing. It has no callback and is not interactable.
    eng::Object* inactive = ui::Button(panel, "Open",
                                       {.name = "BuyOff",
                                        .sprite = "ui_button_disabled",
                                        .size = {400.0f, 140.0f},
                                        .pos = {0.0f, 64.0f},
                                        .anchor = {0.5f, 0.0f},
                                        .pivot = {0.5f, 0.0f},
                                        .interactable = false,
                                        .fontSize = 56.0f});
    popup->btnBuyDeActive = inactive;
    popup->txtDeActivePrice = L(inactive->Find("Label"));

    // Anchor and pivot are the top left corner, so the position means 40 in from both edges.
    eng::Object* info = ui::Button(panel, "",
                                   {.name = "Info",
                                    .sprite = "ui_button_round_blue_normal",
                                    .size = {110.0f, 110.0f},
                                    .pos = {40.0f, -40.0f},
                                    .anchor = {0.0f, 1.0f},
                                    .pivot = {0.0f, 1.0f},
                                    .onClick = {popup, &PopUpPiggyBank::ShowInfoPanel},
                                    .icon = "icon_info"});
    popup->buttons.push_back(AsButton(info));
    eng::Object* panelInfo = ui::Panel(panel, {.name = "InfoPanel",
                                               .sprite = "ui_panel_inner_normal",
                                               .size = {1000.0f, 600.0f},
                                               .pos = {0.0f, -40.0f}});
    popup->infoPanel = panelInfo;
    popup->txtInfoTitle =
        L(Text(panelInfo, "How it works", {900.0f, 70.0f}, {0.0f, 220.0f}, 54.0f, "InfoTitle"));
    popup->txtInfo1 = L(Text(panelInfo, "Every level you win puts jewels in the pig.", {900.0f, 70.0f},
                             {0.0f, 110.0f}, 42.0f, "Info1"));
    popup->txtInfo2 = L(Text(panelInfo, "When it is full, open it and keep them all.", {900.0f, 70.0f},
                             {0.0f, 20.0f}, 42.0f, "Info2"));
    popup->txtInfo3 = L(
        Text(panelInfo, "A full pig takes no more jewels.", {900.0f, 70.0f}, {0.0f, -70.0f}, 42.0f, "Info3"));
    eng::Object* tap = ui::Button(panelInfo, "OK",
                                  {.name = "Tap",
                                   .sprite = "ui_button_green_normal",
                                   .size = {260.0f, 110.0f},
                                   .pos = {0.0f, 40.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f},
                                   .onClick = {popup, &PopUpPiggyBank::HideInfoPanel}});
    popup->txtInfoTap = L(tap->Find("Label"));
    popup->buttons.push_back(AsButton(tap));
    panelInfo->SetActive(false);
}

} // namespace

void RegisterOfferTemplates() {
    // The spelling is the key: the lobby sequence asks for these exact strings.
    eng::World::RegisterTemplate("PopUpStaterPack", &BuildStarterPack);
    eng::World::RegisterTemplate("PopUpBlackFriday", &BuildBlackFriday);
}

void RegisterPiggyBankTemplates() {
    eng::World::RegisterTemplate("PopUpPiggyBank", &BuildPiggyBank);
    // One builder makes both effects; the lambdas supply the full flag, which adds the bounce and
    // sets IsFull.
    eng::World::RegisterTemplate(PiggyBankJewelObtainEffect::kIntoPig,
                                 [](eng::Object& root) { BuildPiggyJewelEffect(root, false); });
    eng::World::RegisterTemplate(PiggyBankJewelObtainEffect::kOffPig,
                                 [](eng::Object& root) { BuildPiggyJewelEffect(root, true); });
}

} // namespace game
