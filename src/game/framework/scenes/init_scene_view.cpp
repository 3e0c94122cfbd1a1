#include "game/framework/scenes/init_scene_view.h"

#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/framework/crash_manager.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/locale/locale_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/scenes/init_scene.h"
#include "game/framework/singleton.h"
#include "game/net/network_client.h"
#include "game/services/ads/cross_promotion.h"

namespace game {

namespace ui = eng::ui;

namespace {

// A start-up object that lives for the whole process: its name keeps it through a restart.
// None when one is already there.
template <class T> T* Kept(const char* name) {
    if (eng::World::FindActive<T>()) return nullptr;
    eng::Object* object = eng::Object::Create(name);
    object->Add<DoNotDestroyObjects>();
    return object->Add<T>();
}

} // namespace

void BuildStartUpObjects() {
    eng::World::ConstructionScope scope;
    Kept<SceneController>("DoNotDestroyObjects_Init_SceneController");
    Kept<CrashManager>("DoNotDestroyObjects_Init_CrashManager");
    if (LocaleManager* locale = Kept<LocaleManager>("DoNotDestroyObjects_Init_LocaleManager"))
        locale->LoadEmbeddedTablesFromContent(); // before its creation hook reads them
    Kept<NetworkClient>("DoNotDestroyObjects_Init_NetworkClient");
    Kept<CrossPromotionForMaroviaLife>("DoNotDestroyObjects_Init_CrossPromotion");
}

void BuildInitScene() {
    eng::World::ConstructionScope scope;
    BuildStartUpObjects();

    // The title picture stands from the first frame, so the switch to the login shows no flash.
    CreateMainCamera();
    eng::Object* canvas = ui::Canvas({.name = "Canvas"});
    ui::Image(canvas, "ui_title_picture_heart", {.name = "Title", .size = {1920.0f, 1440.0f}});

    eng::Object::Create("InitScene")->Add<InitScene>();
}

} // namespace game
