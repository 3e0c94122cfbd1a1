/*
 * Builds the object tree of the cutscene overlay and wires it to the two components that animate
 * it. UICutscene sits on the root and drives the bars, the tap blocker and the hint;
 * UICharacterSpeaking sits lower down and drives the balloon and the speaker. The positions and
 * scales set here are the hidden state from which the opening tweens start, so they have to agree
 * with the distances used there. The tree is returned switched off until UIOpen shows it.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/ui/solid_panel.h"
#include "game/lobby/cutscene/ui_cutscene.h"

namespace game {

namespace ui = eng::ui;

namespace {
// A letterbox bar across the screen, 200 high, resting just off it: the bar moves 150 in.
eng::Object* Letterbox(eng::Object* overlay, const char* name, float anchorY, float pivotY, float y) {
    eng::Object* o = SolidPanel(overlay, name, eng::Color::Hex(0x2a1a12), false);
    auto& r = o->Rect();
    // Both anchors share one height and span the full width, so with a width delta of 0 the bar is
    // as wide as its parent, while the 200 is its real height.
    r.anchorMin = {0.0f, anchorY};
    r.anchorMax = {1.0f, anchorY};
    r.pivot = {0.5f, pivotY};
    r.sizeDelta = {0.0f, 200.0f};
    r.anchoredPosition = {0.0f, y};
    return o;
}
} // namespace

UICutscene* BuildCutsceneOverlay(eng::Object* parent) {
    eng::Object* root = eng::Object::Create("UICutscene", parent);
    ui::Fill(root);
    auto* cutscene = root->Add<UICutscene>();
    eng::Object* overlay = eng::Object::Create("Overlay", root);
    ui::Fill(overlay);
    cutscene->overlay = overlay;

    // A see-through blocker takes every tap while the story plays.
    eng::Object* blocker = SolidPanel(overlay, "Blocker", eng::Color{0.1f, 0.06f, 0.04f, 0.35f}, true);
    ui::Fill(blocker);
    // The whole screen is one button, and every tap lands in OnClick, which decides whether it
    // counts.
    blocker->Add<eng::Button>()->onClick.Add(eng::Callback<>(cutscene, &UICutscene::OnClick));
    cutscene->blocker = blocker;
    // The pivots make the opened bars sit flush with the screen edge. At y 150 with pivot 0.25,
    // the top bar's lower edge is 150 - 50 = 100 above the screen; tweened to -150, the bar spans
    // from -200 up to 0. The bottom bar mirrors this with pivot 0.75, going from -150 to 150 and
    // then covering 0 to 200. Changing the height, the pivots or CoverMoveSize alone would leave a
    // gap or push part of a bar off the screen.
    cutscene->topBlocker = Letterbox(overlay, "TopBlocker", 1.0f, 0.25f, 150.0f);
    eng::Object* bottom = Letterbox(overlay, "BottomBlocker", 0.0f, 0.75f, -150.0f);
    cutscene->bottomBlocker = bottom;
    eng::Object* hint = ui::Label(bottom, "Tap anywhere",
                                  {.name = "TapAnywhere",
                                   .size = {700.0f, 70.0f},
                                   .fontSize = 44.0f,
                                   .color = eng::Color::Hex(0xffe7b0)});
    // Invisible at scale 0; UIOpen grows it to 1 once the bars are in, and UIClose shrinks it
    // back.
    hint->SetLocalScale(0.0f);
    cutscene->tapAnywhereText = hint;

    // The speech panel: the speaker's picture beside a balloon with the name and the line. The
    // balloon and the speaker start at scale 0, their hidden state.
    eng::Object* panelRoot = eng::Object::Create("UICharacterSpeaking", overlay);
    ui::Fill(panelRoot);
    eng::Object* panel = eng::Object::Create("Panel", panelRoot);
    ui::Fill(panel);
    eng::Object* character = eng::Object::Create("Character", panel);
    // Both stand on the bottom bar, whatever the screen's shape; the picture inside moves to the
    // speaker's side.
    // (`bottom` is the height of the lower edge above the screen's; the bar is 200 high.)
    auto standOnBar = [](eng::Object* o, glm::vec2 size, float bottom) {
        auto& r = o->Rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.0f};
        r.sizeDelta = size;
        r.anchoredPosition = {0.0f, bottom + size.y * 0.5f};
    };
    // The speaker's lower edge is at 180, so its lowest 20 units overlap the opened bar, which
    // reaches 200. Its centre comes out at 180 + 300 = 480.
    standOnBar(character, {480.0f, 600.0f}, 180.0f);
    character->SetLocalScale(0.0f);
    // The picture is a child of its own because SetInfo moves it sideways, while the scale tweens
    // act on the parent.
    eng::Object* picture =
        ui::Image(character, "ui_slot", {.name = "CharacterImage", .size = {480.0f, 600.0f}});
    eng::Object* balloon = eng::Object::Create("Balloon", panel);
    // This leaves 25 units between the opened bar and the balloon, whose centre is at 225 + 165 =
    // 390.
    standOnBar(balloon, {1000.0f, 330.0f}, 225.0f);
    balloon->SetLocalScale(0.0f);
    // Mirror looks for a child called "Tail" under this panel and flips the sign of its x, 380
    // becoming -380. If the tail is renamed or moved elsewhere, the whole panel is turned instead.
    eng::Object* bg = ui::Panel(
        balloon,
        {.name = "MessageBG", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
    // The tail points down at the speaker's side: right while unmirrored.
    ui::Image(bg, "icon_arrow",
              {.name = "Tail",
               .color = eng::Color::Hex(0xf3e2c4),
               .size = {110.0f, 110.0f},
               .pos = {380.0f, -30.0f},
               .anchor = {0.5f, 0.0f}});
    eng::Object* nameTag = ui::Panel(balloon, {.name = "NameTag",
                                               .sprite = "ui_tag_orange",
                                               .size = {360.0f, 80.0f},
                                               .pos = {-280.0f, 10.0f},
                                               .anchor = {0.5f, 1.0f},
                                               .takesTaps = false});
    auto* speaking = panelRoot->Add<UICharacterSpeaking>();
    speaking->panel = panel;
    speaking->messageBG = bg;
    speaking->tweenTextBaloon = balloon;
    speaking->tweenCharacter = character;
    // OnCreated reads these scales only from references that are already set, so they are stored
    // here as well. They are the zero scales the close animation returns to.
    speaking->defaultTextBaloonScale = balloon->LocalScale();
    speaking->defaultCharacterScale = character->LocalScale();
    speaking->characterImage = picture->Get<eng::Sprite>();
    speaking->speakerName = ui::Label(nameTag, "",
                                      {.name = "SpeakerName",
                                       .stretch = true,
                                       .margin = {16.0f, 16.0f, 6.0f, 10.0f},
                                       .fontSize = 40.0f,
                                       .outline = eng::Color::Hex(0x8a4410)})
                                ->Get<eng::Label>();
    speaking->messageText = ui::Label(balloon, "",
                                      {.name = "MessageText",
                                       .stretch = true,
                                       .margin = {60.0f, 60.0f, 50.0f, 70.0f},
                                       .fontSize = 46.0f,
                                       .align = eng::TextAlign::Left,
                                       .color = eng::Color::Hex(0x5a3a22),
                                       .outlineWidth = 0.0f})
                                ->Get<eng::Label>();
    cutscene->uiCharacterSpeaking = speaking;
    // The inner panel is switched off, not the object carrying the component, since SetInfo and
    // the close animation toggle this same panel.
    panel->SetActive(false);
    // The root stays active for the same reason: UIOpen and BarsOut switch only the overlay, and
    // the component is not on it.
    overlay->SetActive(false);
    return cutscene;
}

} // namespace game
