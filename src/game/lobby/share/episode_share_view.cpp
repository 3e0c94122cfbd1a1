/*
 * Builds the object trees of the share popup and the new-episode alert, and registers both
 * builders as world templates. Each builder adds the popup component to the root first, because
 * the buttons made afterwards bind to that instance, then lays out a frame and lists its buttons
 * on the popup. The share popup is built without a title or picture; SetData and SetScreenShot
 * supply them later through the references stored here.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/lobby/share/episode_share.h"

namespace game {

namespace {

namespace ui = eng::ui;
namespace pv = popup_view;

void BuildSharePopup(eng::Object& root) {
    auto* popup = root.Add<PopUpEpisodeShare>();
    // The negative sign starts this popup on the opposite side from the alert, which sets its own
    // startPos in PopupCreated.
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    eng::Object* panel =
        pv::Frame(root, {1300.0f, 1100.0f}, {.title = "", .ribbonWidth = 900.0f, .titleSize = 60.0f});
    // The label belongs to the frame, whose title was passed empty. This path has to match the
    // object names the frame uses, or SetTitle has no label to write to.
    popup->txtTitle = panel->Find("Ribbon/Title")->Get<eng::Label>();
    popup->imgScreenShot = pv::FramedPicture(panel, {.name = "Photo",
                                                     .pictureName = "ScreenShot",
                                                     .sprite = "ui_slot",
                                                     .frame = {1060.0f, 660.0f},
                                                     .inset = 60.0f,
                                                     .pos = {0.0f, 40.0f}});
    // Share also closes the popup, through ShareComplete.
    eng::Button* share = pv::BottomButton(panel, {.name = "Share",
                                                  .text = "Share",
                                                  .size = {400.0f, 130.0f},
                                                  .lift = 70.0f,
                                                  .icon = "icon_star",
                                                  .onClick = {popup, &PopUpEpisodeShare::Share}});
    // The corner button is bound straight to Close, so leaving this way opens no share sheet and
    // sends no share event.
    popup->buttons = {share, pv::CloseCorner(panel, {popup, &PopupBase::Close})};
}

void BuildNewEpisodeAlert(eng::Object& root) {
    auto* popup = root.Add<PopUpNewEpisodeAlert>();
    eng::Object* panel = pv::Frame(root, {1100.0f, 700.0f});
    ui::Label(panel, "A new house is ready!",
              {.name = "Message",
               .size = {900.0f, 200.0f},
               .pos = {0.0f, 80.0f},
               .fontSize = 64.0f,
               .color = eng::Color::Hex(0x5a3a22),
               .outlineWidth = 0.0f});
    eng::Button* go = pv::BottomButton(panel, {.name = "Go",
                                               .text = "Go",
                                               .size = {360.0f, 130.0f},
                                               .lift = 80.0f,
                                               .onClick = {popup, &PopUpNewEpisodeAlert::GoNewEpisode}});
    // Closing from the corner leaves IsGo false, while the Go button sets it to true; that flag is
    // how the two exits are told apart.
    popup->buttons = {go, pv::CloseCorner(panel, {popup, &PopupBase::Close})};
}

} // namespace

void RegisterEpisodeShareTemplates() {
    // Templates are registered under these exact strings, so a changed spelling must be changed
    // wherever the popup is spawned by name.
    eng::World::RegisterTemplate("PopUpEpisodehare", &BuildSharePopup);
    eng::World::RegisterTemplate("PopUpNewEpisodeAlert", &BuildNewEpisodeAlert);
}

} // namespace game
