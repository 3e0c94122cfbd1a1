/*
 * Turns a set of JSON files into the in-memory tables the server answers from, and can write two
 * of them out as packaged cache files. Load works in a fixed order: the single tables are read and
 * checked, then levels, then episodes, and last gameSpec_ is put together from members of several
 * tables. Input files pass through ReadJsonFile, which strips the notes, and a failure travels up
 * as false with a message in `error`. The lookups only read what Load filled, so they count on a
 * Load that returned true, and the pointers they hand out lead into those members.
 */
#include "tables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "arithmetic.h"

namespace srv {

namespace fs = std::filesystem;

// Builds a new value and leaves the input as it was. Array elements keep their number and places,
// even when an object in one is left empty: {"a":1,"_note":"x","b":[{"_note":"y"}]} becomes
// {"a":1,"b":[{}]}.
Json WithoutNotes(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "_note") continue;
            out[it.key()] = WithoutNotes(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& v : value)
            out.push_back(WithoutNotes(v));
        return out;
    }
    return value;
}

namespace {

bool ReadJsonFile(const fs::path& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, bad or empty text yields a discarded value instead of a throw,
    // so a broken file becomes an ordinary error message.
    out = Json::parse(buffer.str(), nullptr, false);
    if (out.is_discarded()) {
        error = "not JSON: " + path.string();
        return false;
    }
    out = WithoutNotes(out);
    return true;
}

bool ReadTable(const fs::path& dir, const char* name, Json& out, std::string& error) {
    return ReadJsonFile(dir / name, out, error);
}

// Tests only that the member is there, not its type, so a null value passes. `out` gets a copy,
// and is left alone on failure.
bool Member(const Json& table, const char* name, const char* file, Json& out, std::string& error) {
    if (!table.is_object() || !table.contains(name)) {
        error = std::string(file) + " lacks " + name;
        return false;
    }
    out = table[name];
    return true;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that isn't there gives an empty list and no error, which is what makes the level
    // and episode folders optional.
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified, and a later file replaces an earlier one with the same level
    // or episode. Sorting makes the winner the same on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Meant for one call on a fresh object: the sub-level and episode lists are added to and not
// cleared first. On failure the members may be partly filled, so the object shouldn't be used
// then.
bool Tables::Load(const fs::path& assetsDir, std::string& error, const fs::path& levelsDir) {
    const fs::path tables = assetsDir / "tables";
    Json options, shop, items, coins, tutorials, balancing, ads, gameInfo;
    if (!ReadTable(tables, "options.json", options, error) || !ReadTable(tables, "shop.json", shop, error) ||
        !ReadTable(tables, "items.json", items, error) || !ReadTable(tables, "coins.json", coins, error) ||
        !ReadTable(tables, "tutorials.json", tutorials, error) ||
        !ReadTable(tables, "balancing.json", balancing, error) ||
        !ReadTable(tables, "ads.json", ads, error) || !ReadTable(tables, "game_info.json", gameInfo, error) ||
        !ReadTable(tables, "user_start.json", startUser_, error) ||
        !ReadTable(tables, "version.json", version_, error) ||
        !ReadTable(tables, "economy.json", economy_, error) ||
        !ReadTable(tables, "cross_promotion.json", crossPromotion_, error)) {
        return false;
    }

    // These stay inside economy_ and are handed out through Economy(), so a missing one is
    // reported at load time; the copies are thrown away.
    for (const char* key : {"jewelUsePrices", "piggyBank", "partyTime"}) {
        Json unused;
        if (!Member(economy_, key, "economy.json", unused, error)) return false;
    }
    Json shopInfo;
    if (!Member(shop, "shopInfo", "shop.json", shopInfo, error)) return false;
    for (const char* key : {"shopCashList", "shopItemList", "shopPackageList", "shopLineUp"}) {
        Json unused;
        if (!Member(shopInfo, key, "shop.json", unused, error)) return false;
    }

    if (!LoadLevels(assetsDir / "levels", error)) return false;
    // Read after the assets folder, so a main record here replaces one with the same gid from
    // there.
    if (!levelsDir.empty() && !LoadLevels(levelsDir, error)) return false;
    if (!LoadEpisodes(tables, assetsDir / "episodes", error)) return false;

    // The container's members, in its order.
    gameSpec_ = Json::object();
    Json v;
    if (!Member(gameInfo, "localOption", "game_info.json", v, error)) return false;
    gameSpec_["localOption"] = v;
    if (!Member(options, "optionList", "options.json", v, error)) return false;
    gameSpec_["optionList"] = v;
    if (!Member(shop, "shopInfo", "shop.json", v, error)) return false;
    gameSpec_["shopInfo"] = v;
    if (!Member(items, "itemInfoDesc", "items.json", v, error)) return false;
    gameSpec_["itemInfoDesc"] = v;
    if (!Member(coins, "gameResultCalcTable", "coins.json", v, error)) return false;
    gameSpec_["gameResultCalcTable"] = v;
    if (!Member(tutorials, "tutorialIngameList", "tutorials.json", v, error)) return false;
    // The level sources write the steps that point at their own cells; the table adds the rest.
    if (Json fromLevels; !levelsDir.empty() && fs::exists(levelsDir / "tutorials.json")) {
        if (!ReadJsonFile(levelsDir / "tutorials.json", fromLevels, error)) return false;
        Json rows = Json::array();
        if (fromLevels.contains("tutorialIngameList") && fromLevels["tutorialIngameList"].is_array())
            rows = fromLevels["tutorialIngameList"];
        // The rows from the level sources go first and the table's follow. If that file has no
        // such list, the table's rows stand alone.
        for (const auto& row : v)
            rows.push_back(row);
        v = rows;
    }
    gameSpec_["tutorialIngameList"] = v;
    if (!Member(tutorials, "tutorialList", "tutorials.json", v, error)) return false;
    gameSpec_["tutorialList"] = v;
    if (!Member(balancing, "gameMoveFail", "balancing.json", v, error)) return false;
    gameSpec_["gameMoveFail"] = v;
    if (!Member(balancing, "gameMoveSuccess", "balancing.json", v, error)) return false;
    gameSpec_["gameMoveSuccess"] = v;
    if (!Member(ads, "adList", "ads.json", v, error)) return false;
    gameSpec_["adList"] = v;
    if (!Member(gameInfo, "bundleVer", "game_info.json", v, error)) return false;
    gameSpec_["bundleVer"] = v;

    // With level sources present, the last level is the end of the run from 1.
    if (!levels_.empty()) {
        int last = 0;
        // Stops at the first gap: levels 1, 2, 3 and 5 give 3, and without a level 1 the result is
        // 0. It is stored as text because Option reads option_value as a string. With no levels at
        // all the authored value stays.
        while (levels_.count(last + 1))
            ++last;
        for (auto& option : gameSpec_["optionList"]) {
            if (IntOr(option, "oid", 0) == 1) option["option_value"] = std::to_string(last);
        }
    }
    return true;
}

// The first row with this oid decides. A missing value, text that doesn't start with a number and
// a number too big for int all give the fallback, while "12abc" gives 12, since stoi stops at the
// first other character. Needs a loaded gameSpec_, because a const lookup can't create optionList.
int Tables::Option(int oid, int fallback) const {
    for (const auto& option : gameSpec_["optionList"]) {
        if (IntOr(option, "oid", 0) != oid) continue;
        auto text = StringField(option, "option_value");
        if (!text) return fallback;
        try {
            return std::stoi(*text);
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

bool Tables::LoadLevels(const fs::path& dir, std::string& error) {
    // A file holds one level record, an array of them, or the level cache's shape
    // (levelDataList and subLevelDataList). Records with an order of 2 or more are
    // the further boards of their level.
    auto add = [this](const Json& record) {
        int gid = IntOr(record, "gid", 0);
        // Objects without a positive gid are passed over, so other JSON in the folder, such as a
        // tutorials.json with only lists, does no harm.
        if (gid <= 0) return;
        if (IntOr(record, "order", 0) >= 2) {
            subLevels_[gid].push_back(record);
        } else {
            levels_[gid] = record;
        }
    };
    for (const auto& file : JsonFilesUnder(dir)) {
        Json content;
        if (!ReadJsonFile(file, content, error)) return false;
        if (content.is_array()) {
            for (const auto& r : content)
                add(r);
        } else if (content.contains("levelDataList") || content.contains("subLevelDataList")) {
            for (const char* key : {"levelDataList", "subLevelDataList"}) {
                if (content.contains(key) && content[key].is_array()) {
                    for (const auto& r : content[key])
                        add(r);
                }
            }
        } else if (content.is_object()) {
            add(content);
            // A level may carry its further boards inside it. They are filed by their own gid and
            // order, just like records at the top.
            if (content.contains("sub_game_data") && content["sub_game_data"].is_array()) {
                for (const auto& r : content["sub_game_data"])
                    add(r);
            }
        }
    }
    // Sorted only once all files of the folder are in, because the boards of one level may be
    // spread over several. A second call sorts the joined lists again.
    for (auto& [gid, list] : subLevels_) {
        std::sort(list.begin(), list.end(),
                  [](const Json& a, const Json& b) { return IntOr(a, "order", 0) < IntOr(b, "order", 0); });
    }
    return true;
}

bool Tables::LoadEpisodes(const fs::path& tablesDir, const fs::path& dir, std::string& error) {
    Json table;
    if (!ReadTable(tablesDir, "episodes.json", table, error)) return false;
    // Keyed by code for two reasons: a file in the episodes folder replaces the table's entry with
    // the same code, and the lists filled from it below come out in ascending order.
    std::map<int, EpisodeInfo> byCode;
    auto readSlots = [](const Json& list, const char* designsKey) {
        std::vector<EpisodeSlot> slots;
        if (!list.is_array()) return slots;
        for (const auto& s : list) {
            EpisodeSlot slot;
            slot.price = std::max(0, IntOr(s, "price", 0));
            // The two sources differ: designs may be a list, where three entries count as 3, or a
            // plain number. Anything else ends as 0, which stands for not known.
            if (s.contains(designsKey) && s[designsKey].is_array()) {
                slot.designs = static_cast<int>(s[designsKey].size());
            } else {
                slot.designs = std::max(0, IntOr(s, designsKey, 0));
            }
            slots.push_back(slot);
        }
        return slots;
    };
    if (table.contains("episodes") && table["episodes"].is_array()) {
        for (const auto& e : table["episodes"]) {
            int code = IntOr(e, "episodeCode", 0);
            // A bad code in the table fails the whole load, whereas a file in the episodes folder
            // with one is skipped.
            if (!IsCareerCode(code) && !IsSpecialCode(code)) {
                error = "episodes.json: bad episode code " + std::to_string(code);
                return false;
            }
            byCode[code] = EpisodeInfo{code, readSlots(e.value("slots", Json::array()), "designs")};
        }
    }
    if (table.contains("alteredSlots") && table["alteredSlots"].is_array()) {
        alteredSlots_ = table["alteredSlots"];
    }
    for (const auto& file : JsonFilesUnder(dir)) {
        Json e;
        if (!ReadJsonFile(file, e, error)) return false;
        if (!e.is_object() || !e.contains("listDecorationSlots")) continue;
        int number = IntOr(e, "episodeNo", 0);
        int sub = IntOr(e, "episodeSubNo", 0);
        // Packs both numbers into one code: episodeNo 1 with episodeSubNo 1 gives 1 + 10 + 10000 =
        // 10011, while 3000 with 2 gives 2 + 30000 = 30002, as numbers above 2000 get no offset.
        int code = sub + 10 * number + (number <= 2000 ? 10000 : 0);
        if (!IsCareerCode(code) && !IsSpecialCode(code)) continue;
        byCode[code] = EpisodeInfo{code, readSlots(e["listDecorationSlots"], "itemList")};
    }
    for (auto& [code, info] : byCode) {
        (IsCareerCode(code) ? career_ : special_).push_back(info);
    }
    // The map was walked in order, so the front is the lowest career code.
    if (career_.empty() || career_.front().code != 10011) {
        error = "the career must start at episode 10011";
        return false;
    }
    return true;
}

const Json* Tables::Level(int gid) const {
    auto it = levels_.find(gid);
    return it == levels_.end() ? nullptr : &it->second;
}

std::vector<Json> Tables::SubLevels(int gid) const {
    auto it = subLevels_.find(gid);
    return it == subLevels_.end() ? std::vector<Json>{} : it->second;
}

// Both ends are included, gaps are stepped over and only levels found count towards maxCount: with
// levels 1, 2, 4 and 5, asking for 2 to 5 with a maximum of 2 gives 2 and 4. A `to` below `from`
// gives nothing.
std::vector<Json> Tables::LevelRange(int from, int to, size_t maxCount) const {
    std::vector<Json> out;
    for (auto it = levels_.lower_bound(from); it != levels_.end() && it->first <= to; ++it) {
        if (out.size() >= maxCount) break;
        out.push_back(it->second);
    }
    return out;
}

// Gives 0 both for an unknown level and for one that names no difficulty.
int Tables::LevelDifficulty(int gid) const {
    const Json* level = Level(gid);
    return level ? IntOr(*level, "difficulty", 0) : 0;
}

const EpisodeInfo* Tables::Episode(int code) const {
    for (const auto* list : {&career_, &special_}) {
        for (const auto& e : *list) {
            if (e.code == code) return &e;
        }
    }
    return nullptr;
}

int Tables::SlotPrice(int slotId) const {
    // -1 means no alteration seen yet, which keeps an alteration to a price of 0 distinct from
    // none.
    int price = -1;
    unsigned best = 0;
    for (const auto& altered : alteredSlots_) {
        if (IntOr(altered, "slotID", 0) != slotId) continue;
        auto version = static_cast<unsigned>(std::max(0, IntOr(altered, "version", 0)));
        // The highest version wins, and on a tie the later row: versions 1, 3 and 3 with prices
        // 50, 80 and 70 give 70.
        if (price < 0 || version >= best) {
            best = version;
            price = std::max(0, IntOr(altered, "price", 0));
        }
    }
    if (price >= 0) return price;
    // A slot id is the episode code times 100 plus the slot's number from 1: 1001102 is episode
    // 10011, index 1. An id ending in 00 makes the index wrap to a huge value, which the next
    // check turns away along with unknown episodes and slots, giving 0.
    const EpisodeInfo* episode = Episode(slotId / 100);
    size_t index = static_cast<size_t>(slotId % 100 - 1);
    if (!episode || slotId % 100 < 1 || index >= episode->slots.size()) return 0;
    return episode->slots[index].price;
}

bool Tables::WritePackagedFiles(const fs::path& dir, std::string& error) const {
    std::error_code ec;
    // The result isn't looked at here: if the folder couldn't be made, opening the temporary file
    // fails and that is reported.
    fs::create_directories(dir, ec);
    const std::pair<const char*, const Json*> files[] = {{"cacheUserInfo.dat", &startUser_},
                                                         {"cacheGameInfo.dat", &gameSpec_}};
    for (const auto& [name, content] : files) {
        fs::path target = dir / name;
        // Written beside the target and then renamed over it, so a failed write leaves the old
        // file in place. The two files are replaced one after the other, so a failure on the
        // second leaves the first already new.
        fs::path temp = target;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << content->dump();
            if (!out) {
                error = "cannot write " + temp.string();
                return false;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

} // namespace srv
