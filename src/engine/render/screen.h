#pragma once
// The drawable surface in pixels. Without a window (tests) it keeps whatever size was set.
namespace eng {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace eng
