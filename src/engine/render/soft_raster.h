#pragma once
// The software renderer's own pixel loops: textured, tinted triangles written straight into 32-bit
// ARGB pixels, nearest sampling and source-over blending, with the same arithmetic SDL's blitters
// use. Unrotated quads take a rectangle loop; fully transparent texels are skipped and opaque ones
// copied, which is where most of a frame's pixels go.
#include "engine/render/draw_list.h"

struct SDL_Surface;

namespace eng {

// Where a texture sits when it is a piece of a larger page: the page's size, which texture
// coordinates are scaled by, and the piece's corner on it. All 0: the texture is a page itself.
struct PagePlace {
    int width = 0, height = 0, x = 0, y = 0;
};

// Draws the triangles (three indices each, counting from `vertices`) into `target`, inside `clip`
// when it is enabled. A null texture draws plain colour.
void RasterTriangles(SDL_Surface* target, const ClipRect& clip, SDL_Surface* texture, const Vertex* vertices,
                     const int* indices, int indexCount, const PagePlace& place = {});
// The pixel loops draw a batch piece by piece, each from its own vertices only: an unrotated quad
// as a rectangle (six indices), anything else as a triangle (three). The indices the next piece
// takes, of the `left` (three at least) from `indices` on.
int RasterPieceSize(const Vertex* vertices, const int* indices, int left);

} // namespace eng
