// Feeds arbitrary text to the spreadsheet reader and the term import. No crash, and any sheet
// that reads cleanly, written back with every field quoted, reads to the same rows.
#include "engine/io/csv.h"
#include "engine/io/term_table.h"
#include "fuzz_require.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Write(const eng::CsvTable& table, char separator) {
    std::string out;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        if (r) out += '\n';
        const auto& row = table.rows[r];
        for (size_t f = 0; f < row.size(); ++f) {
            if (f) out += separator;
            out += '"';
            for (char c : row[f]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
    }
    return out;
}

// Inside quotes the reader turns CR LF into LF, so a field that holds CR LF (read from CR CR LF)
// comes back with LF; everything else comes back as it was.
eng::CsvTable Reread(eng::CsvTable table) {
    for (auto& row : table.rows)
        for (auto& field : row) {
            std::string out;
            for (size_t i = 0; i < field.size(); ++i) {
                if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
                out += field[i];
            }
            field = std::move(out);
        }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the separator; sheets come comma or tab separated.
    const char separator = (data[0] & 1) ? '\t' : ',';
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    eng::CsvTable table = eng::ParseCsv(text, separator);
    for (const auto& row : table.rows)
        Require(!row.empty());
    if (table.error.empty()) {
        eng::CsvTable again = eng::ParseCsv(Write(table, separator), separator);
        Require(again.error.empty() && again.rows == Reread(table).rows);
    }

    eng::TermTable terms;
    (void)terms.ImportCsv(text, eng::TermTable::Merge::Replace, separator);
    Require(terms.size() <= table.rows.size());
    for (const auto& language : terms.Languages()) {
        terms.SetLanguage(language);
        for (const auto& row : table.rows)
            if (!row[0].empty() && terms.HasTerm(row[0])) (void)terms.Text(row[0]);
    }
    eng::TermTable merged;
    merged.Append(terms, eng::TermTable::Merge::KeepExisting);
    Require(merged.size() == terms.size());
    (void)eng::ExpandLineBreaks(text);
    return 0;
}
