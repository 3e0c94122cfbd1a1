#pragma once
// What SDL reports of the display, the drawing device and the machine, for crash records.
#include <string>

namespace eng {

struct DisplayInfo {
    int screenWidth = 0, screenHeight = 0; // the display's current mode; the surface without one
    float dpi = 0.0f;                      // diagonal; 0 when the display does not say
    bool fullScreen = false;
    std::string graphicsName;   // the renderer's name, with its GL renderer where there is one
    std::string graphicsVendor; // SDL's video driver
    int graphicsMemoryMb = 0;   // no SDL query for it: the system's, which every renderer here draws from
    int maxTextureSize = 0;     // 0: the renderer sets no limit
    int systemMemoryMb = 0;
};

// Read anew at each call; without video (tests with no window) the surface size and the rest
// as far as SDL knows them.
DisplayInfo QueryDisplay();

} // namespace eng
