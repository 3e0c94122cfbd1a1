// The explanation popup's look: a dim backdrop, the panel with its title and description, the five
// picture pages, the two page arrows and the button that closes it.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/input/ui_manager.h"
#include "game/turn/turn_services.h"

#include <initializer_list>

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Object;

// One entry of a page's row; a plain picture lists only its sprite and keeps angle 0.
struct Picture {
    const char* sprite;
    float angle = 0.0f; // for the arrows between the pictures
};

// A page: its pictures in a row, an arrow between a before and an after.
Object* Page(Object* parent, const char* name, std::initializer_list<Picture> pictures) {
    // This position is only the starting one: InitPopup places tuto4 and tuto5 again for
    // explanations 4 to 6, while the first three pages stay here.
    Object* page = ui::Panel(parent, {.name = name,
                                      .size = {800.0f, 300.0f},
                                      .pos = {0.0f, -593.3f},
                                      .anchor = {0.5f, 1.0f},
                                      .takesTaps = false});
    // Three pictures of 210 with two gaps of 40 take 710 units, and two pictures around an arrow
    // of 90 take 590, so both fit the page's 800.
    Object* row = ui::Row(page, {.spacing = 40.0f});
    for (const Picture& p : pictures) {
        // Compared as a string_view because == on two const char pointers would compare addresses,
        // not characters.
        bool arrow = std::string_view(p.sprite) == "icon_arrow";
        Object* image = ui::Image(row, p.sprite,
                                  {.name = arrow ? "Arrow" : p.sprite,
                                   .color = arrow ? eng::Color::Hex(0xf29a3a) : eng::Color{},
                                   .size = arrow ? glm::vec2{90.0f, 90.0f} : glm::vec2{210.0f, 210.0f},
                                   .preserveAspect = true});
        // The arrow glyph points down when unrotated, so 90 degrees turns it to the right, from
        // the before picture to the after picture.
        image->SetLocalEuler({0.0f, 0.0f, p.angle});
    }
    return page;
}

Object* PageArrow(Object* parent, const char* name, float x, float angle, eng::Callback<> onClick) {
    Object* b = ui::Button(parent, "",
                           {.name = name,
                            .sprite = "ui_button_round_orange_normal",
                            .size = {110.0f, 110.0f},
                            .pos = {x, -593.3f},
                            .anchor = {0.5f, 1.0f},
                            .onClick = std::move(onClick)});
    // The icon is a child of the button, so the rotation turns the glyph alone: 90 points right
    // and -90 points left.
    ui::Image(b, "icon_arrow", {.name = "Icon", .size = {60.0f, 60.0f}})->SetLocalEuler({0.0f, 0.0f, angle});
    return b;
}

} // namespace

