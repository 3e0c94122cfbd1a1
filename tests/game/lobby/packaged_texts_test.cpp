// An offline first start has no episode sheet from the content server: the built-in term table
// alone must name everything the packaged houses show.
#include "engine/io/files.h"
#include "engine/io/term_table.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

namespace fs = std::filesystem;

void Collect(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        for (auto& [name, value] : node.items()) {
            if ((name == "textKey" || name == "characterName" || name == "itemName") && value.is_string())
                keys.insert(value.get<std::string>());
            Collect(value, keys);
        }
    } else if (node.is_array()) {
        for (auto& value : node)
            Collect(value, keys);
    }
}

TEST(PackagedTexts, TheBuiltInTableNamesEveryLineOfThePackagedHouses) {
    auto terms =
        eng::ReadFile(fs::canonical("/proc/self/exe").parent_path().parent_path() / "content/text/terms.csv");
    ASSERT_TRUE(terms);
    eng::TermTable table;
    ASSERT_TRUE(table.ImportCsv(*terms).ok());
    table.SetLanguage("English");
    for (int code : {10011, 10012}) {
        SCOPED_TRACE(code);
        auto source = eng::ReadFile(fs::path(GABLEMOOR_ASSETS_DIR) / "episodes" / std::to_string(code) /
                                    "episode.json");
        ASSERT_TRUE(source);
        std::set<std::string> keys = {"EP" + std::to_string(code) + "_Title",
                                      "EP" + std::to_string(code) + "_Description"};
        Collect(nlohmann::json::parse(*source), keys);
        EXPECT_GT(keys.size(), 20u); // slot names, speakers and lines, not just the title
        for (const auto& key : keys)
            EXPECT_NE(table.Text(key), "") << key;
    }
}

} // namespace
