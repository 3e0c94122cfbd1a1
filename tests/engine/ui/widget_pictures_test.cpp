// Every widget drawn offscreen at 4:3 and 20:9 with the game's own art, so their look can be
// checked by eye. Pictures go to $GABLEMOOR_PICTURES (or the temp folder).
#include "ui_fixture.h"

#include "engine/io/folders.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace eng;

namespace {

// --- the widget sheet ------------------------------------------------------------------------------

struct Sheet {
    // The three objects that the test puts into a state before it takes the picture: this one is
    // held down, field gets the focus and list is scrolled. They belong to the world, so a Sheet
    // is good only until the TearDown of its pass.
    Object* pressed = nullptr;
    Object* field = nullptr;
    Object* list = nullptr;
};

Sheet BuildSheet(Object* canvas) {
    Sheet s;
    Object* back = ui::Image(canvas, "ui_title_picture_heart", {.name = "Back", .size = {10, 10}});
    ui::Fill(back);
    Object* window = ui::Panel(canvas, {.name = "Window", .sprite = "ui_panel_normal", .size = {1800, 800}});
    ui::Label(window, "Widgets",
              {.size = {600, 90}, .pos = {0, -20}, .anchor = {0.5f, 1}, .pivot = {0.5f, 1}});

    // Anchor and pivot (0, 1) are the top left corner and y counts upwards, so the column starts
    // 110 below the window's top. The title ends there as well: 20 down plus 90 high.
    Object* left = ui::Column(window, {.name = "Left",
                                       .pos = {60, -110},
                                       .anchor = {0, 1},
                                       .pivot = {0, 1},
                                       .spacing = 20,
                                       .align = Align::TopLeft});
    // Three buttons of 240 and two gaps of 24 make 768. Starting at 60 they end at about 828,
    // clear of the list, whose left edge is at 1800 - 420 - 380 = 1000.
    Object* buttons = ui::Row(left, {.name = "Buttons", .spacing = 24});
    ui::Button(buttons, "Play", {.sprite = "ui_button_green_normal", .size = {240, 110}});
    s.pressed = ui::Button(buttons, "Pressed", {.sprite = "ui_button_green_normal", .size = {240, 110}});
    ui::Button(buttons, "Off",
               {.sprite = "ui_button_orange_normal", .size = {240, 110}, .interactable = false});
    ui::Button(left, "Collect",
               {.sprite = "ui_button_orange_normal", .size = {420, 120}, .icon = "icon_star"});

    // Made before the toggles because their options take its pointer. Music starts on and Sound
    // off, so the picture shows both looks.
    auto* group = window->Add<ToggleGroup>();
    Object* toggles = ui::Row(left, {.name = "Toggles", .spacing = 200});
    ui::Toggle(toggles, {.isOn = true, .group = group, .text = "Music"});
    ui::Toggle(toggles, {.group = group, .text = "Sound"});
    ui::Slider(left, {.size = {640, 40}, .value = 0.6f});
    s.field = ui::TextField(left, {.size = {640, 90}, .text = "Gable", .placeholder = "Your name"});
    ui::TextField(left, {.name = "Empty", .size = {640, 90}, .placeholder = "Your name"});

    s.list = ui::ScrollList(window, {.sprite = "ui_panel_inner_normal",
                                     .size = {380, 640},
                                     .pos = {-420, -110},
                                     .anchor = {1, 1},
                                     .pivot = {1, 1}});
    // Nine rows of 110 need at least 990 in a list 640 high, so there is something to scroll.
    for (int i = 0; i < 9; ++i) {
        Object* row = ui::Panel(ui::ScrollContent(s.list),
                                {.name = "Row", .sprite = "ui_panel_inner_normal", .size = {348, 110}});
        ui::Image(row, "icon_star",
                  {.size = {80, 80}, .pos = {20, 0}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
        ui::Label(row, "Room " + std::to_string(i + 1),
                  {.size = {260, 60},
                   .pos = {120, 0},
                   .anchor = {0, 0.5f},
                   .pivot = {0, 0.5f},
                   .align = TextAlign::Left});
    }
    // Three cells of 100 and two gaps of 20 fill the width of 340. The height of 0 is only a start
    // value: the grid grows to fit its rows, three of them for eight cells.
    Object* grid = ui::Grid(window, {.size = {340, 0},
                                     .pos = {-40, -110},
                                     .anchor = {1, 1},
                                     .pivot = {1, 1},
                                     .cellSize = {100, 100},
                                     .spacing = {20, 20},
                                     .columns = 3});
    for (int i = 0; i < 8; ++i)
        ui::Image(grid, "icon_star", {.size = {100, 100}});
    return s;
}

class WidgetPictures : public test::UiTest {};

TEST_F(WidgetPictures, EveryWidgetAtFourThreeAndTwentyNine) {
    const char* env = std::getenv("GABLEMOOR_PICTURES");
    std::filesystem::path out = env ? env : ::testing::TempDir();
    std::string atlas = (Folders::Content() / "art").string();
    struct Size {
        int w, h;
        const char* name;
    };
    for (Size size : {Size{1440, 1080, "4x3"}, Size{2400, 1080, "20x9"}}) {
        SetUp();
        SpriteAtlas::Clear();
        ASSERT_GE(SpriteAtlas::Load(atlas), 0);
        auto renderer = Renderer::Offscreen(size.w, size.h);
        // SetUp has set the screen to 1920 by 1440. Without this call, At would work out pointer
        // positions for that size and not for the picture's.
        renderer->SyncScreenSize();
        Sheet sheet = BuildSheet(canvas);
        Step();
        // Hold one button down, focus the field and scroll the list a little, to show those states.
        Input::InjectDown(At(sheet.pressed));
        // Uses finger 1, because the default finger is holding the button and a tap with it would
        // end that press.
        Input::InjectTap(At(sheet.field), 1);
        Step();
        // 1 is the top of the list, so 0.7 is three tenths of the way down.
        sheet.list->Get<ScrollView>()->SetNormalizedPosition({0, 0.7f});
        for (int i = 0; i < 20; ++i)
            Step();
        renderer->Draw();
        std::string path = (out / ("ui_widgets_" + std::string(size.name) + ".png")).string();
        EXPECT_TRUE(renderer->Capture(path)) << path;
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The pressed button is drawn smaller and darker than its neighbour.
        EXPECT_LT(sheet.pressed->LocalScale().x, 0.95f);
        std::printf("picture: %s\n", path.c_str());
        Input::InjectUp(At(sheet.pressed));
        Step();
        renderer.reset();
        TearDown();
    }
    // The atlas is shared by the whole process, so it is emptied to leave no game art behind for
    // later tests.
    SpriteAtlas::Clear();
}

} // namespace
