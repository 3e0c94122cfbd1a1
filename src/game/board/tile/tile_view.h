#pragma once
// The tile template "BackgroundTile" and the warp hole templates "WarpHole_1" and "WarpHole_2".
#include <string_view>

namespace eng {
class Object;
class Sprite;
} // namespace eng

namespace game {

void RegisterTileTemplates();

// A picture part of a board template: a child drawer that takes no touches, at depth z.
eng::Sprite* AddPicture(eng::Object* parent, std::string_view name, std::string_view sprite = {},
                        float z = 0.0f);

} // namespace game
