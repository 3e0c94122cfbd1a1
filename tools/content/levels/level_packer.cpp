// gablemoor_levels: the level sources (assets/levels/level_NNN.txt) -> the packaged level cache,
// the local server's level list and the tutorial rows of those levels. A level that breaks a
// rule stops the build with "file:line: reason", every such line of every file printed.
#include "level_source.h"

#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// All three folders must be given. The first two are read, and the output goes below content.
struct Args {
    fs::path levels, tables, content;
};

std::optional<Json> ReadJson(const fs::path& path, std::vector<levels::Problem>& problems) {
    auto text = eng::ReadFile(path);
    if (!text) {
        problems.push_back({path.string(), 0, "cannot read the file"});
        return std::nullopt;
    }
    // The false turns exceptions off: text that is not JSON comes back as a discarded value, which
    // the next test catches.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        problems.push_back({path.string(), 0, "not JSON"});
        return std::nullopt;
    }
    return j;
}

// The game tables the rules look into; item unlock levels are themselves a rule.
levels::Tables ReadTables(const fs::path& dir, std::vector<levels::Problem>& problems) {
    levels::Tables t;
    if (auto coins = ReadJson(dir / "coins.json", problems)) {
        // A missing key reads as null here, which is no array, so the class count becomes 0 and
        // Checker::Level then refuses every difficulty.
        const Json& list = (*coins)["gameResultCalcTable"]["basicClearCoin"];
        t.coinClasses = list.is_array() ? static_cast<int>(list.size()) : 0;
    }
    // The level version is the text value of the option with oid 5, turned into a number. It ends
    // up in the cache as currentLevelDataVersion.
    if (auto options = ReadJson(dir / "options.json", problems))
        for (const Json& o : (*options)["optionList"])
            if (o.value("oid", 0) == 5) t.levelVersion = std::stoi(o.value("option_value", std::string("0")));
    if (auto items = ReadJson(dir / "items.json", problems))
        for (const Json& row : (*items)["itemInfoDesc"]) {
            // A row without unlock_level reads as 0, so for items 2 to 6 a missing value is
            // reported like one that is too low.
            int id = row.value("iid", 0), unlock = row.value("unlock_level", 0);
            t.itemUnlockLevels[id] = unlock;
            // Item buttons show their lock on levels 1 to 5 whatever the table says.
            if (id >= 2 && id <= 6 && unlock < 6)
                problems.push_back(
                    {(dir / "items.json").string(), 0,
                     fmt::format("item {} unlocks at level {}; item unlock levels are 6 or more", id,
                                 unlock)});
        }
    return t;
}

// Cells (1, 2) and (1, 3) become "1_2^1_3"; an empty list becomes an empty text.
std::string Cells(const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::string> parts;
    for (auto [x, y] : cells)
        parts.push_back(fmt::format("{}_{}", x, y));
    return fmt::format("{}", fmt::join(parts, "^"));
}

// Both the tutorial row and its line in the terms file take their key from here, which keeps the
// two in step. Level 12, step 1 gives "Tutorial_Ingame_12_1".
std::string TermKey(int gid, int order) { return fmt::format("Tutorial_Ingame_{}_{}", gid, order); }

// The server's in-game tutorial rows of a level (location 0, steps ordered from 1).
void AddTutorialRows(const levels::LevelSource& s, Json& rows, std::string& terms) {
    int order = 0;
    for (const levels::TutorialStep& step : s.tutorial) {
        ++order;
        Json row;
        row["location"] = 0;
        row["gid"] = s.gid;
        row["order"] = order;
        row["text_key"] = TermKey(s.gid, order);
        row["text_location"] = "";
        row["coordination"] = Cells(step.light);
        row["move_position"] = step.action ? Cells(step.swap) : "";
        // The arrow starts at the first swap cell of an action step, or at the first lit cell of
        // any other step. With no such cell the start point is empty and the arrow 0.
        const auto& anchor = step.action ? step.swap : step.light;
        row["start_block_point"] = anchor.empty() ? "" : Cells({anchor.front()});
        row["arrow_index"] = anchor.empty() ? 0 : step.arrow;
        row["character_index"] = 0;
        row["is_action"] = step.action ? 1 : 0;
        row["item_index"] = 0;
        row["boomerang_coord"] = "";
        row["tile_mode"] = step.liftTiles ? 1 : 0;
        rows.push_back(row);
        std::string text = step.text;
        // Doubles each quote, as CSV asks inside a quoted field. Moving on by 2 steps over the
        // pair; a smaller step would find the inserted quote again and loop without end.
        for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2)
            text.insert(at, "\"");
        terms += fmt::format("{},level {} tutorial,\"{}\"\n", TermKey(s.gid, order), s.gid, text);
    }
}

bool Write(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error code is not looked at here, because a folder that could not be made shows up as a
    // failed write just below.
    fs::create_directories(path.parent_path(), ec);
    auto status = eng::WriteFileAtomic(path, bytes);
    if (!status)
        std::fprintf(stderr, "gablemoor_levels: %s: %s\n", path.string().c_str(), status.error().c_str());
    return status.ok();
}

