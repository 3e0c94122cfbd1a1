/*
 * Holds the sprite name tables in one process-wide map, filled from JSON by Load or LoadText and
 * read by table name and index. Set builds on Name, so a failed lookup is reported there and ends
 * as an empty string, which leaves the drawer alone.
 */
#include "game/board/live/image_manager.h"

#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace game {

namespace {

// The transparent comparator lets find take a string_view without building a string for each
// lookup.
eng::Static<std::map<std::string, std::vector<std::string>, std::less<>>> tables;
eng::Static<bool> loaded{false};

void Report(const std::string& text) { eng::World::ReportException(text); }

} // namespace

bool ImageManager::LoadText(std::string_view jsonText) {
    // Exceptions are turned off for the parse: malformed text gives a discarded value, which fails
    // the object test below.
    auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (!json.is_object()) {
        Report("ImageManager: tables.json is not a JSON object");
        return false;
    }
    for (auto& [name, list] : json.items()) {
        if (!list.is_array()) continue;
        std::vector<std::string> names;
        // An entry that isn't a string still takes its place as an empty name, so later indices
        // don't shift: in ["a", 5, "b"], "b" stays at index 2.
        for (auto& entry : list)
            names.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
        // A table of the same name is replaced whole; tables the new text doesn't mention stay
        // loaded.
        tables[name] = std::move(names);
    }
    loaded = true;
    return true;
}

bool ImageManager::Load(const std::string& artFolder) {
    auto text = eng::ReadFile(artFolder + "/tables.json");
    if (!text) {
        Report("ImageManager: cannot read " + artFolder + "/tables.json");
        return false;
    }
    return LoadText(*text);
}

bool ImageManager::IsLoaded() { return loaded; }

int ImageManager::Count(std::string_view table) {
    auto it = tables.find(table);
    return it == tables.end() ? 0 : static_cast<int>(it->second.size());
}

std::string ImageManager::Name(std::string_view table, int index) {
    auto it = tables.find(table);
    if (it == tables.end()) {
        Report(fmt::format("ImageManager: no sprite table \"{}\"", table));
        return {};
    }
    if (index < 0 || index >= static_cast<int>(it->second.size())) {
        Report(fmt::format("ImageManager: {} has no entry {} (size {})", table, index, it->second.size()));
        return {};
    }
    return it->second[static_cast<std::size_t>(index)];
}

bool ImageManager::Set(eng::Sprite* drawer, std::string_view table, int index) {
    if (!drawer) return false;
    std::string name = Name(table, index);
    // Also catches the empty placeholder of a non-string entry, which Name returns without a
    // report.
    if (name.empty()) return false;
    drawer->SetSprite(name);
    return true;
}

} // namespace game
