#include "engine/render/soft_raster.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

using u32 = std::uint32_t;

struct Target {
    u32* pixels;
    int pitch;          // in pixels
    int x0, y0, x1, y1; // the drawable box, maximum exclusive
    u32* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// Texture coordinates are scaled by w x h (a whole page's size, for a piece of a page); the stored
// texels are the sw x sh from (ox, oy) on, and `At` takes their own coordinates.
struct Source {
    const u32* pixels = nullptr; // null: plain white
    int pitch = 0, w = 1, h = 1;
    int ox = 0, oy = 0, sw = 1, sh = 1;
    u32 At(int x, int y) const { return pixels ? pixels[static_cast<std::ptrdiff_t>(y) * pitch + x] : ~0u; }
    // Page texels to stored ones, clamped to what is stored.
    void ToStored(std::vector<int>& cols, std::vector<int>& rows) const {
        if (ox == 0 && oy == 0 && sw == w && sh == h) return;
        for (int& c : cols)
            c = std::clamp(c - ox, 0, sw - 1);
        for (int& r : rows)
            r = std::clamp(r - oy, 0, sh - 1);
    }
};

struct Tint {
    u32 r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Float to int without overflow (or a NaN): far-off corners only need to land beyond the frame.
int ToInt(float v) {
    if (!(v > -1e7f)) return -10000000;
    if (!(v < 1e7f)) return 10000000;
    return static_cast<int>(v);
}

bool Finite(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

Tint TintOf(const Vertex& v) { return {v.r, v.g, v.b, v.a}; }

// One texel over one pixel: modulate, then blend with straight alpha, as SDL's blitters do.
template <bool kTinted> inline void Put(u32& d, u32 texel, const Tint& t) {
    u32 sa = texel >> 24;
    if constexpr (kTinted) sa = sa * t.a / 255;
    if (sa == 0) return;
    u32 sr = (texel >> 16) & 255, sg = (texel >> 8) & 255, sb = texel & 255;
    if constexpr (kTinted) {
        sr = sr * t.r / 255;
        sg = sg * t.g / 255;
        sb = sb * t.b / 255;
    }
    if (sa == 255) {
        d = 0xFF000000u | sr << 16 | sg << 8 | sb;
        return;
    }
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    u32 inv = 255 - sa;
    u32 dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
    dr = sr + inv * dr / 255;
    dg = sg + inv * dg / 255;
    db = sb + inv * db / 255;
    da = sa + inv * da / 255;
    d = da << 24 | dr << 16 | dg << 8 | db;
}

// The texels a run of pixels samples, nearest to each pixel's centre (16.16 steps), mirrored when
// the texture coordinates run backwards.
void Samples(float t0, float t1, int size, int pixels, int first, int last, std::vector<int>& out) {
    float a = t0 * static_cast<float>(size), b = t1 * static_cast<float>(size);
    bool mirrored = b < a;
    // Truncated, as SDL turns texture coordinates into a source rectangle.
    int lo = ToInt(std::min(a, b)), hi = ToInt(std::max(a, b));
    lo = std::clamp(lo, 0, size - 1);
    hi = std::clamp(hi, lo + 1, size);
    std::uint64_t span = static_cast<std::uint64_t>(hi - lo);
    std::uint64_t step = (span << 16) / static_cast<std::uint64_t>(pixels);
    out.resize(static_cast<std::size_t>(last - first));
    for (int i = first; i < last; ++i) {
        int k = static_cast<int>((static_cast<std::uint64_t>(i) * step + step / 2) >> 16);
        k = std::min(k, hi - lo - 1);
        out[static_cast<std::size_t>(i - first)] = mirrored ? hi - 1 - k : lo + k;
    }
}

#if defined(__SSE2__)
// x / 255 for x up to 255 * 255, exactly, in each 16-bit lane.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Put for two pixels widened to 16-bit lanes (B, G, R, A each).
inline __m128i Blend2(__m128i s, __m128i d, __m128i tint, bool tinted) {
    if (tinted) s = Div255(_mm_mullo_epi16(s, tint));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i pre = Div255(_mm_mullo_epi16(s, a));
    pre = _mm_or_si128(_mm_andnot_si128(alphaLanes, pre), _mm_and_si128(alphaLanes, a));
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(pre, Div255(_mm_mullo_epi16(d, inv)));
}

inline __m128i TintLanes(const Tint& t) {
    auto l = [](u32 v) { return static_cast<short>(v); };
    return _mm_set_epi16(l(t.a), l(t.r), l(t.g), l(t.b), l(t.a), l(t.r), l(t.g), l(t.b));
}

// Put for four pixels: the same results, with shortcuts when all four are clear or all solid.
template <bool kTinted> inline void Put4(u32* d, __m128i texels, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i alpha = _mm_srli_epi32(texels, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    if (!kTinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), texels);
        return;
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i lo = Blend2(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(dst, zero), tint, kTinted);
    __m128i hi = Blend2(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(dst, zero), tint, kTinted);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

// Put for a run of texels already fetched.
template <bool kTinted> void PutRun(u32* d, const u32* texels, int n, const Tint& tint) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i tint16 = TintLanes(tint);
    for (; x + 4 <= n; x += 4)
        Put4<kTinted>(d + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + x)), tint16);
#endif
    for (; x < n; ++x)
        Put<kTinted>(d[x], texels[x], tint);
}

template <bool kTinted>
void RectRows(const Target& t, const Source& s, const Tint& tint, int x0, int x1, int y0, int y1,
              const std::vector<int>& cols, const std::vector<int>& rows) {
    int n = x1 - x0;
#if defined(__SSE2__)
    const __m128i tint16 = TintLanes(tint);
#endif
    for (int y = y0; y < y1; ++y) {
        u32* d = t.Row(y) + x0;
        int x = 0;
        if (!s.pixels) {
#if defined(__SSE2__)
            for (; x + 4 <= n; x += 4)
                Put4<kTinted>(d + x, _mm_set1_epi32(-1), tint16);
#endif
            for (; x < n; ++x)
                Put<kTinted>(d[x], ~0u, tint);
            continue;
        }
        const u32* src =
            s.pixels + static_cast<std::ptrdiff_t>(rows[static_cast<std::size_t>(y - y0)]) * s.pitch;
        const int* c = cols.data();
#if defined(__SSE2__)
        for (; x + 4 <= n; x += 4) {
            __m128i texels = _mm_set_epi32(static_cast<int>(src[c[x + 3]]), static_cast<int>(src[c[x + 2]]),
                                           static_cast<int>(src[c[x + 1]]), static_cast<int>(src[c[x]]));
            Put4<kTinted>(d + x, texels, tint16);
        }
#endif
        for (; x < n; ++x)
            Put<kTinted>(d[x], src[c[x]], tint);
    }
}

// Whether every texel a rectangle samples is the same: plain colour, or a small swatch stretched
// (a screen dimmer). Large pictures are not searched.
bool OneColour(const Source& s, const std::vector<int>& cols, const std::vector<int>& rows, u32& texel) {
    if (!s.pixels) {
        texel = ~0u;
        return true;
    }
    auto [c0, c1] = std::minmax(cols.front(), cols.back());
    auto [r0, r1] = std::minmax(rows.front(), rows.back());
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > 256) return false;
    texel = s.At(c0, r0);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (s.At(x, y) != texel) return false;
    return true;
}

