#pragma once
// The refill's part of the puzzle scene: its managers, the shuffle banner, its effect
// templates and the services the turn flow asks of it.
namespace eng {
class Object;
}

namespace game {

// Registers the creation, random-box, sinking-copy and mover effect templates.
void RegisterRefillEffects();

// The shuffle banner under `canvas`, shown: a ribbon with the shuffle text and its pictures.
eng::Object* BuildShuffleBanner(eng::Object& canvas);

// Places CreateManager, DropManager (with its pass), SwapAbleManager and ShuffleManager under
// `managers`, the banner under `canvas` (none: no banner), and fills the turn's services.
// The main board's containers are the level flow's, when it is in the scene.
void PlaceRefillManagers(eng::Object& managers, eng::Object* canvas);

// Fills the turn flow's board-building, refill, move-test and shuffle services.
void WireRefillServices();

} // namespace game
