#pragma once
// The pieces popups share: the warm panel with its title ribbon, the round close button on the
// upper right corner, the wide button on the bottom edge, and a framed picture.
#include "engine/scene/callback.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace eng {
class Object;
class Button;
class Sprite;
} // namespace eng

namespace game::popup_view {

struct FrameOptions {
    std::optional<std::string> title{}; // none: no ribbon; empty: one the popup fills in
    float ribbonWidth = 0.0f;           // 0: 78 % of the panel
    float titleSize = 64.0f;
};
// Sizes `root` and fills it with the panel; the title label is "Ribbon/Title" under it.
eng::Object* Frame(eng::Object& root, glm::vec2 size, const FrameOptions& o = {});
eng::Button* CloseCorner(eng::Object* panel, eng::Callback<> onClick = {});

struct BottomButtonOptions {
    std::string name;
    std::string text;
    glm::vec2 size{380.0f, 130.0f};
    float lift = 60.0f; // above the panel's bottom edge
    std::string icon{};
    eng::Callback<> onClick{};
};
eng::Button* BottomButton(eng::Object* panel, const BottomButtonOptions& o);

struct PictureOptions {
    std::string name;        // the frame's name
    std::string pictureName; // the picture's name
    std::string sprite;      // shown until the real picture arrives
    glm::vec2 frame;         // the inner panel's size
    float inset = 40.0f;     // how much smaller the picture is than its frame
    glm::vec2 pos{};
    bool hangFromTop = false; // placed from the panel's top edge instead of its centre
};
// A picture kept to its own shape inside an inner frame.
eng::Sprite* FramedPicture(eng::Object* panel, const PictureOptions& o);

} // namespace game::popup_view
