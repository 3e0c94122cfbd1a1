// The tutorial's overlay (its text window, Next and skip), the arrow, pointer and finger icons of
// the game-UI pool, and the manager's place in the puzzle scene.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/destroy/destroy_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/turn/turn_services.h"

namespace game {

void WireTutorialHooks();
std::optional<DataPos> TutorialBoomerangCell();

namespace {

namespace ui = eng::ui;
using eng::Object;

// Board icons are interface art (one pixel per unit) drawn at board scale.
constexpr float kIconPixels = 1.0f / 96.0f;

// The glyph points down; the move arrow points along +x at no rotation.
void BuildMoveArrow(Object& root) {
    Object* glyph = Object::Create("Image", &root);
    glyph->SetLocalEuler({0.0f, 0.0f, 90.0f});
    glyph->SetLocalScale(0.62f * kIconPixels);
    auto* sprite = glyph->Add<eng::Sprite>("icon_arrow");
    sprite->color = eng::Color::Hex(0xfff3b0);
}

// The pointer stands above what it shows and points down at it.
void BuildPointer(Object& root) {
    Object* glyph = Object::Create("Image", &root);
    glyph->SetLocalPosition({0.0f, 0.62f, 0.0f});
    glyph->SetLocalScale(0.75f * kIconPixels);
    auto* sprite = glyph->Add<eng::Sprite>("icon_arrow");
    sprite->color = eng::Color::Hex(0xffd24a);
}

void BuildFinger(Object& root) {
    Object* glyph = Object::Create("Image", &root);
    glyph->SetLocalScale(0.85f * kIconPixels);
    glyph->Add<eng::Sprite>("icon_finger");
}

// The text window at the top of the screen with Next at its right, and the skip button in the
// upper left corner; the board's darkening is the board blocker's.
Object* BuildOverlay(Object* canvas, TutorialManager& manager) {
    Object* root = ui::Panel(canvas, {.name = "TutorialOverlay", .stretch = true, .takesTaps = false});
    Object* window = ui::Panel(root, {.name = "DesWindow",
                                      .sprite = "ui_panel_normal",
                                      .size = {1240.0f, 250.0f},
                                      .pos = {0.0f, -24.0f},
                                      .anchor = {0.5f, 1.0f},
                                      .pivot = {0.5f, 1.0f}});
    Object* text = ui::Label(window, "",
                             {.name = "DesText",
                              .size = {900.0f, 180.0f},
                              .pos = {-140.0f, 0.0f},
                              .fontSize = 50.0f,
                              .color = eng::Color::Hex(0x6b3a1f),
                              .outlineWidth = 0.0f});
    manager.desText = text->Get<eng::Label>();

    eng::Ref<TutorialManager> self(&manager);
    Object* next = ui::Panel(window, {.name = "NextButtonObj",
                                      .size = {250.0f, 120.0f},
                                      .pos = {-40.0f, 0.0f},
                                      .anchor = {1.0f, 0.5f},
                                      .pivot = {1.0f, 0.5f},
                                      .takesTaps = false});
    Object* nextButton = ui::Button(next, LocalizationText::GetText("Tutorial_Next"),
                                    {.name = "NextButtonImage",
                                     .size = {250.0f, 120.0f},
                                     .onClick = eng::Callback<>(&manager, "Next", [self] {
                                         if (self) self->CLoseNextStep();
                                     })});
    manager.NextButtonObj = next;
    manager.NextButtonImage = nextButton;

    Object* skip = ui::Button(root, LocalizationText::GetText("Tutorial_Skip"),
                              {.name = "SkipBtn",
                               .sprite = "ui_button_grey_normal",
                               .size = {220.0f, 96.0f},
                               .pos = {40.0f, -40.0f},
                               .anchor = {0.0f, 1.0f},
                               .pivot = {0.0f, 1.0f},
                               .onClick = eng::Callback<>(&manager, "Skip",
                                                          [self] {
                                                              if (self) self->SkipButton();
                                                          }),
                               .fontSize = 40.0f});
    manager.SkipBtn = skip;
    for (const char* name : {"Blocker", "MoveBlocker", "GoalBlocker"}) {
        Object* o = Object::Create(name, root);
        o->SetActive(false);
        if (std::string_view(name) == "Blocker") manager.Blocker = o;
        if (std::string_view(name) == "MoveBlocker") manager.moveBlocker = o;
        if (std::string_view(name) == "GoalBlocker") manager.goalBlocker = o;
    }
    root->SetActive(false);
    return root;
}

} // namespace

void RegisterTutorialTemplates() {
    eng::World::RegisterTemplate("Icon_Move1", &BuildMoveArrow);
    eng::World::RegisterTemplate("Icon_Arrow", &BuildPointer);
    eng::World::RegisterTemplate("Icon_Finger", &BuildFinger);
}

void PlaceTutorialManager(eng::Object& managers, eng::Object* canvas) {
    auto* manager = Object::Create("TutorialManager", &managers)->Add<TutorialManager>();
    if (!canvas) canvas = ui::Canvas({.name = "TutorialCanvas", .sortingOrder = 90});
    manager->Switch = BuildOverlay(canvas, *manager);
    WireTutorialHooks();
    if (DestroyManager* dm = InScene<DestroyManager>()) dm->services.tutorialBoomerangCell = &TutorialBoomerangCell;
}

} // namespace game
