#pragma once
// A flat coloured rectangle for the lobby's views (dim layers, letterbox bars, blockers): the
// kit's panels draw only sprites, so this one draws a white picture tinted.
#include "engine/render/graphic.h"
#include "engine/scene/object.h"

#include <string>

namespace game {

eng::Object* SolidPanel(eng::Object* parent, std::string name, eng::Color color, bool takesTaps);

} // namespace game
