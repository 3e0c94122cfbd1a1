// The episode carousel on its own: which items have live cells, where they stand, how a drag,
// a flick and a tap move it, and what a confirmed tap hands on.
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "engine/ui/kit.h"
#include "game/framework/game_state.h"
#include "game/lobby/windows/cover_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

class RecordingCell : public UICoverflowCellBase {
public:
    std::string CellName() const override { return "Recording"; }
    void CurrentFocused(bool focused) override {
        if (focused) ++focusedCount;
    }
    int focusedCount = 0;
};

constexpr int kWidth = 1000;

class CoverFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        eng::Screen::SetSize(kWidth, 600);
        DefineValues::CanvasScaleFactor = 1.0f;
        eng::Object* flow = eng::Object::Create("Flow", eng::ui::Canvas());
        view = flow->Add<UICoverFlowView>();
        layoutObject = eng::Object::Create("Layout", flow);
        layout = layoutObject->Add<CoverFlowLayout>();
        view->layout = layout;
        view->cellName = "Recording";
        view->cell = [](eng::Object* owner) -> UICoverflowCellBase* {
            eng::Object* o = eng::Object::Create("Cell", owner);
            o->Rect().sizeDelta = {100.0f, 100.0f};
            return o->Add<RecordingCell>();
        };
        CellPoolService::Instance()->Init();
        view->Setup();
    }
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        eng::World::ResetAll();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::World::Frame(1.0f / 60.0f);
            eng::World::EndFrame();
        }
    }
    void Fill(int count, int index) {
        std::vector<std::any> data;
        for (int i = 0; i < count; ++i)
            data.emplace_back(i);
        view->SetData(std::move(data));
        view->SelectCellIndex(index);
        Frames(2);
    }
    std::vector<int> LiveIndices() const {
        std::vector<int> out;
        for (auto& c : view->cells)
            if (c) out.push_back(c->Index);
        std::sort(out.begin(), out.end());
        return out;
    }
    RecordingCell* Cell(int index) const {
        for (auto& c : view->cells)
            if (c && c->Index == index) return static_cast<RecordingCell*>(c.Get());
        return nullptr;
    }
    // One finger from x0 to x1 (screen pixels) over `frames` frames of `dt` seconds, then lifted.
    void Swipe(float x0, float x1, int frames, float dt) {
        eng::Input::InjectDown({x0, 300.0f});
        eng::World::Frame(dt);
        eng::World::EndFrame();
        for (int i = 1; i <= frames; ++i) {
            eng::Input::InjectMove(
                {x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 300.0f});
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
        eng::Input::InjectUp({x1, 300.0f});
        eng::World::Frame(dt);
        eng::World::EndFrame();
    }

    UICoverFlowView* view = nullptr;
    eng::Object* layoutObject = nullptr;
    CoverFlowLayout* layout = nullptr;
    std::vector<std::string> errors;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

TEST_F(CoverFlowTest, OnlyTheWindowAroundTheMiddleHasLiveCells) {
    struct Case {
        int count, index, first, last;
    };
    // With 16 cells wanted a row keeps 17 alive at its ends and in the middle.
    for (Case c : {Case{10, 0, 0, 9}, Case{30, 0, 0, 16}, Case{30, 15, 7, 23}, Case{30, 29, 13, 29}}) {
        Fill(c.count, c.index);
        EXPECT_EQ(LiveIndices(), Range(c.first, c.last)) << c.count << " items at " << c.index;
    }
    // Cells that leave the window are gone, not hidden.
    Fill(30, 0);
    eng::Ref<RecordingCell> leaving(Cell(0));
    Fill(30, 29);
    EXPECT_FALSE(leaving);
    Fill(0, 0);
    EXPECT_TRUE(view->cells.empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CoverFlowTest, TheMiddleCellIsLargestAndTheScaleStepsDownAtOneOffset) {
    struct Case {
        float offset, scale;
    };
    for (Case c : {Case{0.0f, 1.16f}, Case{0.5f, 1.06f}, Case{-0.5f, 1.06f}, Case{0.8f, 1.0f},
                   Case{0.99f, 1.0f}, Case{1.0f, 0.8f}, Case{-3.0f, 0.8f}})
        EXPECT_NEAR(layout->Scale(c.offset, 0).x, c.scale, 1e-4f) << c.offset;
    // The middle stands 0.3 widths right of the layout object, neighbours 0.2 widths apart.
    Fill(10, 4);
    float origin = layoutObject->Position().x;
    EXPECT_NEAR(Cell(4)->GetObject().Position().x - origin, 300.0f, 0.5f);
    EXPECT_NEAR(Cell(3)->GetObject().Position().x - origin, 100.0f, 0.5f);
    EXPECT_NEAR(Cell(6)->GetObject().Position().x - origin, 700.0f, 0.5f);
    EXPECT_NEAR(Cell(4)->GetObject().LocalScale().x, 1.16f, 1e-4f);
    EXPECT_NEAR(Cell(5)->GetObject().LocalScale().x, 0.8f, 1e-4f);
    EXPECT_EQ(Cell(4)->focusedCount, 1);
    EXPECT_EQ(Cell(5)->focusedCount, 0);
}

TEST_F(CoverFlowTest, ARingJoinsTheEnds) {
    layout->wrap = true;
    Fill(8, 0);
    EXPECT_EQ(LiveIndices(), Range(0, 7));
    float origin = layoutObject->Position().x;
    EXPECT_NEAR(Cell(7)->FlowIndexOffset, -1.0f, 1e-6f);
    EXPECT_NEAR(Cell(7)->GetObject().Position().x - origin, 100.0f, 0.5f);
    view->StepLeft();
    EXPECT_EQ(layout->CurrentIndex, 7.0f);
    view->StepRight();
    EXPECT_EQ(layout->CurrentIndex, 0.0f);
}

TEST_F(CoverFlowTest, StepsStopAtTheEndsOfARow) {
    Fill(5, 4);
    view->Dirty = false;
    view->StepRight();
    EXPECT_EQ(layout->CurrentIndex, 4.0f);
    EXPECT_FALSE(view->Dirty);
    layout->CurrentIndex = 2.5f;
    view->StepRight(); // from between two items: the next whole one beyond
    EXPECT_EQ(layout->CurrentIndex, 3.0f);
    layout->CurrentIndex = 2.5f;
    view->StepLeft();
    EXPECT_EQ(layout->CurrentIndex, 2.0f);
    layout->CurrentIndex = -0.4f;
    view->StepLeft();
    EXPECT_EQ(layout->CurrentIndex, 0.0f);
}

TEST_F(CoverFlowTest, ALiftedFingerSnapsToTheNearestItemHalvesToEven) {
    struct Case {
        float at;
        float snapped;
    };
    Fill(10, 0);
    for (Case c :
         {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{3.4f, 3.0f}, Case{-0.6f, 0.0f}, Case{12.0f, 9.0f}}) {
        layout->CurrentIndex = c.at;
        view->StopDrag(); // no finger: no flick
        EXPECT_EQ(layout->CurrentIndex, c.snapped) << c.at;
    }
}

TEST_F(CoverFlowTest, AQuickShortSwipeIsAFlickAndASlowOneOnlyDrags) {
    view->dragEnabled = true;
    struct Case {
        float pixels; // finger movement to the left
        int frames;
        float dt;
        float ends;
        const char* what;
    };
    for (Case c : {
             // 40 px = 0.04 widths: under the drag threshold; slow, it leaves the index alone.
             Case{40.0f, 24, 1.0f / 60.0f, 4.0f, "slow short"},
             Case{40.0f, 6, 1.0f / 60.0f, 5.0f, "quick short"},
             // 100 px drags 0.1 items; within 0.3 s that is a flick to the next item, slower it snaps back.
             Case{100.0f, 10, 0.02f, 5.0f, "quick long"},
             Case{100.0f, 24, 1.0f / 60.0f, 4.0f, "slow long"},
             Case{-100.0f, 10, 0.02f, 3.0f, "quick long to the right"},
             // Two canvas units already count as a flick.
             Case{2.0f, 4, 1.0f / 60.0f, 5.0f, "two units"},
             Case{1.0f, 4, 1.0f / 60.0f, 4.0f, "one unit"},
             // Too far for a flick: the drag position is rounded.
             Case{700.0f, 10, 0.02f, 5.0f, "far"},
         }) {
        Fill(10, 4);
        float held = static_cast<float>(c.frames + 1) * c.dt;
        Swipe(500.0f, 500.0f - c.pixels, c.frames, c.dt);
        EXPECT_EQ(layout->CurrentIndex, c.ends) << c.what << " held " << held;
        EXPECT_EQ(view->dragState, UICollectionView::DragState::None) << c.what;
    }
}

// Only a move moves the carousel: a finger lifted somewhere else, with no move between, leaves it.
TEST_F(CoverFlowTest, ALiftAtANewPlaceWithNoMoveLeavesTheCarousel) {
    view->dragEnabled = true;
    Fill(10, 4);
    Swipe(500.0f, 200.0f, 0, 1.0f / 60.0f);
    EXPECT_EQ(layout->CurrentIndex, 4.0f);
    EXPECT_EQ(view->dragState, UICollectionView::DragState::None);
}

TEST_F(CoverFlowTest, ATapCentresItsCellAndOnlyAConfirmationSwitches) {
    Fill(10, 0);
    std::vector<std::vector<int>> switched;
    view->RegClickEvent([&](int no, int sub, bool user) { switched.push_back({no, sub, user ? 1 : 0}); });
    CellClickParam select;
    Cell(3)->OnClickEvent(Cell(3), &select);
    EXPECT_EQ(layout->CurrentIndex, 3.0f);
    EXPECT_TRUE(switched.empty());
    CellClickParam enter{.IsConfirmation = true, .episodeID = 2, .episodeSubID = 1};
    Cell(2)->OnClickEvent(Cell(2), &enter);
    EXPECT_EQ(layout->CurrentIndex, 2.0f);
    EXPECT_EQ(switched, (std::vector<std::vector<int>>{{2, 1, 1}}));
    // During a drag a tap does not move the carousel.
    view->dragState = UICollectionView::DragState::Dragging;
    Cell(5)->OnClickEvent(Cell(5), &select);
    EXPECT_EQ(layout->CurrentIndex, 2.0f);
}

TEST_F(CoverFlowTest, AnUnknownCellNameIsReportedAndMakesNoCell) {
    EXPECT_EQ(CellPoolService::Instance()->CreateCell("Nobody", view->ObjectPtr()), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nobody"), std::string::npos);
}

} // namespace
} // namespace game
