// Every term key the game names, in its code, tables, levels and first-run episodes, has an
// English text in the term table the build packages: a missing one would reach the player as a
// blank or a fallback.
#include "engine/io/csv.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/term_table.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GABLEMOOR_ASSETS_DIR;

// Key -> where it is named.
using Uses = std::map<std::string, std::string>;

// Term keys written as literals where the code reads a term: the fixed-text helpers, direct
// lookups, the item shop's name ids and the title screen's bound labels.
void CodeKeys(Uses& uses) {
    const std::regex patterns[] = {
        std::regex(R"re(\b(?:TermOr|Text|GetText|GetTextOr)\(\s*"([A-Za-z][A-Za-z0-9_]*)")re"),
        std::regex(R"re("(strID_[A-Za-z0-9_]+)")re"),
        std::regex(R"re(\b(?:Localized|ButtonText)\([^;]*?,\s*"([A-Za-z][A-Za-z0-9_]*)")re"),
    };
    for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "src/game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = eng::ReadFile(entry.path()).value_or("");
        for (const auto& pattern : patterns)
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
                uses.emplace((*m)[1].str(), entry.path().filename().string());
    }
}

nlohmann::json Json(const fs::path& path) {
    auto text = eng::ReadFile(path);
    EXPECT_TRUE(text) << path;
    return nlohmann::json::parse(text.value_or("null"));
}

// Every string under one of `fields`, at any depth.
void JsonKeys(const nlohmann::json& j, const std::set<std::string>& fields, const std::string& where,
              Uses& uses) {
    if (j.is_object()) {
        for (auto& [name, value] : j.items()) {
            if (value.is_string() && fields.contains(name))
                uses.emplace(value.get<std::string>(), where);
            else
                JsonKeys(value, fields, where, uses);
        }
    } else if (j.is_array()) {
        for (auto& value : j)
            JsonKeys(value, fields, where, uses);
    }
}

TEST(TermCoverageTest, EveryKeyTheGameNamesHasATextInThePackagedTable) {
    auto packaged = eng::ReadFile(eng::Folders::Content() / "text/terms.csv");
    ASSERT_TRUE(packaged) << "build the content first";
    eng::TermTable table;
    ASSERT_TRUE(table.ImportCsv(*packaged).ok());
    table.SetLanguage("English");
    std::set<std::string> seen;
    for (auto& row : eng::ParseCsv(*packaged).rows)
        EXPECT_TRUE(seen.insert(row[0]).second) << "twice in the table: " << row[0];

    Uses uses;
    CodeKeys(uses);
    JsonKeys(Json(kAssets / "tables/items.json"), {"name", "item_desc"}, "items.json", uses);
    JsonKeys(Json(kAssets / "tables/tutorials.json"), {"text_key"}, "tutorials.json", uses);
    // The levels' tutorial steps, as the level packer wrote them.
    if (auto steps = eng::ReadFile(eng::Folders::Content() / "levels/tutorial_terms.csv"))
        for (auto& row : eng::ParseCsv(*steps).rows)
            if (row[0] != "Key") uses.emplace(row[0], "tutorial_terms.csv");
    // The episodes a first start may play without a connection.
    for (const char* code : {"10011", "10012"}) {
        auto episode = Json(kAssets / "episodes" / code / "episode.json");
        JsonKeys(episode, {"itemName", "textKey", "characterName"}, std::string("episode ") + code, uses);
    }
    for (const char* code : {"10000", "10011", "10012", "20011"}) {
        uses.emplace(std::string("EP") + code + "_Title", "the first start's episodes");
        uses.emplace(std::string("EP") + code + "_Description", "the first start's episodes");
    }

    ASSERT_GT(uses.size(), 150u); // the scan found the keys at all
    for (auto& [key, where] : uses)
        EXPECT_NE(table.Text(key), "") << key << " (named in " << where << ")";
}

} // namespace