// Gathers the problems of the tables, the file names and all the levels first, and writes output
// only when there are none. Returns the exit code of the program.
int Run(const Args& args) {
    std::vector<levels::Problem> problems;
    levels::Tables tables = ReadTables(args.tables, problems);

    // level_NNN.txt, numbered 1..N without gaps.
    std::map<int, fs::path> files;
    static const std::regex name(R"(level_(\d+)\.txt)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(args.levels, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        // Files with another extension are passed over in silence, while a .txt file with a wrong
        // name is a problem.
        if (entry.path().extension() != ".txt") continue;
        if (!std::regex_match(file, m, name)) {
            problems.push_back({entry.path().string(), 0, "level files are named level_NNN.txt"});
            continue;
        }
        // The map sorts by number, so the records come out in level order whatever order the
        // folder is listed in. "level_012.txt" gets the key 12.
        files[std::stoi(m[1].str())] = entry.path();
    }
    if (ec) problems.push_back({args.levels.string(), 0, "cannot list the level folder"});
    if (files.empty()) problems.push_back({args.levels.string(), 0, "no level files"});
    int expected = 1;
    for (const auto& [gid, path] : files) {
        if (gid != expected)
            problems.push_back(
                {path.string(), 0,
                 fmt::format("levels run from 1 without gaps: level {} is missing", expected)});
        // Counting goes on from the number found, so one gap is reported once: files 1, 2 and 5
        // give "level 3 is missing", and 6 is expected next.
        expected = gid + 1;
    }

    game::GameLevelDataContainer cache;
    cache.currentLevelDataVersion = tables.levelVersion;
    Json tutorialRows = Json::array();
    std::string terms = "Key,Desc,English\n";
    // A level with problems does not end the loop, so one run reports on all the files.
    for (const auto& [gid, path] : files) {
        levels::LevelSource source = levels::ReadLevelSource(path, path.string(), problems);
        // The number comes from the file name and must be set before BuildRecords, which copies it
        // into the records; the tutorial keys use it too.
        source.gid = gid;
        levels::LevelRecords records = levels::BuildRecords(source);
        levels::CheckLevel(source, records, tables, problems);
        // Sub-levels of all levels share one flat list, where gid and order tell them apart.
        cache.levelDataList.push_back(records.level);
        for (auto& sub : records.subLevels)
            cache.subLevelDataList.push_back(sub);
        AddTutorialRows(source, tutorialRows, terms);
    }
    // Nothing has been written up to this point, so a refused build leaves the earlier output as
    // it was.
    if (!problems.empty()) {
        for (const auto& p : problems)
            std::fprintf(stderr, "%s\n", p.Text().c_str());
        std::fprintf(stderr, "gablemoor_levels: %zu problem(s); no level files written\n", problems.size());
        return 1;
    }

    // The cache as the game reads it back: the same records, or the packer is wrong.
    std::string text = cache.ToJsonText();
    auto back = eng::FromJsonText<game::GameLevelDataContainer>(text);
    if (!back || back->levelDataList != cache.levelDataList ||
        back->subLevelDataList != cache.subLevelDataList) {
        std::fprintf(stderr, "gablemoor_levels: the level cache does not read back the same\n");
        return 1;
    }
    fs::path packaged =
        args.content / game::DefineValues::DEF_CacheFolder / game::DefineValues::DEF_LevelDataCacheFileName;
    Json tutorials;
    tutorials["tutorialIngameList"] = tutorialRows;
    // The packaged cache is the encoded form of the same text that levels.json holds plainly. The
    // first write that fails ends the chain, and the program returns 1.
    if (!Write(packaged, game::EncodeContainerText(text, game::DefineValues::LevelDataCompression)) ||
        !Write(args.content / "levels" / "levels.json", text) ||
        !Write(args.content / "levels" / "tutorials.json", tutorials.dump(1)) ||
        !Write(args.content / "levels" / "tutorial_terms.csv", terms))
        return 1;
    std::printf("%zu levels and %zu sub-levels packed (MaxLevel %zu, level version %d), %zu tutorial steps\n",
                cache.levelDataList.size(), cache.subLevelDataList.size(), cache.levelDataList.size(),
                tables.levelVersion, tutorialRows.size());
    return 0;
}

} // namespace

// Options come as pairs of key and value. Exit code 2 means wrong arguments; 0 and 1 come from
// Run.
int main(int argc, char** argv) {
    Args args;
    // The bound i + 1 < argc ensures that a key has a value behind it before argv[i + 1] is read.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--levels")
            args.levels = argv[i + 1];
        else if (key == "--tables")
            args.tables = argv[i + 1];
        else if (key == "--content")
            args.content = argv[i + 1];
        else {
            std::fprintf(stderr, "gablemoor_levels: unknown argument %s\n", key.c_str());
            return 2;
        }
    }
    if (args.levels.empty() || args.tables.empty() || args.content.empty()) {
        std::fprintf(stderr, "usage: gablemoor_levels --levels DIR --tables DIR --content DIR\n");
        return 2;
    }
    return Run(args);
}
