/*
 * Checks that layouts, scroll lists, sliders and text fields built with the ui kit take the right
 * place and answer pointer and text input. A test builds its widget on the fixture's canvas, steps
 * frames by hand, injects input at points taken from At, and reads back rectangles, values or what
 * its callbacks recorded. Canvas units equal screen pixels here, so the two can be mixed in the
 * sums.
 */
#include "ui_fixture.h"

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"

using namespace eng;

namespace {

class WidgetTest : public test::UiTest {
protected:
    // A vertical list 400 high with 20 rows of 100 and no padding or spacing.
    Object* List(int rows) {
        // With no spacing or padding the content is rows * 100 high: List(20) gives 2000, which
        // leaves 1600 to scroll.
        Object* list = ui::ScrollList(canvas, {.size = {500, 400}, .spacing = 0, .padding = {}});
        for (int i = 0; i < rows; ++i)
            Box("row" + std::to_string(i), {500, 100}, {0, 0}, ui::ScrollContent(list));
        return list;
    }
    // Leaves the finger down so that a test can look at the list in mid-drag; the caller has to
    // inject the release. The way is split into equal moves, one per frame, and steps must be
    // above 0 for the finger to move.
    static void Drag(glm::vec2 from, glm::vec2 by, int steps) {
        Input::InjectDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::InjectMove(from + by * (static_cast<float>(i) / steps));
            Step();
        }
    }
};

TEST_F(WidgetTest, ColumnRowAndGridPlaceChildrenAddedAtRunTime) {
    Object* col = ui::Column(
        canvas, {.size = {300, 0}, .spacing = 5, .padding = {10, 10, 10, 10}, .align = Align::TopLeft});
    Object* a = Box("a", {100, 50}, {}, col);
    Object* b = Box("b", {120, 40}, {}, col);
    auto topLeft = [&] { return At(col) - col->RectSize() * 0.5f; }; // screen y is down
    Step();
    EXPECT_EQ(col->RectSize(), glm::vec2(300, 10 + 50 + 5 + 40 + 10)) << "the column fits its children";
    // The centre is the padding plus half the child's size: (60, 35) from the corner for a. The
    // next child starts 5 below it, which puts b at (70, 85).
    EXPECT_EQ(At(a), topLeft() + glm::vec2(10 + 50, 10 + 25));
    EXPECT_EQ(At(b), topLeft() + glm::vec2(10 + 60, 10 + 50 + 5 + 20));

    Object* c = Box("c", {100, 30}, {}, col); // made by hand, not by the kit: placed in the next late update
    Step();
    EXPECT_EQ(At(c), topLeft() + glm::vec2(10 + 50, 10 + 50 + 5 + 40 + 5 + 15));
    // c moves up by b's height of 40 and one spacing of 5, from 125 to 80 below the top.
    b->SetActive(false);
    Step();
    EXPECT_EQ(col->RectSize().y, 10 + 50 + 5 + 30 + 10) << "hidden children take no room";
    EXPECT_EQ(At(c), topLeft() + glm::vec2(10 + 50, 10 + 50 + 5 + 15));

    Object* row = ui::Row(canvas, {.size = {500, 100}, .spacing = 10, .align = Align::Center});
    Object* r1 = ui::Panel(row, {.size = {100, 40}});
    Object* r2 = ui::Panel(row, {.size = {100, 60}});
    // Laid out as they are built: 210 wide in the middle of 500.
    EXPECT_EQ(At(r1) - At(row), glm::vec2(-55, 0));
    // The content starts at (500 - 210) / 2 = 145, so the centres are at 195 and 305, which is 55
    // to either side of 250.
    EXPECT_EQ(At(r2) - At(row), glm::vec2(55, 0));

    Object* grid = ui::Grid(canvas, {.size = {340, 0}, .cellSize = {100, 100}, .spacing = {20, 20}});
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(ui::Panel(grid, {.size = {1, 1}}));
    // No column count is given, so it follows from the width: 3 * 100 + 2 * 20 = 340. Five cells
    // then need two rows, 2 * 100 + 20 = 220. The last cell is in the second row and second
    // column, one step of 120 each way.
    EXPECT_EQ(grid->RectSize(), glm::vec2(340, 220)) << "three columns fit, two rows";
    EXPECT_EQ(At(cells[4]) - At(cells[0]), glm::vec2(120, 120));
    EXPECT_EQ(cells[4]->RectSize(), glm::vec2(100, 100));
}

