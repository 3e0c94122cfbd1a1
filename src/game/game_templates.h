#pragma once
// Every template the game draws, registered once at start-up, before any scene is built. Each
// name has one owning module; where one takes another's place it replaces it by name.
namespace game {

void RegisterGameTemplates();

} // namespace game
