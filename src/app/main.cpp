// Gablemoor: settings, the window, the content, then the scenes from the start-up scene on.
#include "app/app_setup.h"

#include "engine/app/app.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"

#include <cstdio>

int main(int argc, char** argv) {
    app::AppSettings settings;
    std::string error, help;
    if (!app::LoadSettings(argc, argv, settings, error, help)) {
        if (!help.empty()) {
            std::fputs(help.c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "gablemoor: %s\nRun gablemoor --help for the settings.\n", error.c_str());
        return 2;
    }
    app::ApplySettings(settings);
    app::PreloadContent();
    eng::App window({.title = "Gablemoor",
                     .width = settings.windowWidth,
                     .height = settings.windowHeight,
                     .renderer = settings.renderer,
                     .logFps = settings.logFps});
    if (!window.Open()) return 1;
    window.SetEventHandler(&eng::Input::HandleEvent);
    if (!app::LoadContent()) {
        std::fprintf(stderr, "gablemoor: the packaged art is missing; build the game first\n");
        return 1;
    }
    app::RegisterScenes();
    eng::World::LoadScene(settings.firstScene);
    const int code = window.Run();
    // The objects go while the sprite catalogue and the window that they unload from still live;
    // left to the static destructors, a loaded bundle outlived the catalogue and crashed the exit.
    eng::World::ResetAll();
    return code;
}
