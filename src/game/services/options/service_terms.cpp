#include "game/services/options/service_terms.h"

#include "game/framework/locale/localization_text.h"

namespace game {

std::string TermOr(std::string_view key, std::string_view english) {
    LocalizationText::Init();
    std::string text = LocalizationText::GetText(key);
    return text.empty() ? std::string(english) : text;
}

} // namespace game
