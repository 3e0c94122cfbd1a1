// The status bar's moves panel at the upper right and the bottom bar: the five item buttons just
// under the board (scissors, hammer, shovel, dart, bomb) with the explanation button at the row's
// end, and the pause button. On the HUD's camera canvas one board unit is 128 canvas units.
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/slider.h"
#include "game/framework/fx/sorting.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/framework/ui/design_fit.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Object;

constexpr float kUnit = 128.0f; // canvas units per board unit
constexpr float kBarY = -4.704f;

struct ItemSlot {
    int iid;
    const char* icon;
    int tutorialCode;
};
constexpr ItemSlot kItems[] = {{6, "item_scissors", 0},
                               {2, "item_hammer", 19},
                               {3, "item_shovel", 20},
                               {4, "item_dart", 21},
                               {5, "item_bomb", 22}};
constexpr float kItemSize = 136.0f;
// Slot centres stand 1.2 board units apart.
constexpr float kSlotSpacing = 1.2f * kUnit - kItemSize;

// Pause only answers in the phase that takes input; the flow checks it.
class PauseButton : public eng::Component {
public:
    void Press() {
        if (GameManager* flow = InScene<GameManager>()) flow->BtnPause();
    }
};

// Each button stands in a slot of the bar's row and rests at the slot's centre, so that its
// shake shows; a hidden slot leaves the row, which stays centred under the board.
UIHardItem* ItemButton(Object* bar, const ItemSlot& slot) {
    Object* holder = ui::Panel(
        bar, {.name = std::string("Slot_") + slot.icon, .size = {kItemSize, kItemSize}, .takesTaps = false});
    Object* b = ui::Button(holder, "",
                           {.name = std::string("Item_") + slot.icon,
                            .sprite = "ui_button_round_orange_normal",
                            .size = {kItemSize, kItemSize}});
    // The item bar clicks only for a press that arms or buys.
    UIClickSound::KeepOwnSound(*b);
    auto* item = b->Add<UIHardItem>();
    // The button's own layer, at the bar's order, so a tutorial can raise it above its dark.
    auto* layer = b->Add<eng::Canvas>();
    layer->overrideSorting = true;
    const eng::Object* up = bar;
    while (up && !up->Get<eng::Canvas>())
        up = up->Parent();
    layer->sortingOrder = up ? up->Get<eng::Canvas>()->RootCanvas()->sortingOrder : 0;
    auto* raise = b->Add<CanvasChangeOrder>();
    raise->targetCanvas = layer;
    item->canvasChangeOrders = {raise};
    item->_iid = slot.iid;
    item->tutorialProgressServerCode = slot.tutorialCode;
    item->button = b->Get<eng::Button>();
    item->button->onClick.Add(eng::Callback<>(item, &UIHardItem::SelectItem));
    Object* glow = ui::Image(
        b, "fx_glow", {.name = "Selected", .color = eng::Color::Hex(0xfff2a8), .size = {210.0f, 210.0f}});
    glow->SetActive(false);
    item->selectedEffect = glow;
    ui::Image(b, slot.icon, {.name = "Icon", .size = {100.0f, 100.0f}, .preserveAspect = true});
    // The count stands at the upper right, clear of the free mark along the foot.
    Object* badge =
        ui::Image(b, "ui_badge_blue",
                  {.name = "Count", .size = {64.0f, 64.0f}, .pos = {-8.0f, -8.0f}, .anchor = {1.0f, 1.0f}});
    item->countObject = badge;
    item->txtCount =
        ui::Label(badge, "0", {.name = "Text", .stretch = true, .fontSize = 36.0f})->Get<eng::Label>();
    Object* plus = ui::Image(badge, "icon_plus", {.name = "Plus", .size = {40.0f, 40.0f}});
    plus->SetActive(false);
    item->iconPlus = plus;
    // The free badge takes the face's place while the item is free after its tutorial: the same
    // item, with the free mark, so the tutorial's "here is a hammer" points at a hammer.
    Object* free =
        ui::Image(b, slot.icon, {.name = "Free", .size = {100.0f, 100.0f}, .preserveAspect = true});
    Object* tag = ui::Image(free, "ui_tag_green",
                            {.name = "Tag",
                             .size = {100.0f, 46.0f},
                             .pos = {0.0f, -22.0f},
                             .anchor = {0.5f, 0.0f},
                             .sliced = true});
    ui::Label(tag, ingame_ui::Text("Popup_Free", "Free"),
              {.name = "Text", .stretch = true, .fontSize = 30.0f});
    free->SetActive(false);
    item->iconFree = free;
    Object* lock = ui::Image(b, "ui_lock_cover", {.name = "Lock", .size = {136.0f, 136.0f}});
    ui::Image(lock, "icon_lock", {.name = "Icon", .size = {64.0f, 64.0f}});
    lock->SetActive(false);
    item->lockCoverObject = lock;
    // The item bar's own lock, by the item's unlock level; the button's lock above is by level.
    Object* barLock = ui::Image(b, "ui_lock_cover", {.name = "BarLock", .size = {136.0f, 136.0f}});
    ui::Image(barLock, "icon_lock", {.name = "Icon", .size = {64.0f, 64.0f}});
    barLock->SetActive(false);
    return item;
}