// A rectangle of one colour: the source is tinted and premultiplied once, as Put would, and only
// the blend with what is below is left for each pixel.
void SolidRows(const Target& t, const Tint& tint, u32 texel, int x0, int x1, int y0, int y1) {
    u32 sa = (texel >> 24) * tint.a / 255;
    if (sa == 0) return;
    u32 sr = ((texel >> 16) & 255) * tint.r / 255, sg = ((texel >> 8) & 255) * tint.g / 255,
        sb = (texel & 255) * tint.b / 255;
    if (sa == 255) {
        for (int y = y0; y < y1; ++y)
            std::fill(t.Row(y) + x0, t.Row(y) + x1, 0xFF000000u | sr << 16 | sg << 8 | sb);
        return;
    }
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    u32 inv = 255 - sa;
    int n = x1 - x0;
#if defined(__SSE2__)
    auto l = [](u32 v) { return static_cast<short>(v); };
    const __m128i pre = _mm_set_epi16(l(sa), l(sr), l(sg), l(sb), l(sa), l(sr), l(sg), l(sb));
    const __m128i inv16 = _mm_set1_epi16(l(inv)), zero = _mm_setzero_si128();
#endif
    for (int y = y0; y < y1; ++y) {
        u32* d = t.Row(y) + x0;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= n; x += 4) {
            __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i lo = _mm_add_epi16(pre, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv16)));
            __m128i hi = _mm_add_epi16(pre, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < n; ++x) {
            u32 p = d[x];
            u32 dr = sr + inv * ((p >> 16) & 255) / 255, dg = sg + inv * ((p >> 8) & 255) / 255,
                db = sb + inv * (p & 255) / 255, da = sa + inv * (p >> 24) / 255;
            d[x] = da << 24 | dr << 16 | dg << 8 | db;
        }
    }
}

