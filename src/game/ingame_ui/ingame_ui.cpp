/*
 * Builds the in-game screens into the puzzle scene and connects them to the level flow.
 * InstallIngameUi creates the HUD, hands its move label and status bar to the managers that drive
 * them, places the older popups on their own canvas and sets up the item tutorial and the
 * recommendation shake. It then fills the hooks of TurnServices and LevelResultLinks, through
 * which the flow later opens the start slide, sets icons and reads popup outcomes. Templates are
 * registered apart, in RegisterIngameUi.
 */
#include "game/ingame_ui/ingame_ui.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/partytime/party_time.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/goals/goal_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/boosters/booster_popups.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/item_shop.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/ingame_ui/slides/slide_manager.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

// The bar's start and show-in, once the per-level state has its level (the level load starts it).
void LevelStartOfScene() {
    // The status bar and the main HUD are looked up separately, so one still starts when the other
    // is absent. The main HUD's LevelStart comes before its show-in.
    if (UIIngameTopController* top = UIIngameTopController::Find()) top->LevelStart();
    if (UIIngameMain* main = UIIngameMain::Find()) {
        main->LevelStart();
        main->ShowAni();
    }
}

// Starts the HUD first, so that happens even when the slide can't be shown. The popup name comes
// from the library, or from the literal when there is no library.
void ShowStartSlide(bool hard, std::function<void()> onClosed) {
    LevelStartOfScene();
    PopupLibrary* lib = PopupLibrary::Instance();
    const std::string name = hard ? (lib ? lib->LevelStartSlidePopUpHard : "LevelStartSlidePopUpHard")
                                  : (lib ? lib->LevelStartSlidePopUp : "LevelStartSlidePopUp");
    auto* slide = PopupManager::Instance().ShowPopup<PopUpLevelStartSlidePopUp>(name, false);
    if (!slide) {
        // Without a slide nothing would ever close, so the callback runs at once and the level
        // flow goes on.
        onClosed();
        return;
    }
    slide->SetPopupClosedAction(std::move(onClosed));
}

} // namespace

void RegisterIngameUi() {
    RegisterIngameUiTemplates();
    RegisterItemShopTemplates();
    RegisterSlideTemplates();
}

// BuildIngameHud has to deliver both the top and the bottom controller, as they are used here
// without a test. The managers are optional, but they are looked up just once: one that is created
// later doesn't get the HUD's parts from this call.
void InstallIngameUi(eng::Object& hudCanvas) {
    UIIngameMain* main = BuildIngameHud(hudCanvas);
    UIIngameTopController* top = main->_uiTopController.Get();
    // The level ribbon of the goal bar is the bar's level label, bound to its term.
    if (GoalManager* goals = InScene<GoalManager>(); goals && goals->levelText)
        top->BindLevelLabel(*goals->levelText);
    if (MoveManager* moves = InScene<MoveManager>()) {
        moves->MoveObj = &top->GetObject();
        moves->MoveCountText = top->txtMove;
    }
    if (LevelResultChecker* result = LevelResultChecker::Find()) {
        // The same label was given to the move manager above, so both work on one move counter.
        result->txtMove = top->txtMove;
        result->uiIngameLeftPanel = &top->GetObject();
        if (result->popUpLevelSuccess) BuildSuccessPopup(*result->popUpLevelSuccess);
    }
    // The older popups and the banners stand over the board and its tutorial, under the popups.
    eng::Object* older = eng::ui::Canvas({.name = "OlderPopupCanvas", .sortingOrder = 95});
    PlaceOlderPopups(*older);
    PlaceItemUsePopup(*older);
    // The older item shop is a scene object beside them: it shows their blocker and the coin
    // counter, which stands over it.
    eng::Object::Instantiate("ItemShopPopup", older);
    ItemShopPopup::showPopupBlocker = &OlderPopupMotion::ShowBlocker;
    ItemShopPopup::showCoinBar = &OlderPopupMotion::ShowCoinUI;
    PlaceIngameCoinUI(*older);
    // The banners hang on the "Managers" object; in a scene without it they aren't placed.
    if (eng::Object* managers = eng::World::FindObject("Managers")) PlaceSlideManager(*managers, *older);
    std::vector<UIHardItem*> itemButtons;
    for (const auto& b : main->_uiBottomController->uIHardItems)
        itemButtons.push_back(b.Get());
    AddItemTutorialView(hudCanvas, itemButtons);
    // The list must be filled before this component's OnStart runs, because the snapshot of held
    // records is taken from it there. Adding the buttons by id also settles ties in the
    // recommendation: with equal counts the lower id wins. Ids outside 2 to 6 are never
    // recommended.
    auto* shake = main->GetObject().Add<HardItemRecommendController>();
    // The hammer first: the shake prefers it.
    for (int iid : {2, 3, 4, 5, 6})
        for (const auto& b : main->_uiBottomController->uIHardItems)
            if (b && b->iid() == iid) shake->dicUIHardItems.push_back(b);

    // The hooks set from here on capture nothing. They work on the objects passed in or look the
    // HUD up when called, so they hold no pointer to a HUD that has since been destroyed.
    TurnServices& s = Turn();
    s.showLevelStartSlide = &ShowStartSlide;
    s.setBoosterIcon = [](eng::Object& icon, int type) {
        if (auto* fx = icon.Get<FxOneTryBooster>()) fx->SetIcon(type);
    };
    s.flyBoosterIcon = &FxOneTryBooster::Fly;
    s.setSpecialSprite = [](eng::Object& child, int tableIndex) {
        ImageManager::Set(child.Get<eng::Sprite>(), "SpecialBlock", tableIndex);
    };
    s.isPopupShown = [] { return POPUP_DEFINE::IsDisplayed(); };

    // Asks the popup which offer it is: a continue offer answers through TakeOutcome, a party-time
    // offer through IsBuy. A popup with neither component counts as not bought.
    LevelResultLinks::takeOfferOutcome = [](eng::Object& popup) {
        if (auto* offer = popup.Get<ContinueOfferPopup>()) return offer->TakeOutcome();
        // The party-time offer belongs to the party-time event, not to these screens.
        auto* party = popup.Get<PopUpPartyTimeBuyMove>();
        return party && party->IsBuy;
    };
    // The hook passes plain objects, and the component types are resolved here. A popup without
    // PopUpLevelSuccess is ignored.
    LevelResultLinks::setSuccessStatusBar = [](eng::Object& popup, eng::Object& statusBar) {
        if (auto* success = popup.Get<PopUpLevelSuccess>())
            success->uiIngameLeftPanel = statusBar.Get<UIIngameTopController>();
    };
    LevelResultLinks::setSuccessCoin = [](eng::Object& popup, int coins, const LevelData* level,
                                          const std::vector<int>& remain) {
        if (auto* success = popup.Get<PopUpLevelSuccess>()) success->SetCoin(coins, level, remain);
    };
    LevelResultLinks::playAddMoveEffect = [](int count) {
        if (UIIngameTopController* bar = UIIngameTopController::Find()) bar->PlayAddMoveEffect(count);
    };
    // A new checker is made for each call, so its members carry nothing from one check to the
    // next.
    LevelResultLinks::boosterRecommendCheck = [] { return BoosterRecommendPopUpChecker{}.Check(); };
}

} // namespace game
