#include "app/app_setup.h"

#include "engine/io/folders.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/board/live/board_setup.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/combos/combo_wiring.h"
#include "game/destroy/destroy_wiring.h"
#include "game/economy/economy_links.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/game_restart.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scenes/init_scene_view.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/scenes/login_scene_view.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/game_templates.h"
#include "game/goals/goal_scene.h"
#include "game/ingame_ui/ingame_ui.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/input/input_services.h"
#include "game/input/input_wiring.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/episode_asset_manager.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/data/lobby_hooks.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/lobby/scene/lobby_scene_auto_test.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/net/data/user_info.h"
#include "game/net/net_ui_hooks.h"
#include "game/refill/refill_scene.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/agegate/google_family_policy_popup.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/notifications/local_push_notification.h"
#include "game/services/options/option_popup_view.h"
#include "game/services/options/update_popups.h"
#include "game/turn/ingame_scene.h"
#include "game/turn/turn_services.h"

#include <algorithm>

namespace app {

namespace {

// The current episode's room picture behind the board, covering the whole view at any aspect.
void ShowIngameBackground(eng::Object& background) {
    auto* sprite = background.Get<eng::Sprite>();
    auto* career = game::DataManager::EpisodeProgress();
    std::string name = career ? game::GetIngameBG(*career) : std::string();
    if (!sprite || name.empty() || !eng::SpriteAtlas::TryFind(name)) {
        background.SetActive(false);
        return;
    }
    sprite->SetSprite(name);
    glm::vec2 native = sprite->NativeSize();
    eng::Camera* camera = eng::Camera::Main();
    if (!camera || native.y <= 0.0f) return;
    float viewHeight = 2.0f * camera->OrthoSize();
    float viewWidth = viewHeight * camera->Aspect();
    float scale = std::max(viewWidth / native.x, viewHeight / native.y);
    sprite->size = native * scale;
}

void BuildIngame() {
    eng::World::ConstructionScope scope;
    // The effect pools first: the board finds them and makes only what is missing.
    game::CreateGamePools(*eng::Object::Create("Pools"));
    game::SetUpBoard((eng::Folders::Content() / "art").string());
    game::BuildIngameScene();
    if (eng::Object* managers = eng::World::FindObject("Managers")) {
        game::PlaceRefillManagers(*managers, eng::World::FindObject("IngameCanvas"));
        game::PlaceDestroyManager(*managers);
        game::PlaceComboManager(*managers);
        game::GoalsInScene goals = game::InstallGoals(*managers);
        if (goals.hud) game::InstallIngameUi(*goals.hud);
        game::PlaceInputManagers(managers);
        // Over the board and its interface, under the popups.
        game::PlaceTutorialManager(*managers,
                                   eng::ui::Canvas({.name = "TutorialCanvas", .sortingOrder = 90}));
        // With none of an item, its button sells one at once, over whatever is open.
        game::InputHooks().openItemShop = [](int iid) {
            game::PopupLibrary* lib = game::PopupLibrary::Instance();
            auto* shop = game::PopupManager::Instance().ShowPopup<game::PopUpIngameItemShopMarovia>(
                lib ? lib->PopUpItemStore : "PopUpItemStore", false);
            if (shop) shop->SetData(iid);
        };
    }
    game::WireDestroyServices();
    game::WireComboServices();
    game::Turn().showIngameBackground = &ShowIngameBackground;
    game::BuildParkedTopBar();
    // Popups stand in front of the board and its interface.
    game::BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
    if (!eng::World::FindActive<game::UILoadingBlocker>()) game::BuildLoadingBlocker();
}

// The login scene knows only the framework; the bundles, lives and levels it starts live above it.
void WireLogin() {
    using Hooks = game::LoginSceneHooks;
    game::GameRestart::AddClearStep([] {
        if (auto* bundles = game::AssetBundleDataManager::Instance()) bundles->ClearAll();
    });
    // The managers answer none once the app has begun to quit.
    Hooks::isBundleManagerReady = [] {
        auto* bundles = game::AssetBundleDataManager::Instance();
        return bundles && bundles->IsReady();
    };
    Hooks::startBundleLoader = [](int) {
        if (auto* bundles = game::AssetBundleDataManager::Instance()) bundles->InitAssetBundleLoader();
    };
    Hooks::loadEpisodeBundle = [](int code, std::function<void(float)> progress,
                                  std::function<void(bool)> done) {
        game::EpisodeAssetManager::StartDownloadEpisodeData(
            game::CareerEpisodeNo(code), game::EpisodeSubNo(code), std::move(progress),
            [done](const std::shared_ptr<game::LoadedAssetBundle>& bundle) {
                if (done) done(bundle != nullptr);
            },
            0);
    };
    Hooks::bindLifeSystem = [](game::LifeInfo&) {
        if (auto* user = game::DataManager::UserInfo(); user && user->lifeData)
            game::LifeSystem::Instance()->Init(user->lifeData);
    };
    Hooks::initTopBarGroup = [](eng::Object& group) {
        if (auto* top = group.GetInChildren<game::UITopUIGroupInfo>()) top->InitTopUI();
    };
    Hooks::checkLevelData = [](int version, int currentLevel, int maxLevel) {
        if (auto* levels = game::DataManager::LevelData())
            levels->CheckAndUpdateLevelData(version, currentLevel, maxLevel);
    };
    Hooks::initForceUpdatePopup = [](game::PopupBase& popup, const game::ForceUpdateRequest& r) {
        if (auto* update = popup.Get<game::ForceUpdatePopup>())
            update->Init(r.forced, r.title, r.message, r.link);
    };
}

// The promotion service stands in the start scene; the economy and the level popups reach it
// through their links, and each spent life tells it the lives left.
void WireCrossPromotion() {
    using Links = game::CrossPromotionLinks;
    Links::IsReady = &game::VK_CrossPromotionBase::IsReadyAt;
    Links::UpdateAdditionalConditionValue = &game::VK_CrossPromotionBase::UpdateValueAt;
    Links::SetValueFromWhere = [](game::PopupBase& popup, game::CrossPromotionType type) {
        if (auto* promotion = dynamic_cast<game::VK_CrossPromotionPopup*>(&popup))
            promotion->SetValueFromWhere(type);
    };
    game::LifeSystemHooks::onLifeUsed = [](int lifeCount) {
        game::VK_CrossPromotionBase::UpdateValueAt(game::CrossPromotionType::LifeZero, lifeCount);
    };
}

// The screens the network layer raises. Only a blocker that a scene built is used: a bare one
// would cover nothing.
void WireNetworkScreens() {
    using Hooks = game::NetUiHooks;
    Hooks::showLoadingBlocker = [](bool hideLoadingAnimation) {
        if (auto* blocker = eng::World::FindActive<game::UILoadingBlocker>())
            blocker->ShowLoadingBlocker(hideLoadingAnimation);
    };
    Hooks::closeLoadingBlocker = [] {
        if (auto* blocker = eng::World::FindActive<game::UILoadingBlocker>()) blocker->CloseLoadingBlocker();
    };
    Hooks::clearAllPopups = [] { game::PopupManager::Instance().ClearAll(); };
    Hooks::showErrorPopup = [](const std::string& text, std::function<void()> onClose) {
        // With no popup to show, what its close would do happens at once.
        auto after = onClose;
        if (!game::ShowErrorPopup(text, std::move(onClose)) && after) after();
    };
}

} // namespace

void RegisterScenes() {
    // Before any screen is built: every button the kit makes clicks, unless its builder says not.
    game::UIClickSound::GiveEveryButtonAClick();
    game::RegisterGameTemplates();
    WireLogin();
    // The level-enter intro takes the hard look for the record the start popups keep for the level.
    game::UILoadingBlocker::isHardLevel = [] {
        const auto& level = game::LobbyToLevel().loadLevelData;
        return level && level->isHardLevel;
    };
    // The level-start report counts what the level being played still asks for.
    game::AppEventManager::GoalCountSource = [] {
        game::IngameDataStorage* level = game::IngameDataStorage::Instance();
        return level ? level->GetCurrentGoalRemainCount() : 0;
    };
    WireCrossPromotion();
    WireNetworkScreens();
    game::LobbyHooks::sendFunnelStep = [](const std::string& step) {
        game::AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL(step);
    };
    game::LifeSystem::InstallDataManagerHooks();
    game::LocalPushNotification::InstallDataManagerHook();
    game::InstallSpecialEpisodeTextHook();
    eng::World::RegisterScene("_0_Init", &game::BuildInitScene);
    eng::World::RegisterScene("_1_Login", [] { game::BuildLoginScene(); });
    eng::World::RegisterScene("_2_Lobby", [] {
        game::BuildLobbyScene();
        // The level start popup leaves the lobby: its first-slot tutorial may go on, and its
        // bars slide away before the puzzle scene comes.
        game::IngameUiLinks::lobbyTutorialNextStep = [] {
            game::TutorialManager_Lobby::Next(game::Enum_TutorialCode::FirstSlot);
        };
        game::IngameUiLinks::hideLobbyBars = [] {
            if (auto* main = game::UILobbyMain::Instance()) main->HideObjects();
        };
    });
    eng::World::RegisterScene("_2_Lobby_AutoTest", &game::BuildLobbyAutoTestScene);
    eng::World::RegisterScene("Ingame_LandScape", &BuildIngame);
}

} // namespace app
