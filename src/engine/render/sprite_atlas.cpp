#include "engine/render/sprite_atlas.h"

#include "engine/render/texture.h"
#include "engine/scene/world.h"

#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {

namespace {

struct AtlasSet {
    SpriteAtlas::SetId id;
    std::string folder;
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<std::unique_ptr<SpriteFrame>> frames;
};

struct Catalog {
    std::vector<AtlasSet> sets;
    std::map<std::string, SpriteFrame*, std::less<>> byName;
    // Frames of removed sets: kept (pageless) so sprites still pointing at them draw nothing.
    std::vector<std::unique_ptr<SpriteFrame>> retired;
    std::set<std::string, std::less<>> reported;
    SpriteAtlas::SetId next = 1;
};

Catalog& Cat() {
    static Catalog c;
    static bool hooked = [] {
        World::AddResetHook([] { Cat().reported.clear(); });
        return true;
    }();
    (void)hooked;
    return c;
}

// Pages being decoded ahead of their Load, by path.
std::map<std::string, std::future<std::shared_ptr<Texture>>>& Pending() {
    static std::map<std::string, std::future<std::shared_ptr<Texture>>> pending;
    return pending;
}

std::vector<std::string> PagePaths(const std::string& folder, const nlohmann::json& list) {
    std::vector<std::string> paths;
    for (auto& file : list.at("atlases"))
        paths.push_back(folder + "/" + file.get<std::string>());
    return paths;
}

void Reindex() {
    auto& c = Cat();
    c.byName.clear();
    for (auto& set : c.sets)
        for (auto& f : set.frames)
            c.byName[f->name] = f.get();
}

} // namespace

SpriteAtlas::SetId SpriteAtlas::Load(const std::string& folder) {
    auto& c = Cat();
    std::string path = folder + "/sprites.json";
    std::ifstream in(path);
    if (!in) {
        World::ReportException("cannot open sprite list \"" + path + "\"");
        return -1;
    }
    AtlasSet set;
    set.folder = folder;
    try {
        auto j = nlohmann::json::parse(in);
        for (const std::string& pagePath : PagePaths(folder, j)) {
            std::shared_ptr<Texture> page;
            if (auto it = Pending().find(pagePath); it != Pending().end()) {
                page = it->second.get();
                Pending().erase(it);
            }
            if (!page) page = Texture::FromFile(pagePath); // reports what went wrong
            if (!page) return -1;
            set.pages.push_back(std::move(page));
        }
        for (auto& [name, s] : j.at("sprites").items()) {
            auto f = std::make_unique<SpriteFrame>();
            f->name = name;
            std::size_t atlas = s.value("atlas", 0u);
            if (atlas >= set.pages.size()) {
                World::ReportException("sprite \"" + name + "\" names a missing atlas page in \"" + path +
                                       "\"");
                continue;
            }
            f->page = set.pages[atlas];
            f->x = s.value("x", 0);
            f->y = s.value("y", 0);
            f->w = s.value("w", 0);
            f->h = s.value("h", 0);
            f->ppu = s.value("ppu", 100.0f);
            if (f->ppu <= 0.0f) f->ppu = 100.0f;
            if (s.contains("pivot")) f->pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
            if (s.contains("border"))
                f->border = {s["border"][0].get<float>(), s["border"][1].get<float>(),
                             s["border"][2].get<float>(), s["border"][3].get<float>()};
            set.frames.push_back(std::move(f));
        }
    } catch (const std::exception&) {
        World::ReportException("bad sprite list \"" + path + "\"");
        return -1;
    }
    set.id = c.next++;
    SetId id = set.id;
    c.sets.push_back(std::move(set));
    Reindex();
    return id;
}

void SpriteAtlas::Preload(const std::string& folder) {
    std::ifstream in(folder + "/sprites.json");
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("atlases") || !j["atlases"].is_array()) return;
    try {
        for (const std::string& path : PagePaths(folder, j))
            if (!Pending().count(path))
                Pending()[path] = std::async(std::launch::async, [path] { return Texture::Decode(path); });
    } catch (const std::exception&) { // a malformed list: Load says so
    }
}

void SpriteAtlas::Remove(SetId id) {
    auto& c = Cat();
    for (auto it = c.sets.begin(); it != c.sets.end(); ++it) {
        if (it->id != id) continue;
        for (auto& f : it->frames) {
            f->page.reset();
            c.retired.push_back(std::move(f));
        }
        c.sets.erase(it);
        break;
    }
    Reindex();
}

void SpriteAtlas::Clear() {
    auto& c = Cat();
    while (!c.sets.empty())
        Remove(c.sets.front().id);
}

const SpriteFrame* SpriteAtlas::TryFind(std::string_view name) {
    auto& c = Cat();
    auto it = c.byName.find(name);
    return it == c.byName.end() ? nullptr : it->second;
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) {
    if (const SpriteFrame* f = TryFind(name)) return f;
    auto& c = Cat();
    if (c.reported.insert(std::string(name)).second)
        World::ReportException("missing sprite \"" + std::string(name) + "\"");
    return nullptr;
}

std::size_t SpriteAtlas::Count() { return Cat().byName.size(); }

} // namespace eng
