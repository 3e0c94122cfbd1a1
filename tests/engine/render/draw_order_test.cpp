/*
 * Checks the order in which graphics are collected for drawing, from the back to the front. Each
 * test builds a small tree with the helpers, then compares the names that Order returns as one
 * string. World sprites and camera canvases are sorted together by depth, and overlay canvases
 * follow by sorting order, with tree order settling ties.
 */
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        Screen::SetSize(1440, 1080);
    }
    void TearDown() override { World::ResetAll(); }

    // The z is local, so under a parent it adds to the parent's own z.
    static Object* Thing(const std::string& name, float z, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->SetLocalPosition({0.0f, 0.0f, z});
        o->Add<Sprite>();
        return o;
    }
    static Object* Ui(const std::string& name, Object* parent) {
        Object* o = Object::Create(name, parent);
        o->Rect();
        o->Add<Sprite>();
        return o;
    }
    static Object* CanvasRoot(const std::string& name, CanvasMode mode, int order, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        auto* c = o->Add<Canvas>();
        c->mode = mode;
        c->sortingOrder = order;
        return o;
    }
    // Collects afresh on each call, so a test can change the tree and ask again. Names are joined
    // by spaces, as in "a c b", and the first is drawn first.
    static std::string Order() {
        std::vector<GraphicEntry> entries;
        CollectGraphics(entries);
        std::string out;
        for (auto& e : entries)
            out += (out.empty() ? "" : " ") + e.graphic->Name();
        return out;
    }
};

TEST_F(DrawOrder, WorldSpritesFarthestFirstAndTiesInTreeOrder) {
    Thing("near", -75.0f);
    Thing("far", 5.0f);
    Object* board = Thing("board", 0.0f);
    Thing("tile", 0.0f, board);
    // Summed z: -10 + 10 lands on the same depth as the tile, later in the tree.
    Thing("block", 10.0f, Thing("lift", -10.0f, board));
    Thing("deep", -1900.0f);
    Thing("behindEye", -2100.0f);
    // A larger z is farther away: far at 5, then board, tile and block at 0 in tree order, then
    // lift at -10, near at -75 and deep at -1900. The block is drawn before its own parent because
    // its summed depth is greater, and the sprite at -2100 is left out.
    EXPECT_EQ(Order(), "far board tile block lift near deep");
}

TEST_F(DrawOrder, HiddenObjectsAndDisabledGraphicsAreLeftOut) {
    Thing("a", 0.0f);
    Thing("b", 0.0f)->SetActive(false);
    Thing("c", 0.0f)->Get<Sprite>()->SetEnabled(false);
    Object* parent = Thing("p", 0.0f);
    Thing("child", 0.0f, parent);
    // The child stays active itself and is hidden through its parent.
    parent->SetActive(false);
    EXPECT_EQ(Order(), "a");
}

TEST_F(DrawOrder, CameraCanvasSitsAtItsPlaneAndOverlaysComeLast) {
    Object::Create("cam")->Add<Camera>();
    Object* hud = CanvasRoot("hud", CanvasMode::Camera, 0);
    hud->Get<Canvas>()->planeDistance = 1000.0f; // world z -1000
    Ui("hudA", hud);
    Ui("hudB", hud);
    Object* top = CanvasRoot("top", CanvasMode::Overlay, 5);
    Ui("topA", top);
    Object* low = CanvasRoot("low", CanvasMode::Overlay, 1);
    Ui("lowA", low);
    Thing("fx", -1500.0f);
    Thing("block", 0.0f);
    // The hud's graphics take the depth of its plane, -1000, so they fall between block at 0 and
    // fx at -1500. The overlays ignore depth and go by sorting order, 1 before 5, although the
    // higher one was created first.
    EXPECT_EQ(Order(), "block hudA hudB fx lowA topA");
    EXPECT_FLOAT_EQ(hud->WorldZ(), -1000.0f);
}

TEST_F(DrawOrder, NestedCanvasOverridingSortingTakesItsOwnOrder) {
    Object* root = CanvasRoot("root", CanvasMode::Overlay, 0);
    Ui("x", root);
    Object* popup = CanvasRoot("popup", CanvasMode::Overlay, 10, root);
    popup->Get<Canvas>()->overrideSorting = true;
    popup->Rect();
    Ui("y", popup);
    Object* inline_ = CanvasRoot("inline", CanvasMode::Overlay, 99, root); // no override: tree order
    inline_->Rect();
    Ui("i", inline_);
    Ui("z", root);
    Object* other = CanvasRoot("other", CanvasMode::Overlay, 5);
    Ui("w", other);
    // The inline canvas does not override, so its 99 is ignored and i stays between x and z within
    // root's order 0. Then comes w at 5 and y at 10.
    EXPECT_EQ(Order(), "x i z w y");

    std::vector<GraphicEntry> entries;
    CollectGraphics(entries);
    // An entry names the nearest canvas above its graphic, even one that does not override
    // sorting: i belongs to the inline canvas, not to root.
    EXPECT_EQ(entries[0].canvas, root->Get<Canvas>());
    EXPECT_EQ(entries[1].canvas, inline_->Get<Canvas>());
    EXPECT_EQ(entries[4].canvas, popup->Get<Canvas>());

    // The order is compared with root's 0, so -1 moves the popup's content ahead of everything in
    // its parent.
    popup->Get<Canvas>()->sortingOrder = -1; // below its own parent's content
    EXPECT_EQ(Order(), "y x i z w");
}

TEST_F(DrawOrder, SiblingIndexChangesTheOrderInsideACanvas) {
    Object* root = CanvasRoot("root", CanvasMode::Overlay, 0);
    Ui("a", root);
    Object* b = Ui("b", root);
    Ui("c", root);
    // Moves b behind c among root's children without recreating it, and the drawing order follows.
    b->SetAsLastSibling();
    EXPECT_EQ(Order(), "a c b");
}

} // namespace
