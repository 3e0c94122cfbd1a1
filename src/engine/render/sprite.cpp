/*
 * Turns a named atlas frame or a directly set texture into textured quads, and answers size and
 * hit questions about the same shape. SourceOf reduces either kind of image to one record of pixel
 * size, texture coordinates, scale, pivot and border, so the other methods need not care which is
 * set. LocalBounds gives the rectangle in local units; Emit cuts it into quads by draw mode, and
 * HitTest uses it to get from a screen point back to a texel. Setting one kind of image drops the
 * other.
 */
#include "engine/render/sprite.h"

#include "engine/render/draw_list.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

namespace eng {

void Sprite::SetSprite(std::string_view name) {
    if (name.empty()) {
        Clear();
        return;
    }
    name_ = std::string(name);
    texture_.reset();
    // A name that is not found stays in name_ while frame_ and pixels_ are null, so SourceOf fails
    // and Emit draws nothing.
    frame_ = SpriteAtlas::Find(name);
    pixels_ = frame_ ? SpriteAtlas::Pixels(*frame_) : nullptr;
}

void Sprite::Clear() {
    name_.clear();
    frame_ = nullptr;
    pixels_.reset();
    texture_.reset();
}

void Sprite::SetTexture(std::shared_ptr<Texture> texture) {
    name_.clear();
    frame_ = nullptr;
    pixels_.reset();
    texture_ = std::move(texture);
}

namespace {
// Pixels per local unit for a directly set texture: 200 pixels span 2 units. A frame brings its
// own value.
constexpr float kRuntimePpu = 100.0f;

struct Source {
    Texture* texture = nullptr;
    glm::vec2 px{0.0f};    // region size in pixels
    glm::vec2 uvMin{0.0f}; // at the region's lower-left
    glm::vec2 uvMax{1.0f}; // at its upper-right
    float ppu = kRuntimePpu;
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};
};

// `page` is the frame's page as the sprite holds it.
bool SourceOf(const SpriteFrame* f, const std::shared_ptr<Texture>& page, const std::shared_ptr<Texture>& t,
              Source& s) {
    if (t) {
        s.texture = t.get();
        s.px = {t->Width(), t->Height()};
        // v runs against local y: the lower edge has v = 1 and the upper v = 0. uvMax - uvMin is
        // then negative in y, and interpolation relies on that sign.
        s.uvMin = {0.0f, 1.0f};
        s.uvMax = {1.0f, 0.0f};
        return true;
    }
    if (!f || !f->page || !page) return false;
    s.texture = page.get();
    s.px = {f->w, f->h};
    const glm::vec4 uv = f->Uv(page->Width(), page->Height());
    s.uvMin = {uv.x, uv.y};
    s.uvMax = {uv.z, uv.w};
    s.ppu = f->ppu;
    s.pivot = f->pivot;
    s.border = f->border;
    return true;
}
} // namespace

glm::vec2 Sprite::NativeSize() const {
    if (GetObject().HasRect()) return GetObject().RectSize();
    Source s;
    if (!SourceOf(frame_, pixels_, texture_, s)) return size;
    // One nonzero component is enough for the explicit size to win; only 0 x 0 falls back to the
    // image's own size.
    return size.x != 0.0f || size.y != 0.0f ? size : s.px / s.ppu;
}

void Sprite::SetNativeSize() {
    Source s;
    if (!SourceOf(frame_, pixels_, texture_, s)) return;
    // A rect gets one unit per source pixel, without the division by ppu that NativeSize applies.
    GetObject().SetRectSize(s.px);
}

void Sprite::LocalBounds(glm::vec2& lo, glm::vec2& hi) const {
    Source s;
    bool has = SourceOf(frame_, pixels_, texture_, s);
    if (GetObject().HasRect()) {
        lo = GetObject().RectMin();
        hi = GetObject().RectMax();
        if (preserveAspect && has && s.px.x > 0 && s.px.y > 0) {
            glm::vec2 box = hi - lo;
            // The smaller ratio fits both ways: 100 x 50 pixels in a 200 x 200 box gives min(2, 4)
            // = 2, so 200 x 100, centred.
            float scale = std::min(box.x / s.px.x, box.y / s.px.y);
            glm::vec2 fit = s.px * scale;
            glm::vec2 mid = (lo + hi) * 0.5f;
            lo = mid - fit * 0.5f;
            hi = mid + fit * 0.5f;
        }
        return;
    }
    glm::vec2 sz = size;
    if (sz.x == 0.0f && sz.y == 0.0f) sz = has ? s.px / s.ppu : glm::vec2(0.0f);
    // The pivot is a fraction of the size that lands on the local origin: 0.5 of a width of 2 puts
    // the left edge at -1.
    lo = -s.pivot * sz;
    hi = lo + sz;
}

