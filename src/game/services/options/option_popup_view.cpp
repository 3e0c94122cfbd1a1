// One view for both option popups: a panel with a ribbon, the music and sound rows (each with its
// on and off face), then the lobby's social, help and quit buttons with the player id and version,
// or the level's resume and leave buttons. Also the review and update popups.
#include "game/services/options/option_popup_view.h"

#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/services/options/option_popup.h"
#include "game/services/options/service_terms.h"
#include "game/services/options/update_popups.h"
#include "game/services/support/send_mail_to_cs.h"

namespace game {

namespace {

namespace ui = eng::ui;

constexpr eng::Color kTextBrown = eng::Color{0.353f, 0.227f, 0.133f, 1.0f};
constexpr eng::Color kClear = eng::Color{0.0f, 0.0f, 0.0f, 0.0f};
// Popups wait one and a half screen heights below their resting place, fully out of view.
const glm::vec3 kWaiting{0.0f, -1.5f * kPopupScreenHeight, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

// The object must exist, since it is dereferenced without a check.
eng::Button* AsButton(eng::Object* o) { return o->Get<eng::Button>(); }

// The ribbon takes 72% of the panel's width, so a panel 1100 wide gets a ribbon of 792.
eng::Object* Panel(eng::Object& root, glm::vec2 size, const std::string& title) {
    return popup_view::Frame(root, size, {.title = title, .ribbonWidth = size.x * 0.72f});
}

// Callers in this view leave the callback empty and add the close action later, or hand the button
// to the popup instead.
eng::Object* CloseButton(eng::Object* panel, eng::Callback<> onClick = {}) {
    return popup_view::CloseCorner(panel, std::move(onClick))->ObjectPtr();
}

// The two faces of one switch. They lie on the same spot, and SoundOptionToggles keeps one of them
// active at a time.
struct SwitchRow {
    eng::Object* on;
    eng::Object* off;
};

// A strip with the switch's icon and name on the left and its two faces on the right.
SwitchRow Switch(eng::Object* panel, const char* name, const char* icon, const std::string& text, float top,
                 float width, eng::Callback<> onTap) {
    // Rows are placed by their distance from the panel's top. The music row at 175 and the sound
    // row at 345 are 170 apart, which leaves a gap of 20 between strips 150 high.
    eng::Object* strip = ui::Panel(panel, {.name = name,
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {width, 150.0f},
                                           .pos = {0.0f, -top},
                                           .anchor = kTop,
                                           .takesTaps = false});
    ui::Image(strip, icon,
              {.name = "Icon",
               .color = eng::Color::Hex(0xe07b2a),
               .size = {96.0f, 96.0f},
               .pos = {80.0f, 0.0f},
               .anchor = {0.0f, 0.5f}});
    // The name starts 150 from the left and the faces start 290 from the right edge, so a width of
    // strip minus 520 keeps 80 free between them. On the lobby's strip of 970 the name runs from
    // 150 to 600 and the faces begin at 680.
    ui::Label(strip, text,
              {.name = "Name",
               .size = {width - 520.0f, 100.0f},
               .pos = {150.0f, 0.0f},
               .anchor = {0.0f, 0.5f},
               .pivot = {0.0f, 0.5f},
               .fontSize = 54.0f,
               .align = eng::TextAlign::Left,
               .color = kTextBrown,
               .outline = kClear});
    // Both faces get the same tap action, because a press flips the state whichever face is
    // showing. The callback is copied, not moved, since the lambda runs twice.
    auto face = [&](const char* faceName, const char* sprite, const std::string& label) {
        return ui::Button(strip, label,
                          {.name = faceName,
                           .sprite = sprite,
                           .size = {250.0f, 112.0f},
                           .pos = {-40.0f, 0.0f},
                           .anchor = {1.0f, 0.5f},
                           .pivot = {1.0f, 0.5f},
                           .onClick = onTap});
    };
    // Members are built in the order written, so the first is the lit face and the second the grey
    // one, matching SwitchRow.
    return {face("On", "ui_button_green_normal", TermOr("Popup_Option_On", "On")),
            face("Off", "ui_button_grey_normal", TermOr("Popup_Option_Off", "Off"))};
}

// Picks the popup class, the panel size, the title and which buttons are built below the switches.
enum class OptionKind { Lobby, Ingame };

// Both option popups; the lobby's carries its extra rows.
void BuildOptionView(eng::Object& root, OptionKind kind) {
    const bool lobby = kind == OptionKind::Lobby;
    // The popup is one component seen through several pointers: its popup base for the button
    // list, its toggles base for the switch faces, and its own class for the rest. Only one of the
    // two class pointers is set, so code for one kind must not touch the other's.
    SimplePopup* popup = nullptr;
    SoundOptionToggles* toggles = nullptr;
    eng::Callback<> onSfx, onBgm;
    OptionPopup* lobbyPopup = nullptr;
    PopUpOptionIngame* ingamePopup = nullptr;
    if (lobby) {
        lobbyPopup = root.Add<OptionPopup>();
        popup = lobbyPopup;
        toggles = lobbyPopup;
        // The callbacks go to the popup's own handlers, not to the shared toggles, so that each
        // press is also reported under that popup's place name.
        onSfx = {lobbyPopup, &OptionPopup::OnToggleSFX};
        onBgm = {lobbyPopup, &OptionPopup::OnToggleBGM};
    } else {
        ingamePopup = root.Add<PopUpOptionIngame>();
        popup = ingamePopup;
        toggles = ingamePopup;
        onSfx = {ingamePopup, &PopUpOptionIngame::OnToggleSFX};
        onBgm = {ingamePopup, &PopUpOptionIngame::OnToggleBGM};
    }
    popup->startPos = kWaiting;

    const glm::vec2 size = lobby ? glm::vec2{1150.0f, 900.0f} : glm::vec2{1100.0f, 700.0f};
    // Leaves 90 free on each side of the rows: 1150 gives rows of 970 in the lobby, 1100 gives 920
    // in the level.
    const float rowWidth = size.x - 180.0f;
    eng::Object* panel =
        Panel(root, size,
              lobby ? TermOr("Popup_Option_Title", "Settings") : TermOr("Ingame_Option_Title", "Paused"));
    SwitchRow music =
        Switch(panel, "Music", "icon_music", TermOr("Popup_Option_Music", "Music"), 175.0f, rowWidth, onBgm);
    SwitchRow sound =
        Switch(panel, "Sound", "icon_sound", TermOr("Popup_Option_Sound", "Sound"), 345.0f, rowWidth, onSfx);
    // The faces must be handed over before the popup shows its stored options, because ShowFace
    // skips an unset one and it would then keep whatever state it was built with.
    toggles->btnBGMOn = music.on;
    toggles->btnBGMOff = music.off;
    toggles->btnSFXOn = sound.on;
    toggles->btnSFXOff = sound.off;
    eng::Object* close = CloseButton(panel);
    // This replaces the whole list, so the buttons that only one kind has are appended after it.
    // Each face is a button of its own and is listed separately.
    popup->buttons = {AsButton(close), AsButton(music.on), AsButton(music.off), AsButton(sound.on),
                      AsButton(sound.off)};

    if (!lobby) {
        // The level's popup receives its close button as a field, and no close action is added
        // here; the lobby's gets its action further down.
        ingamePopup->btnClose = AsButton(close);
        // Two buttons of 440 with 60 between them take 940 of the panel's 1100, leaving 80 on each
        // side.
        eng::Object* row = ui::Row(
            panel,
            {.name = "Buttons", .pos = {0.0f, 70.0f}, .anchor = kBottom, .pivot = kBottom, .spacing = 60.0f});
        // A pair of one size and one type size, small enough for the longer text to fit whole.
        constexpr glm::vec2 kPair{440.0f, 130.0f};
        constexpr float kPairText = 40.0f;
        // Leaving is not immediate: GameExit asks for the confirmation popup first.
        eng::Object* leave = ui::Button(row, TermOr("Popup_Quit_Button", "Give up"),
                                        {.name = "Exit",
                                         .sprite = "ui_button_red_normal",
                                         .size = kPair,
                                         .onClick = {ingamePopup, &PopUpOptionIngame::GameExit},
                                         .fontSize = kPairText,
                                         .icon = "icon_home"});
        eng::Object* resume = ui::Button(row, TermOr("Ingame_Option_Resume", "Keep playing"),
                                         {.name = "Resume",
                                          .sprite = "ui_button_green_normal",
                                          .size = kPair,
                                          .onClick = {ingamePopup, &PopUpOptionIngame::Resume},
                                          .fontSize = kPairText,
                                          .icon = "icon_play"});
        popup->buttons.push_back(AsButton(leave));
        popup->buttons.push_back(AsButton(resume));
        // Everything below belongs to the lobby and uses lobbyPopup, which is null for the level's
        // popup.
        return;
    }

    close->Get<eng::Button>()->onClick.Add(eng::Callback<>(lobbyPopup, &PopupBase::Close));
    // The social button has two faces as well: connect while logged out, log out while in.
    eng::Object* social = ui::Panel(panel, {.name = "Social",
                                            .size = {rowWidth, 130.0f},
                                            .pos = {0.0f, -515.0f},
                                            .anchor = kTop,
                                            .takesTaps = false});
    // Two halves and a gap of 40 fill the row: (970 - 40) / 2 = 465, and 465 + 40 + 465 = 970.
    const glm::vec2 half{(rowWidth - 40.0f) / 2.0f, 130.0f};
    // Connect and disconnect share the left half exactly, so only one may be active.
    // PlayPopupInAnimation chooses between them by the login state each time it runs.
    eng::Object* connect = ui::Button(social, TermOr("Login_SocialLogin", "Connect with friends"),
                                      {.name = "Connect",
                                       .sprite = "ui_button_blue_normal",
                                       .size = half,
                                       .anchor = {0.0f, 0.5f},
                                       .pivot = {0.0f, 0.5f},
                                       .onClick = {lobbyPopup, &OptionPopup::OnConnectFB},
                                       .fontSize = 42.0f});
    eng::Object* disconnect = ui::Button(social, TermOr("Popup_Option_Disconnect", "Log out"),
                                         {.name = "Disconnect",
                                          .sprite = "ui_button_grey_normal",
                                          .size = half,
                                          .anchor = {0.0f, 0.5f},
                                          .pivot = {0.0f, 0.5f},
                                          .onClick = {lobbyPopup, &OptionPopup::OnDisconnectFB},
                                          .fontSize = 42.0f});
    // The help desk needs the player's data, which the lobby has loaded by now.
    auto* support = root.Add<SendMailToCS>();
    // Help takes the right half and stays visible whether or not the player is logged in. Its
    // action goes to the mail component on the same root, not to the popup.
    eng::Object* help = ui::Button(social, TermOr("Popup_Option_Support", "Help"),
                                   {.name = "Help",
                                    .sprite = "ui_button_orange_normal",
                                    .size = half,
                                    .anchor = {1.0f, 0.5f},
                                    .pivot = {1.0f, 0.5f},
                                    .onClick = {support, &SendMailToCS::SendMail},
                                    .icon = "icon_info"});
    // Without these two fields the popup could not switch the faces, and both would stay on top of
    // each other.
    lobbyPopup->fbConnectButton = connect;
    lobbyPopup->fbDisonnectButton = disconnect;
    eng::Object* quit = ui::Button(panel, TermOr("Popup_Option_Quit", "Quit game"),
                                   {.name = "Quit",
                                    .sprite = "ui_button_red_normal",
                                    .size = {440.0f, 130.0f},
                                    .pos = {0.0f, -680.0f},
                                    .anchor = kTop,
                                    .onClick = {lobbyPopup, &OptionPopup::OnGameExit}});
    lobbyPopup->exitButton = AsButton(quit);
    // The id and the version share one style and differ only in name, side and alignment. Each is
    // half a row wide, 485, and starts 90 from its edge: on a panel of 1150 the id runs from 90 to
    // 575 and the version from 575 to 1060, so they meet in the middle without overlapping.
    const ui::LabelOptions small{.size = {rowWidth / 2.0f, 60.0f},
                                 .fontSize = 36.0f,
                                 .bold = false,
                                 .color = kTextBrown,
                                 .outline = kClear};
    ui::LabelOptions id = small;
    id.name = "UserId";
    id.pos = {90.0f, 70.0f};
    id.anchor = {0.0f, 0.0f};
    id.pivot = {0.0f, 0.5f};
    id.align = eng::TextAlign::Left;
    ui::LabelOptions ver = small;
    ver.name = "Version";
    ver.pos = {-90.0f, 70.0f};
    ver.anchor = {1.0f, 0.0f};
    ver.pivot = {1.0f, 0.5f};
    ver.align = eng::TextAlign::Right;
    // Both labels are built empty, and PlayPopupInAnimation fills them through these fields.
    lobbyPopup->cauidText = ui::Label(panel, "", id)->Get<eng::Label>();
    lobbyPopup->verText = ui::Label(panel, "", ver)->Get<eng::Label>();
    // Both social faces are listed, although only one shows at a time.
    for (eng::Object* b : {connect, disconnect, help, quit})
        popup->buttons.push_back(AsButton(b));
}

// A template builder takes nothing but the root, so each kind needs its own small function.
void BuildLobbyOptions(eng::Object& root) { BuildOptionView(root, OptionKind::Lobby); }
void BuildIngameOptions(eng::Object& root) { BuildOptionView(root, OptionKind::Ingame); }

// A title, a message and one wide button; the close button on the corner.
struct MessageParts {
    // The title and the text are handed back as labels because the update popup rewrites them once
    // the server's words are known.
    eng::Label* title;
    eng::Label* text;
    // This button and the close button come back without an action; the caller adds both.
    eng::Object* button;
    eng::Object* close;
};

// Builds the shared look of the review and update popups but adds no popup component, so the
// caller creates that itself and connects the parts to it.
MessageParts MessageFrame(eng::Object& root, const std::string& title, const std::string& text,
                          const std::string& buttonText, const char* icon) {
    eng::Object* panel = Panel(root, {1100.0f, 760.0f}, title);
    // The inner panel hangs 160 below the top and ends at 500. The button's top edge lies at 760 -
    // 70 - 130 = 560, so 60 stays free between them.
    eng::Object* inner = ui::Panel(panel, {.name = "Inner",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {960.0f, 340.0f},
                                           .pos = {0.0f, -160.0f},
                                           .anchor = kTop,
                                           .pivot = kTop,
                                           .takesTaps = false});
    // The text fills the inner panel less 30 on each side, an area of 900 by 280.
    eng::Object* message = ui::Label(inner, text,
                                     {.name = "Text",
                                      .stretch = true,
                                      .margin = eng::Padding::All(30.0f),
                                      .fontSize = 48.0f,
                                      .color = kTextBrown,
                                      .outline = kClear});
    // Messages come from the term table in varying lengths, so long ones must break into lines.
    message->Get<eng::Label>()->wrap = true;
    eng::Object* button = ui::Button(panel, buttonText,
                                     {.name = "Go",
                                      .sprite = "ui_button_green_normal",
                                      .size = {420.0f, 130.0f},
                                      .pos = {0.0f, 70.0f},
                                      .anchor = kBottom,
                                      .pivot = kBottom,
                                      .icon = icon});
    // The ribbon's title is built by the popup frame and found by its path. The path must match
    // the frame's object names, because the result is used without a check.
    return {panel->Find("Ribbon/Title")->Get<eng::Label>(), message->Get<eng::Label>(), button,
            CloseButton(panel)};
}

void BuildReviewPopup(eng::Object& root) {
    auto* popup = root.Add<ReviewPopup>();
    popup->startPos = kWaiting;
    // The review texts are read once, while the popup is being built, and nothing here replaces
    // them later.
    MessageParts parts =
        MessageFrame(root, TermOr("Popup_Review_Title", "Enjoying the game?"),
                     TermOr("Popup_Review_Message", "A kind review helps us build more houses."),
                     TermOr("Popup_Review_Button", "Rate"), "icon_star");
    AsButton(parts.button)->onClick.Add(eng::Callback<>(popup, &ReviewPopup::OnRateButton));
    AsButton(parts.close)->onClick.Add(eng::Callback<>(popup, &PopupBase::Close));
    popup->buttons = {AsButton(parts.button), AsButton(parts.close)};
}

void BuildForceUpdatePopup(eng::Object& root) {
    auto* popup = root.Add<ForceUpdatePopup>();
    popup->startPos = kWaiting;
    // These texts only hold until ForceUpdatePopup::Init sets the ones for the plain or the forced
    // update.
    MessageParts parts = MessageFrame(root, TermOr("Popup_Update_Title", "Update available"),
                                      TermOr("Popup_Update_Message", "A fresh update is ready."),
                                      TermOr("Popup_Update_Button", "Update"), "icon_arrow");
    // Init works through these three fields: it writes both labels and hides the close button of a
    // forced update. It skips any that is unset, so a missing link here would show as an unchanged
    // popup, not as an error.
    popup->titleText = parts.title;
    popup->contextText = parts.text;
    popup->closeButton = AsButton(parts.close);
    // The store button leaves the popup open, so the player finds it again after coming back from
    // the store.
    AsButton(parts.button)->onClick.Add(eng::Callback<>(popup, &ForceUpdatePopup::OnOpenStore));
    AsButton(parts.close)->onClick.Add(eng::Callback<>(popup, &PopupBase::Close));
    popup->buttons = {AsButton(parts.button), AsButton(parts.close)};
}

} // namespace

// Only stores the builders under their names; no popup is built here. The names are the keys for
// finding the templates, so renaming one means changing whoever asks for it.
void RegisterOptionPopupTemplates() {
    eng::World::RegisterTemplate("OptionPopup", &BuildLobbyOptions);
    eng::World::RegisterTemplate("IngameOptionPopUp", &BuildIngameOptions);
    eng::World::RegisterTemplate("ReviewPopup", &BuildReviewPopup);
    eng::World::RegisterTemplate("ForceUpdatePopup", &BuildForceUpdatePopup);
}

} // namespace game
