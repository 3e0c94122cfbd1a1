#pragma once
// The pieces the in-game popups' views share over the UI kit: the titled panel, brown body text,
// the round close button, the wide button at a panel's foot, and an icon plate with a count.
#include "engine/render/graphic.h"
#include "engine/scene/callback.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace eng {
class Object;
class Label;
} // namespace eng

namespace game::ingame_view {

inline constexpr eng::Color kBrown{0.353f, 0.227f, 0.133f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};

// The normal or hard look of a panel, its ribbon and its inner plates.
struct Look {
    bool hard = false;
    const char* panel() const { return hard ? "ui_panel_hard" : "ui_panel_normal"; }
    const char* ribbon() const { return hard ? "ui_ribbon_hard" : "ui_ribbon_normal"; }
    const char* inner() const { return hard ? "ui_panel_inner_hard" : "ui_panel_inner_normal"; }
    eng::Color ribbonOutline() const;
};

// A panel with its title ribbon on top; answers the title label.
eng::Label* TitleRibbon(eng::Object* panel, float panelWidth, const std::string& title, Look look = {},
                        float fontSize = 64.0f);
// Brown, wrapped body text.
eng::Label* BrownText(eng::Object* parent, const std::string& text, glm::vec2 size, glm::vec2 pos,
                      float fontSize, const std::string& name = "Text", glm::vec2 anchor = {0.5f, 0.5f});
eng::Object* RoundClose(eng::Object* panel, eng::Callback<> onClick, float size = 124.0f);

struct FootButton {
    std::string name;
    const char* sprite = "ui_button_green_normal";
    glm::vec2 size{360.0f, 140.0f};
    const char* icon = "";
    bool jewelOutline = false; // the orange price buttons' darker outline
};
// A button standing 60 above the panel's foot.
eng::Object* BottomButton(eng::Object* panel, const std::string& text, eng::Callback<> onClick,
                          const FootButton& o);

// A plate holding one hidden icon per sprite (all of one size), at `y` over the panel's middle.
struct IconPlate {
    eng::Object* plate;
    std::vector<eng::Object*> icons;
};
IconPlate IconsOnPlate(eng::Object* panel, float plateSize, float y, const std::vector<std::string>& sprites,
                       float iconSize);
// The count in a plate's lower right corner.
eng::Object* CornerCount(eng::Object* plate, float fontSize);

} // namespace game::ingame_view
