/*
 * Builds the party-time objects in code and registers them as named templates: the figure, the
 * step gauge, the guide and two looks of the buy-moves popup. The figure's builder also makes its
 * animation clips, which FX_PartyTimeCharacter later starts by name, so clip names and child paths
 * here form a contract with party_time.cpp. The booster tables are shared by the figure and the
 * guide cards, which keeps the order of the rewards the same in both. Registration has to come
 * before a template is instantiated by name, as the buy-moves popup does with the gauge.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_view.h"
#include "game/economy/partytime/party_time.h"

namespace game {

namespace {

namespace ui = eng::ui;
using namespace econ_view;
using eng::Ease;
using eng::Keyframe;

// The free boosters of the steps, in step order, and where they sit over the figure's head.
constexpr const char* kBoosters[3] = {"rocket_td_any", "tnt_any", "ufo"};
// Offsets inside the Boosters panel: a shallow arc, with the middle icon 45 higher than its
// neighbours.
constexpr glm::vec3 kBoosterAt[3] = {{-120.0f, 150.0f, 0.0f}, {0.0f, 195.0f, 0.0f}, {120.0f, 150.0f, 0.0f}};

// Turns a zero-based index into the path seen from the figure that holds the animator: 0 gives
// "Boosters/Booster1". The object names set in BuildPartyCharacter must stay in step with it.
std::string BoosterPath(int i) { return "Boosters/Booster" + std::to_string(i + 1); }

// The clips of one step: the gained show and its idle (A), the lost show and its idle (B).
void AddStepClips(eng::Animator& animator, int step) {
    const std::string n = std::to_string(step);
    {
        // The name must equal the trigger that Show puts together from prefix, step and "_Start";
        // a changed name here would leave that trigger without its clip.
        eng::Clip start("PartyTime_ItemA" + n + "_Start", 0.4f);
        start
            .Scale(
                "Bear",
                {{0.0f, glm::vec3(0.7f)}, {0.25f, glm::vec3(1.08f), Ease::OutBack}, {0.4f, glm::vec3(1.0f)}})
            .Alpha("Glow", {{0.0f, 0.0f}, {0.2f, 0.95f}, {0.4f, 0.55f}});
        for (int i = 0; i < 3; ++i) {
            // The first icons up to the step are shown: step 2 turns on indexes 0 and 1 and turns
            // off 2, whatever an earlier clip left active.
            start.Active(BoosterPath(i), {{0.0f, i < step}});
            // The icons pop up one after another, 0.06 s apart. Index 1 stays at zero size until
            // 0.06, swells to 1.25 at 0.26 and settles at 1 at 0.38.
            float at = 0.06f * static_cast<float>(i);
            // Position, rotation and alpha get a fixed key because the lost clip drops, turns and
            // fades these same icons; a gain shown after a loss has to start from the proper
            // values.
            start.Position(BoosterPath(i), {{0.0f, kBoosterAt[i]}});
            start.Rotation(BoosterPath(i), {{0.0f, glm::vec3(0.0f)}});
            start.Alpha(BoosterPath(i), {{0.0f, 1.0f}});
            start.Scale(BoosterPath(i), {{0.0f, glm::vec3(0.0f)},
                                         {at, glm::vec3(0.0f)},
                                         {at + 0.2f, glm::vec3(1.25f), Ease::OutBack},
                                         {at + 0.32f, glm::vec3(1.0f), Ease::InOutQuad}});
        }
        animator.AddClip(std::move(start));
    }
    {
        // Takes over after the start clip and repeats. The first and last keys of each moving
        // track are equal, so the loop has no visible jump.
        eng::Clip idle("PartyTime_ItemA" + n, 1.2f, true);
        idle.Rotation("Bear", {{0.0f, glm::vec3(0, 0, -3)},
                               {0.6f, glm::vec3(0, 0, 3), Ease::InOutSine},
                               {1.2f, glm::vec3(0, 0, -3), Ease::InOutSine}})
            .Scale("Bear", {{0.0f, glm::vec3(1.0f)}})
            .Alpha("Glow", {{0.0f, 0.4f}, {0.6f, 0.7f, Ease::InOutSine}, {1.2f, 0.4f, Ease::InOutSine}});
        for (int i = 0; i < 3; ++i) {
            glm::vec3 up = kBoosterAt[i] + glm::vec3(0.0f, 16.0f, 0.0f);
            // Shifts the top of the bob so the icons don't rise as one block. Index 0 peaks at 0.3
            // and is back at 0.9; index 2 peaks at 0.7 and is back at 1.1. A larger factor must
            // keep the return key, 0.9 plus half the phase, below the clip's 1.2 s.
            float phase = 0.2f * static_cast<float>(i);
            idle.Active(BoosterPath(i), {{0.0f, i < step}})
                .Scale(BoosterPath(i), {{0.0f, glm::vec3(1.0f)}})
                .Alpha(BoosterPath(i), {{0.0f, 1.0f}})
                .Rotation(BoosterPath(i), {{0.0f, glm::vec3(0.0f)}})
                .Position(BoosterPath(i), {{0.0f, kBoosterAt[i]},
                                           {0.3f + phase, up, Ease::InOutSine},
                                           {0.9f + phase * 0.5f, kBoosterAt[i], Ease::InOutSine},
                                           {1.2f, kBoosterAt[i], Ease::InOutSine}});
        }
        animator.AddClip(std::move(idle));
    }
    {
        eng::Clip lose("PartyTime_ItemB" + n + "_Start", 0.4f);
        // The bear shakes its head, 7 degrees each way and then 4, and ends upright, close to
        // where the sad idle begins.
        lose.Rotation("Bear", {{0.0f, glm::vec3(0.0f)},
                               {0.1f, glm::vec3(0, 0, -7)},
                               {0.2f, glm::vec3(0, 0, 7)},
                               {0.3f, glm::vec3(0, 0, -4)},
                               {0.4f, glm::vec3(0.0f)}})
            .Scale("Bear", {{0.0f, glm::vec3(1.0f)}})
            .Alpha("Glow", {{0.0f, 0.0f}});
        // Here the step is the one held before the loss, so the icons shown are those being taken
        // away. They fall 170 and spread by -40, 0 and 40 in x, while turning to 70, 20 and -30
        // degrees. They stay opaque for 0.15 s so the player can see what is lost, then fade out
        // by the end.
        for (int i = 0; i < 3; ++i) {
            lose.Active(BoosterPath(i), {{0.0f, i < step}})
                .Scale(BoosterPath(i), {{0.0f, glm::vec3(1.0f)}})
                .Position(BoosterPath(i),
                          {{0.0f, kBoosterAt[i]},
                           {0.4f, kBoosterAt[i] + glm::vec3(40.0f * (i - 1), -170.0f, 0.0f), Ease::InQuad}})
                .Rotation(BoosterPath(i),
                          {{0.0f, glm::vec3(0.0f)}, {0.4f, glm::vec3(0, 0, 50.0f * (1 - i) + 20.0f)}})
                .Alpha(BoosterPath(i), {{0.0f, 1.0f}, {0.15f, 1.0f}, {0.4f, 0.0f, Ease::InQuad}});
        }
        animator.AddClip(std::move(lose));
    }
    {
        // The boosters are gone by now, so this idle looks the same for each step. It still exists
        // once per step because Show derives the idle trigger from the same prefix and number as
        // the start trigger.
        eng::Clip sad("PartyTime_ItemB" + n, 1.6f, true);
        sad.Rotation("Bear", {{0.0f, glm::vec3(0, 0, -2)},
                              {0.8f, glm::vec3(0, 0, 2), Ease::InOutSine},
                              {1.6f, glm::vec3(0, 0, -2), Ease::InOutSine}})
            .Scale("Bear", {{0.0f, glm::vec3(1.0f, 0.97f, 1.0f)}})
            .Alpha("Glow", {{0.0f, 0.0f}});
        for (int i = 0; i < 3; ++i)
            sad.Active(BoosterPath(i), {{0.0f, false}});
        animator.AddClip(std::move(sad));
    }
}

// The party figure: the bear with a warm glow and the step's boosters over its head.
void BuildPartyCharacter(eng::Object& root) {
    auto* character = root.Add<FX_PartyTimeCharacter>();
    // The figure is a child of the root that carries the component. Hiding or sliding the figure
    // therefore leaves the component's own object active, and that component runs the idle
    // routine.
    eng::Object* figure =
        ui::Panel(&root, {.name = "PartyFigure", .size = {420.0f, 480.0f}, .takesTaps = false});
    ui::Image(figure, "fx_glow",
              {.name = "Glow", .color = eng::Color::Hex(0xffd56a), .size = {520.0f, 520.0f}});
    ui::Image(figure, "bear",
              {.name = "Bear", .size = {300.0f, 300.0f}, .pos = {0.0f, -40.0f}, .preserveAspect = true});
    // This panel's name is the first part of the path from BoosterPath; renaming it would cut the
    // booster tracks off from their icons.
    eng::Object* boosters =
        ui::Panel(figure, {.name = "Boosters", .size = {420.0f, 480.0f}, .takesTaps = false});
    for (int i = 0; i < 3; ++i) {
        eng::Object* b = ui::Image(
            boosters, kBoosters[i],
            {.name = "Booster" + std::to_string(i + 1), .size = {120.0f, 120.0f}, .preserveAspect = true});
        b->SetLocalPosition(kBoosterAt[i]);
        b->SetActive(false);
    }
    auto* animator = figure->Add<eng::Animator>();
    // The default clip keeps glow and boosters hidden when the figure becomes active, until a
    // trigger picks a real show.
    eng::Clip rest("PartyTime_Idle", 1.0f, true);
    rest.Alpha("Glow", {{0.0f, 0.0f}});
    for (int i = 0; i < 3; ++i)
        rest.Active(BoosterPath(i), {{0.0f, false}});
    animator->AddClip(std::move(rest));
    animator->SetDefaultClip("PartyTime_Idle");
    // Adds four clips per step, twelve in total. The range matches the clamp in Show, so a clamped
    // step has its clips.
    for (int step = 1; step <= 3; ++step)
        AddStepClips(*animator, step);
    character->fx_character = animator;
    // The same resting state that init restores: out of place and inactive, with the popup's
    // ordinary figure in view.
    figure->SetLocalPosition(FX_PartyTimeCharacter::kHiddenPosition);
    figure->SetActive(false);
}

// The step gauge: three stars on a track, a tap opens the guide.
void BuildGauge(eng::Object& root) {
    root.Rect().sizeDelta = {440.0f, 130.0f};
    auto* gauge = root.Add<UIPartyTimeGage>();
    eng::Object* button = ui::Button(&root, "",
                                     {.name = "Button",
                                      .sprite = "ui_gauge_track",
                                      .size = {440.0f, 96.0f},
                                      .pos = {0.0f, -14.0f},
                                      .onClick = {gauge, &UIPartyTimeGage::ShowPopUp}});
    // Sliced drawing stretches only the middle of the sprite, so the ends of the track keep their
    // shape at this width.
    if (auto* s = button->Get<eng::Sprite>()) s->drawMode = eng::SpriteDrawMode::Sliced;
    ui::Label(&root, "Party Time",
              {.name = "Title",
               .size = {300.0f, 50.0f},
               .pos = {0.0f, 62.0f},
               .fontSize = 38.0f,
               .outline = eng::Color::Hex(0x8a4410)});
    // The marks sit at x = -130, 0 and 130, from left to right. SetStep lights them from index 0
    // upward, so they must be added in this order.
    for (int i = 0; i < 3; ++i) {
        eng::Object* slot = ui::Image(button, "ui_star_empty",
                                      {.name = "Mark" + std::to_string(i + 1),
                                       .size = {84.0f, 84.0f},
                                       .pos = {-130.0f + 130.0f * static_cast<float>(i), 0.0f}});
        // The full star lies on the empty one and is the only part switched on and off; the empty
        // star stays as the background.
        eng::Object* full = ui::Image(slot, "ui_star_full", {.name = "Complete", .size = {84.0f, 84.0f}});
        full->SetActive(false);
        gauge->iconComplete.emplace_back(*full);
    }
}

// One step card of the guide: the boosters it gives.
void StepCard(eng::Object* row, int step) {
    eng::Object* card = ui::Panel(row, {.name = "Step" + std::to_string(step),
                                        .sprite = "ui_panel_inner_normal",
                                        .size = {400.0f, 380.0f},
                                        .takesTaps = false});
    ui::Label(card, "Win " + std::to_string(step),
              {.name = "Wins", .size = {340.0f, 70.0f}, .pos = {0.0f, 130.0f}, .fontSize = 52.0f});
    eng::Object* icons = ui::Row(card, {.name = "Boosters", .pos = {0.0f, 10.0f}, .spacing = 6.0f});
    // Rewards add up: the card for step 2 shows the first two entries of kBoosters, the same ones
    // the figure carries at that step.
    for (int i = 0; i < step; ++i)
        ui::Image(icons, kBoosters[i], {.name = "Booster", .size = {110.0f, 110.0f}, .preserveAspect = true});
    // Three stars are drawn on each card, filled up to the step, so the card reads like the gauge:
    // step 2 gives two full and one empty.
    for (int i = 0; i < 3; ++i) {
        eng::Object* star = ui::Image(card, i < step ? "ui_star_full" : "ui_star_empty",
                                      {.name = "Star",
                                       .size = {64.0f, 64.0f},
                                       .pos = {-80.0f + 80.0f * static_cast<float>(i), -120.0f}});
        (void)star;
    }
}

// Builds the guide: a rule line, one card per step from 1 to 3, and a line on losing. OK is bound
// directly to the popup's Close.
void BuildGuide(eng::Object& root) {
    auto* popup = root.Add<PopUpPartyTimeGuide>();
    eng::Object* panel = Frame(root, {1500.0f, 940.0f}, "Party Time!");
    CloseButton(panel, *popup);
    Text(panel, "Win levels in a row: every win brings one more free booster to your next level.",
         {1300.0f, 120.0f}, {0.0f, 270.0f}, 46.0f, "Rule");
    eng::Object* row = ui::Row(panel, {.name = "Steps", .pos = {0.0f, -10.0f}, .spacing = 40.0f});
    for (int step = 1; step <= 3; ++step)
        StepCard(row, step);
    Text(panel, "A lost level ends the streak.", {1200.0f, 60.0f}, {0.0f, -260.0f}, 42.0f, "Loss");
    eng::Object* ok = ui::Button(panel, "OK",
                                 {.name = "OK",
                                  .sprite = "ui_button_green_normal",
                                  .size = {320.0f, 120.0f},
                                  .pos = {0.0f, 40.0f},
                                  .anchor = {0.5f, 0.0f},
                                  .pivot = {0.5f, 0.0f},
                                  .onClick = {popup, &PopupBase::Close},
                                  .fontSize = 56.0f});
    popup->buttons.push_back(AsButton(ok));
}

// Shared by the normal and the hard template. The flag changes only sprites; layout, texts and the
// purchase are the same, so a change here reaches both.
void BuildBuyMove(eng::Object& root, bool hard) {
    auto* popup = root.Add<PopUpPartyTimeBuyMove>();
    eng::Object* panel = Frame(root, {1300.0f, 900.0f}, "Keep the Party Going");
    // The frame comes with its normal look and is reskinned afterwards. A frame without a sprite
    // or a ribbon just keeps what it has.
    if (hard) {
        if (auto* s = panel->Get<eng::Sprite>()) s->SetSprite("ui_panel_hard");
        if (auto* s = panel->Find("Ribbon") ? panel->Find("Ribbon")->Get<eng::Sprite>() : nullptr)
            s->SetSprite("ui_ribbon_hard");
    }
    popup->btnClose = CloseCorner(panel);
    popup->buttons.push_back(popup->btnClose);
    Text(panel, "Five more moves keep your party streak alive!", {1100.0f, 120.0f}, {0.0f, 250.0f}, 48.0f,
         "Offer");
    eng::Object* moves = ui::Panel(panel, {.name = "Moves",
                                           .sprite = hard ? "ui_panel_inner_hard" : "ui_panel_inner_normal",
                                           .size = {340.0f, 300.0f},
                                           .pos = {-250.0f, 10.0f},
                                           .takesTaps = false});
    ui::Image(moves, "goods_extra_moves", {.name = "Icon", .size = {180.0f, 180.0f}, .pos = {0.0f, 30.0f}});
    ui::Label(moves, "+5",
              {.name = "Amount", .size = {200.0f, 80.0f}, .pos = {0.0f, -100.0f}, .fontSize = 72.0f});
    // A live gauge, made from its own template: it shows the current streak from the record, hides
    // itself without party time, and opens the guide when tapped.
    eng::Object* gauge = eng::Object::Instantiate("UIPartyTimeGage", panel);
    if (gauge) gauge->SetLocalPosition(glm::vec3(230.0f, 10.0f, 0.0f));
    // The price is turned into text once, while the popup is being built; changing the field later
    // does not alter this label.
    eng::Object* buy = ui::Button(panel, std::to_string(popup->price),
                                  {.name = "Buy",
                                   .sprite = "ui_button_green_normal",
                                   .size = {400.0f, 140.0f},
                                   .pos = {0.0f, 64.0f},
                                   .anchor = {0.5f, 0.0f},
                                   .pivot = {0.5f, 0.0f},
                                   .onClick = {popup, &PopUpPartyTimeBuyMove::BuyMove},
                                   .fontSize = 60.0f,
                                   .icon = "goods_jewel"});
    popup->buttons.push_back(AsButton(buy));
}

} // namespace

// Returns null when no figure could be made, so callers must check. Without an oldCharacter the
// figure still works, but Show then has nothing to hide.
FX_PartyTimeCharacter* AddPartyTimeCharacter(eng::Object* parent, eng::Object* oldCharacter) {
    eng::Object* o = eng::Object::Instantiate("FX_PartyTimeCharacter", parent);
    auto* character = o ? o->Get<FX_PartyTimeCharacter>() : nullptr;
    if (character && oldCharacter) character->OldCharacter = oldCharacter;
    return character;
}

void RegisterPartyTimeTemplates() {
    // The names are lookup keys: AddPartyTimeCharacter, BuildBuyMove and
    // UIPartyTimeGage::ShowPopUp ask for the first three by these strings.
    eng::World::RegisterTemplate("FX_PartyTimeCharacter", &BuildPartyCharacter);
    eng::World::RegisterTemplate("UIPartyTimeGage", &BuildGauge);
    eng::World::RegisterTemplate("PopUpPartyTime", &BuildGuide);
    // A template builder receives only the root, so the lambdas fix the hard flag for each of the
    // two names.
    eng::World::RegisterTemplate("PopUpPartyTimeBuyMove",
                                 [](eng::Object& root) { BuildBuyMove(root, false); });
    eng::World::RegisterTemplate("PopUpPartyTimeBuyMoveHard",
                                 [](eng::Object& root) { BuildBuyMove(root, true); });
}

} // namespace game
