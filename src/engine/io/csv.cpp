/*
 * Walks the text once, building a field, then a row, then the table. The quoted flag picks the
 * rules: inside quotes separators are plain text and line breaks belong to the field, outside they
 * close a field or a row. endField and endRow pass finished parts on and leave field and row empty
 * for the next.
 */
#include "engine/io/csv.h"

namespace eng {

CsvTable ParseCsv(std::string_view text, char separator) {
    CsvTable table;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;     // inside a quoted stretch
    bool rowStarted = false; // anything seen on this row
    size_t quoteLine = 0, line = 1;

    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        endField();
        table.rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };

    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                // The field stays open, so text after the closing quote is joined on: "ab"c reads
                // as abc.
                quoted = false;
                ++i;
                continue;
            }
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                field += '\n';
                i += 2;
                ++line;
                continue;
            }
            if (c == '\n') ++line;
            field += c;
            ++i;
            continue;
        }
        if (c == separator) {
            endField();
            rowStarted = true;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // A blank line becomes a row with one empty field.
            endRow();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            continue;
        }
        if (c == '"' && field.empty()) {
            // A quote opens a quoted stretch only at the start of a field; one in
            // the middle of plain text is an ordinary character.
            quoted = true;
            quoteLine = line;
            rowStarted = true;
            ++i;
            continue;
        }
        field += c;
        rowStarted = true;
        ++i;
    }
    if (quoted) table.error = "quote opened on line " + std::to_string(quoteLine) + " is never closed";
    // Saves a last row without a line break. "a,b" and "a,b\n" both give one row.
    if (rowStarted || !field.empty() || !row.empty()) endRow();
    return table;
}

} // namespace eng
