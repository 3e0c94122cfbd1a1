/*
 * Each component refreshes its label through one public method, which its creation hook runs and
 * subscribes, so code that changes the fields later has to call that method itself.
 */
#pragma once
// Components that fill labels from the older key-text tables and follow table changes.
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

struct KeyTextPair {
    std::string key;
    eng::Ref<eng::Label> text;
};

class Locale : public eng::Component {
public:
    std::vector<KeyTextPair> listText;
    void Fill();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class LocaleSingle : public eng::Component {
public:
    eng::Ref<eng::Label> uiText;
    std::string localeKey;
    // When false, the label keeps its own font and just the text follows the language.
    bool FontChange = true;
    void UpdateText();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class LocaleLineSpacing : public eng::Component {
public:
    eng::Ref<eng::Label> uiText;
    float enSpacing = 1.0f;
    // Used for Korean, Japanese and Russian.
    float koSpacing = 1.0f;
    void Apply();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace game
