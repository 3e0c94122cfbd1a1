#pragma once
// The packed sprite catalogue: atlas pages and named regions read from sprites.json.
//   {"atlases":["atlas_0.png",...],
//    "sprites":{"name":{"atlas":0,"x":0,"y":0,"w":0,"h":0,"ppu":128,"pivot":[0.5,0.5],
//                        "border":[left,bottom,right,top]}}}
// x, y are pixels from the page's top-left; pivot is from the sprite's lower-left (0..1);
// border is in pixels. Loaded sets stay until removed; a frame of a removed set draws nothing.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

struct SpriteFrame {
    std::string name;
    std::shared_ptr<Texture> page; // null once its set is removed
    int x = 0, y = 0, w = 0, h = 0;
    float ppu = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.0f}; // left, bottom, right, top in pixels
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteAtlas {
public:
    using SetId = int;
    // Loads `<folder>/sprites.json` and its pages; -1 (and an error report) on failure.
    // A later set's names shadow an earlier set's.
    static SetId Load(const std::string& folder);
    // Starts decoding a folder's pages on other threads, so that a Load of it soon after (say,
    // once the window is open) finds them ready. Failures are left for Load to report.
    static void Preload(const std::string& folder);
    static void Remove(SetId set);
    // Drops every set (tests that bring their own fixture).
    static void Clear();

    // The frame of that name, or null with an error reported once per name.
    static const SpriteFrame* Find(std::string_view name);
    // Null without any report (for "has this sprite?" questions).
    static const SpriteFrame* TryFind(std::string_view name);
    static std::size_t Count();
};

} // namespace eng
