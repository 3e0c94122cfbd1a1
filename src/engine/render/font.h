#pragma once
// Fonts and text layout. A chain of faces: a character the chosen face lacks comes from the next
// face that has it. Glyphs are rendered once per face, pixel size and outline into shared atlas
// pages, and laid out with kerning. Everything here works without a window.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

struct FontFace {
    std::string path;
    long index = 0; // face inside a collection file
};

class Fonts {
public:
    // The chain; the first use without a call finds the game's default faces on the system.
    static void SetChain(std::vector<FontFace> chain);
    static const std::vector<FontFace>& Chain();
    // Whether some face in the chain draws this character.
    static bool HasGlyph(char32_t c);
};

namespace text {

std::u32string DecodeUtf8(std::string_view utf8);

struct Glyph {
    Texture* page = nullptr; // null: nothing to draw (a space)
    glm::vec2 offset{0.0f};  // top-left of the bitmap from (pen x, baseline), pixels, y down
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f}; // top-left and bottom-right in the page
};

// The bitmap of one character (cached); outline > 0 gives the outline layer of that width.
const Glyph& GetGlyph(int face, int pixelSize, bool bold, int outline, char32_t c);

struct Style {
    int face = 0;
    int pixelSize = 16;
    bool bold = false;
    float lineSpacing = 1.0f;
    float maxWidth = 0.0f; // pixels; 0 or less: no wrapping
};

struct Placed {
    char32_t c;
    int face;
    float x; // pen position within its line
    int line;
};

struct Layout {
    std::vector<Placed> glyphs;
    std::vector<float> lineWidths;
    float width = 0.0f, height = 0.0f; // pixels
    float ascent = 0.0f, lineHeight = 0.0f;
    bool brokeWords = false; // a word was wider than maxWidth and had to be split
};

Layout LayOut(std::string_view utf8, const Style& style);

} // namespace text
} // namespace eng
