#pragma once
// Spreadsheet text: rows of fields, separated by commas (or another
// separator), fields in double quotes may hold separators, line breaks and
// doubled quotes. A UTF-8 byte-order mark is skipped; CR LF and LF both end a
// row, and CR LF inside a quoted field becomes LF.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    // Empty when the text read cleanly. A quote left open still gives the rows
    // read so far plus the open field running to the end of the text.
    std::string error;
};

CsvTable ParseCsv(std::string_view text, char separator = ',');

} // namespace eng