// The item description card above the item bar, showing the hammer's lines. Nothing opens it.
void BuildItemDescription(Object& root) {
    Object* card = ui::Panel(&root, {.name = "UIIngameItemDescription",
                                     .sprite = "ui_panel_normal",
                                     .size = {760.0f, 200.0f},
                                     .pos = {0.0f, (kBarY + 1.35f) * kUnit},
                                     .takesTaps = false});
    auto* description = card->Add<UIIngameItemDescription>();
    for (const ItemSlot& slot : kItems)
        if (UIIngameItemDescription::Keys().contains(slot.iid)) description->icons.emplace_back(slot.icon);
    const auto& [nameKey, descKey] = UIIngameItemDescription::Keys().at(2);
    description->txtItemIcon = ui::Image(card, "item_hammer",
                                         {.name = "txtItemIcon",
                                          .size = {150.0f, 150.0f},
                                          .pos = {110.0f, 0.0f},
                                          .anchor = {0.0f, 0.5f},
                                          .preserveAspect = true})
                                   ->Get<eng::Sprite>();
    description->txtItemName = ui::Label(card, ingame_ui::Text(nameKey, "Hammer"),
                                         {.name = "txtItemName",
                                          .size = {500.0f, 64.0f},
                                          .pos = {470.0f, 40.0f},
                                          .anchor = {0.0f, 0.5f},
                                          .fontSize = 50.0f,
                                          .color = eng::Color::Hex(0x7a4a26),
                                          .outline = eng::Color::Hex(0xfff3da),
                                          .outlineWidth = 2.0f})
                                   ->Get<eng::Label>();
    description->txtItemDesc = ui::Label(card, ingame_ui::Text(descKey, "Knock out any one block."),
                                         {.name = "txtItemDesc",
                                          .size = {500.0f, 80.0f},
                                          .pos = {470.0f, -36.0f},
                                          .anchor = {0.0f, 0.5f},
                                          .fontSize = 34.0f,
                                          .color = eng::Color::Hex(0x5a3a22),
                                          .outline = eng::Color::Hex(0xfff3da),
                                          .outlineWidth = 1.0f})
                                   ->Get<eng::Label>();
    card->SetActive(false);
}

} // namespace

