#pragma once
// A single-line text field: tap to edit, typed UTF-8 text goes in at the caret, Backspace and
// Delete remove whole characters, arrows, Home and End move the caret, Enter ends the edit.
// The change listeners fire only when the text really changes, from typing or from `SetText`.
#include "engine/ui/event_system.h"
#include "engine/ui/listeners.h"

#include <string>
#include <string_view>

namespace eng {

class Label;

class TextInput : public Component, public PointerClickHandler, public SelectHandler {
public:
    Ref<Label> textLabel;   // shows the text (left aligned)
    Ref<Label> placeholder; // shown while the text is empty
    Ref<Object> caret;      // shown, blinking, while editing
    int maxLength = 0;      // in characters; 0 is no limit
    bool interactable = true;
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Caret position in characters.
    int Caret() const;
    bool IsFocused() const { return focused_; }
    void Focus();
    void Blur();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // UTF-8 helpers, shared with tests: characters in a text, and a text cut to n characters
    // with invalid bytes and control characters dropped.
    static int CharCount(std::string_view utf8);
    static std::string Clean(std::string_view utf8);

protected:
    void OnCreated() override { Refresh(); }
    void OnUpdate() override;
    void OnDisable() override { Blur(); }

private:
    bool Assign(std::string text, bool notify);
    void Insert(std::string_view typed);
    void Refresh();
    std::string text_;
    std::size_t caret_ = 0; // byte offset, always on a character boundary
    bool focused_ = false;
    double blinkStart_ = 0.0;
};

} // namespace eng
