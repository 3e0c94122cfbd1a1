/*
 * Assembles the title screen as a tree of UI objects under one canvas and hands the pieces to a
 * LoginScene, which stands on an object of its own. Building happens in one pass: picture and
 * logo, buttons, texts, event banner, top bar group, then popup library and loading blocker. The
 * helpers make a part and return the component that the builder stores in the matching slot of
 * LoginScene. Control comes back through the button callbacks, while the texts get their words
 * from localization bindings. Buttons and download text start hidden and wait for the login
 * script.
 */
#include "game/framework/scenes/login_scene_view.h"

#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/kit.h"
#include "game/economy/offers/date_notifier.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/locale/ui_localization.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/ui/design_fit.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"

namespace game {

namespace ui = eng::ui;
using eng::Ease;

namespace {

// The event banner's dates: shown from the start of the sale until its end.
constexpr const char* kEventStartDate = "2026-11-27";
// Both dates go to their notifiers as plain text, so a new sale period means changing the two
// together, with the start before the end.
constexpr const char* kEventEndDate = "2026-12-01";

// The object must already carry a Label, since the binding is pointed at it. Returning that label
// lets the caller keep it in a slot without a second lookup.
eng::Label* Localized(eng::Object* labelObject, const char* key) {
    auto* label = labelObject->Get<eng::Label>();
    auto* binding = labelObject->Add<UILocalization>();
    binding->targetText = label;
    binding->key = key;
    return label;
}

// A button's text, bound to its term.
void ButtonText(eng::Object* button, const char* key, float fontSize, eng::Color outline,
                eng::Padding inset) {
    // The label is made with empty text because the binding supplies it from the key. It stretches
    // over the button, and the inset keeps the words off the sprite's rim.
    Localized(ui::Label(button, "",
                        {.name = "Label",
                         .stretch = true,
                         .margin = inset,
                         .fontSize = fontSize,
                         .outline = outline,
                         .outlineWidth = 5.0f}),
              key);
}

// The logo drops in and then breathes; the start button pulses gently to invite a tap.
eng::Animator* LogoAnimation(eng::Object* logo) {
    // Scale overshoots from 0.6 to 1.06 at 0.45 s and settles at 1.0 by 0.7 s. The idle clip
    // begins at that same 1.0, so the change of clip shows no jump.
    eng::Clip drop("LogoIn", 0.7f);
    drop.Scale("",
               {{0.0f, glm::vec3(0.6f)}, {0.45f, glm::vec3(1.06f), Ease::OutBack}, {0.7f, glm::vec3(1.0f)}});
    drop.Alpha("", {{0.0f, 0.0f}, {0.25f, 1.0f}});
    eng::Clip idle("LogoIdle", 3.0f, true);
    idle.Scale("", {{0.0f, glm::vec3(1.0f)},
                    {1.5f, glm::vec3(1.03f), Ease::InOutSine},
                    {3.0f, glm::vec3(1.0f), Ease::InOutSine}});
    // The event can fire after the logo is gone, so it holds a checked reference instead of the
    // raw pointer. The animator is looked up at that moment because it doesn't exist yet while the
    // clips are being made.
    eng::Ref<eng::Object> self(logo);
    // The time equals the length of the drop clip and has to follow it if that changes. The name
    // played must match the idle clip's name exactly.
    drop.Event(0.7f, [self] {
        if (self)
            if (auto* a = self->Get<eng::Animator>()) a->Play("LogoIdle");
    });
    auto* animator = logo->Add<eng::Animator>();
    animator->AddClip(std::move(drop));
    animator->AddClip(std::move(idle));
    animator->SetDefaultClip("LogoIn");
    return animator;
}

// The loop starts and ends at scale 1.0, with its peak of 1.05 halfway, so it repeats without a
// visible step. The animator sits on the button itself, and the label, being a child, swells with
// it.
eng::Animator* ButtonPulse(eng::Object* button) {
    eng::Clip pulse("Pulse", 1.6f, true);
    pulse.Scale("", {{0.0f, glm::vec3(1.0f)},
                     {0.8f, glm::vec3(1.05f), Ease::InOutSine},
                     {1.6f, glm::vec3(1.0f), Ease::InOutSine}});
    auto* animator = button->Add<eng::Animator>();
    animator->AddClip(std::move(pulse));
    animator->SetDefaultClip("Pulse");
    return animator;
}

// Two nested objects carry the two dates: the end notifier sits on the outer panel, the start
// notifier on the ribbon inside it. Hiding the outer one hides the ribbon too, so the banner needs
// both to be active. The end notifier is returned and the start notifier comes back through the
// reference parameter.
ExpireDateNotifyer* EventBanner(eng::Object* canvas, StartDateNotifyer*& startBanner) {
    eng::Object* end = ui::Panel(canvas, {.name = "EventBannerEnd",
                                          .size = {560.0f, 160.0f},
                                          .pos = {-40.0f, -40.0f},
                                          .anchor = {1.0f, 1.0f},
                                          .pivot = {1.0f, 1.0f},
                                          .takesTaps = false});
    auto* endBanner = end->Add<ExpireDateNotifyer>();
    endBanner->expireDate = kEventEndDate;
    eng::Object* start = ui::Image(end, "ui_ribbon_normal", {.name = "EventBannerStart", .sliced = true});
    ui::Fill(start);
    // Offsets run -110, 0 and 110; with jewels 90 wide this leaves 20 units between neighbours.
    for (int i = 0; i < 3; ++i)
        ui::Image(start, "goods_jewel",
                  {.name = "Jewel" + std::to_string(i),
                   .size = {90.0f, 90.0f},
                   .pos = {-110.0f + 110.0f * i, 8.0f}});
    startBanner = start->Add<StartDateNotifyer>();
    startBanner->expireDate = kEventStartDate;
    return endBanner;
}

} // namespace

LoginScene* BuildLoginScene() {
    // Must stay ahead of the first object: creation hooks wait until the scope closes, so
    // LoginScene's hook finds its slots filled rather than empty.
    eng::World::ConstructionScope scope;
    CreateMainCamera();
    eng::Object* canvas = ui::Canvas({.name = "Canvas"});
    // Made before the buttons because their callbacks need its pointer. It is not placed under the
    // canvas, so its object can outlive this screen's UI when the lobby takes over.
    auto* login = eng::Object::Create("LoginScene")->Add<LoginScene>();
    login->uiCanvas = canvas;

    // The picture keeps its shape and covers the screen from 4:3 to 20:9. A short screen shows
    // only its middle rows: there it rises, so that the fence and the grass below it stay in
    // view, and the sky gives way instead.
    eng::Object* picture =
        ui::Image(canvas, "ui_title_picture_heart", {.name = "Title", .size = {1920.0f, 1440.0f}});
    auto* rise = picture->Add<ShortScreenLayout>();
    // Both sizes are equal, so a short screen moves the picture up by 150 without rescaling it.
    rise->tallSize = rise->shortSize = {1920.0f, 1440.0f};
    rise->shortPos = {0.0f, 150.0f};
    eng::Object* logo = ui::Image(canvas, "ui_logo",
                                  {.name = "Logo",
                                   .size = {960.0f, 336.0f},
                                   .pos = {0.0f, -40.0f},
                                   .anchor = {0.5f, 1.0f},
                                   .pivot = {0.5f, 1.0f},
                                   .preserveAspect = true});
    // With the sky gone the roof's peak stands near the top: the name shrinks into the quiet
    // middle between the tree and the roof.
    auto* shrink = logo->Add<ShortScreenLayout>();
    // The tall values repeat those the logo was created with; change both places together. The
    // short size keeps the proportions: 336 / 960 and 203 / 580 are both 0.35.
    shrink->tallPos = {0.0f, -40.0f};
    shrink->tallSize = {960.0f, 336.0f};
    shrink->shortPos = {-110.0f, -20.0f};
    shrink->shortSize = {580.0f, 203.0f};
    // The clips drive scale and alpha, while the layout above sets position and size, so the two
    // don't overwrite each other.
    login->titleAnimator = LogoAnimation(logo);

    eng::Object* group = ui::Panel(canvas, {.name = "ButtonGroup",
                                            .size = {700.0f, 380.0f},
                                            .pos = {0.0f, 90.0f},
                                            .anchor = {0.5f, 0.0f},
                                            .pivot = {0.5f, 0.0f},
                                            .takesTaps = false});
    // A click merely adds a flag. With synced (1), version checked (2) and advertising id (16) the
    // value is 19; the click's 8 makes 27, the exact value IsReadyToGoLobby compares with. A
    // repeated click changes nothing, as the flags are combined with OR.
    eng::Object* start = ui::Button(group, "",
                                    {.name = "StartButton",
                                     .sprite = "ui_button_green_normal",
                                     .size = {640.0f, 200.0f},
                                     .pos = {0.0f, 70.0f},
                                     .onClick = {login, &LoginScene::OnStartButtonClick},
                                     .fontSize = 92.0f});
    ButtonText(start, "Login_Start", 92.0f, eng::Color::Hex(0x2f6b1c), {70.0f, 70.0f, 24.0f, 34.0f});
    // Despite its name, this slot holds the start button's pulse.
    login->titleTestAnimator = ButtonPulse(start);
    eng::Object* social = ui::Button(group, "",
                                     {.name = "FBLoginButton",
                                      .sprite = "ui_button_blue_normal",
                                      .size = {500.0f, 110.0f},
                                      .pos = {0.0f, -110.0f},
                                      .onClick = {login, &LoginScene::OnLoginFacebook}});
    ButtonText(social, "Login_SocialLogin", 50.0f, eng::Color::Hex(0x1d4a7a), {40.0f, 40.0f, 14.0f, 20.0f});
    // Inactive until the login script shows the group, so no tap can set the click flag early.
    group->SetActive(false);
    login->buttonGroup = group;
    login->startButton = start;
    login->fbLoginButton = social;

    eng::Object* downloading = ui::Label(canvas, "",
                                         {.name = "DownloadingText",
                                          .size = {800.0f, 70.0f},
                                          .pos = {0.0f, 24.0f},
                                          .anchor = {0.5f, 0.0f},
                                          .pivot = {0.5f, 0.0f},
                                          .fontSize = 48.0f});
    // The binding's text is a format with a place for the percentage, which the login script fills
    // in as the download advances.
    login->downloadingText = Localized(downloading, "Login_Downloading");
    downloading->SetActive(false);

    // Small, on the very bottom edge: the title picture's pebbles sit just above.
    login->versionText = ui::Label(canvas, "",
                                   {.name = "VersionText",
                                    .size = {500.0f, 40.0f},
                                    .pos = {40.0f, 12.0f},
                                    .anchor = {0.0f, 0.0f},
                                    .pivot = {0.0f, 0.0f},
                                    .fontSize = 32.0f,
                                    .align = eng::TextAlign::Left})
                             ->Get<eng::Label>();
    // Mirrors the version text from the right edge. Widths and margins add up to 40 + 500 + 560 +
    // 40 = 1140 units, so the two stay apart on any canvas wider than that.
    login->tvuidText = ui::Label(canvas, "",
                                 {.name = "TvuidText",
                                  .size = {560.0f, 40.0f},
                                  .pos = {-40.0f, 12.0f},
                                  .anchor = {1.0f, 0.0f},
                                  .pivot = {1.0f, 0.0f},
                                  .fontSize = 32.0f,
                                  .align = eng::TextAlign::Right})
                           ->Get<eng::Label>();

    // Filled by the call below through its reference parameter, so the slot for the start date can
    // be set only after that call.
    StartDateNotifyer* startBanner = nullptr;
    login->blackFridayExpireDate = EventBanner(canvas, startBanner);
    login->blackFridayStartDate = startBanner;

    // Filled by the top bar's owner after the login.
    eng::Object* topBar = ui::Panel(canvas, {.name = "TopBarGroup",
                                             .size = {0.0f, 160.0f},
                                             .anchor = {0.5f, 1.0f},
                                             .pivot = {0.5f, 1.0f},
                                             .takesTaps = false});
    // The anchors now span the canvas from left to right along its top edge. The zero width given
    // above is therefore an addition to the canvas width, and the height stays 160.
    topBar->Rect().anchorMin = {0.0f, 1.0f};
    topBar->Rect().anchorMax = {1.0f, 1.0f};
    login->topBarGroup = topBar;

    BuildPopupLibrary(canvas);
    // One blocker serves login, lobby and level; a restart removes it, so the login makes it again.
    if (!eng::World::FindActive<UILoadingBlocker>()) BuildLoadingBlocker();
    // The scope closes on this return, after the last slot was set.
    return login;
}

} // namespace game