UIIngameMain* BuildIngameHud(Object& canvas) {
    Object* root = ui::Panel(&canvas, {.name = "UIIngameMain", .stretch = true, .takesTaps = false});
    auto* main = root->Add<UIIngameMain>();

    // The moves panel.
    Object* top = ui::Panel(root, {.name = "UIIngameTop",
                                   .sprite = "ui_status_bar_normal",
                                   .size = {330.0f, 300.0f},
                                   .pos = {-36.0f, -36.0f},
                                   .anchor = {1.0f, 1.0f},
                                   .pivot = {1.0f, 1.0f},
                                   .takesTaps = false});
    // Mirrors the goal bar beside the board.
    auto* beside = top->Add<BesideCentre>();
    beside->left = false;
    beside->maxFromCentre = 914.0f;
    auto* topBar = top->Add<UIIngameTopController>();
    main->_uiTopController = topBar;
    Object* hardBg = ui::Image(top, "ui_status_bar_hard", {.name = "bgHardLevel", .size = {330.0f, 300.0f}});
    hardBg->SetActive(false);
    topBar->bgHardLevel = hardBg;
    ui::Label(top, ingame_ui::Text("Ingame_Moves", "Moves"),
              {.name = "MovesTitle",
               .size = {260.0f, 56.0f},
               .pos = {0.0f, -40.0f},
               .anchor = {0.5f, 1.0f},
               .fontSize = 44.0f,
               .color = eng::Color::Hex(0x7a4a26),
               .outline = eng::Color::Hex(0xfff3da),
               .outlineWidth = 2.0f});
    ui::Image(top, "icon_moves",
              {.name = "MovesIcon",
               .size = {64.0f, 64.0f},
               .pos = {34.0f, -50.0f},
               .anchor = {0.0f, 1.0f},
               .preserveAspect = true});
    Object* count = ui::Panel(
        top, {.name = "MoveCount", .size = {260.0f, 150.0f}, .pos = {0.0f, -30.0f}, .takesTaps = false});
    topBar->txtMove =
        ui::Label(count, "0", {.name = "txtMove", .stretch = true, .fontSize = 120.0f, .outlineWidth = 6.0f})
            ->Get<eng::Label>();
    topBar->txt5MoveForEffect = ui::Label(count, "0",
                                          {.name = "txt5MoveForEffect",
                                           .stretch = true,
                                           .fontSize = 124.0f,
                                           .color = eng::Color::Hex(0xff6b4a),
                                           .outline = eng::Color::Hex(0x7a1a10),
                                           .outlineWidth = 6.0f})
                                    ->Get<eng::Label>();
    topBar->NumMoves_MovesUp = ui::Label(count, "0",
                                         {.name = "NumMoves_MovesUp",
                                          .stretch = true,
                                          .fontSize = 124.0f,
                                          .color = eng::Color::Hex(0x8cf06a),
                                          .outline = eng::Color::Hex(0x1f5a12),
                                          .outlineWidth = 6.0f})
                                   ->Get<eng::Label>();
    Object* stars =
        ui::Panel(count, {.name = "FX_MovesUp_Stars", .size = {260.0f, 150.0f}, .takesTaps = false});
    for (int i = 0; i < 3; ++i)
        ui::Image(stars, "fx_sparkle",
                  {.name = "Star" + std::to_string(i),
                   .color = eng::Color::Hex(0xfff2a8),
                   .size = {90.0f, 90.0f},
                   .pos = {-90.0f + 90.0f * i, i == 1 ? 50.0f : 20.0f}});
    topBar->FX_MovesUp_Stars = stars;
    // The score slider has no data in this game's levels: kept out of sight.
    Object* scoreRoot =
        ui::Panel(top, {.name = "UIIngameTopScore", .size = {260.0f, 40.0f}, .takesTaps = false});
    auto* score = scoreRoot->Add<UIIngameTopScore>();
    score->scoreSlider =
        ui::Slider(scoreRoot, {.name = "scoreSlider", .size = {260.0f, 30.0f}})->Get<eng::Slider>();
    scoreRoot->SetActive(false);
    topBar->score = score;
    // So is the bar's own goal display: the goal bar shows the live goals.
    UIIngameTopGoal* goal = BuildTopGoal(*top);
    goal->GetObject().SetActive(false);
    topBar->goal = goal;

    // The bottom bar.
    // A row at even gaps, centred on the board's centre line.
    Object* bottom = ui::Row(root, {.name = "UIIngameBottom",
                                    .size = {1400.0f, 160.0f},
                                    .pos = {0.0f, kBarY * kUnit},
                                    .spacing = kSlotSpacing});
    auto* bottomBar = bottom->Add<UIIngameBottomController>();
    main->_uiBottomController = bottomBar;
    for (const ItemSlot& slot : kItems)
        bottomBar->uIHardItems.emplace_back(ItemButton(bottom, slot));
    Object* pause = ui::Button(root, "",
                               {.name = "btnPause",
                                .sprite = "ui_button_round_blue_normal",
                                .size = {130.0f, 130.0f},
                                .pos = {40.0f, 40.0f},
                                .anchor = {0.0f, 0.0f},
                                .pivot = {0.0f, 0.0f},
                                .icon = "icon_pause"});
    auto* p = pause->Add<PauseButton>();
    pause->Get<eng::Button>()->onClick.Add(eng::Callback<>(p, &PauseButton::Press));
    bottomBar->btnPause = pause;
    // The item bar's own button, at the end of its row (it leaves with the bar); the tutorial binds
    // it once it knows the board's explanation.
    Object* explain = ui::Button(bottom, "",
                                 {.name = "btnExplanation",
                                  .sprite = "ui_button_round_blue_normal",
                                  .size = {kItemSize, kItemSize},
                                  .icon = "icon_info"});
    explain->SetActive(false);
    bottomBar->btnExplanation = explain;
    // The skip button takes the bottom bar's place when the item bar shows it; beside the bar, not
    // in it, since the bar goes down as it comes up.
    Object* skip = ui::Button(root, ingame_ui::Text("Ingame_Skip", "Speed up"),
                              {.name = "SkipButton",
                               .sprite = "ui_button_orange_normal",
                               .size = {420.0f, 130.0f},
                               .pos = {0.0f, kBarY * kUnit},
                               .icon = "icon_fast"});
    skip->SetActive(false);
    main->btnSkip = skip;
    BuildItemDescription(*root);
    return main;
}

} // namespace game
