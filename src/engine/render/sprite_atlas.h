#pragma once
// The packed sprite catalogue: atlas pages and named regions read from sprites.json.
//   {"atlases":["atlas_0.png",...],
//    "sprites":{"name":{"atlas":0,"x":0,"y":0,"w":0,"h":0,"ppu":128,"pivot":[0.5,0.5],
//                        "border":[left,bottom,right,top]}}}
// x, y are pixels from the page's top-left; pivot is from the sprite's lower-left (0..1);
// border is in pixels. Loaded sets stay until removed; a frame of a removed set draws nothing.
// A page may be stored in pieces: "windows":[[page width, page height, x, y],...] gives, for each
// file of "atlases", the page it is cut from and its corner there; a sprite's "atlas" is then its
// piece, and x, y stay the page's, so that it samples as it would on the whole page.
//
// A resident set decodes its pages when it loads and keeps them, except the pages its list names
// under "on_demand" (an array of page numbers), which go as below. A set loaded on demand decodes a
// page when a picture on it is first asked for (`Pixels`), and gives the pixels back as soon as
// nothing holds them: each sprite holds the page it shows, so a page lives while something shows it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;
struct AtlasPage;  // one page file of a set, and its pixels while they are in memory
struct PageDecode; // a page being decoded on the worker thread

struct SpriteFrame {
    std::string name;
    std::shared_ptr<AtlasPage> page; // null once its set is removed
    int x = 0, y = 0, w = 0, h = 0;
    float ppu = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.0f}; // left, bottom, right, top in pixels
    // Where the packer moved a picture off the page it was first laid out on, how the renderer's
    // truncating nearest sampling started there at its left, right, bottom and top edges (0 or -1
    // texel): kept on the new page, so that the picture draws the same pixels as it did.
    std::optional<glm::ivec4> sampled;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The region in its page's 0..1 space: lower-left corner (x, y), upper-right (z, w).
    glm::vec4 Uv(int pageWidth, int pageHeight) const;
};

enum class PageMode { Resident, OnDemand };

// Pages kept decoded while it lives (see `SpriteAtlas::Prefetch`); a moved-from or released one
// keeps nothing.
class PageHold {
public:
    void Release() {
        pixels_.clear();
        decodes_.clear();
    }
    bool Empty() const { return pixels_.empty() && decodes_.empty(); }
    // Every page it holds is decoded: a picture on them shows without waiting.
    bool Ready() const;

private:
    friend class SpriteAtlas;
    std::vector<std::shared_ptr<const Texture>> pixels_; // pages in memory when asked
    std::vector<std::shared_ptr<PageDecode>> decodes_;   // those still being decoded when asked
};

class SpriteAtlas {
public:
    using SetId = int;
    // Loads `<folder>/sprites.json`; a resident set decodes its pages now. -1 (and an error
    // report) on failure. A later set's names shadow an earlier set's.
    static SetId Load(const std::string& folder, PageMode mode = PageMode::Resident);
    // Starts decoding a folder's pages on other threads, so that a Load of it soon after (say,
    // once the window is open) finds them ready, and a page left for later (on demand) is ready
    // when first shown: for a folder whose pages are all shown at the start. Failures are left
    // for Load (or the first show) to report.
    static void Preload(const std::string& folder);
    static void Remove(SetId set);
    // Drops every set (tests that bring their own fixture).
    static void Clear();

    // The frame of that name, or null with an error reported once per name.
    static const SpriteFrame* Find(std::string_view name);
    // Null without any report (for "has this sprite?" questions).
    static const SpriteFrame* TryFind(std::string_view name);
    static std::size_t Count();

    // The pixels of a frame's page, decoded now when nothing holds them yet (or taken from a
    // prefetch or a preload); null when its set was removed or the page does not read (reported).
    static std::shared_ptr<Texture> Pixels(const SpriteFrame& frame);
    // Starts decoding, on a worker thread, the pages of these sprites that are not in memory, and
    // keeps them there while the hold lives: a picture shown soon after draws without a decode in
    // that frame (the pixels reach the renderer on the main thread, when first drawn). Unknown
    // names are skipped.
    static PageHold Prefetch(const std::vector<std::string>& names);
    // For tests: a page the decode worker takes up while stalled is handed over, and then the worker
    // waits, before it lets go of that job, as a thread a busy machine keeps off the processor does.
    // A second decode asked for meanwhile waits too.
    static void StallDecodeWorker(bool stall);

    // The page file a sprite is on; empty for an unknown name.
    static std::string PageOf(std::string_view name);
    // Every page whose pixels are in memory now (or being decoded for a hold), by file, sorted.
    static std::vector<std::string> ResidentPages();
};

} // namespace eng
