#include "engine/render/draw_list.h"

#include "engine/render/view.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixb = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.x, b.x),  mix(a.y, b.y),  mixb(a.r, b.r), mixb(a.g, b.g),
            mixb(a.b, b.b), mixb(a.a, b.a), mix(a.u, b.u),  mix(a.v, b.v)};
}

// Clips a convex polygon against one edge of a convex clip polygon (the inside is to the left
// for counter-clockwise order on screen, checked by `sign`).
void ClipEdge(std::vector<Vertex>& poly, glm::vec2 a, glm::vec2 b, float sign) {
    std::vector<Vertex> out;
    auto side = [&](const Vertex& v) {
        return sign * ((b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x));
    };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vertex& p = poly[i];
        const Vertex& q = poly[(i + 1) % poly.size()];
        float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) out.push_back(Lerp(p, q, sp / (sp - sq)));
    }
    poly = std::move(out);
}
} // namespace

Vertex DrawList::MakeVertex(glm::vec2 screen, glm::vec2 uv, Color c) {
    return {screen.x, screen.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), uv.x, uv.y};
}

void DrawList::Quad(Texture* texture, const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], Color color) {
    // Screen order top-left, top-right, bottom-right, bottom-left (the local corners reversed, as
    // y flips): the software renderer then recognises the quad and copies it as a rectangle.
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = MakeVertex(Apply(toScreen, local[3 - i]), uv[3 - i], color);
    // An unrotated quad lands on whole pixels: neighbours (nine-slice parts, tiles) then share
    // their edges exactly and no seam opens between them.
    bool aligned = (v[0].y == v[1].y && v[1].x == v[2].x) || (v[0].x == v[1].x && v[1].y == v[2].y);
    if (aligned)
        for (auto& x : v) {
            x.x = std::round(x.x);
            x.y = std::round(x.y);
        }
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, v, 4, order, 6);
}

void DrawList::Rect(Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    Color color) {
    glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Quad(texture, corners, uv, color);
}

void DrawList::Triangles(Texture* texture, const Vertex* vertices, std::size_t count) {
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<int>(i);
    Add(texture, vertices, count, order.data(), count);
}

DrawBatch& DrawList::BatchFor(Texture* texture) {
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().clip == clip))
        batches_.push_back({texture, clip, vertices_.size(), 0, indices_.size(), 0});
    return batches_.back();
}

void DrawList::Add(Texture* texture, const Vertex* v, std::size_t count, const int* idx, std::size_t icount) {
    if (clipPolygon.size() >= 3 || cutPolygon.size() >= 3) {
        Clipped(texture, v, idx, icount);
        return;
    }
    DrawBatch& batch = BatchFor(texture);
    int base = static_cast<int>(batch.vertexCount);
    vertices_.insert(vertices_.end(), v, v + count);
    batch.vertexCount += count;
    for (std::size_t i = 0; i < icount; ++i)
        indices_.push_back(base + idx[i]);
    batch.indexCount += icount;
}

// A rotated mask: cut each triangle to the mask and fan what remains. Outside a cut polygon is
// the part beyond its first edge, then the part inside that edge but beyond the second, and so
// on: convex pieces that tile the outside with no overlap.
void DrawList::Clipped(Texture* texture, const Vertex* v, const int* idx, std::size_t icount) {
    const float sign = Winding(clipPolygon), cutSign = Winding(cutPolygon);
    DrawBatch& batch = BatchFor(texture);
    std::vector<Vertex> poly, piece;
    for (std::size_t t = 0; t + 2 < icount; t += 3) {
        poly.assign({v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]});
        for (std::size_t i = 0; i < clipPolygon.size() && poly.size() >= 3; ++i)
            ClipEdge(poly, clipPolygon[i], clipPolygon[(i + 1) % clipPolygon.size()], sign);
        if (poly.size() < 3) continue;
        if (cutPolygon.size() < 3) {
            Fan(batch, poly);
            continue;
        }
        for (std::size_t i = 0; i < cutPolygon.size() && poly.size() >= 3; ++i) {
            glm::vec2 a = cutPolygon[i], b = cutPolygon[(i + 1) % cutPolygon.size()];
            piece = poly;
            ClipEdge(piece, a, b, -cutSign);
            if (piece.size() >= 3) Fan(batch, piece);
            ClipEdge(poly, a, b, cutSign);
        }
    }
}

float DrawList::Winding(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area >= 0 ? 1.0f : -1.0f;
}

void DrawList::Fan(DrawBatch& batch, const std::vector<Vertex>& poly) {
    int base = static_cast<int>(batch.vertexCount);
    vertices_.insert(vertices_.end(), poly.begin(), poly.end());
    batch.vertexCount += poly.size();
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i));
        indices_.push_back(base + static_cast<int>(i) + 1);
        batch.indexCount += 3;
    }
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    kept_.clear();
    clip = {};
    clipPolygon.clear();
    cutPolygon.clear();
    alpha = 1.0f;
}

} // namespace eng
