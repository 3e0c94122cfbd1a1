/*
 * Writes the text of a term key into a label when the component is created, and again on each
 * SetText call. The plain and formatted variants meet in SetFormattedText, which leaves the label
 * alone when the key has no text; SetNewText writes directly and skips that test.
 */
#include "game/framework/locale/ui_localization.h"

#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "game/framework/locale/localization_text.h"

#include <span>

namespace game {

void UILocalization::OnCreated() {
    if (!targetText) targetText = eng::Ref<eng::Label>(GetObject().Get<eng::Label>());
    if (!targetText) {
        eng::World::ReportException("UILocalization on \"" + Name() + "\": You must insert Text component");
        return;
    }
    SetText();
}

std::string UILocalization::Translation() const { return LocalizationText::GetText(key); }

void UILocalization::SetFormattedText(std::string text) {
    eng::Label* label = targetText.Get();
    // Tests the term rather than `text`: the result of formatting an absent translation must not
    // overwrite what the label shows.
    if (!label || Translation().empty()) return;
    label->SetText(std::move(text));
    SetBestFit(label);
}

void UILocalization::SetText() { SetFormattedText(Translation()); }

void UILocalization::SetText(const std::vector<std::string>& args) {
    std::vector<eng::FormatArg> list(args.begin(), args.end());
    SetFormattedText(eng::FormatText(Translation(), std::span<const eng::FormatArg>(list)));
}

void UILocalization::SetNewText(const std::string& newKey) {
    eng::Label* label = targetText.Get();
    if (!label) return;
    label->SetText(LocalizationText::GetText(newKey));
    SetBestFit(label);
}

void UILocalization::SetBestFit(eng::Label* label) {
    if (label && !label->Text().empty()) label->bestFit = true;
}

} // namespace game