TutorialPlayPopup* PlaceTutorialPlayPopup(Object& canvas, int tutoIDX) {
    // The blocker sits beside the holder, not under Switch, so hiding Switch does not hide it.
    // ShowPopup and TweenCompClose switch it separately.
    Object* blocker = ui::Panel(
        &canvas, {.name = "TutorialPlayBlocker", .color = eng::Color::Hex(0x1a1026, 0.6f), .stretch = true});
    // A plain fill, so the dim shows and not only takes the taps.
    blocker->Get<eng::Sprite>()->SetTexture(eng::Texture::FromImage(eng::Image{1, 1, {255, 255, 255, 255}}));
    blocker->SetActive(false);
    // The holder stays active so the scene finds the popup; its Switch opens and closes.
    Object* holder = ui::Panel(&canvas, {.name = "TutorialPlayPopup", .stretch = true, .takesTaps = false});
    auto* popup = holder->Add<TutorialPlayPopup>();
    Object* root = ui::Panel(holder, {.name = "Switch", .stretch = true, .takesTaps = false});
    popup->tutoIDX = tutoIDX;
    popup->Blocker = blocker;
    // These are localization keys, not texts. SetTexts looks them up each time a page is shown, so
    // the labels below can start empty.
    popup->strID_jack_title = "Tuto_Jack_Title";
    popup->strID_jack_desc = "Tuto_Jack_Desc";
    popup->strID_Airplanes_title = "Tuto_Airplanes_Title";
    popup->strID_Airplanes_desc = "Tuto_Airplanes_Desc";
    popup->strID_toytop_title = "Tuto_Toytop_Title";
    popup->strID_toytop_desc = "Tuto_Toytop_Desc";
    popup->strID_shield_title = "Tuto_Shield_Title";
    popup->strID_shield_desc = "Tuto_Shield_Desc";
    popup->strID_colorpaper_title = "Tuto_Colorpaper_Title";
    popup->strID_colorpaper_desc = "Tuto_Colorpaper_Desc";

    Object* main = ui::Panel(root, {.name = "Main", .sprite = "ui_panel_normal", .size = {1200.0f, 1000.0f}});
    popup->Main = main;
    popup->Switch = root;
    // The tween must be on the same object as Switch, since ShowPopup and Close look for it there;
    // without it the popup would open and close with no motion.
    auto* tween = root->Add<PopupTween>();
    tween->MainBG = main;
    popup->titleText = ui::Label(main, "",
                                 {.name = "Title",
                                  .size = {1000.0f, 100.0f},
                                  .pos = {0.0f, -100.0f},
                                  .anchor = {0.5f, 1.0f},
                                  .fontSize = 64.0f,
                                  .outlineWidth = 4.0f})
                           ->Get<eng::Label>();
    popup->descriptionText = ui::Label(main, "",
                                       {.name = "Description",
                                        .size = {1000.0f, 220.0f},
                                        .pos = {0.0f, -290.0f},
                                        .anchor = {0.5f, 1.0f},
                                        .fontSize = 46.0f,
                                        .color = eng::Color::Hex(0x6b3a1f),
                                        .outlineWidth = 0.0f})
                                 ->Get<eng::Label>();
    // Descriptions longer than the label's 1000 units continue on further lines instead of running
    // past the panel.
    popup->descriptionText->wrap = true;

    // The pages are built active and in no particular state; InitPopup hides all five at each
    // opening and then shows the one for tutoIDX.
    popup->tuto1 = Page(main, "tuto1", {{"jack_idle"}, {"icon_arrow", 90.0f}, {"jack_popped"}});
    popup->tuto2 = Page(main, "tuto2", {{"rocket_td_any"}, {"rocket_ldrt_any"}, {"rocket_ltrd_any"}});
    popup->tuto3 = Page(main, "tuto3", {{"top_standing"}, {"icon_arrow", 90.0f}, {"top_spinning"}});
    popup->tuto4 = Page(main, "tuto4", {{"rocket_td_any"}, {"icon_arrow", 90.0f}, {"cushion"}});
    popup->tuto5 = Page(main, "tuto5", {{"tile_paper_red"}, {"tile_paper_blue"}, {"tile_paper_green"}});

    // The button callbacks and the bar's hook hold this Ref and test it before use, instead of
    // capturing the raw popup pointer.
    eng::Ref<TutorialPlayPopup> self(popup);
    // The panel is 1200 wide, so its edges lie at 600 either side of the centre. A button of 110
    // centred at 520 reaches 575 and stays inside; the left one mirrors it.
    popup->RightButton =
        PageArrow(main, "RightButton", 520.0f, 90.0f, eng::Callback<>(popup, "Right", [self] {
                      if (self) self->CLickNextTutoButton();
                  }));
    popup->LeftButton = PageArrow(main, "LeftButton", -520.0f, -90.0f, eng::Callback<>(popup, "Left", [self] {
                                      if (self) self->ClickPrevTutoButton();
                                  }));
    // Despite its name this button closes the popup and does not turn the page. Its caption is
    // looked up once, here, unlike the title and description.
    popup->NextButton = ui::Button(main, LocalizationText::GetText("Common_OK"),
                                   {.name = "NextButton",
                                    .size = {300.0f, 120.0f},
                                    .pos = {0.0f, 70.0f},
                                    .anchor = {0.5f, 0.0f},
                                    .pivot = {0.5f, 0.0f},
                                    .onClick = eng::Callback<>(popup, "Close", [self] {
                                        if (self) self->Close();
                                    })});
    // Hidden only after everything is built; ShowPopup activates it again. The holder is left
    // alone, as the popup component lives on it.
    root->SetActive(false);

    UIManager* bar = InScene<UIManager>();
    // Without an item bar the popup is still complete and returned, but nothing here is set up to
    // open it.
    if (!bar) return popup;
    bar->showObstaclePopup = [self] {
        if (!self) return;
        // Must come before ShowPopup, because InitPopup reads and clears the flag during that
        // call.
        self->isShowButton = true;
        self->ShowPopup();
    };
    // The status bar's explanation button goes through the item bar, which lets it open only
    // while the board waits for input; a board with nothing to explain keeps it hidden.
    auto* bottom = eng::World::FindActive<UIIngameBottomController>();
    // Gives null when the status bar, its explanation object or the Button on it is missing, and
    // then the wiring below is skipped.
    eng::Button* button =
        bottom && bottom->btnExplanation ? bottom->btnExplanation->Get<eng::Button>() : nullptr;
    if (button) {
        button->onClick.Add(eng::Callback<>(bar, &UIManager::ClickObstacleTutorialButton));
        // The range matches the cases InitPopup handles, so a new explanation needs both changed.
        // ExplanationFor's 0 falls outside it and hides the button.
        bottom->btnExplanation->SetActive(tutoIDX >= 1 && tutoIDX <= 6);
    }
    return popup;
}

} // namespace game
