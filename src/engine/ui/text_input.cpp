/*
 * Edits one line of UTF-8 text from the frame's key strokes while focused, and mirrors it to a
 * label, a placeholder and a caret object. The caret is a byte offset that has to stay on a
 * character boundary, so movement and deletion step over whole sequences. Text from outside passes
 * through Clean before it is stored, which the boundary helpers depend on. Edits update text and
 * caret first, then refresh the visuals, and call listeners last.
 */
#include "engine/ui/text_input.h"

#include "engine/render/label.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"

#include <cmath>

namespace eng {

namespace {

// Bytes after the first in a UTF-8 sequence have the form 10xxxxxx.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of a valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four. A stray
    // continuation byte matches none and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!Continuation(static_cast<unsigned char>(s[i + k]))) return 0;
    if (n == 2 && c < 0xC2) return 0; // overlong
    return n;
}

std::size_t PrevBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    // In "aé" (61 C3 A9), stepping back from 3 passes A9 and stops at 1, the start of the é.
    while (i > 0 && Continuation(static_cast<unsigned char>(s[i])))
        --i;
    return i;
}

std::size_t NextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && Continuation(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Byte offset after the first n characters.
std::size_t ByteOfChar(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && Continuation(static_cast<unsigned char>(s[i])))
            ++i;
    }
    return i;
}

} // namespace

int TextInput::CharCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if (!Continuation(c)) ++n;
    return n;
}

std::string TextInput::Clean(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = SequenceAt(s, i);
        if (n == 0) {
            // Skips a single byte, so a valid sequence right after a broken one is kept.
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(s[i]);
        // Drops control characters, tabs and line breaks included.
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

int TextInput::Caret() const { return CharCount(std::string_view(text_).substr(0, caret_)); }

void TextInput::SetText(std::string text) { Assign(std::move(text), true); }
void TextInput::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

bool TextInput::Assign(std::string text, bool notify) {
    text = Clean(text);
    // Cuts at a character boundary; maxLength counts characters, while resize takes bytes.
    if (maxLength > 0 && CharCount(text) > maxLength) text.resize(ByteOfChar(text, maxLength));
    if (text == text_) return false;
    text_ = std::move(text);
    // Unfocused, the caret goes to the end. While editing it keeps its byte offset if that still
    // fits, and the loop below moves it back if the new text has a character across it.
    if (caret_ > text_.size() || !focused_) caret_ = text_.size();
    while (caret_ > 0 && caret_ < text_.size() && Continuation(static_cast<unsigned char>(text_[caret_])))
        --caret_;
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
    return true;
}

void TextInput::Insert(std::string_view typed) {
    std::string add = Clean(typed);
    if (maxLength > 0) {
        int room = maxLength - CharCount(text_);
        if (room <= 0) return;
        // Keeps what fits: with maxLength 10 and 8 characters present, a paste of 5 adds its first
        // 2.
        if (CharCount(add) > room) add.resize(ByteOfChar(add, room));
    }
    if (add.empty()) return;
    std::string next = text_;
    next.insert(caret_, add);
    // In bytes, like caret_ itself.
    std::size_t caret = caret_ + add.size();
    text_.swap(next);
    caret_ = caret;
    Refresh();
    onValueChanged.Invoke(text_);
}

void TextInput::Focus() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // If selecting calls OnSelect at once, the nested Focus does the work and this call ends at
    // the check below.
    if (EventSystem::Selected() != ObjectPtr()) EventSystem::SetSelected(ObjectPtr());
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
    blinkStart_ = Time::RealNow();
    Input::SetTextInputActive(true);
    Refresh();
}

void TextInput::Blur() {
    if (!focused_) return;
    // Cleared before the selection changes, so a Blur from OnDeselect returns at once and
    // onEndEdit runs a single time.
    focused_ = false;
    Input::SetTextInputActive(false);
    // Leaves the selection alone if it has already moved to another object.
    if (EventSystem::Selected() == ObjectPtr()) EventSystem::SetSelected(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void TextInput::OnPointerClick(const PointerEvent&) { Focus(); }
void TextInput::OnSelect() { Focus(); }
void TextInput::OnDeselect() { Blur(); }

void TextInput::OnUpdate() {
    if (!focused_) return;
    std::size_t before = caret_;
    for (const KeyStroke& k : Input::KeyStrokes()) {
        // Enter or a listener may end the focus partway through; the remaining strokes are then
        // dropped.
        if (!focused_) break;
        if (k.IsText()) {
            Insert(k.text);
            continue;
        }
        switch (k.key) {
        case Key::Backspace:
            if (caret_ > 0) {
                std::size_t from = PrevBoundary(text_, caret_);
                std::string next = text_;
                next.erase(from, caret_ - from);
                caret_ = from;
                text_.swap(next);
                Refresh();
                onValueChanged.Invoke(text_);
            }
            break;
        case Key::Delete:
            if (caret_ < text_.size()) {
                std::string next = text_;
                // Delete removes the character after the caret, so the offset stays valid
                // unchanged.
                next.erase(caret_, NextBoundary(text_, caret_) - caret_);
                text_.swap(next);
                Refresh();
                onValueChanged.Invoke(text_);
            }
            break;
        case Key::Left:
            caret_ = PrevBoundary(text_, caret_);
            break;
        case Key::Right:
            caret_ = NextBoundary(text_, caret_);
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = text_.size();
            break;
        case Key::Enter:
            Blur();
            break;
        case Key::Back:
            break;
        }
    }
    // The movement keys don't refresh by themselves. Restarting the blink here keeps the caret
    // visible while it moves.
    if (caret_ != before) {
        blinkStart_ = Time::RealNow();
        Refresh();
    }
    if (caret) {
        // Shown for the first 0.55 of each second since blinkStart_.
        bool on = std::fmod(Time::RealNow() - blinkStart_, 1.0) < 0.55;
        if (caret->ActiveSelf() != on) caret->SetActive(on);
    }
}

void TextInput::Refresh() {
    if (placeholder) placeholder->GetObject().SetActive(text_.empty());
    Label* label = textLabel.Get();
    if (label && label->Text() != text_) label->SetText(text_);
    if (!caret) return;
    caret->SetActive(focused_);
    if (!focused_ || !label) return;
    // The caret stands after the text before it: measure that part with the label itself.
    float x = 0.0f;
    if (caret_ > 0) {
        // The label briefly holds just the prefix, so its own font and size decide the width; the
        // full text must be put back afterwards.
        label->SetText(text_.substr(0, caret_));
        x = label->PreferredSize().x;
        label->SetText(text_);
    }
    Object& lo = label->GetObject();
    // The width counts from the label's left edge, so this position fits text that starts there.
    glm::vec2 local{lo.RectMin().x + x, 0.0f};
    glm::vec2 world = lo.TransformPoint(local);
    glm::vec3 p = caret->Position();
    // Only x follows the text; height and depth stay as placed.
    caret->SetPosition({world.x, p.y, p.z});
}

} // namespace eng
