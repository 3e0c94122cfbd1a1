#pragma once
// The triangles of one frame, batched by texture and clip: consecutive triangles that share
// both go to the GPU in one call. Quads share their corners through indices, which also lets
// the software renderer draw unrotated quads as fast rectangle copies.
#include "engine/render/graphic.h"

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// Laid out like SDL_Vertex, so a batch is handed over without copying.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool enabled = false;
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawBatch {
    Texture* texture = nullptr; // null draws untextured colour
    ClipRect clip;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0; // indices count from firstVertex
};

class DrawList {
public:
    // Set by the renderer before each graphic emits.
    glm::mat3 toScreen{1.0f};      // the graphic's local space -> pixels
    glm::mat3 worldToScreen{1.0f}; // its canvas's (or the world's) space -> pixels
    float alpha = 1.0f;            // group alpha from ancestors
    ClipRect clip;
    // A convex clip polygon in pixels (rotated masks); empty means none.
    std::vector<glm::vec2> clipPolygon;
    // A convex polygon in pixels whose inside is cut away (a mask kept outside); empty means none.
    std::vector<glm::vec2> cutPolygon;

    // A quad from local corners (bl, br, tr, tl) with uvs in the texture's 0..1 space.
    void Quad(Texture* texture, const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], Color color);
    // An axis-aligned local rectangle with a uv rectangle (u0,v0 at min corner).
    void Rect(Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color);
    // Triangles given in screen pixels (already transformed).
    void Triangles(Texture* texture, const Vertex* vertices, std::size_t count);

    void Clear();
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    // Textures referenced by this frame stay alive until the list is cleared.
    void Keep(std::shared_ptr<Texture> texture) { kept_.push_back(std::move(texture)); }

    static Vertex MakeVertex(glm::vec2 screen, glm::vec2 uv, Color color);

private:
    // Vertices with triangle indices into them.
    void Add(Texture* texture, const Vertex* vertices, std::size_t count, const int* indices,
             std::size_t icount);
    void Clipped(Texture* texture, const Vertex* vertices, const int* indices, std::size_t icount);
    void Fan(DrawBatch& batch, const std::vector<Vertex>& polygon);
    static float Winding(const std::vector<glm::vec2>& polygon);
    DrawBatch& BatchFor(Texture* texture);
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<std::shared_ptr<Texture>> kept_;
};

} // namespace eng
