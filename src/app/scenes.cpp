#include "app/app_setup.h"

#include "engine/io/folders.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/board/live/board_setup.h"
#include "game/destroy/destroy_wiring.h"
#include "game/economy/economy_templates.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/scenes/init_scene_view.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/scenes/login_scene_view.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/goals/goal_scene.h"
#include "game/input/input_wiring.h"
#include "game/refill/refill_scene.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/agegate/google_family_policy_popup.h"
#include "game/services/notifications/local_push_notification.h"
#include "game/services/options/option_popup_view.h"
#include "game/services/options/update_popups.h"
#include "game/turn/ingame_scene.h"

namespace app {

namespace {

// TODO(issue 10): the lobby's own controller replaces this. What it keeps: the login's object is
// found, the blocker it left up is closed, and the object is destroyed; the back key comes alive.
struct LobbyEntry : eng::Component {
    void OnStart() override {
        if (auto* login = eng::World::FindActive<game::LoginScene>()) {
            if (auto* blocker = game::UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
            eng::Object::Destroy(&login->GetObject());
        }
        if (auto* back = game::BackButtonHandler::Instance()) back->StartBackButtonEvent();
    }
};

// The frame every later scene starts from: a camera, a canvas, the popup library and the blocker.
eng::Object* SceneFrame() {
    eng::Object::Create("Main Camera")->Add<eng::Camera>();
    eng::Object* canvas = eng::ui::Canvas({.name = "Canvas"});
    game::BuildPopupLibrary(canvas);
    if (!eng::World::FindActive<game::UILoadingBlocker>()) game::BuildLoadingBlocker();
    return canvas;
}

void BuildLobby() {
    eng::World::ConstructionScope scope;
    eng::Object* canvas = SceneFrame();
    // TODO(issue 10): the lobby's rooms, top bar, buttons and popups; until then the house.
    eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Backdrop", .size = {1920.0f, 1440.0f}})
        ->SetAsFirstSibling();
    eng::Object::Create("LobbyScene")->Add<LobbyEntry>();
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
        game::InstallGoals(*managers);
        game::PlaceInputManagers(managers);
    }
    game::WireDestroyServices();
    // Popups stand in front of the board and its interface.
    game::BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
    if (!eng::World::FindActive<game::UILoadingBlocker>()) game::BuildLoadingBlocker();
}

} // namespace

void RegisterScenes() {
    game::RegisterDefaultPopupTemplates();
    game::RegisterEffectTemplates();
    game::RegisterDestroyTemplates(); // replaces some of the shared effects with its own
    game::RegisterRefillEffects();
    game::RegisterInputEffectTemplates();
    game::RegisterEconomyTemplates();
    game::RegisterRewardAdTemplates();
    game::RegisterCrossPromotionTemplates();
    game::RegisterOptionPopupTemplates();
    game::RegisterAgeGateTemplate();
    game::LoginSceneHooks::initForceUpdatePopup = [](game::PopupBase& popup,
                                                     const game::ForceUpdateRequest& r) {
        if (auto* update = popup.Get<game::ForceUpdatePopup>())
            update->Init(r.forced, r.title, r.message, r.link);
    };
    game::LifeSystem::InstallDataManagerHooks();
    game::LocalPushNotification::InstallDataManagerHook();
    eng::World::RegisterScene("_0_Init", &game::BuildInitScene);
    eng::World::RegisterScene("_1_Login", [] { game::BuildLoginScene(); });
    eng::World::RegisterScene("_2_Lobby", &BuildLobby);
    eng::World::RegisterScene("Ingame_LandScape", &BuildIngame);
}

} // namespace app
