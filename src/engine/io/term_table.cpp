/*
 * Keeps translated terms as a map from key to texts by language, filled from CSV sheets or from
 * other tables. An import reads the header for its languages, gathers the rows in a map of its own
 * and only then merges them into the known terms under the chosen rule. Lookups go through Find,
 * and Text uses it with the current language, which the first import or Append sets if none was
 * chosen.
 */
#include "engine/io/term_table.h"

#include <algorithm>

#include "engine/io/csv.h"

namespace eng {
namespace {

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// A column without a title counts as a note too, so stray cells beside the sheet do not become a
// language.
bool IsNoteColumn(const std::string& name) {
    return name.empty() || name == "Type" || name == "Desc" || name == "Description";
}

} // namespace

std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash cannot itself be escaped: of two backslashes before an n, the first is
        // copied and the second forms the line break with the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Status TermTable::ImportCsv(std::string_view text, Merge merge, char separator) {
    CsvTable sheet = ParseCsv(text, separator);
    // A parse error is only noted here; the rows that were read are still imported, and the error
    // comes back in the final status.
    std::string problems = sheet.error;
    auto note = [&problems](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    if (sheet.rows.empty()) {
        note("the sheet is empty");
        return Status::Fail(problems);
    }
    const auto& header = sheet.rows.front();
    std::vector<std::pair<size_t, std::string>> columns; // column index, language
    for (size_t c = 1; c < header.size(); ++c) {
        std::string name = Trimmed(header[c]);
        if (IsNoteColumn(name)) continue;
        columns.emplace_back(c, name);
        if (std::find(languages_.begin(), languages_.end(), name) == languages_.end())
            languages_.push_back(name);
    }
    if (columns.empty()) note("the sheet names no language column");
    if (language_.empty() && !columns.empty()) language_ = columns.front().second;

    // Rows with the same key are settled here before the merge, so the later one wins within a
    // sheet even under KeepExisting.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> incoming;
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        std::string key = row.empty() ? std::string() : Trimmed(row[0]);
        if (key.empty()) continue;
        auto& texts = incoming[key];
        texts.clear();
        // A row shorter than the header gives empty texts for its missing cells.
        for (auto& [column, language] : columns)
            texts[language] = column < row.size() ? ExpandLineBreaks(row[column]) : std::string();
    }
    for (auto& [key, texts] : incoming) {
        auto found = terms_.find(key);
        if (found == terms_.end()) {
            terms_.emplace(key, std::move(texts));
        } else if (merge == Merge::Replace) {
            // Only the sheet's languages are overwritten. A term known in two languages keeps the
            // text of the one the sheet lacks.
            for (auto& [language, value] : texts)
                found->second[language] = std::move(value);
        }
    }
    return problems.empty() ? Status::Ok() : Status::Fail(problems);
}

void TermTable::Append(const TermTable& other, Merge merge) {
    for (auto& language : other.languages_)
        if (std::find(languages_.begin(), languages_.end(), language) == languages_.end())
            languages_.push_back(language);
    if (language_.empty()) language_ = other.language_;
    for (auto& [key, texts] : other.terms_) {
        auto found = terms_.find(key);
        if (found == terms_.end()) {
            terms_.emplace(key, texts);
        } else if (merge == Merge::Replace) {
            for (auto& [language, value] : texts)
                found->second[language] = value;
        }
    }
}

// The pointer leads into the map: a later Replace changes the text behind it, and Clear leaves it
// dangling.
const std::string* TermTable::Find(std::string_view key, std::string_view language) const {
    auto term = terms_.find(key);
    if (term == terms_.end()) return nullptr;
    auto text = term->second.find(language);
    return text == term->second.end() ? nullptr : &text->second;
}

std::string TermTable::Text(std::string_view key) const {
    const std::string* text = Find(key, language_);
    return text ? *text : std::string();
}

bool TermTable::HasTerm(std::string_view key) const { return terms_.find(key) != terms_.end(); }

// The current language goes too, so the next import chooses its first language column again.
void TermTable::Clear() {
    terms_.clear();
    languages_.clear();
    language_.clear();
}

} // namespace eng
