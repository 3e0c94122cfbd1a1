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
    Vertex v[6];
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        v[i] = MakeVertex(Apply(toScreen, local[order[i]]), uv[order[i]], color);
    Add(texture, v, 6);
}

void DrawList::Rect(Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    Color color) {
    glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Quad(texture, corners, uv, color);
}

void DrawList::Triangles(Texture* texture, const Vertex* vertices, std::size_t count) {
    Add(texture, vertices, count);
}

void DrawList::Add(Texture* texture, const Vertex* v, std::size_t count) {
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().clip == clip))
        batches_.push_back({texture, clip, indices_.size(), 0});
    DrawBatch& batch = batches_.back();
    auto push = [&](const Vertex& x) {
        indices_.push_back(static_cast<int>(vertices_.size()));
        vertices_.push_back(x);
        ++batch.indexCount;
    };
    if (clipPolygon.size() < 3) {
        for (std::size_t i = 0; i < count; ++i)
            push(v[i]);
        return;
    }
    // A rotated mask: cut each triangle to the mask and fan the remainder.
    float area = 0.0f;
    for (std::size_t i = 0; i < clipPolygon.size(); ++i) {
        glm::vec2 a = clipPolygon[i], b = clipPolygon[(i + 1) % clipPolygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float sign = area >= 0 ? 1.0f : -1.0f;
    for (std::size_t t = 0; t + 2 < count + 0; t += 3) {
        std::vector<Vertex> poly{v[t], v[t + 1], v[t + 2]};
        for (std::size_t i = 0; i < clipPolygon.size() && poly.size() >= 3; ++i)
            ClipEdge(poly, clipPolygon[i], clipPolygon[(i + 1) % clipPolygon.size()], sign);
        for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
            push(poly[0]);
            push(poly[i]);
            push(poly[i + 1]);
        }
    }
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    kept_.clear();
    clip = {};
    clipPolygon.clear();
    alpha = 1.0f;
}

} // namespace eng
