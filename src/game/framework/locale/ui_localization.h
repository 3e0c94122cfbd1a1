#pragma once
// Binds a label to a term key: the label shows the term's text from its creation on.
#include "engine/io/text_format.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class UILocalization : public eng::Component {
public:
    // Scene data: the label (its own object's label when not set) and the term key.
    eng::Ref<eng::Label> targetText;
    std::string key;

    const std::string& Key() const { return key; }
    eng::Label* Text() const { return targetText.Get(); }

    // The term's text; an untranslated key leaves the label as it is.
    void SetText();
    // The term's text as a format filled with `args`.
    void SetText(const std::vector<std::string>& args);
    template <class... Args> void SetFormatted(const Args&... args) {
        SetFormattedText(eng::Format(Translation(), args...));
    }
    // The text of another term as it comes (empty empties the label); `key` stays.
    void SetNewText(const std::string& newKey);
    void SetBestFit(eng::Label* label);

protected:
    void OnCreated() override;

private:
    std::string Translation() const;
    void SetFormattedText(std::string text);
};

} // namespace game
