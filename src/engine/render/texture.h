#pragma once
// Pictures: pixels kept in memory and uploaded to the renderer on first draw, so they can be made
// (and hit-tested) before any window exists. Shared ownership: a widget's picture lives as long as
// something shows it, and a weak_ptr tests as gone after that.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// Straight-alpha RGBA pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t Pixel(int x, int y) const; // 0xRRGGBBAA
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Writes a PNG; false (and an error report) on failure.
bool SavePng(const Image& image, const std::string& path);
bool SaveJpeg(const Image& image, const std::string& path, int quality = 90);
// Reads a PNG or JPEG file; empty image (and an error report) on failure.
Image LoadImage(const std::string& path);
// For another thread, without the error report: PNG or JPEG bytes (empty image when undecodable),
// and a PNG written (false when it cannot be).
Image DecodeImage(std::span<const std::uint8_t> bytes);
bool WritePng(const Image& image, const std::string& path);

class Texture {
public:
    // PNG or JPEG bytes (a downloaded picture); null, with an error report, when undecodable.
    static std::shared_ptr<Texture> FromBytes(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // FromFile without the error report, for another thread: null when unreadable.
    static std::shared_ptr<Texture> Decode(const std::string& path);
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // An empty picture to draw into (the glyph atlas).
    static std::shared_ptr<Texture> Blank(int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Its size as texture coordinates see it: the page's, for a piece of a page.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A piece of a larger page: its pixels are the page's from (x, y) on, and coordinates (and
    // AlphaAt) are the page's, so that a picture cut out with it samples exactly as on the page.
    void PlaceOnPage(int pageWidth, int pageHeight, int x, int y);
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    bool IsPiece() const;
    // Alpha 0..255 at a pixel; 0 outside.
    std::uint8_t AlphaAt(int x, int y) const;
    // Pixels were changed in Surface(): upload again before the next draw.
    void MarkDirty() {
        dirty_ = true;
        ++version_;
    }
    // Which picture, and which state of its pixels: a frame drawn from the same two looks the same
    // (an address may come back for another picture; an id never does).
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    SDL_Surface* Surface() const { return surface_; }
    // The renderer's copy, made or refreshed on demand; null without a renderer.
    SDL_Texture* Upload();

private:
    explicit Texture(SDL_Surface* surface);
    SDL_Surface* surface_ = nullptr; // ARGB8888
    SDL_Texture* gpu_ = nullptr;
    unsigned generation_ = 0; // the renderer the gpu copy belongs to
    std::uint64_t id_ = 0, version_ = 0;
    int width_ = 0, height_ = 0;
    int originX_ = 0, originY_ = 0;
    bool dirty_ = true;
};

} // namespace eng
