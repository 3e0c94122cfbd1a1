#pragma once
// The look the economy's popups share: a warm panel with a title ribbon, a round close button,
// counters with a goods icon, and the texts' colours.
#include "engine/render/graphic.h"

#include <glm/vec2.hpp>
#include <string>

namespace eng {
class Object;
class Button;
} // namespace eng

namespace game {

class SimplePopup;

namespace econ_view {

inline constexpr eng::Color kBrown{0.353f, 0.227f, 0.133f, 1.0f};
// How far a popup that raises the top bar over itself stands its panel below the middle, so that
// its title ribbon stays clear of the bar at every shape down to 20:9.
inline constexpr float kBelowTopBar = 100.0f;

// The panel of a popup of `size` with its title; answers the panel.
eng::Object* Frame(eng::Object& root, glm::vec2 size, const std::string& title);
// The round close button on the panel's upper right, not yet wired.
eng::Button* CloseCorner(eng::Object* panel);
// The close button wired to the popup's Close and listed among its buttons.
eng::Button* CloseButton(eng::Object* panel, SimplePopup& popup);
// A brown text.
eng::Object* Text(eng::Object* parent, const std::string& text, glm::vec2 size, glm::vec2 pos, float fontSize,
                  const std::string& name = "Text");
// An icon with a number beside it on a counter plate; answers the number's label object.
eng::Object* Counter(eng::Object* parent, const std::string& icon, glm::vec2 pos, float width,
                     const std::string& name = "Counter");
eng::Button* AsButton(eng::Object* o);

} // namespace econ_view
} // namespace game
