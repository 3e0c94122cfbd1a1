/*
 * Passes the key and its English fallback straight to the localization table.
 */
#include "game/services/options/service_terms.h"

#include "game/framework/locale/localization_text.h"

namespace game {

std::string TermOr(std::string_view key, std::string_view english) {
    return LocalizationText::GetTextOr(key, english);
}

} // namespace game
