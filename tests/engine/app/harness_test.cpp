/*
 * Drives whole runs through a Harness: it draws from the seeded random source, taps a button,
 * saves a frame as a picture and reads the collected errors. Each test builds its Harness first,
 * because the static scene, random and UI calls after it work on shared state.
 */
#include "engine/app/harness.h"

#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The same seed and the same touches give the same run, and every run starts from nothing.
TEST(Harness, ReplaysTheSameRunAndStartsFresh) {
    std::vector<int> draws[2];
    for (auto& list : draws) {
        Harness h({.seed = 77});
        EXPECT_EQ(World::RootCount(), 0u);
        EXPECT_EQ(Time::Now(), 0.0);
        for (int i = 0; i < 5; ++i)
            list.push_back(Random::Range(0, 1000));
        // Left alive on purpose: the second pass expects zero root objects, so a new Harness has
        // to clear what the last run created.
        Object::Create("left behind");
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(Harness, TapsReachButtonsAndFramesBecomePictures) {
    Harness h({.width = 1440, .height = 1080});
    int clicks = 0;
    Object* canvas = ui::Canvas();
    ui::Fill(ui::Image(canvas, "ui_title_picture_heart"));
    Object* play = ui::Button(canvas, "Play",
                              {.size = {400, 140}, .onClick = Callback<>::Free("count", [&] { ++clicks; })});
    h.Step();
    h.Tap(*play);
    h.Step();
    EXPECT_EQ(clicks, 1);
    std::string path = h.Folder() / "frame.png";
    ASSERT_TRUE(h.Capture(path));
    Image picture = LoadImage(path);
    ASSERT_EQ(picture.width, 1440);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST(Harness, MissingArtIsAnError) {
    Harness h;
    ui::Image(ui::Canvas(), "no_such_sprite");
    h.Step();
    EXPECT_FALSE(h.Errors().empty());
}

} // namespace
