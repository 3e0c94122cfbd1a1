#include "engine/render/sprite_atlas.h"

#include "engine/render/texture.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

namespace eng {

// A decode started for a prefetch; whoever asks for the page first takes its result. The pixels
// are moved out of the worker's result, not shared with it: the worker lets go of a finished job
// only when it next runs, and a page it still held would outlive the last sprite and hold that
// keep it (and then be freed on the worker's thread).
struct PageDecode {
    std::future<std::shared_ptr<Texture>> result; // until taken
    std::shared_ptr<Texture> pixels;              // once taken
    bool Done() const {
        return !result.valid() || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    const std::shared_ptr<Texture>& Take() {
        if (result.valid()) pixels = result.get();
        return pixels;
    }
};

struct AtlasPage {
    std::string path;
    int pageWidth = 0, pageHeight = 0, x = 0, y = 0; // a piece of a larger page: where it sits
    std::shared_ptr<Texture> kept;                   // a resident set's pixels, for the set's life
    std::weak_ptr<Texture> live;                     // held by whatever shows a picture on the page
    std::weak_ptr<PageDecode> decoding;              // held by the prefetches that asked for it
};

namespace {

struct AtlasSet {
    SpriteAtlas::SetId id;
    std::string folder;
    std::vector<std::shared_ptr<AtlasPage>> pages;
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

// One thread that decodes prefetched pages in turn. A job nobody waits for any more still runs
// to its end (a page is a few milliseconds); its pixels then go with the last reference.
class DecodeWorker {
public:
    std::future<std::shared_ptr<Texture>> Add(std::string path) {
        std::promise<std::shared_ptr<Texture>> promise;
        auto result = promise.get_future();
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            jobs_.push_back({std::move(path), std::move(promise)});
        }
        wake_.notify_one();
        return result;
    }
    ~DecodeWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    void Stall(bool stall) {
        {
            std::lock_guard lock(mutex_);
            stalled_ = stall;
        }
        wake_.notify_one();
    }

private:
    struct Job {
        std::string path;
        std::promise<std::shared_ptr<Texture>> promise;
    };
    void Run() {
        for (;;) {
            Job job;
            bool stall = false; // a job taken while stalled (not one already under way)
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                stall = stalled_;
            }
            job.promise.set_value(Texture::Decode(job.path));
            if (!stall) continue;
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !stalled_; });
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread thread_;
    bool stop_ = false;
    bool stalled_ = false;
};

DecodeWorker& Worker() {
    static DecodeWorker worker;
    return worker;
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

// A page decoded now, from a Preload when one ran for it; reported when it does not read.
std::shared_ptr<Texture> DecodeNow(const std::string& path) {
    if (auto it = Pending().find(path); it != Pending().end()) {
        std::shared_ptr<Texture> page = it->second.get();
        Pending().erase(it);
        if (page) return page;
    }
    return Texture::FromFile(path);
}

// A page's decoded pixels, placed where the file sits on its page when it is a piece of one.
std::shared_ptr<Texture> Placed(std::shared_ptr<Texture> pixels, const AtlasPage& page) {
    if (pixels && page.pageWidth > 0) pixels->PlaceOnPage(page.pageWidth, page.pageHeight, page.x, page.y);
    return pixels;
}

// The page coordinate of edge `e` at which the renderer's sampling (coordinate x size, truncated)
// starts at texel e + shift: the plain e / size, moved by a unit in the last place or two where the
// float product would land on another texel.
float EdgeUv(int e, int shift, int size) {
    const float n = static_cast<float>(size);
    const int want = e + shift;
    float u = static_cast<float>(e) / n;
    for (int i = 0; i < 16 && static_cast<int>(u * n) < want; ++i)
        u = std::nextafter(u, 2.0f);
    for (int i = 0; i < 16 && static_cast<int>(u * n) > want; ++i)
        u = std::nextafter(u, -1.0f);
    return u;
}

} // namespace

glm::vec4 SpriteFrame::Uv(int pageWidth, int pageHeight) const {
    const float W = static_cast<float>(pageWidth), H = static_cast<float>(pageHeight);
    if (!sampled) return {x / W, (y + h) / H, (x + w) / W, y / H};
    return {EdgeUv(x, sampled->x, pageWidth), EdgeUv(y + h, sampled->z, pageHeight),
            EdgeUv(x + w, sampled->y, pageWidth), EdgeUv(y, sampled->w, pageHeight)};
}

SpriteAtlas::SetId SpriteAtlas::Load(const std::string& folder, PageMode mode) {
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
        std::set<std::size_t> onDemand;
        if (j.contains("on_demand"))
            for (auto& n : j.at("on_demand"))
                onDemand.insert(n.get<std::size_t>());
        const auto windows = j.value("windows", nlohmann::json::array());
        for (const std::string& pagePath : PagePaths(folder, j)) {
            auto page = std::make_shared<AtlasPage>();
            page->path = pagePath;
            if (const std::size_t n = set.pages.size(); n < windows.size()) {
                const auto& w = windows[n];
                page->pageWidth = w.at(0).get<int>();
                page->pageHeight = w.at(1).get<int>();
                page->x = w.at(2).get<int>();
                page->y = w.at(3).get<int>();
            }
            if (mode == PageMode::Resident && !onDemand.count(set.pages.size())) {
                page->kept = Placed(DecodeNow(pagePath), *page);
                if (!page->kept) return -1;
                page->live = page->kept;
            }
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
            if (s.contains("sampled"))
                f->sampled = glm::ivec4{s["sampled"][0].get<int>(), s["sampled"][1].get<int>(),
                                        s["sampled"][2].get<int>(), s["sampled"][3].get<int>()};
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

std::shared_ptr<Texture> SpriteAtlas::Pixels(const SpriteFrame& frame) {
    if (!frame.page) return nullptr;
    AtlasPage& page = *frame.page;
    if (auto pixels = page.live.lock()) return pixels;
    std::shared_ptr<Texture> pixels;
    // Waits only for a prefetch asked for moments before: most are done long before.
    if (auto decode = page.decoding.lock()) pixels = decode->Take();
    if (!pixels) pixels = DecodeNow(page.path); // reports what went wrong
    Placed(pixels, page);
    page.live = pixels;
    return pixels;
}

bool PageHold::Ready() const {
    return std::all_of(decodes_.begin(), decodes_.end(), [](const auto& d) { return d->Done(); });
}

PageHold SpriteAtlas::Prefetch(const std::vector<std::string>& names) {
    PageHold hold;
    std::set<AtlasPage*> seen;
    for (const std::string& name : names) {
        const SpriteFrame* f = TryFind(name);
        if (!f || !f->page || !seen.insert(f->page.get()).second) continue;
        AtlasPage& page = *f->page;
        if (auto pixels = page.live.lock()) {
            hold.pixels_.push_back(std::move(pixels));
        } else if (auto decode = page.decoding.lock()) {
            hold.decodes_.push_back(std::move(decode));
        } else {
            auto started = std::make_shared<PageDecode>();
            started->result = Worker().Add(page.path);
            page.decoding = started;
            hold.decodes_.push_back(std::move(started));
        }
    }
    return hold;
}

void SpriteAtlas::StallDecodeWorker(bool stall) { Worker().Stall(stall); }

std::string SpriteAtlas::PageOf(std::string_view name) {
    const SpriteFrame* f = TryFind(name);
    return f && f->page ? f->page->path : std::string();
}

std::vector<std::string> SpriteAtlas::ResidentPages() {
    std::vector<std::string> pages;
    for (const auto& set : Cat().sets)
        for (const auto& page : set.pages)
            if (!page->live.expired() || !page->decoding.expired()) pages.push_back(page->path);
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace eng
