#pragma once
// A screen the size of the reference canvas, so canvas units are pixels (y flipped), and frames
// stepped by hand.
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/kit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace eng::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        Input::Install();
        Screen::SetSize(1920, 1440);
        World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        canvas = ui::Canvas();
    }
    void TearDown() override {
        World::SetErrorSink(nullptr);
        World::ResetAll();
    }
    static void Step(float dt = 1.0f / 60.0f) {
        World::Frame(dt);
        World::EndFrame();
    }
    // The centre of an object's rectangle in screen pixels.
    static glm::vec2 At(const Object* o) {
        for (Canvas* c : World::FindAllActive<Canvas>()) // fitted to the screen as drawing would
            if (c->IsRoot()) c->Refresh();
        glm::vec2 sum{0.0f};
        for (auto p : RectScreenQuad(*o))
            sum += p;
        return sum * 0.25f;
    }
    // A plain rectangle that takes taps (no sprite: it draws nothing but hit tests as a rectangle).
    Object* Box(const std::string& name, glm::vec2 size, glm::vec2 pos = {0.0f, 0.0f},
                Object* parent = nullptr) {
        Object* o = Object::Create(name, parent ? parent : canvas);
        o->Rect().sizeDelta = size;
        o->Rect().anchoredPosition = pos;
        o->Add<Sprite>();
        return o;
    }
    static void Tap(const Object* o) {
        Input::InjectTap(At(o));
        Step();
    }
    Object* canvas = nullptr;
    std::vector<std::string> errors;
};

} // namespace eng::test