// An unrotated quad, corners top-left, top-right, bottom-right, bottom-left on screen.
void Rect(const Target& t, const Source& s, const Vertex* q) {
    float fx0 = q[0].x, fx1 = q[1].x, fy0 = q[0].y, fy1 = q[3].y;
    float u0 = q[0].u, u1 = q[1].u, v0 = q[0].v, v1 = q[3].v;
    if (fx1 < fx0) {
        std::swap(fx0, fx1);
        std::swap(u0, u1);
    }
    if (fy1 < fy0) {
        std::swap(fy0, fy1);
        std::swap(v0, v1);
    }
    int X0 = ToInt(std::round(fx0)), X1 = ToInt(std::round(fx1));
    int Y0 = ToInt(std::round(fy0)), Y1 = ToInt(std::round(fy1));
    int cx0 = std::max(X0, t.x0), cx1 = std::min(X1, t.x1), cy0 = std::max(Y0, t.y0),
        cy1 = std::min(Y1, t.y1);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    static std::vector<int> cols, rows;
    if (s.pixels) {
        Samples(u0, u1, s.w, X1 - X0, cx0 - X0, cx1 - X0, cols);
        Samples(v0, v1, s.h, Y1 - Y0, cy0 - Y0, cy1 - Y0, rows);
        s.ToStored(cols, rows);
    }
    Tint tint = TintOf(q[0]);
    u32 texel = 0;
    if (OneColour(s, cols, rows, texel)) {
        SolidRows(t, tint, texel, cx0, cx1, cy0, cy1);
        return;
    }
    if (tint.White())
        RectRows<false>(t, s, tint, cx0, cx1, cy0, cy1, cols, rows);
    else
        RectRows<true>(t, s, tint, cx0, cx1, cy0, cy1, cols, rows);
}

bool IsRect(const Vertex* v, const int* i) {
    // The two triangles a quad is emitted as: (0, 1, 2) and (0, 2, 3).
    if (i[3] != i[0] || i[4] != i[2]) return false;
    const Vertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]], &d = v[i[5]];
    bool place = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
    bool uv = a.v == b.v && c.v == d.v && a.u == d.u && b.u == c.u;
    auto same = [](const Vertex& p, const Vertex& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    return place && uv && same(a, b) && same(a, c) && same(a, d);
}

