// Text is not drawn yet in this tree; until it is, UI tests measure text as half an em per
// character so that widgets that size or place by text can be checked. Remove with the real one.
#include "engine/render/label.h"
#include "engine/ui/text_input.h"

namespace eng {

void Label::SetText(std::string text) { text_ = std::move(text); }
glm::vec2 Label::PreferredSize() const {
    return {static_cast<float>(TextInput::CharCount(text_)) * fontSize * 0.5f, fontSize};
}
float Label::AppliedFontSize() const { return fontSize; }
void Label::Emit(DrawList&) const {}

} // namespace eng
