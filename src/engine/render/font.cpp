/*
 * Turns UTF-8 text into placed glyphs whose bitmaps live in shared atlas pages. A chain of font
 * files is tried in order, so a character one face lacks comes from another; faces are known by
 * their index in that chain. LayOut only measures and positions, while GetGlyph renders a bitmap
 * on first request and caches it. Open fonts, coverage and glyphs are kept in unlocked
 * function-level state, and SetChain empties all three because their keys hold face indices.
 */
#include "engine/render/font.h"

#include "engine/render/texture.h"
#include "engine/scene/world.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace eng {

namespace {

struct FontState {
    std::vector<FontFace> chain;
    bool chainSet = false;
    std::map<std::tuple<int, int, bool>, TTF_Font*> open; // face, size, bold
    std::vector<bool> faceBroken;
    // One flag per face of the chain for each character asked about; an empty row means not yet
    // probed.
    std::unordered_map<char32_t, std::vector<bool>> provided;
};

// Never destroyed: open fonts stay valid to the very end of the process.
FontState& Fs() {
    static FontState* s = new FontState;
    return *s;
}

bool InitTtf() {
    // The static runs the start-up once and remembers its result, so a failure is reported a
    // single time and later calls just return false.
    static bool ok = [] {
        if (TTF_Init() != 0) {
            World::ReportException(std::string("cannot start the font library: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

std::vector<FontFace> DefaultChain() {
    // The rounded bold face first; then faces for other scripts and Hangul.
    const FontFace candidates[] = {
        {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1}, // the Korean face of the collection
    };
    std::vector<FontFace> out;
    // Opening each file is the test for its presence. Missing ones are left out, so a face's index
    // is its position among the fonts found, not among the candidates.
    for (const auto& f : candidates)
        if (SDL_RWops* rw = SDL_RWFromFile(f.path.c_str(), "rb")) {
            SDL_RWclose(rw);
            out.push_back(f);
        }
    if (out.empty()) World::ReportException("no font found: install fonts-quicksand");
    return out;
}

// Returns the cached font for this face, size and weight, opening it on first use; null for an
// index outside the chain, a library that did not start or a file that does not open. The cache
// keeps ownership, so callers must not close the result, and SetChain invalidates it.
TTF_Font* Open(int face, int size, bool bold) {
    auto& s = Fs();
    const auto& chain = Fonts::Chain();
    if (face < 0 || face >= static_cast<int>(chain.size()) || !InitTtf()) return nullptr;
    size = std::clamp(size, 1, 512);
    auto key = std::make_tuple(face, size, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(chain[face].path.c_str(), size, chain[face].index);
    if (!f) {
        // The flag only silences repeated reports for this face; a later call still tries to open
        // it.
        if (s.faceBroken.size() < chain.size()) s.faceBroken.resize(chain.size());
        if (!s.faceBroken[face])
            World::ReportException("cannot open font \"" + chain[face].path + "\": " + TTF_GetError());
        s.faceBroken[face] = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.open[key] = f;
    return f;
}

// The face that draws `c`: the preferred one if it can, else the first in the chain that can.
int FaceFor(char32_t c, int preferred) {
    auto& s = Fs();
    const auto& chain = Fonts::Chain();
    auto& row = s.provided[c];
    if (row.empty()) {
        row.resize(chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Coverage is a property of the file, so one small regular size answers for every size
            // and weight. A face that cannot be opened counts as not having the character.
            TTF_Font* f = Open(static_cast<int>(i), 16, false);
            row[i] = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
        }
    }
    if (preferred >= 0 && preferred < static_cast<int>(row.size()) && row[preferred]) return preferred;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i]) return static_cast<int>(i);
    // No face has the character: stay with the preferred one, forced into range, so the font's own
    // missing-glyph shape can be drawn. An empty chain gives 0, which Open then refuses.
    return std::clamp(preferred, 0, std::max(0, static_cast<int>(chain.size()) - 1));
}

// --- glyph atlas -----------------------------------------------------------------------------

constexpr int kPage = 1024;

// Fills pages in rows from left to right, each row as tall as its tallest glyph, with a one-pixel
// gap around every glyph so that filtered sampling does not pick up a neighbour. Only the last
// page takes new glyphs, and space is never given back.
struct Packer {
    std::vector<std::shared_ptr<Texture>> pages;
    int x = 0, y = 0, shelf = 0;

    // A place for w x h pixels; the page and the top-left corner.
    Texture* Place(int w, int h, int& ox, int& oy) {
        // With a border on both sides the largest bitmap is 1022 pixels each way; anything larger
        // gets no place.
        if (w + 2 > kPage || h + 2 > kPage) return nullptr;
        // The row is full, so start the next one below it: after a first row at y 1 with a tallest
        // glyph of 30, y becomes 1 + 30 + 1 = 32.
        if (pages.empty() || x + w + 1 > kPage) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        if (pages.empty() || y + h + 1 > kPage) {
            pages.push_back(Texture::Blank(kPage, kPage));
            x = 1;
            y = 1;
            shelf = 0;
        }
        ox = x;
        oy = y;
        x += w + 1;
        shelf = std::max(shelf, h);
        return pages.back().get();
    }
};

struct GlyphKey {
    int face, size, outline;
    bool bold;
    char32_t c;
    friend bool operator<(const GlyphKey& a, const GlyphKey& b) {
        return std::tie(a.face, a.size, a.outline, a.bold, a.c) <
               std::tie(b.face, b.size, b.outline, b.bold, b.c);
    }
};

struct GlyphCache {
    Packer packer;
    std::map<GlyphKey, text::Glyph> glyphs;
};

GlyphCache& Gc() {
    static GlyphCache g;
    return g;
}

// Draws one glyph, trims it and copies it into the atlas. An empty glyph comes back for blanks,
// for characters without ink and when a step fails; the layout takes advances from the font
// instead, so spacing does not depend on this result.
text::Glyph Render(int face, int size, bool bold, int outline, char32_t c) {
    text::Glyph g;
    TTF_Font* f = Open(face, size, bold);
    if (!f || c == U' ' || c == U'\t' || c == U'\u00a0') return g;
    TTF_SetFontOutline(f, outline);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), white);
    // The font is shared through the cache, so the outline must be back at 0 before anyone
    // measures with it; the metrics read below rely on this as well.
    TTF_SetFontOutline(f, 0);
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Trim to the inked pixels, so the atlas holds no empty margins.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(argb);
    // x1 was never raised from -1, so no pixel had any alpha.
    if (x1 < 0) {
        SDL_FreeSurface(argb);
        return g;
    }
    int w = x1 - x0 + 1, h = y1 - y0 + 1, px = 0, py = 0;
    Texture* page = Gc().packer.Place(w, h, px, py);
    if (!page) {
        SDL_FreeSurface(argb);
        return g;
    }
    SDL_Rect src{x0, y0, w, h}, dst{px, py, w, h};
    // Copy colour and alpha as they are; blending would mix the glyph's soft edges with what the
    // page holds.
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(argb, &src, page->Surface(), &dst);
    page->MarkDirty();
    SDL_FreeSurface(argb);

    // The bitmap's top sits at the ascent above the baseline (plus the outline); a glyph that
    // reaches left of its pen keeps that overhang.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
    // Offsets run from the pen on the baseline, y down. With minx -2, outline 3 and one trimmed
    // column, left is -5 and the offset x is -4; with ascent 20 and eight trimmed rows, top is -23
    // and the offset y is -15.
    float left = static_cast<float>(std::min(0, minx) - outline);
    float top = static_cast<float>(-TTF_FontAscent(f) - outline);
    g.page = page;
    g.offset = {left + x0, top + y0};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uvMin = {static_cast<float>(px) / kPage, static_cast<float>(py) / kPage};
    g.uvMax = {static_cast<float>(px + w) / kPage, static_cast<float>(py + h) / kPage};
    return g;
}

bool IsFigure(char32_t c) { return c >= U'0' && c <= U'9'; }

// The blank beside a glyph's ink: left and right side bearings, pixels.
std::pair<int, int> Bearings(TTF_Font* f, char32_t c) {
    int minx = 0, maxx = 0, advance = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, nullptr, nullptr, &advance);
    return {minx, advance - maxx};
}

// How much closer the second of two figures stands. Some faces give a figure far wider side
// bearings than the rest (the rounded face's 4 has about twice the average, its 1 a wide right
// one) and carry no kerning pair for figures, so "44" or "14" stood apart from the digits
// around them: between two figures neither side's blank is wider than the figures' average.
float FigureTightening(TTF_Font* f, char32_t left, char32_t right) {
    float sum = 0.0f;
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        auto [l, r] = Bearings(f, c);
        sum += static_cast<float>(l + r);
    }
    // Ten figures with two sides each make twenty blanks. If the average is 1.5, a left figure
    // with 3 pixels after it and a right one with 2 before it close up by 1.5 + 0.5 = 2 pixels.
    const float most = sum / 20.0f;
    const float after = static_cast<float>(Bearings(f, left).second);
    const float before = static_cast<float>(Bearings(f, right).first);
    return std::max(0.0f, after - most) + std::max(0.0f, before - most);
}

// Hangul letters and syllables, the span from CJK radicals through kana to the unified ideographs,
// compatibility ideographs, and full- and half-width forms. LayOut may break a line on either side
// of these.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace

// Fonts are closed before their entries go, as the map is what owns them. Atlas pages stay and
// keep filling from where they were; glyphs are rendered again on demand. References from GetGlyph
// end here.
void Fonts::SetChain(std::vector<FontFace> chain) {
    auto& s = Fs();
    for (auto& [key, font] : s.open)
        TTF_CloseFont(font);
    s.open.clear();
    s.provided.clear();
    s.faceBroken.clear();
    s.chain = std::move(chain);
    s.chainSet = true;
    Gc().glyphs.clear(); // the faces' numbers now mean other files
}

const std::vector<FontFace>& Fonts::Chain() {
    auto& s = Fs();
    // The separate flag lets a chain deliberately set to empty stay empty instead of being
    // replaced by the default.
    if (!s.chainSet) {
        s.chain = DefaultChain();
        s.chainSet = true;
    }
    return s.chain;
}

bool Fonts::HasGlyph(char32_t c) {
    // FaceFor is called for its side effect of filling the row, which must happen before the row
    // is read.
    const auto& row = (FaceFor(c, 0), Fs().provided[c]);
    return std::find(row.begin(), row.end(), true) != row.end();
}

namespace text {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start one. For C3
        // A9 the length is 2, the first byte leaves 3, and 3 << 6 | 29 hex makes E9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) { // a stray byte shows as the replacement character, never as garbage
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

// Empty results are cached too, so a glyph that failed is not rendered again. The reference
// survives later insertions, since map nodes do not move.
const Glyph& GetGlyph(int face, int pixelSize, bool bold, int outline, char32_t c) {
    auto& gc = Gc();
    GlyphKey key{face, pixelSize, outline, bold, c};
    auto it = gc.glyphs.find(key);
    if (it == gc.glyphs.end()) it = gc.glyphs.emplace(key, Render(face, pixelSize, bold, outline, c)).first;
    return it->second;
}

// Works in two passes: first every character gets a face and an advance, then the glyphs are
// placed and wrapped. Positions are in pixels from the start of each line. Without a usable
// primary font the layout comes back empty.
Layout LayOut(std::string_view utf8, const Style& style) {
    Layout out;
    TTF_Font* primary = Open(style.face, style.pixelSize, style.bold);
    if (!primary) return out;
    out.ascent = static_cast<float>(TTF_FontAscent(primary));
    out.lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) * style.lineSpacing;
    float fontHeight = static_cast<float>(TTF_FontHeight(primary));

    std::u32string text = DecodeUtf8(utf8);
    struct Item {
        char32_t c;
        int face;
        float advance;
    };
    std::vector<Item> items;
    items.reserve(text.size());
    for (char32_t c : text) {
        // Dropped, so a CR LF pair makes one line break.
        if (c == U'\r') continue;
        if (c == U'\n') {
            items.push_back({c, style.face, 0.0f});
            continue;
        }
        int face = FaceFor(c, style.face);
        TTF_Font* f = Open(face, style.pixelSize, style.bold);
        int adv = 0;
        if (f) TTF_GlyphMetrics32(f, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv);
        float a = static_cast<float>(adv);
        // Kerning needs both glyphs in one face, and it goes into the previous item's advance, so
        // the wrapping test below already counts it.
        if (!items.empty() && items.back().face == face && items.back().c != U'\n' && f) {
            items.back().advance += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
                f, static_cast<Uint32>(items.back().c), static_cast<Uint32>(c)));
            if (IsFigure(items.back().c) && IsFigure(c))
                items.back().advance -= FigureTightening(f, items.back().c, c);
        }
        items.push_back({c, face, a});
    }

