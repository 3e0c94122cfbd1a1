#pragma once
// Puts the settings into effect and loads the packaged content; shared by the game and the tools
// that drive it without a window.
#include "app/app_settings.h"

namespace app {

void ApplySettings(const AppSettings& settings);
// Starts decoding the art while the window opens; LoadContent then takes it up.
void PreloadContent();
// The game's sprite tables, read from the packaged content once per process (LoadContent does it;
// a run on the engine harness, which loads only the engine's content, calls it itself).
bool LoadGameTables();
// Art, sounds and texts from the content folder; false when the art is missing.
bool LoadContent();
// Registers every scene of the game with the world.
void RegisterScenes();

} // namespace app
