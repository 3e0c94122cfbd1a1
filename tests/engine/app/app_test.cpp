#include "engine/app/app.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class FrameCounter : public Component {
public:
    int* frames = nullptr;

protected:
    void OnUpdate() override { ++*frames; }
};

// A quit the game sends itself ends the loop before another frame runs on quitted objects.
TEST(App, AQuitFromTheGameEndsTheLoop) {
    World::ResetAll();
    App app({.width = 320, .height = 240, .vsync = false, .maxFps = 0, .pauseWhenUnfocused = false});
    ASSERT_TRUE(app.Open());
    int frames = 0;
    Object::Create("counter")->Add<FrameCounter>()->frames = &frames;
    EXPECT_TRUE(app.RunFrame());
    EXPECT_EQ(frames, 1);
    World::SendQuit();
    EXPECT_FALSE(app.RunFrame());
    EXPECT_FALSE(app.RunFrame());
    EXPECT_EQ(frames, 1);
    World::ResetAll();
}

} // namespace