TEST_F(WidgetTest, DragScrollsTheContentWithInertiaAndElasticEdges) {
    Object* list = List(20);
    auto* view = list->Get<ScrollView>();
    Object* content = ui::ScrollContent(list);
    Step();
    EXPECT_EQ(content->RectSize().y, 2000);
    EXPECT_EQ(view->NormalizedPosition().y, 1.0f) << "starts at the top";

    glm::vec2 c = At(list);
    Drag(c, {0, -300}, 6); // finger up the screen: content follows
    float moved = content->Rect().anchoredPosition.y;
    // The finger makes six moves of 50. The first one starts the drag and is not passed on, so 300
    // - 50 = 250 is left.
    EXPECT_FLOAT_EQ(moved, 250) << "the content follows the finger from where the drag began";
    Input::InjectUp(c + glm::vec2(0, -300));
    Step();
    float released = content->Rect().anchoredPosition.y;
    for (int i = 0; i < 10; ++i)
        Step();
    float coasted = content->Rect().anchoredPosition.y;
    EXPECT_GT(coasted, released + 10) << "inertia carries it on";
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(view->Velocity(), glm::vec2(0.0f));

    // Pulled past the top, it gives less than the finger and comes back.
    view->SetNormalizedPosition({0, 1});
    Step();
    // Content that followed the finger fully would move 200 - 50 = 150, so a value above -150
    // shows the resistance at the edge.
    Drag(c, {0, 200}, 4);
    float over = content->Rect().anchoredPosition.y;
    EXPECT_LT(over, 0.0f);
    EXPECT_GT(over, -150.0f);
    Input::InjectUp(c + glm::vec2(0, 200));
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_NEAR(content->Rect().anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(WidgetTest, DraggingAListDoesNotClickItsRows) {
    Object* list = List(20);
    int clicks = 0;
    Object* row = ui::ScrollContent(list)->Child(1);
    row->Add<Button>()->onClick.Add(Callback<>::Free("click", [&] { ++clicks; }));
    Step();
    Drag(At(row), {0, -100}, 4);
    // At(row) is worked out again because the row has moved with the content. The release is
    // therefore over the row, and it is the drag that prevents the click, not a miss.
    Input::InjectUp(At(row));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(ui::ScrollContent(list)->Rect().anchoredPosition.y, 0.0f);
    Tap(row);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, RowsScrolledOutOfTheViewTakeNoTaps) {
    Object* list = List(20);
    int clicks = 0;
    Object* row = ui::ScrollContent(list)->Child(6); // below the 400 high view
    row->Add<Button>()->onClick.Add(Callback<>::Free("click", [&] { ++clicks; }));
    Step();
    Tap(row);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndReportsChanges) {
    Object* o = ui::Slider(canvas, {.background = "",
                                    .fill = "",
                                    .handle = "",
                                    .size = {500, 40},
                                    .min = 0,
                                    .max = 10,
                                    .wholeNumbers = true});
    auto* s = o->Get<Slider>();
    std::vector<float> seen;
    s->onValueChanged.Add(Callback<float>::Free("seen", [&](float v) { seen.push_back(v); }));
    Step();
    glm::vec2 left = At(o) - glm::vec2(250, 0);
    Input::InjectDown(left + glm::vec2(150, 0));
    Step();
    Input::InjectMove(left + glm::vec2(400, 0));
    Step();
    Input::InjectMove(left + glm::vec2(900, 0));
    Step();
    Input::InjectUp(left + glm::vec2(900, 0));
    Step();
    // 500 pixels for a range of 10 makes 50 per unit: 150 gives 3 on the press itself, 400 gives
    // 8, and 900 is past the end and is held at 10. The release reports nothing more.
    EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
    EXPECT_EQ(o->Find("Fill")->Rect().anchorMax.x, 1.0f);
    s->SetValue(10);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetTest, TextFieldEditsUtf8AndReportsRealChanges) {
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    Object* o = ui::TextField(canvas, {.sprite = "",
                                       .placeholder = "Name",
                                       .maxLength = 6,
                                       .onChange = Callback<const std::string&>::Free(
                                           "c", [&](const std::string& s) { changes.push_back(s); }),
                                       .onEndEdit = Callback<const std::string&>::Free(
                                           "e", [&](const std::string& s) { ended.push_back(s); })});
    auto* field = o->Get<TextInput>();
    EXPECT_TRUE(o->Find("Placeholder")->ActiveSelf());
    Step();
    Tap(o);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());

    // Each injected text that changes something is reported on its own, even when several arrive
    // in one frame, so changes gets two entries from this step.
    Input::InjectText("Ké");
    Input::InjectText("\n"); // control characters are dropped: no change
    Input::InjectText("한");
    Step();
    EXPECT_EQ(field->Text(), "Ké한");
    EXPECT_FALSE(o->Find("Placeholder")->ActiveSelf());
    // The caret goes from 3, behind 한, to 2. Backspace then takes é, which is two bytes in UTF-8
    // but one character, and the caret ends at 1.
    Input::InjectKey(Key::Left);
    Input::InjectKey(Key::Backspace); // removes the whole é
    Step();
    EXPECT_EQ(field->Text(), "K한");
    EXPECT_EQ(field->Caret(), 1);
    // The limit of 6 counts characters, not bytes. K한 has 2, so abcd goes in at the caret between
    // them and efg is dropped.
    Input::InjectText("abcdefg"); // only four more fit
    Step();
    EXPECT_EQ(field->Text(), "Kabcd한");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ké", "Ké한", "K한", "Kabcd한"}));

    field->SetText("Kabcd한");
    EXPECT_EQ(changes.size(), 4u) << "the same text is no change";
    field->SetText("Mo");
    EXPECT_EQ(changes.back(), "Mo");

    Input::InjectKey(Key::Enter);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Mo"}));
    // The literal is split because b is a hex digit and would be read as part of the escape before
    // it. 0xff never occurs in UTF-8, and 0xc3 begins a two-byte character whose second byte is
    // missing.
    EXPECT_EQ(TextInput::Clean("a\xff"
                               "b\xc3"),
              "ab")
        << "broken bytes are dropped";
}

TEST_F(WidgetTest, TappingElsewhereEndsTheEdit) {
    Object* o = ui::TextField(canvas, {.sprite = "", .pos = {0, 300}});
    Object* other = Box("other", {200, 200}, {0, -300});
    Step();
    Tap(o);
    EXPECT_TRUE(o->Get<TextInput>()->IsFocused());
    Tap(other);
    EXPECT_FALSE(o->Get<TextInput>()->IsFocused());
}

} // namespace
