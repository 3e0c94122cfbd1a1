// The tutorial's overlay (its text window, Next and skip), the arrow, pointer and finger icons of
// the game-UI pool, and the manager's place in the puzzle scene.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/destroy/destroy_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/input/ui_manager.h"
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

// The text window beside the board on the right, under the moves panel, with Skip and Next at
// its foot; the board's darkening is the board blocker's.
Object* BuildOverlay(Object* canvas, TutorialManager& manager) {
    Object* root = ui::Panel(canvas, {.name = "TutorialOverlay", .stretch = true, .takesTaps = false});
    Object* window = ui::Panel(root, {.name = "DesWindow",
                                      .sprite = "ui_panel_normal",
                                      .size = {460.0f, 520.0f},
                                      .pos = {-24.0f, -130.0f},
                                      .anchor = {1.0f, 0.5f},
                                      .pivot = {1.0f, 0.5f}});
    Object* text = ui::Label(window, "",
                             {.name = "DesText",
                              .size = {400.0f, 320.0f},
                              .pos = {0.0f, 60.0f},
                              .fontSize = 42.0f,
                              .color = eng::Color::Hex(0x6b3a1f),
                              .outlineWidth = 0.0f});
    manager.desText = text->Get<eng::Label>();
    manager.desText->wrap = true; // the window is narrow beside the board

    eng::Ref<TutorialManager> self(&manager);
    Object* next = ui::Panel(window, {.name = "NextButtonObj",
                                      .size = {200.0f, 100.0f},
                                      .pos = {-30.0f, 36.0f},
                                      .anchor = {1.0f, 0.0f},
                                      .pivot = {1.0f, 0.0f},
                                      .takesTaps = false});
    Object* nextButton = ui::Button(next, LocalizationText::GetText("Common_Next"),
                                    {.name = "NextButtonImage",
                                     .size = {200.0f, 100.0f},
                                     .onClick = eng::Callback<>(&manager, "Next",
                                                                [self] {
                                                                    if (self) self->CLoseNextStep();
                                                                }),
                                     .fontSize = 42.0f});
    manager.NextButtonObj = next;
    manager.NextButtonImage = nextButton;

    Object* skip = ui::Button(window, LocalizationText::GetText("Tutorial_Skip"),
                              {.name = "SkipBtn",
                               .sprite = "ui_button_grey_normal",
                               .size = {170.0f, 88.0f},
                               .pos = {30.0f, 42.0f},
                               .anchor = {0.0f, 0.0f},
                               .pivot = {0.0f, 0.0f},
                               .onClick = eng::Callback<>(&manager, "Skip",
                                                          [self] {
                                                              if (self) self->SkipButton();
                                                          }),
                               .fontSize = 36.0f});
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

// The item bar's switches act on the interface's buttons: a press arms, disarms or buys through
// the bar, a step closes all but its own item's and swaps that one's face for the free badge, and
// the bar's own lock cover follows the item table. Slots the bar already has are left alone. The
// skip button and the bottom bar it replaces are the bar's too; its press is the bar's skip.
void BindItemBar() {
    UIManager* bar = InScene<UIManager>();
    if (!bar) return;
    if (UIIngameMain* hud = UIIngameMain::Find(); hud && !bar->SkipObject) {
        bar->SkipObject = hud->btnSkip;
        if (hud->_uiBottomController) bar->BotUIRect = &hud->_uiBottomController->GetObject();
        if (auto* skip = hud->btnSkip ? hud->btnSkip->Get<eng::Button>() : nullptr)
            skip->onClick.Add(eng::Callback<>(bar, &UIManager::ClickSkipButton));
    }
    for (UIHardItem* item : eng::World::FindAllActive<UIHardItem>()) {
        int n = item->iid() - 2;
        if (n < 0 || n >= static_cast<int>(bar->slots.size())) continue;
        UIManager::ItemSlot& slot = bar->slots[static_cast<std::size_t>(n)];
        if (slot.ItemButton) continue;
        slot.ItemButton = item->button.Get();
        // The bar takes every press itself: with an item armed any button disarms it.
        if (item->button) item->button->onClick.Add(bar->ItemButtonAction(item->iid()));
        if (item->iid() == 6) bar->object5 = item->GetObject().Parent(); // the whole slot of the row
        slot.Rect = item->GetObject().Find("Icon");
        slot.FreeObject = item->iconFree;
        slot.UnlockObject = item->GetObject().Find("BarLock");
        // One badge shows the count or the buy mark: the bar switches what is inside it, not the
        // badge, or an item the player has none of would lose its buy mark.
        if (item->txtCount) {
            slot.CntObject = &item->txtCount->GetObject();
            slot.Text = item->txtCount;
        }
        slot.AddObject = item->iconPlus;
        slot.BadgeObject = item->countObject;
    }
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
    // The explanation button explains what the level's board holds.
    const auto& level = LobbyToLevel().loadLevelData;
    PlaceTutorialPlayPopup(*canvas, level ? TutorialPlayPopup::ExplanationFor(*level) : 0);
    WireTutorialHooks();
    BindItemBar();
    if (DestroyManager* dm = InScene<DestroyManager>())
        dm->services.tutorialBoomerangCell = &TutorialBoomerangCell;
}

} // namespace game
