/*
 * Fills labels, or sets their line spacing, when a component is created, and again whenever
 * LocaleManager calls its listeners. Each component first runs its refresh method and then
 * subscribes that same method; destruction unsubscribes it. The manager finds a listener by
 * equality, so both calls must name the same component and method.
 */
#include "game/framework/locale/locale_components.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "game/framework/locale/locale_manager.h"

namespace game {

namespace {

void Error(const std::string& text) { SharedLog::WriteUntagged(LogLevel::Error, text); }

template <class C> void Subscribe(C* component, void (C::*method)()) {
    if (auto* manager = LocaleManager::Instance())
        manager->SubscribeLocaleChange(LocaleManager::Listener(component, method));
}

// Only while the manager still exists: unsubscribing must not make a new one at shutdown.
template <class C> void Unsubscribe(C* component, void (C::*method)()) {
    if (!LocaleManager::HasInstance()) return;
    if (auto* manager = LocaleManager::Instance())
        manager->UnsubscribeLocaleChange(LocaleManager::Listener(component, method));
}

} // namespace

// Here rather than beside the tables: only the components draw text.
void LocaleManager::SetString(eng::Label* uiText, std::string_view key) const {
    // UpdateFont accepts a null label, so the check is needed just for the text.
    UpdateFont(uiText);
    if (uiText) uiText->SetText(GetStr(key));
}

void Locale::OnCreated() {
    Fill();
    Subscribe(this, &Locale::Fill);
}

void Locale::OnDestroyed() { Unsubscribe(this, &Locale::Fill); }

void Locale::Fill() {
    auto* manager = LocaleManager::Instance();
    if (!manager) return;
    for (auto& pair : listText) {
        eng::Label* label = pair.text.Get();
        // A faulty pair is logged and the loop goes on, so the remaining labels are still filled.
        if (!label) {
            Error(eng::Format("[LOCALE] Key {0}  hasn't text UI {1}", pair.key, Name()));
        } else if (pair.key.empty()) {
            Error(eng::Format("[LOCALE] Text {0}'s key is empty", label->Name()));
        } else {
            manager->SetString(label, pair.key);
        }
    }
}

void LocaleSingle::OnCreated() {
    UpdateText();
    Subscribe(this, &LocaleSingle::UpdateText);
}

void LocaleSingle::OnDestroyed() { Unsubscribe(this, &LocaleSingle::UpdateText); }

void LocaleSingle::UpdateText() {
    auto* manager = LocaleManager::Instance();
    if (!manager) return;
    // The font is set before the key is checked, so a label with an empty key still gets the
    // language's font.
    if (FontChange) manager->UpdateFont(uiText.Get());
    if (localeKey.empty())
        Error(eng::Format("[LOCALE] Text {0}'s key is empty", Name()));
    else if (!uiText)
        Error(eng::Format("[LOCALE] Key {0}  hasn't text UI", localeKey));
    else
        uiText->SetText(manager->GetStr(localeKey));
}

void LocaleLineSpacing::OnCreated() {
    Apply();
    Subscribe(this, &LocaleLineSpacing::Apply);
}

void LocaleLineSpacing::OnDestroyed() { Unsubscribe(this, &LocaleLineSpacing::Apply); }

void LocaleLineSpacing::Apply() {
    if (!uiText) {
        Error(eng::Format("[LocaleLineSpacing] UI.Text componemt is missing at {0}", Name()));
        return;
    }
    auto* manager = LocaleManager::Instance();
    using Code = LocaleManager::LOCALE_CODE;
    // Without a manager the English spacing applies.
    Code code = manager ? manager->LocaleCode() : Code::en;
    // Chinese takes enSpacing, though it shares its font index with these three languages.
    bool tall = code == Code::ko || code == Code::ja || code == Code::ru;
    uiText->lineSpacing = tall ? koSpacing : enSpacing;
}

} // namespace game
