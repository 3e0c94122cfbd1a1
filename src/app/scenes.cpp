#include "app/app_setup.h"

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/framework/crash_manager.h"
#include "game/framework/scene_controller.h"

namespace app {

namespace {

// TODO(issue 4): the start-up scene's script and the login scene replace these two builders.
struct StartUp : eng::Component {
    void OnStart() override { game::SceneController::SwitchScene(game::EnumSceneNames::_1_Login); }
};

void BuildInit() {
    eng::Object* keep = eng::Object::Create("DoNotDestroyObjects_Init");
    keep->DontDestroyOnLoad();
    keep->Add<game::SceneController>();
    keep->Add<game::CrashManager>();
    eng::Object::Create("InitScene")->Add<StartUp>();
}

void BuildLogin() {
    eng::Object::Create("Main Camera")->Add<eng::Camera>();
    eng::Object* canvas = eng::ui::Canvas({.name = "Canvas"});
    eng::ui::Fill(eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Title"}));
    eng::ui::Image(canvas, "ui_logo",
                   {.name = "Logo", .size = {900, 300}, .pos = {0, 300}, .preserveAspect = true});
}

} // namespace

void RegisterScenes() {
    eng::World::RegisterScene("_0_Init", BuildInit);
    eng::World::RegisterScene("_1_Login", BuildLogin);
}

} // namespace app
