#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/lobby/cutscene/ui_cutscene.h"

namespace game {

namespace ui = eng::ui;

UICutscene* BuildCutsceneOverlay(eng::Object* parent) {
    eng::Object* root = eng::Object::Create("UICutscene", parent);
    ui::Fill(root);
    auto* cutscene = root->Add<UICutscene>();
    eng::Object* overlay = eng::Object::Create("Overlay", root);
    ui::Fill(overlay);
    cutscene->overlay = overlay;

    // A see-through blocker takes every tap while the story plays.
    eng::Object* blocker = ui::Panel(
        overlay, {.name = "Blocker", .color = eng::Color{0.1f, 0.06f, 0.04f, 0.35f}, .stretch = true});
    auto* tap = blocker->Add<eng::Button>();
    tap->onClick.Add(eng::Callback<>(cutscene, &UICutscene::OnClick));
    cutscene->blocker = blocker;

    // Letterbox bars, 200 high, resting just off screen and sliding 150 in.
    const eng::Color bar = eng::Color::Hex(0x2a1a12);
    eng::Object* top = ui::Panel(overlay, {.name = "TopBlocker",
                                           .color = bar,
                                           .size = {4000.0f, 200.0f},
                                           .pos = {0.0f, 150.0f},
                                           .anchor = {0.5f, 1.0f},
                                           .pivot = {0.5f, 0.25f},
                                           .takesTaps = false});
    eng::Object* bottom = ui::Panel(overlay, {.name = "BottomBlocker",
                                              .color = bar,
                                              .size = {4000.0f, 200.0f},
                                              .pos = {0.0f, -150.0f},
                                              .anchor = {0.5f, 0.0f},
                                              .pivot = {0.5f, 0.75f},
                                              .takesTaps = false});
    cutscene->topBlocker = top;
    cutscene->bottomBlocker = bottom;
    eng::Object* hint = ui::Label(bottom, "Tap anywhere",
                                  {.name = "TapAnywhere",
                                   .size = {700.0f, 70.0f},
                                   .pos = {0.0f, 0.0f},
                                   .fontSize = 44.0f,
                                   .color = eng::Color::Hex(0xffe7b0)});
    hint->SetLocalScale(0.0f);
    cutscene->tapAnywhereText = hint;

    // The speech panel: the speaker's picture beside a balloon with the name and the line.
    eng::Object* panelRoot = eng::Object::Create("UICharacterSpeaking", overlay);
    ui::Fill(panelRoot);
    eng::Object* panel = eng::Object::Create("Panel", panelRoot);
    ui::Fill(panel);
    eng::Object* character = eng::Object::Create("Character", panel);
    character->Rect().sizeDelta = {480.0f, 600.0f};
    character->Rect().anchoredPosition = {-700.0f, -120.0f};
    character->SetLocalScale(0.0f);
    eng::Object* picture =
        ui::Image(character, "ui_slot", {.name = "CharacterImage", .size = {480.0f, 600.0f}});
    eng::Object* balloon = eng::Object::Create("Balloon", panel);
    balloon->Rect().sizeDelta = {1000.0f, 330.0f};
    balloon->Rect().anchoredPosition = {120.0f, -220.0f};
    balloon->SetLocalScale(0.0f);
    eng::Object* bg = ui::Panel(
        balloon,
        {.name = "MessageBG", .sprite = "ui_panel_inner_normal", .stretch = true, .takesTaps = false});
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
    panel->SetActive(false);
    overlay->SetActive(false);
    return cutscene;
}

} // namespace game