std::array<glm::vec2, 4> Sprite::ScreenQuad() const { return Graphic::ScreenQuad(); }

bool Sprite::HitTest(glm::vec2 screenPoint) const {
    if (!Graphic::HitTest(screenPoint)) return false;
    if (!alphaHitTest) return true;
    Source s;
    if (!SourceOf(frame_, pixels_, texture_, s)) return false;
    glm::vec2 lo, hi;
    LocalBounds(lo, hi);
    glm::vec2 local = Apply(glm::inverse(LocalToScreen()), screenPoint);
    // The lower limit on the divisor keeps a rectangle of no width or height from dividing by
    // zero.
    glm::vec2 t = (local - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
    if (flipX) t.x = 1.0f - t.x;
    if (flipY) t.y = 1.0f - t.y;
    glm::vec2 uv = s.uvMin + (s.uvMax - s.uvMin) * glm::clamp(t, 0.0f, 1.0f);
    // A coordinate of exactly 1 would index one past the end: in a width of 64 it gives 64,
    // brought back to 63.
    int px = std::min(static_cast<int>(uv.x * s.texture->Width()), s.texture->Width() - 1);
    int py = std::min(static_cast<int>(uv.y * s.texture->Height()), s.texture->Height() - 1);
    std::uint8_t alpha = s.texture->AlphaAt(px, py);
    // Zero needs its own test, since alpha 0 would pass the >= below.
    if (alphaHitMinimum <= 0.0f) return alpha > 0;
    return alpha / 255.0f >= alphaHitMinimum;
}

namespace {

struct Emitter {
    DrawList& list;
    const Source& s;
    Color color;
    glm::vec2 lo, hi;
    bool flipX, flipY;

    // Mirrors positions about the rectangle's centre and leaves texture coordinates alone: between
    // 0 and 10, x = 2 becomes 8. A horizontal fill with flipX therefore grows from the right.
    glm::vec2 Flip(glm::vec2 p) const {
        if (flipX) p.x = lo.x + hi.x - p.x;
        if (flipY) p.y = lo.y + hi.y - p.y;
        return p;
    }
    void Rect(glm::vec2 a, glm::vec2 b, glm::vec2 ua, glm::vec2 ub) const {
        if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;
        glm::vec2 corners[4] = {Flip(a), Flip({b.x, a.y}), Flip(b), Flip({a.x, b.y})};
        glm::vec2 uv[4] = {ua, {ub.x, ua.y}, ub, {ua.x, ub.y}};
        list.Quad(s.texture, corners, uv, color);
    }
    glm::vec2 UvAt(glm::vec2 p) const { return s.uvMin + (s.uvMax - s.uvMin) * (p - lo) / (hi - lo); }
};

} // namespace

void Sprite::Emit(DrawList& list) const {
    Source s;
    if (!SourceOf(frame_, pixels_, texture_, s)) return;
    glm::vec2 lo, hi;
    LocalBounds(lo, hi);
    if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) return;
    Color c = color;
    c.a *= list.alpha;
    if (c.a <= 0.0f) return;
    Emitter e{list, s, c, lo, hi, flipX, flipY};
    glm::vec2 uvPerPx = (s.uvMax - s.uvMin) / s.px;

    switch (drawMode) {
    case SpriteDrawMode::Simple:
        e.Rect(lo, hi, s.uvMin, s.uvMax);
        break;
    case SpriteDrawMode::Sliced: {
        glm::vec2 size = hi - lo;
        // Borders in local units; squeezed proportionally when the rectangle is smaller.
        glm::vec4 b = s.border / s.ppu;
        // Borders of 30 + 30 in a width of 40 scale by 2/3 to 20 each and meet in the middle. With
        // no borders the test fails, so there is no division by zero.
        float sx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
        float sy = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
        float xs[4] = {lo.x, lo.x + b.x * sx, hi.x - b.z * sx, hi.x};
        float ys[4] = {lo.y, lo.y + b.y * sy, hi.y - b.w * sy, hi.y};
        // Texture cuts use the full border even when it is squeezed on screen, so the border
        // shrinks rather than being cropped.
        float us[4] = {s.uvMin.x, s.uvMin.x + s.border.x * uvPerPx.x, s.uvMax.x - s.border.z * uvPerPx.x,
                       s.uvMax.x};
        float vs[4] = {s.uvMin.y, s.uvMin.y + s.border.y * uvPerPx.y, s.uvMax.y - s.border.w * uvPerPx.y,
                       s.uvMax.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                e.Rect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        break;
    }
    case SpriteDrawMode::Tiled: {
        glm::vec2 tile = s.px / s.ppu;
        if (tile.x <= 0.0f || tile.y <= 0.0f) break;
        // The small subtraction stops rounding error from adding a sliver: 3.00001 tiles count as
        // 3, while 2.5 still round up to 3.
        int nx = static_cast<int>(std::ceil((hi.x - lo.x) / tile.x - 1e-4f));
        int ny = static_cast<int>(std::ceil((hi.y - lo.y) / tile.y - 1e-4f));
        if (static_cast<long>(nx) * ny > 4096) { // a runaway rectangle: draw it stretched
            e.Rect(lo, hi, s.uvMin, s.uvMax);
            break;
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                glm::vec2 a = lo + tile * glm::vec2(i, j);
                glm::vec2 b = glm::min(a + tile, hi);
                // The last tile in a row or column may be cut by hi; its texture is cut by the
                // same fraction, not squashed.
                glm::vec2 part = (b - a) / tile;
                e.Rect(a, b, s.uvMin, s.uvMin + (s.uvMax - s.uvMin) * part);
            }
        break;
    }
    case SpriteDrawMode::Filled: {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) break;
        if (fillMethod == FillMethod::Horizontal) {
            float x = lo.x + (hi.x - lo.x) * f;
            // UvAt cuts the image at the fill edge: at 0.25 the first quarter shows at full scale.
            e.Rect(lo, {x, hi.y}, s.uvMin, e.UvAt({x, hi.y}));
        } else if (fillMethod == FillMethod::Vertical) {
            float y = lo.y + (hi.y - lo.y) * f;
            e.Rect(lo, {hi.x, y}, s.uvMin, e.UvAt({hi.x, y}));
        } else {
            // Clockwise from twelve o'clock, as a fan from the centre.
            glm::vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
            float end = f * 6.2831853f;
            // Angle from twelve o'clock to the upper-right corner, 45 degrees for a square. The
            // fan must break at each corner it passes, or a wedge's straight outer edge would cut
            // that corner off.
            float corner = std::atan2(half.x, half.y);
            float stops[4] = {corner, 3.1415927f - corner, 3.1415927f + corner, 6.2831853f - corner};
            std::vector<float> angles{0.0f};
            for (float a : stops)
                if (a < end) angles.push_back(a);
            angles.push_back(end);
            // Walks from the centre to whichever side is met first; a direction parallel to a side
            // gets a huge distance so the other one decides.
            auto at = [&](float a) {
                glm::vec2 d{std::sin(a), std::cos(a)};
                float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
                float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
                return mid + d * std::min(tx, ty);
            };
            for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
                glm::vec2 p0 = mid, p1 = at(angles[i]), p2 = at(angles[i + 1]);
                // A wedge has three points, so the last is repeated to fill the quad. Texture
                // coordinates come from the unflipped points, as UvAt expects.
                glm::vec2 corners[4] = {e.Flip(p0), e.Flip(p1), e.Flip(p2), e.Flip(p2)};
                glm::vec2 uv[4] = {e.UvAt(p0), e.UvAt(p1), e.UvAt(p2), e.UvAt(p2)};
                list.Quad(s.texture, corners, uv, c);
            }
        }
        break;
    }
    }
}

} // namespace eng
