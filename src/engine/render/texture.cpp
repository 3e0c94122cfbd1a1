/*
 * Turns picture files, byte buffers and RGBA images into surfaces of one ARGB layout, and writes
 * images out as PNG or JPEG. Decoded pictures pass through ToRgba and blank ones are created in
 * kFormat, so AlphaAt and Upload can rely on that layout. A Texture owns its surface until
 * destruction, while Upload makes the renderer's copy on demand and ties it to a renderer
 * generation. Placing a texture on a page changes the coordinates it answers to, not its pixels.
 */
#include "engine/render/texture.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <SDL.h>
#include <SDL_image.h>
#include <atomic>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {
// The software renderer's own layout, so drawing needs no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

#if defined(__GLIBC__)
// Pages come and go with what is shown. Their pixels are mapped on their own, so that a page
// given back returns its memory to the system at once: the allocator would otherwise raise its
// threshold after the first large free and keep later pages in heaps that seldom shrink.
[[maybe_unused]] const bool kLargeBlocksMapped = [] { return mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1; }();
#endif

// The static's initializer runs once, and C++ makes other threads wait for it, so decode threads
// and the main thread may both call this first.
void InitImage() {
    static bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

// Takes over `s`: it is either returned as it is or freed after conversion, so callers must go on
// with the result alone. Null passes through, and a failed conversion also gives null.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == kFormat) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, kFormat, 0);
    SDL_FreeSurface(s);
    return converted;
}

// PNG or JPEG bytes in the renderer's layout; null when they do not decode.
SDL_Surface* DecodeBytes(std::span<const std::uint8_t> bytes) {
    InitImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` to the loader, which closes it even on failure. The bytes are borrowed and
    // need to last just for this call.
    return rw ? ToRgba(IMG_Load_RW(rw, 1)) : nullptr;
}

// Copies the pixels and leaves `s` to the caller to free; a null surface gives an empty image.
Image FromSurface(SDL_Surface* s) {
    Image img;
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // RGBA32 means R, G, B, A in byte order on either endianness, as Pixel reads them. The source
    // steps by its pitch, which may include padding; the target rows are packed at w * 4 bytes.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                      img.rgba.data(), s->w * 4);
    SDL_UnlockSurface(s);
    return img;
}
} // namespace

std::uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows are packed, so with width 10 the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool WritePng(const Image& image, const std::string& path) {
    InitImage();
    if (image.Empty()) return false;
    // The surface borrows the image's pixels without copying them, so freeing it leaves the vector
    // intact. The cast is there because SDL takes a non-const pointer; saving just reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        World::ReportException("cannot write an empty picture to \"" + path + "\"");
        return false;
    }
    bool ok = WritePng(image, path);
    if (!ok) World::ReportException("cannot write \"" + path + "\": " + SDL_GetError());
    return ok;
}

Image DecodeImage(std::span<const std::uint8_t> bytes) {
    SDL_Surface* s = DecodeBytes(bytes);
    Image img = FromSurface(s);
    SDL_FreeSurface(s);
    return img;
}

bool SaveJpeg(const Image& image, const std::string& path, int quality) {
    InitImage();
    if (image.Empty()) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SaveJPG(s, path.c_str(), quality) == 0;
    if (!ok) World::ReportException("cannot write \"" + path + "\": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Image LoadImage(const std::string& path) {
    InitImage();
    SDL_Surface* s = ToRgba(IMG_Load(path.c_str()));
    if (!s) {
        World::ReportException("cannot read picture \"" + path + "\": " + IMG_GetError());
        return {};
    }
    Image img = FromSurface(s);
    SDL_FreeSurface(s);
    return img;
}

// Takes ownership of `surface`, which must not be null: the size is read from it here, so the
// factories check first.
Texture::Texture(SDL_Surface* surface)
    : surface_(surface)
    , width_(surface->w)
    , height_(surface->h) {
    static std::atomic<std::uint64_t> next{1}; // pictures are decoded on other threads too
    id_ = next++;
}

Texture::~Texture() {
    // Destroying a renderer frees its textures too, so a copy from an earlier generation is
    // already gone and must not be destroyed again.
    if (gpu_ && generation_ == Renderer::Generation()) SDL_DestroyTexture(gpu_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const std::uint8_t> bytes) {
    SDL_Surface* s = DecodeBytes(bytes);
    if (!s) {
        World::ReportException(std::string("cannot decode picture bytes: ") + IMG_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(s));
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    InitImage();
    SDL_Surface* s = ToRgba(IMG_Load(path.c_str()));
    if (!s) {
        World::ReportException("cannot read picture \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(s));
}

// Touches no renderer, since the GPU copy waits for Upload; that is what lets it run on a worker.
std::shared_ptr<Texture> Texture::Decode(const std::string& path) {
    InitImage();
    SDL_Surface* s = ToRgba(IMG_Load(path.c_str()));
    return s ? std::shared_ptr<Texture>(new Texture(s)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto t = Blank(image.width, image.height);
    if (!t) return nullptr;
    SDL_LockSurface(t->surface_);
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      kFormat, t->surface_->pixels, t->surface_->pitch);
    SDL_UnlockSurface(t->surface_);
    return t;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!s) {
        World::ReportException(std::string("cannot make a picture: ") + SDL_GetError());
        return nullptr;
    }
    // Zero is transparent black in this layout, so areas not yet drawn into stay invisible.
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Texture>(new Texture(s));
}

void Texture::PlaceOnPage(int pageWidth, int pageHeight, int x, int y) {
    width_ = pageWidth;
    height_ = pageHeight;
    originX_ = x;
    originY_ = y;
}

// A texture placed at (0, 0) with its surface's own size still counts as whole.
bool Texture::IsPiece() const {
    return originX_ != 0 || originY_ != 0 || width_ != surface_->w || height_ != surface_->h;
}

std::uint8_t Texture::AlphaAt(int x, int y) const {
    // From page to surface coordinates: for a piece at (128, 0), page pixel (130, 5) becomes (2,
    // 5). Page pixels outside the piece then fail the range check and read as 0.
    x -= originX_;
    y -= originY_;
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
    Uint32 pixel;
    // Copying into a Uint32 gives the packed ARGB value, whose top byte is alpha on either
    // endianness: 0x80FF0000 gives 128.
    std::memcpy(&pixel, row + x * 4, 4);
    return static_cast<std::uint8_t>(pixel >> 24);
}

SDL_Texture* Texture::Upload() {
    Renderer* r = Renderer::Current();
    if (!r) return nullptr;
    // The old pointer is dropped, not destroyed, and a new copy is made below from the surface,
    // which outlives renderers.
    if (gpu_ && generation_ != Renderer::Generation()) gpu_ = nullptr; // went with its renderer
    if (!gpu_) {
        // Sized by the surface, not by width_ and height_, which are the whole page's for a piece.
        gpu_ = SDL_CreateTexture(r->Native(), kFormat, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
        if (!gpu_) {
            World::ReportException(std::string("cannot upload a picture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        // Smooth scaling costs the software renderer a slow path; it draws nearest.
        SDL_SetTextureScaleMode(gpu_, r->IsSoftware() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        generation_ = Renderer::Generation();
        // A new texture has undefined contents, so the pixels must be sent even if the surface has
        // not changed since the last upload.
        dirty_ = true;
    }
    // Several MarkDirty calls between draws cost one full upload here.
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return gpu_;
}

} // namespace eng