// Any triangle: texture coordinates and colours vary linearly across it. A pixel belongs to it
// when its centre is inside; a centre on an edge goes to just one of the two triangles sharing it.
void Triangle(const Target& t, const Source& s, Vertex a, Vertex b, Vertex c) {
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-6f)) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    int bx0 = std::max(t.x0, ToInt(std::floor(std::min({a.x, b.x, c.x}))));
    int bx1 = std::min(t.x1, ToInt(std::ceil(std::max({a.x, b.x, c.x}))));
    int by0 = std::max(t.y0, ToInt(std::floor(std::min({a.y, b.y, c.y}))));
    int by1 = std::min(t.y1, ToInt(std::ceil(std::max({a.y, b.y, c.y}))));
    if (bx0 >= bx1 || by0 >= by1) return;

    struct Edge {
        float ax, ay, dx, dy;
        bool inclusive;
        float At(float px, float py) const { return dx * (py - ay) - dy * (px - ax); }
        bool Inside(float px, float py) const {
            float e = At(px, py);
            return e > 0 || (e == 0 && inclusive);
        }
    };
    auto edge = [](const Vertex& p, const Vertex& q) {
        float dx = q.x - p.x, dy = q.y - p.y;
        return Edge{p.x, p.y, dx, dy, dy > 0 || (dy == 0 && dx < 0)};
    };
    const Edge edges[3] = {edge(a, b), edge(b, c), edge(c, a)};

    // Gradients of an attribute over the screen.
    float inv = 1.0f / area;
    auto grad = [&](float va, float vb, float vc, float& ddx, float& ddy) {
        ddx = ((vb - va) * (c.y - a.y) - (vc - va) * (b.y - a.y)) * inv;
        ddy = ((vc - va) * (b.x - a.x) - (vb - va) * (c.x - a.x)) * inv;
    };
    float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
    float dudx, dudy, dvdx, dvdy;
    grad(a.u * W, b.u * W, c.u * W, dudx, dudy);
    grad(a.v * H, b.v * H, c.v * H, dvdx, dvdy);
    // Sampling stays inside the texels the triangle maps, so an atlas neighbour never bleeds in.
    // (and inside what is stored of a piece of a page)
    const int uMin = std::max(0, s.ox), uMax = std::min(s.w, s.ox + s.sw) - 1;
    const int vMin = std::max(0, s.oy), vMax = std::min(s.h, s.oy + s.sh) - 1;
    int iu0 = std::clamp(ToInt(std::floor(std::min({a.u, b.u, c.u}) * W)), uMin, uMax);
    int iu1 = std::clamp(ToInt(std::ceil(std::max({a.u, b.u, c.u}) * W)) - 1, iu0, uMax);
    int iv0 = std::clamp(ToInt(std::floor(std::min({a.v, b.v, c.v}) * H)), vMin, vMax);
    int iv1 = std::clamp(ToInt(std::ceil(std::max({a.v, b.v, c.v}) * H)) - 1, iv0, vMax);

    bool flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                a.a == b.a && a.a == c.a;
    float dc[4][2] = {};
    if (!flat) {
        grad(a.r, b.r, c.r, dc[0][0], dc[0][1]);
        grad(a.g, b.g, c.g, dc[1][0], dc[1][1]);
        grad(a.b, b.b, c.b, dc[2][0], dc[2][1]);
        grad(a.a, b.a, c.a, dc[3][0], dc[3][1]);
    }
    Tint tint = TintOf(a);
    bool white = flat && tint.White();

    auto inside = [&](int x, float py) {
        float px = static_cast<float>(x) + 0.5f;
        return edges[0].Inside(px, py) && edges[1].Inside(px, py) && edges[2].Inside(px, py);
    };
    float u0 = a.u * W, v0 = a.v * H;
    float uLo = static_cast<float>(iu0), uHi = static_cast<float>(iu1), vLo = static_cast<float>(iv0),
          vHi = static_cast<float>(iv1);
    static std::vector<u32> texels;
    for (int y = by0; y < by1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        // The span where every edge holds, widened a pixel each way, then trimmed by testing its
        // ends: the pixels inside a triangle's row are one run.
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1);
        bool empty = false;
        for (const Edge& e : edges) {
            float A = -e.dy, B = e.dx * (py - e.ay) + e.dy * e.ax;
            if (A > 0)
                lo = std::max(lo, -B / A - 1.0f);
            else if (A < 0)
                hi = std::min(hi, -B / A + 1.0f);
            else if (B < 0)
                empty = true;
        }
        if (empty || lo >= hi) continue;
        int x0 = std::max(bx0, ToInt(std::floor(lo))), x1 = std::min(bx1, ToInt(std::ceil(hi)));
        while (x0 < x1 && !inside(x0, py))
            ++x0;
        while (x1 > x0 && !inside(x1 - 1, py))
            --x1;
        if (x0 >= x1) continue;
        u32* row = t.Row(y) + x0;
        int n = x1 - x0;
        // Each pixel's values come from its own place, not from steps along the run: a run cut
        // short by a clip draws the same pixels as the whole run.
        auto offset = [&](int k) { return static_cast<float>(x0 + k) + 0.5f - a.x; };
        float oy = py - a.y;
        texels.resize(static_cast<std::size_t>(n));
        if (s.pixels) {
            const float uRow = u0 + dudy * oy, vRow = v0 + dvdy * oy;
            for (int k = 0; k < n; ++k) {
                const float px = offset(k), u = uRow + dudx * px, v = vRow + dvdx * px;
                // Clamped first, so truncation rounds down.
                int iu = ToInt(std::clamp(u, uLo, uHi)), iv = ToInt(std::clamp(v, vLo, vHi));
                texels[static_cast<std::size_t>(k)] = s.At(iu - s.ox, iv - s.oy);
            }
        } else {
            std::fill(texels.begin(), texels.end(), ~0u);
        }
        if (!flat) {
            for (int k = 0; k < n; ++k) {
                float px = offset(k);
                auto ch = [&](std::uint8_t base, int c) {
                    float v = static_cast<float>(base) + dc[c][0] * px + dc[c][1] * oy;
                    return static_cast<u32>(std::clamp(ToInt(v + 0.5f), 0, 255));
                };
                Put<true>(row[k], texels[static_cast<std::size_t>(k)],
                          {ch(a.r, 0), ch(a.g, 1), ch(a.b, 2), ch(a.a, 3)});
            }
        } else if (white) {
            PutRun<false>(row, texels.data(), n, tint);
        } else {
            PutRun<true>(row, texels.data(), n, tint);
        }
    }
}

} // namespace

