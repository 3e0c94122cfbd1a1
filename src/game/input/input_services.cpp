#include "game/input/input_services.h"

#include "game/framework/statics.h"
#include "game/input/item_ids.h"

namespace game {

namespace {
InputServices services;
bool registered = false;
void ResetServices() {
    services = InputServices{};
    ItemUseCounters::Reset();
}
} // namespace

InputServices& InputHooks() {
    OnWorldReset(registered, &ResetServices);
    return services;
}

} // namespace game
