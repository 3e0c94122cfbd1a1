/*
 * Checks the CSV reader and the table of translated terms that is filled from such sheets. The
 * reader splits text into rows of strings and reports a problem beside the rows it could still
 * read. The term table takes its languages from the header row, merges further sheets into what it
 * holds, and looks up a text by key in the current or a named language.
 */
#include "engine/io/csv.h"
#include "engine/io/term_table.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, ReadsQuotedFieldsAndLineEnds) {
    struct Case {
        std::string text;
        Rows want;
    };
    // A byte order mark at the start is dropped, a doubled quote inside a quoted field becomes
    // one, and CRLF inside quotes turns into a plain line feed. A quote in the middle of an
    // unquoted field is ordinary text. A final line end adds no further row.
    const Case cases[] = {
        {"a,b\r\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBFkey,text", {{"key", "text"}}},
        {R"("a,b","say ""hi""")", {{"a,b", "say \"hi\""}}},
        {"\"two\r\nlines\",x\n", {{"two\nlines", "x"}}},
        {"a,,\n", {{"a", "", ""}}},
        {"\"\",\"\"", {{"", ""}}},
        {"ab\"c,d", {{"ab\"c", "d"}}},
        {"\xed\x95\x9c,\xea\xb8\x80", {{"\xed\x95\x9c", "\xea\xb8\x80"}}},
        {"x\n\ny", {{"x"}, {""}, {"y"}}},
    };
    for (const auto& c : cases) {
        auto table = eng::ParseCsv(c.text);
        EXPECT_EQ(table.rows, c.want) << c.text;
        EXPECT_TRUE(table.error.empty()) << c.text;
    }
}

TEST(Csv, OpenQuoteIsReportedAndKeepsWhatCameBefore) {
    // Inside an open quote, commas and line ends are content. The rest of the text therefore
    // becomes a single field, and the table has two rows, not three.
    auto table = eng::ParseCsv("a,b\n\"never closed,c\nd");
    EXPECT_FALSE(table.error.empty());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"never closed,c\nd"}));
}

TEST(TermTable, LooksUpTermsPerLanguageWithLineBreaks) {
    eng::TermTable table;
    // Key, Type and Desc are not taken as languages; the columns after them are.
    ASSERT_TRUE(table.ImportCsv("Key,Type,Desc,English,Korean\r\n"
                                "EP10011_Title,Text,,\"Old, cosy house\",\xec\xa7\x91\r\n"
                                "Two_Lines,Text,,First\\nSecond,\r\n"
                                "Path,Text,,C:\\new\\\\nope,\r\n"));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Korean"}));
    // No language was chosen yet, so the first one in the header is current.
    EXPECT_EQ(table.Language(), "English");
    EXPECT_EQ(table.Text("EP10011_Title"), "Old, cosy house");
    EXPECT_EQ(table.Text("Two_Lines"), "First\nSecond");
    // Only a backslash followed by n is replaced, and a doubled backslash is no escape. The cell
    // C:\new\\nope therefore becomes "C:", a line break, "ew", one backslash, a line break and
    // "ope".
    EXPECT_EQ(table.Text("Path"), "C:\new\\\nope");
    ASSERT_NE(table.Find("Two_Lines", "Korean"), nullptr);
    EXPECT_EQ(*table.Find("Two_Lines", "Korean"), ""); // an empty cell is an empty text
    // Find returns a null pointer for an unknown key as well as for an unknown language, so its
    // result has to be tested before it is dereferenced.
    EXPECT_EQ(table.Find("Missing", "English"), nullptr);
    EXPECT_EQ(table.Find("Two_Lines", "French"), nullptr);
    table.SetLanguage("Korean");
    EXPECT_EQ(table.Text("EP10011_Title"), "\xec\xa7\x91");
}

TEST(TermTable, LaterSheetsReplaceOrKeep) {
    eng::TermTable table;
    ASSERT_TRUE(table.ImportCsv("Key,English\nA,one\nB,two\n"));
    // With KeepExisting, A stays "one" because it is already there, while the new key C is added.
    ASSERT_TRUE(table.ImportCsv("Key,English\nA,uno\nC,tres\n", eng::TermTable::Merge::KeepExisting));
    EXPECT_EQ(table.Text("A"), "one");
    EXPECT_EQ(table.Text("C"), "tres");
    // Replacing is the default. It works key by key, so B, which this sheet does not mention,
    // keeps its text.
    ASSERT_TRUE(table.ImportCsv("Key,English\nA,eins\n"));
    EXPECT_EQ(table.Text("A"), "eins");
    EXPECT_EQ(table.Text("B"), "two");
}

TEST(TermTable, ABrokenSheetReportsAndStillImportsWhatItCan) {
    eng::TermTable table;
    // The quote opened in the last row is not closed. The status reports that, but the complete
    // row before it has been imported, so a failed import can still change the table.
    auto status = table.ImportCsv("Key,English\nA,one\nB,\"open");
    EXPECT_FALSE(status);
    EXPECT_EQ(table.Text("A"), "one");
    EXPECT_FALSE(table.ImportCsv(""));
    EXPECT_FALSE(table.ImportCsv("Key,Type\nA,Text\n")); // no language column
}

} // namespace
