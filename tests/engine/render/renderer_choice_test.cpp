#include "engine/render/renderer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// GL renderer strings as drivers report them: the processor's rasterisers are drawn around, a
// real GPU is kept, and `gpu` or `software` overrides the guess either way.
TEST(RendererChoice, ProcessorRasterisersGoToTheOwnSoftwarePath) {
    struct Case {
        RendererChoice choice;
        bool accelerated;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {RendererChoice::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererChoice::Auto, true, "softpipe", true},
        {RendererChoice::Auto, true, "Mesa DRI swrast", true},
        {RendererChoice::Auto, true, "Software Rasterizer", true},
        {RendererChoice::Auto, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {RendererChoice::Auto, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {RendererChoice::Auto, true, "", false}, // not GL: nothing says it runs on the processor
        {RendererChoice::Auto, false, "", true},
        {RendererChoice::Gpu, true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererChoice::Gpu, false, "", true}, // nothing to force: still a picture
        {RendererChoice::Software, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawsInSoftware(c.choice, c.accelerated, c.gl), c.software)
            << static_cast<int>(c.choice) << " " << c.accelerated << " '" << c.gl << "'";
}

TEST(RendererChoice, SettingWordsAreExact) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    for (const char* bad : {"", "GPU", "soft", "opengl"})
        EXPECT_EQ(ParseRendererChoice(bad), std::nullopt) << bad;
}

} // namespace