    // Greedy lines: break after spaces or between CJK characters; a word wider than the whole
    // width is split between characters.
    bool wrap = style.maxWidth > 0.0f;
    int line = 0;
    std::size_t lineStart = out.glyphs.size();
    float pen = 0.0f;
    auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t'; };
    std::vector<float> ends; // pen after each placed glyph
    auto finishLine = [&](std::size_t to) {
        float w = 0.0f;
        // Trailing spaces do not count towards the width, so centred or right-aligned lines are
        // not pushed aside by them.
        for (std::size_t k = lineStart; k < to; ++k)
            if (!isSpace(out.glyphs[k].c)) w = std::max(w, ends[k]);
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.c == U'\n') {
            finishLine(out.glyphs.size());
            ++line;
            lineStart = out.glyphs.size();
            pen = 0.0f;
            continue;
        }
        // A space never starts a wrap and may hang past the edge. The line must already hold a
        // glyph, so a single character wider than the limit is still placed.
        if (wrap && !isSpace(it.c) && pen + it.advance > style.maxWidth && out.glyphs.size() > lineStart) {
            // Find the last break opportunity on this line.
            std::size_t brk = out.glyphs.size();
            for (std::size_t k = out.glyphs.size(); k > lineStart; --k) {
                const Placed& p = out.glyphs[k - 1];
                // If the incoming character is CJK, or the last placed one is a space or CJK, the
                // first step already succeeds and nothing is carried over.
                if (isSpace(p.c) || IsCjk(p.c) || IsCjk(it.c)) {
                    brk = k;
                    break;
                }
                if (k - 1 == lineStart) brk = lineStart;
            }
            if (brk == lineStart) { // one word fills the line: split it here
                brk = out.glyphs.size();
                out.brokeWords = true;
            }
            finishLine(brk);
            ++line;
            // Carry the rest of the word to the new line; spaces at the break are dropped.
            std::vector<Placed> carried(out.glyphs.begin() + static_cast<long>(brk), out.glyphs.end());
            std::vector<float> carriedEnds(ends.begin() + static_cast<long>(brk), ends.end());
            out.glyphs.resize(brk);
            ends.resize(brk);
            lineStart = brk;
            pen = 0.0f;
            // Moves the carried glyphs back to x 0. With a limit of 100 and 20 per character, "ab
            // cde" overflows at e: the first line is 40 wide, c and d move from 60 and 80 to 0 and
            // 20, and e follows at 40.
            float shift = carried.empty() ? 0.0f : carried.front().x;
            for (std::size_t k = 0; k < carried.size(); ++k) {
                if (isSpace(carried[k].c) && out.glyphs.size() == lineStart) {
                    shift = k + 1 < carried.size() ? carried[k + 1].x : carriedEnds[k];
                    continue;
                }
                Placed p = carried[k];
                p.x -= shift;
                p.line = line;
                out.glyphs.push_back(p);
                ends.push_back(carriedEnds[k] - shift);
                pen = carriedEnds[k] - shift;
            }
        }
        // Applies to every line after the first when wrapping, including those begun by a newline;
        // the first line keeps its leading spaces.
        if (wrap && isSpace(it.c) && out.glyphs.size() == lineStart && line > 0) continue; // no leading space
        out.glyphs.push_back({it.c, it.face, pen, line});
        pen += it.advance;
        ends.push_back(pen);
    }
    // The last line has no newline to close it, so even empty text yields one width, and a final
    // newline adds a line of width 0.
    finishLine(out.glyphs.size());
    // The first line counts its font height and each further one the line distance: 24 high with a
    // distance of 30 makes 84 for three lines.
    out.height = fontHeight + static_cast<float>(line) * out.lineHeight;
    return out;
}

} // namespace text
} // namespace eng
