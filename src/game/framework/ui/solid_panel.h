#pragma once
// A flat coloured rectangle for dim layers, letterbox bars and blockers: the
// kit's panels draw only sprites, so this one draws a white picture tinted.
#include "engine/render/graphic.h"
#include "engine/scene/object.h"

#include <string>

namespace game {

eng::Object* SolidPanel(eng::Object* parent, std::string name, eng::Color color, bool takesTaps);

} // namespace game
