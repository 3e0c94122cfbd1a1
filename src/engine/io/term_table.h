#pragma once
// Translated terms imported from spreadsheet text. The first row names the
// columns: the first column holds the term keys, the columns "Type", "Desc"
// and "Description" are notes, and every other named column is a language.
// In the texts, a backslash followed by 'n' (two characters) is a line break.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/status.h"

namespace eng {

class TermTable {
public:
    enum class Merge {
        Replace,     // an imported term replaces the texts it brings
        KeepExisting // terms already known are left as they are
    };

    // Adds the sheet's terms. Rows without a key are skipped; of two rows with
    // the same key in one sheet the later wins. The status reports what was
    // wrong with the sheet; whatever could be read is imported all the same.
    Status ImportCsv(std::string_view text, Merge merge = Merge::Replace, char separator = ',');
    // Adds another table's terms.
    void Append(const TermTable& other, Merge merge = Merge::Replace);

    // The text of a term in a language; nullptr when the term or its text in that
    // language is missing. An empty cell gives an empty text, not nullptr.
    const std::string* Find(std::string_view key, std::string_view language) const;
    // The text in the current language, or "" when there is none.
    std::string Text(std::string_view key) const;
    bool HasTerm(std::string_view key) const;

    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::string& Language() const { return language_; }
    const std::vector<std::string>& Languages() const { return languages_; }
    size_t size() const { return terms_.size(); }
    void Clear();

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
    std::vector<std::string> languages_;
    std::string language_;
};

// "\\n" as two characters becomes a line break; a lone backslash stays.
std::string ExpandLineBreaks(std::string_view text);

} // namespace eng
