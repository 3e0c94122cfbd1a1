/*
 * Builds the two episode picker windows in code and registers them as world templates. BuildWindow
 * lays out the dim, ribbon, carousel and close button, and its flag chooses between the career and
 * the special variant. The carousel is handed a maker function, MakeCareerCell or MakeSpecialCell.
 * Both makers start with BuildCellParts, which creates the common parts and stores them in the
 * cell's fields, then add what is theirs and end with SetUIForAssetBundleDownload, so the fields
 * must be filled before that call.
 */
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/slider.h"
#include "game/framework/ui/design_fit.h"
#include "game/framework/ui/solid_panel.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/windows/episode_select.h"

namespace game {

namespace {

namespace ui = eng::ui;
const eng::Color kBrown = eng::Color::Hex(0x5a3a22);
// Both kinds of cell have this size and the frame stretches over it, so the positions below are in
// these units. A part 540 wide leaves (620 - 540) / 2 = 40 on either side.
constexpr glm::vec2 kCell{620.0f, 700.0f};

// What both cells show: the picture, the texts, the marks, the enter controls and the bar.
eng::Object* BuildCellParts(eng::Object* owner, EpisodeCellParts* cell, const std::string& name) {
    eng::Object& root = cell->GetObject();
    root.SetName(name);
    root.Rect().sizeDelta = kCell;
    auto* canvas = root.Add<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20;
    cell->myCanvas = canvas;
    // Must equal the canvas's sortingOrder set above. Change the two together, or the order stored
    // in the cell no longer tells what the canvas was built with.
    cell->defaultSortingOrder = 20;
    eng::Object* frame = ui::Panel(&root, {.name = "Frame", .sprite = "ui_panel_normal", .stretch = true});
    auto* select = frame->Add<eng::Button>();
    select->onClick.Add(eng::Callback<>(cell, &EpisodeCellParts::OnSelectCell));
    eng::Object* picture = ui::Image(
        frame, "ui_slot", {.name = "EpisodeImage", .size = {540.0f, 304.0f}, .pos = {0.0f, 140.0f}});
    cell->dtEpisodeImage = picture->Add<DownloadTexture>();
    cell->textTitle = ui::Label(frame, "",
                                {.name = "Title",
                                 .size = {540.0f, 70.0f},
                                 .pos = {0.0f, -55.0f},
                                 .fontSize = 50.0f,
                                 .outline = eng::Color::Hex(0x8a4410),
                                 .outlineWidth = 4.0f})
                          ->Get<eng::Label>();
    cell->textDesc = ui::Label(frame, "",
                               {.name = "Desc",
                                .size = {540.0f, 150.0f},
                                .pos = {0.0f, -140.0f},
                                .fontSize = 30.0f,
                                .color = kBrown,
                                .outlineWidth = 0.0f})
                         ->Get<eng::Label>();
    eng::Object* lock =
        ui::Image(frame, "ui_lock_cover", {.name = "Lock", .size = {540.0f, 304.0f}, .pos = {0.0f, 140.0f}});
    ui::Image(lock, "icon_lock", {.name = "LockIcon", .size = {120.0f, 120.0f}});
    cell->lockObj = lock;
    eng::Object* done = ui::Image(
        frame, "ui_badge_green",
        // On the left corner: finished houses lie left of the middle, where that corner shows.
        {.name = "Complete", .size = {130.0f, 130.0f}, .pos = {40.0f, -40.0f}, .anchor = {0.0f, 1.0f}});
    ui::Image(done, "icon_check", {.name = "Check", .size = {80.0f, 80.0f}});
    cell->completeObj = done;
    // This control and the greyed one below share size, place and caption but sit in separate
    // fields, so the cell can swap one for the other without the layout moving.
    eng::Object* enter = ui::Button(frame, "Enter",
                                    {.name = "EnterEnabled",
                                     .sprite = "ui_button_green_normal",
                                     .size = {320.0f, 110.0f},
                                     .pos = {0.0f, 70.0f},
                                     .anchor = {0.5f, 0.0f},
                                     .onClick = {cell, &UICoverflowCellBase::OnClick},
                                     .icon = "icon_play"});
    cell->buttonEnterEnabled = enter;
    // The greyed control is drawn only; it takes no taps.
    eng::Object* greyed = ui::Button(frame, "Enter",
                                     {.name = "EnterDisabled",
                                      .sprite = "ui_button_disabled",
                                      .size = {320.0f, 110.0f},
                                      .pos = {0.0f, 70.0f},
                                      .anchor = {0.5f, 0.0f},
                                      .interactable = false,
                                      .icon = "icon_lock"});
    greyed->Get<eng::Button>()->interactable = false;
    cell->buttonEnterDisabled = greyed;
    eng::Object* bar = ui::Slider(
        frame,
        {.name = "DownloadSlider", .size = {480.0f, 40.0f}, .pos = {0.0f, 150.0f}, .anchor = {0.5f, 0.0f}});
    // The slider serves as a progress bar: its handle is hidden here and input is switched off
    // below, so the player can't drag it. A slider that has no Handle child is accepted too.
    if (eng::Object* handle = bar->FindDeep("Handle")) handle->SetActive(false);
    cell->downloadSlider = bar->Get<eng::Slider>();
    cell->downloadSlider->interactable = false;
    cell->downloadProgressText = ui::Label(frame, "",
                                           {.name = "DownloadText",
                                            .size = {300.0f, 60.0f},
                                            .pos = {0.0f, 200.0f},
                                            .anchor = {0.5f, 0.0f},
                                            .fontSize = 36.0f})
                                     ->Get<eng::Label>();
    (void)owner;
    return frame;
}

// The root is switched off before a component goes on it, and the cell is returned still inactive:
// nothing in this function shows it. The cell component has to be added before BuildCellParts
// runs, since that function writes into its fields and binds button callbacks to it.
UICoverflowCellBase* MakeCareerCell(eng::Object* owner) {
    eng::Object* root = eng::Object::Create("EpisodeSelectCell", owner);
    root->SetActive(false);
    auto* cell = root->Add<UIEpisodeSelectCell>();
    eng::Object* frame = BuildCellParts(owner, cell, "EpisodeSelectCell");
    // The life gate: the time to a full set of lives, and two ways to skip it.
    eng::Object* timer = ui::Panel(frame, {.name = "Timer",
                                           .sprite = "ui_counter",
                                           .size = {330.0f, 90.0f},
                                           .pos = {0.0f, 140.0f},
                                           .takesTaps = false});
    // Taken about their centres, the heart covers x from -155 to -85 and the text from -75 to 145.
    // Both stay within the timer's half width of 165 and leave a gap of 10 between them.
    ui::Image(timer, "goods_heart", {.name = "Heart", .size = {70.0f, 70.0f}, .pos = {-120.0f, 0.0f}});
    cell->objTimer = timer;
    cell->txtTimer =
        ui::Label(timer, "",
                  {.name = "TimerText", .size = {220.0f, 70.0f}, .pos = {35.0f, 0.0f}, .fontSize = 44.0f})
            ->Get<eng::Label>();
    cell->buttonBuy = ui::Button(frame, "",
                                 {.name = "Buy",
                                  .sprite = "ui_button_round_blue_normal",
                                  .size = {120.0f, 120.0f},
                                  .pos = {-215.0f, 75.0f},
                                  .anchor = {0.5f, 0.0f},
                                  .onClick = {cell, &UIEpisodeSelectCell::ClickBuy},
                                  .icon = "goods_heart"});
    cell->buttonAd = ui::Button(frame, "",
                                {.name = "Ad",
                                 .sprite = "ui_button_round_purple_normal",
                                 .size = {120.0f, 120.0f},
                                 .pos = {215.0f, 75.0f},
                                 .anchor = {0.5f, 0.0f},
                                 .onClick = {cell, &UIEpisodeSelectCell::ClickAd},
                                 .icon = "icon_play"});
    for (auto* o : {cell->objTimer.Get(), cell->buttonBuy.Get(), cell->buttonAd.Get()})
        o->SetActive(false);
    // Called last, when the fields for the bar, its text and the buttons all hold their objects.
    cell->SetUIForAssetBundleDownload(false);
    return cell;
}

// Differs from the career cell in its component type, its panel sprite and the extra episodeImage
// field, and has no timer, buy or ad parts. It is returned inactive as well.
UICoverflowCellBase* MakeSpecialCell(eng::Object* owner) {
    eng::Object* root = eng::Object::Create("SpecialEpisodeSelectCell", owner);
    root->SetActive(false);
    auto* cell = root->Add<UISpecialEpisodeSelectCell>();
    eng::Object* frame = BuildCellParts(owner, cell, "SpecialEpisodeSelectCell");
    frame->Get<eng::Sprite>()->SetSprite("ui_panel_hard");
    // Find goes by name, so this string must match the name that BuildCellParts gives the picture.
    // The field then points at the sprite on the same object that carries dtEpisodeImage.
    cell->episodeImage = frame->Find("EpisodeImage")->Get<eng::Sprite>();
    cell->SetUIForAssetBundleDownload(false);
    return cell;
}

void BuildWindow(eng::Object& root, bool special) {
    // Laid out for 16:9 and scaled down on shorter screens, so that at 20:9 the ribbon still
    // stands above the cells and the close button inside the corner.
    root.Add<DesignFit>()->designSize = {1920.0f, 1080.0f};
    UIEpisodeSelectWindow* window =
        special ? static_cast<UIEpisodeSelectWindow*>(root.Add<UISpecialEpisodeSelectWindow>())
                : root.Add<UIEpisodeSelectWindow>();
    auto* canvas = root.Add<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20;
    ui::Fill(SolidPanel(&root, "Dim", eng::Color{0.12f, 0.07f, 0.04f, 0.72f}, true));
    eng::Object* ribbon = ui::Image(&root, special ? "ui_ribbon_hard" : "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {700.0f, 150.0f},
                                     .pos = {0.0f, -40.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .pivot = {0.5f, 1.0f},
                                     .sliced = true});
    ui::Label(ribbon, special ? "Special Houses" : "Houses",
              {.name = "Title",
               .stretch = true,
               .margin = {90.0f, 90.0f, 30.0f, 46.0f},
               .fontSize = 64.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    // The carousel: its layout object stands at a fifth of the width, so the middle cell is centred.
    eng::Object* flow = eng::Object::Create("CoverFlow", &root);
    ui::Fill(flow);
    auto* view = flow->Add<UICoverFlowView>();
    eng::Object* layoutObject = eng::Object::Create("Layout", flow);
    auto& r = layoutObject->Rect();
    // Equal anchors make this a point, so sizeDelta is the plain size of 10 by 10. On the 1920 by
    // 1080 design the point lies at x 384 and y 507.6, a little under the middle at 540.
    r.anchorMin = r.anchorMax = {0.2f, 0.47f};
    r.sizeDelta = {10.0f, 10.0f};
    auto* layout = layoutObject->Add<CoverFlowLayout>();
    view->layout = layout;
    view->cellName = special ? UISpecialEpisodeSelectCell::kCellName : UIEpisodeSelectCell::kCellName;
    view->cell = special ? &MakeSpecialCell : &MakeCareerCell;
    // Setup takes no arguments, so the layout, the cell name and the maker have to be in the
    // view's fields before it is called.
    view->Setup();
    window->coverFlow = view;
    ui::Button(&root, "",
               {.name = "Close",
                .sprite = "ui_button_round_red_normal",
                .size = {130.0f, 130.0f},
                .pos = {-80.0f, -80.0f},
                .anchor = {1.0f, 1.0f},
                .onClick = {window, &UIEpisodeSelectWindow::OnCloseButtonClick},
                .icon = "icon_close"});
}

} // namespace

// The names given here are the keys under which the windows are found, so this has to run before
// either one is asked for. The lambdas capture nothing and differ just in the flag they pass to
// BuildWindow.
void RegisterEpisodeSelectTemplates() {
    eng::World::RegisterTemplate("UIEpisodeSelectWindow",
                                 [](eng::Object& root) { BuildWindow(root, false); });
    eng::World::RegisterTemplate("UISpecialEpisodeSelectWindow",
                                 [](eng::Object& root) { BuildWindow(root, true); });
}

} // namespace game
