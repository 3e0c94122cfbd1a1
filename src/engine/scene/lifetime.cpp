/*
 * Gives each Lifetime its own Liveness cell with a rising id from 1, and marks that cell dead on
 * destruction.
 */
#include "engine/scene/lifetime.h"

namespace eng {

namespace {
InstanceId nextId = 1;
}

Lifetime::Lifetime()
    : life_(std::make_shared<Liveness>())
    , token_(life_) {
    life_->id = nextId++;
}

Lifetime::~Lifetime() { life_->alive = false; }

} // namespace eng
