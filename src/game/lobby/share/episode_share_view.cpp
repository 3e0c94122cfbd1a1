#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/lobby/share/episode_share.h"

namespace game {

namespace {

namespace ui = eng::ui;

void BuildSharePopup(eng::Object& root) {
    auto* popup = root.Add<PopUpEpisodeShare>();
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    root.Rect().sizeDelta = {1300.0f, 1100.0f};
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {900.0f, 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    popup->txtTitle = ui::Label(ribbon, "",
                                {.name = "Title",
                                 .stretch = true,
                                 .margin = {100.0f, 100.0f, 34.0f, 50.0f},
                                 .fontSize = 60.0f,
                                 .outline = eng::Color::Hex(0x8a4410),
                                 .outlineWidth = 4.0f})
                          ->Get<eng::Label>();
    eng::Object* photo = ui::Panel(panel, {.name = "Photo",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {1060.0f, 660.0f},
                                           .pos = {0.0f, 40.0f},
                                           .takesTaps = false});
    eng::Object* shot = ui::Image(photo, "ui_slot", {.name = "ScreenShot", .size = {1000.0f, 600.0f}});
    shot->Get<eng::Sprite>()->preserveAspect = true;
    popup->imgScreenShot = shot->Get<eng::Sprite>();
    eng::Object* share = ui::Button(panel, "Share",
                                    {.name = "Share",
                                     .sprite = "ui_button_green_normal",
                                     .size = {400.0f, 130.0f},
                                     .pos = {0.0f, 70.0f},
                                     .anchor = {0.5f, 0.0f},
                                     .pivot = {0.5f, 0.0f},
                                     .onClick = {popup, &PopUpEpisodeShare::Share},
                                     .icon = "icon_star"});
    eng::Object* close = ui::Button(panel, "",
                                    {.name = "Close",
                                     .sprite = "ui_button_round_red_normal",
                                     .size = {124.0f, 124.0f},
                                     .pos = {-28.0f, -28.0f},
                                     .anchor = {1.0f, 1.0f},
                                     .onClick = {popup, &PopupBase::Close},
                                     .icon = "icon_close"});
    popup->buttons = {share->Get<eng::Button>(), close->Get<eng::Button>()};
}

void BuildNewEpisodeAlert(eng::Object& root) {
    auto* popup = root.Add<PopUpNewEpisodeAlert>();
    root.Rect().sizeDelta = {1100.0f, 700.0f};
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    ui::Label(panel, "A new house is ready!",
              {.name = "Message",
               .size = {900.0f, 200.0f},
               .pos = {0.0f, 80.0f},
               .fontSize = 64.0f,
               .color = eng::Color::Hex(0x5a3a22),
               .outlineWidth = 0.0f});
    eng::Object* go = ui::Button(panel, "Go",
                                 {.name = "Go",
                                  .sprite = "ui_button_green_normal",
                                  .size = {360.0f, 130.0f},
                                  .pos = {0.0f, 80.0f},
                                  .anchor = {0.5f, 0.0f},
                                  .pivot = {0.5f, 0.0f},
                                  .onClick = {popup, &PopUpNewEpisodeAlert::GoNewEpisode}});
    eng::Object* close = ui::Button(panel, "",
                                    {.name = "Close",
                                     .sprite = "ui_button_round_red_normal",
                                     .size = {124.0f, 124.0f},
                                     .pos = {-28.0f, -28.0f},
                                     .anchor = {1.0f, 1.0f},
                                     .onClick = {popup, &PopupBase::Close},
                                     .icon = "icon_close"});
    popup->buttons = {go->Get<eng::Button>(), close->Get<eng::Button>()};
}

} // namespace

void RegisterEpisodeShareTemplates() {
    eng::World::RegisterTemplate("PopUpEpisodehare", &BuildSharePopup);
    eng::World::RegisterTemplate("PopUpNewEpisodeAlert", &BuildNewEpisodeAlert);
}

} // namespace game