void RasterTriangles(SDL_Surface* target, const ClipRect& clip, SDL_Surface* texture, const Vertex* vertices,
                     const int* indices, int indexCount, const PagePlace& place) {
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                    target->format->format != SDL_PIXELFORMAT_RGB888))
        return;
    if (texture && texture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    Target t{static_cast<u32*>(target->pixels), target->pitch / 4, 0, 0, target->w, target->h};
    if (clip.enabled) {
        t.x0 = std::max(t.x0, clip.x);
        t.y0 = std::max(t.y0, clip.y);
        t.x1 = std::min(t.x1, clip.x + clip.w);
        t.y1 = std::min(t.y1, clip.y + clip.h);
    }
    if (t.x0 >= t.x1 || t.y0 >= t.y1) return;
    Source s;
    if (texture) {
        const bool piece = place.width > 0 && place.height > 0;
        s = {static_cast<const u32*>(texture->pixels),
             texture->pitch / 4,
             piece ? place.width : texture->w,
             piece ? place.height : texture->h,
             piece ? place.x : 0,
             piece ? place.y : 0,
             texture->w,
             texture->h};
        if (s.w <= 0 || s.h <= 0 || s.sw <= 0 || s.sh <= 0) return;
        // A piece outside its page has nothing to draw from (sums in 64 bits: the numbers come
        // from the content's lists).
        if (s.ox < 0 || s.oy < 0 || std::int64_t{s.ox} + s.sw > s.w || std::int64_t{s.oy} + s.sh > s.h)
            return;
    }
    for (int i = 0; i + 2 < indexCount;) {
        const int size = RasterPieceSize(vertices, indices + i, indexCount - i);
        if (size == 6) {
            const Vertex q[4] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                                 vertices[indices[i + 5]]};
            Rect(t, s, q);
        } else if (Finite(vertices[indices[i]]) && Finite(vertices[indices[i + 1]]) &&
                   Finite(vertices[indices[i + 2]])) {
            Triangle(t, s, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
        i += size;
    }
}

int RasterPieceSize(const Vertex* vertices, const int* indices, int left) {
    const bool finite =
        Finite(vertices[indices[0]]) && Finite(vertices[indices[1]]) && Finite(vertices[indices[2]]);
    return finite && left >= 6 && IsRect(vertices, indices) && Finite(vertices[indices[5]]) ? 6 : 3;
}

} // namespace eng
