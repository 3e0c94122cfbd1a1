/*
 * Keeps one shared InputServices object that InputHooks hands out by reference.
 */
#include "game/input/input_services.h"

#include "engine/scene/static.h"
#include "game/input/item_ids.h"

namespace game {

namespace {
eng::Static<InputServices> services;
} // namespace

InputServices& InputHooks() { return services; }

} // namespace game
