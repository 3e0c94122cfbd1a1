/*
 * Builds the two hidden tutorial overlays and runs them. Showing one opens it, puts its target
 * button in tutorial mode above the dark, sets the text and records the tutorial as done. The
 * target and targetTutorialData have to be set before ShowTutorial, because the recorded code and
 * the text key are read from them. With no target the overlay still opens, but nothing is raised
 * or recorded.
 */
#include "game/ingame_ui/tutorial/tutorial_overlays.h"

#include "engine/io/preferences.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/kit.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/sorting.h"
#include "game/framework/locale/localization_text.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/popup_view_kit.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"

#include <algorithm>

namespace game {

// --- the shared body ------------------------------------------------------------------------------

void IngameTutorialOverlay::Open() { GetObject().SetActive(true); }

void IngameTutorialOverlay::EndTutorial() { GetObject().SetActive(false); }

void IngameTutorialOverlay::ResizeFitGameScreen() {
    GetObject().Rect().sizeDelta = {static_cast<float>(eng::Screen::Width()),
                                    static_cast<float>(eng::Screen::Height())};
}

void IngameTutorialOverlay::SetDescription() {
    if (txtDescription) txtDescription->SetText(LocalizationText::GetText(targetTutorialData.text_key));
}

// ShowTutorial calls this as the overlay opens, so a tutorial that is broken off midway already
// counts as done. Without user data nothing is stored or sent.
void IngameTutorialOverlay::SaveTutorialHistory(int code, const char* levelKey) {
    UserInfoContainer* user = DataManager::UserInfo();
    if (!user) return;
    const int level = user->GetCurrentGameLevel();
    auto& todo = user->tutorialIngameProgressList;
    // Drops each copy of the code: {3, 5, 3} without 3 becomes {5}. A code that is not listed
    // leaves the list as it was.
    todo.erase(std::remove(todo.begin(), todo.end(), code), todo.end());
    eng::Preferences::Shared().SetInt(levelKey, level);
    NetworkMessageFunctions::Net_IngameTutorialFinish(code);
}

// --- the item button's overlay --------------------------------------------------------------------

void UIHardItemTutorialView::Init() {
    EndTutorial();
    // Copies the four references, so Init has to run after they are set; a button that was not
    // found leaves an empty entry.
    uiHardItems = {Hammer, VRocket, HRocket, Bomb};
}

// Besides answering false it hides the overlay, so a call closes a tutorial that is showing.
bool UIHardItemTutorialView::Check() {
    Init();
    EndTutorial();
    return false;
}

void UIHardItemTutorialView::ShowTutorial() {
    Open();
    if (targetItem) {
        targetItem->SetTutorialMode(this);
        targetItem->ChangeLayerForTutorial();
    }
    ResizeFitGameScreen();
    SetDescription();
    if (targetItem) SaveTutorialHistory(targetItem->tutorialProgressServerCode, kLevelKey);
}

void UIHardItemTutorialView::AddItemCount() {
    if (!targetItem) return;
    // The count is raised before the button refreshes, so the button can show the granted item.
    if (UserInfo* me = DataManager::MyInfo()) me->UpdateItemCount(targetItem->iid(), 1);
    targetItem->UpdateCount();
}

void UIHardItemTutorialView::CompleteTutorial() {
    // Undoes the raise from ShowTutorial; otherwise the button would stay above its neighbours
    // after the dark is gone.
    if (targetItem) targetItem->ChangeLayerReturnTutorialEnd();
    EndTutorial();
}

// --- the booster's overlay ------------------------------------------------------------------------

void BoosterTutorialView::ShowTutorial() {
    Open();
    if (targetUiBooster) targetUiBooster->SetTutorialMode(this);
    ResizeFitGameScreen();
    ChangeBoosterLayer();
    SetDescription();
    if (targetUiBooster) SaveTutorialHistory(targetUiBooster->tutorialProgressCode, kLevelKey);
}

void BoosterTutorialView::ChangeBoosterLayer() {
    if (!targetUiBooster) return;
    eng::Object& button = targetUiBooster->GetObject();
    // A canvas left from an earlier tutorial is reused, so showing the overlay again does not add
    // a second one.
    auto* layer = button.Get<eng::Canvas>();
    if (!layer) layer = button.Add<eng::Canvas>();
    layer->overrideSorting = true;
    // Has to stay greater than CanvasOrders::ITEM_TUTORIAL, the order of the dark overlay, or the
    // button would sink beneath it.
    layer->sortingOrder = 100;
}

void BoosterTutorialView::AddItemCount() {
    if (!targetUiBooster) return;
    // A player with no record of the booster gets one, or the grant would be lost.
    ingame_ui::AddOwned(targetUiBooster->IidToInt(), 1);
    targetUiBooster->UpdateCount();
}

// --- the views ------------------------------------------------------------------------------------

namespace {

// The dark full-screen backdrop with the text window; hidden.
template <class V> V* Overlay(eng::Object& parent, const char* name) {
    namespace ui = eng::ui;
    eng::Object* root = ui::Panel(&parent, {.name = name, .stretch = true, .takesTaps = false});
    // Over the item bar's buttons, under the one a tutorial raises.
    auto* layer = root->Add<eng::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = CanvasOrders::ITEM_TUTORIAL;
    auto* view = root->Add<V>();
    eng::Object* dark = ui::Panel(root, {.name = "Blocker", .stretch = true});
    auto* dim = dark->Add<eng::Sprite>();
    // One white pixel stretched over the panel; the tint turns it black at 0.6 opacity, so 40
    // percent of the scene's brightness comes through.
    dim->SetTexture(eng::Texture::FromImage(eng::Image{1, 1, {255, 255, 255, 255}}));
    dim->color = eng::Color{0.0f, 0.0f, 0.0f, 0.6f};
    // Lets the dark catch taps, so the controls beneath it do not get them.
    dim->raycastTarget = true;
    view->Blocker = dark;
    eng::Object* window = ui::Panel(root, {.name = "Window",
                                           .sprite = "ui_panel_normal",
                                           .size = {760.0f, 260.0f},
                                           .pos = {0.0f, 80.0f},
                                           .takesTaps = false});
    // Empty until SetDescription fills in the text of the current tutorial.
    view->txtDescription = ingame_view::BrownText(window, "", {680.0f, 200.0f}, {0.0f, 0.0f}, 44.0f);
    root->SetActive(false);
    return view;
}

} // namespace

// Buttons are matched by item id, so their order in the list is free. Null entries and other ids
// are skipped, and if an id occurs twice the later button wins.
UIHardItemTutorialView* AddItemTutorialView(eng::Object& parent, const std::vector<UIHardItem*>& buttons) {
    auto* view = Overlay<UIHardItemTutorialView>(parent, "UIHardItemTutorialView");
    for (UIHardItem* b : buttons) {
        if (!b) continue;
        if (b->iid() == 2) view->Hammer = b;
        if (b->iid() == 3) view->VRocket = b;
        if (b->iid() == 4) view->HRocket = b;
        if (b->iid() == 5) view->Bomb = b;
    }
    // Runs after the loop because it copies the references found there.
    view->Init();
    return view;
}

BoosterTutorialView* AddBoosterTutorialView(eng::Object& parent, const std::vector<UIBooster*>& buttons) {
    auto* view = Overlay<BoosterTutorialView>(parent, "BoosterTutorialView");
    for (UIBooster* b : buttons) {
        if (!b) continue;
        if (b->iid == BOOSTER_IID::ROCKET) view->Rocket = b;
        if (b->iid == BOOSTER_IID::TNT) view->Tnt = b;
        if (b->iid == BOOSTER_IID::WILD) view->Wild = b;
    }
    // Filled after the loop for the same reason; a booster that is not among the buttons leaves an
    // empty entry in its place.
    view->uiBoosters = {view->Rocket, view->Tnt, view->Wild};
    return view;
}

} // namespace game
