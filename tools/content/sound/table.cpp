/*
 * Reads the ids that must exist, then matches them against the ids the recipes make and prints the
 * result as JSON. The match runs both ways: repeats and strays stop it while entries are gathered,
 * gaps once every recipe has been seen, so no JSON is built unless the two sets are equal.
 * Failures are thrown as RecipeError.
 */
#include "table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace soundgen {

std::set<std::string> loadIdList(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw RecipeError("cannot read " + path);
    std::set<std::string> ids;
    std::string line;
    while (std::getline(f, line)) {
        line = line.substr(0, line.find('#'));
        // Whitespace goes from the whole line, not just its ends, so "one  # note" becomes "one"
        // and a carriage return before the newline disappears too.
        std::erase_if(line, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (line.empty()) continue;
        if (!validId(line)) throw RecipeError(path + ": not an id: " + line);
        if (!ids.insert(line).second) throw RecipeError(path + ": listed twice: " + line);
    }
    return ids;
}

std::string soundTable(const std::set<std::string>& wanted, const std::vector<Recipe>& recipes) {
    struct Entry {
        bool music, loop;
        double volume;
        std::string from;
    };
    std::map<std::string, Entry> entries;
    for (const Recipe& r : recipes) {
        for (const Variant& v : r.variants) {
            if (auto it = entries.find(v.id); it != entries.end()) {
                throw RecipeError(v.id + " is made by both " + it->second.from + " and " + r.name);
            }
            if (!wanted.count(v.id))
                throw RecipeError(r.name + " makes " + v.id + ", which is not in the id list");
            // A variant's volume wins only when above zero; at 0 with a recipe volume of 0.8, the
            // entry gets 0.8.
            entries[v.id] = {r.music, r.loop, v.volume > 0 ? v.volume : r.volume, r.name};
        }
    }
    // Gathered rather than thrown at once, so a single error names all the gaps.
    std::string missing;
    for (const std::string& id : wanted) {
        if (!entries.count(id)) missing += " " + id;
    }
    if (!missing.empty()) throw RecipeError("no recipe for:" + missing);

    std::ostringstream json;
    json << "{\n  \"sounds\": {\n";
    size_t i = 0;
    for (const auto& [id, e] : entries) {
        json << "    \"" << id << "\": {\"file\": \"" << id << ".wav\", \"category\": \""
             << (e.music ? "BGM" : "SFX") << "\", \"loop\": " << (e.loop ? "true" : "false")
             << ", \"volume\": " << e.volume << "}" << (++i < entries.size() ? ",\n" : "\n");
    }
    json << "  }\n}\n";
    return json.str();
}

} // namespace soundgen
