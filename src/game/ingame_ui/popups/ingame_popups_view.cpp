// The views of the in-game screens' popups over the UI kit. Twins (normal and hard look, the
// three start popups, the three goal-row popups) are one builder each with a flag; the hard look
// swaps the panel, ribbon and inner plates for their hard sprites.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/pointer_listener.h"
#include "game/economy/partytime/party_time.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/fx/number_auto_count_effect.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/framework/util/game_utils.h"
#include "game/ingame_ui/boosters/booster_popups.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/ingame_ui/popups/popup_view_kit.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/net/data/user_info.h"

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Object;
using ingame_ui::Text;

using namespace ingame_view;

// Gives null for a null object as well as for one without a button, so a builder's result can be
// passed straight in.
eng::Button* AsButton(Object* o) { return o ? o->Get<eng::Button>() : nullptr; }

// The popup's panel with its title ribbon; answers the panel and the title label.
std::pair<Object*, eng::Label*> Frame(Object& root, glm::vec2 size, const std::string& title, Look look) {
    // The root carries the size and the panel stretches over it. The start slide reads this height
    // from the root to work out how far below the screen it begins.
    root.Rect().sizeDelta = size;
    Object* panel = ui::Panel(&root, {.name = "MainBG", .sprite = look.panel(), .stretch = true});
    return {panel, TitleRibbon(panel, size.x, title, look)};
}

// Besides placing the corner button it enters it in `popup.buttons`, as Foot does for the wide
// one. A button made without these two helpers has to be pushed into that list by hand.
eng::Button* CloseButton(Object* panel, SimplePopup& popup, eng::Callback<> onClick) {
    eng::Button* b = popup_view::CloseCorner(panel, std::move(onClick));
    popup.buttons.push_back(b);
    return b;
}

// The wide button at the panel's foot, answering a press of the popup.
Object* Foot(Object* panel, SimplePopup& popup, const std::string& text, eng::Callback<> onClick,
             const FootButton& o) {
    // The object is returned instead of the button, because several callers look among its
    // children for the label that later shows a price.
    Object* b = BottomButton(panel, text, std::move(onClick), o);
    popup.buttons.push_back(AsButton(b));
    return b;
}

// A goal slot: a plate with the icon and its count below; hidden until filled.
Object* GoalSlot(Object* parent, const std::string& name, float size, Look look) {
    // The plate is 40 higher than it is wide to leave room for the count: a size of 180 gives a
    // plate of 180 by 220 with an icon 133.2 across.
    Object* slot = ui::Panel(
        parent, {.name = name, .sprite = look.inner(), .size = {size, size + 40.0f}, .takesTaps = false});
    // The red block is just a first picture until a fill replaces it. ApplyGoalSlots works with
    // children called "Icon" and "Count", so these two names must stay as they are.
    ui::Image(
        slot, "block_red",
        {.name = "Icon", .size = {size * 0.74f, size * 0.74f}, .pos = {0.0f, 22.0f}, .preserveAspect = true});
    ui::Label(slot, "",
              {.name = "Count",
               .size = {size, 60.0f},
               .pos = {0.0f, 14.0f},
               .anchor = kBottom,
               .pivot = kBottom,
               .fontSize = 50.0f,
               .outlineWidth = 4.0f});
    // ApplyGoalSlots turns on the slots it fills and leaves the others alone, so a slot has to
    // start hidden for an unused one to stay out of sight.
    slot->SetActive(false);
    return slot;
}

// Builds the slots in the order of their slot numbers: a fill for slot 0 goes to the first entry
// of the result. The object names count from 1, so that entry is called "Goal1".
std::vector<eng::Ref<Object>> GoalSlots(Object* parent, int count, float size, glm::vec2 pos, Look look) {
    Object* row = ui::Row(parent, {.name = "Goals", .pos = pos, .spacing = 24.0f});
    std::vector<eng::Ref<Object>> slots;
    for (int i = 0; i < count; ++i)
        slots.emplace_back(GoalSlot(row, "Goal" + std::to_string(i + 1), size, look));
    return slots;
}

// The goal rows of the goal-row popups: row i holds i + 1 slots.
std::vector<eng::Ref<UIGoalItem>> GoalRows(Object* parent, glm::vec2 pos, Look look) {
    // All four rows are built at the same position, which works because the popup hides them
    // together and then shows one at most.
    std::vector<eng::Ref<UIGoalItem>> rows;
    for (int n = 1; n <= 4; ++n) {
        Object* holder = ui::Panel(
            parent,
            {.name = "Goal_" + std::to_string(n), .size = {900.0f, 240.0f}, .pos = pos, .takesTaps = false});
        auto* row = holder->Add<UIGoalItem>();
        Object* line = ui::Row(holder, {.name = "Slots", .spacing = 24.0f});
        for (int s = 0; s < n; ++s) {
            Object* slot = GoalSlot(line, "Goal" + std::to_string(s + 1), 180.0f, look);
            // Unlike the start popup's slots these are on from the beginning: the row is picked to
            // have as many slots as there are goals, so showing or hiding the holder is enough.
            slot->SetActive(true);
            row->slots.emplace_back(slot);
        }
        holder->SetActive(false);
        rows.emplace_back(row);
    }
    return rows;
}

// The start boosters' interface icons (not the board pieces they place).
constexpr std::pair<BOOSTER_IID, const char*> kBoosterIcons[] = {{BOOSTER_IID::ROCKET, "booster_rocket"},
                                                                 {BOOSTER_IID::TNT, "booster_tnt"},
                                                                 {BOOSTER_IID::WILD, "booster_ufo"}};

// The three start booster toggles.
std::vector<eng::Ref<UIBooster>> BoosterButtons(Object* parent, glm::vec2 pos, Look look) {
    Object* row = ui::Row(parent, {.name = "Boosters", .pos = pos, .spacing = 40.0f});
    std::vector<eng::Ref<UIBooster>> out;
    // Each button's own in-game tutorial, in the order of the buttons.
    constexpr Enum_Ingame_TutorialCode kTutorials[] = {
        Enum_Ingame_TutorialCode::Rocket, Enum_Ingame_TutorialCode::TNT, Enum_Ingame_TutorialCode::Wild};
    // Counts from 1 because it is also the party-time step: rocket gets 1, TNT 2 and wild 3. The
    // tutorial table is read at `step - 1`, so it needs the same order and length as
    // kBoosterIcons.
    int step = 1;
    for (const auto& [id, sprite] : kBoosterIcons) {
        Object* b =
            ui::Button(row, "",
                       {.name = std::string("Booster_") + UIBooster::Name(id),
                        .sprite = look.hard ? "ui_button_round_purple_normal" : "ui_button_round_blue_normal",
                        .size = {170.0f, 170.0f}});
        auto* booster = b->Add<UIBooster>();
        booster->iid = id;
        booster->tutorialProgressCode = static_cast<int>(kTutorials[step - 1]);
        // The increment has to stay behind the tutorial lookup. Done earlier, it would give each
        // button its neighbour's tutorial and read index 3 of a three-entry table for the last
        // one.
        booster->PartyTimeStep = step++;
        ui::Image(b, sprite, {.name = "Icon", .size = {120.0f, 120.0f}, .preserveAspect = true});
        Object* badge = ui::Image(
            b, "ui_badge_red",
            {.name = "Count", .size = {74.0f, 74.0f}, .pos = {-8.0f, 8.0f}, .anchor = {1.0f, 0.0f}});
        // The booster keeps the badge and the number on it separately, so the badge can be
        // switched as a whole while the text changes on its own.
        booster->goCount = badge;
        booster->txtCount =
            ui::Label(badge, "0", {.name = "Text", .stretch = true, .fontSize = 40.0f})->Get<eng::Label>();
        Object* check = ui::Image(b, "icon_check",
                                  {.name = "Check",
                                   .color = eng::Color::Hex(0x5cc23a),
                                   .size = {80.0f, 80.0f},
                                   .pos = {10.0f, -10.0f},
                                   .anchor = {0.0f, 1.0f}});
        // The tick, like the Free tag and the lock cover below, starts hidden; the UIBooster gets
        // a reference to each of them.
        check->SetActive(false);
        booster->goIconCheck = check;
        Object* free = ui::Image(b, "ui_tag_green",
                                 {.name = "Free",
                                  .size = {110.0f, 56.0f},
                                  .pos = {0.0f, 10.0f},
                                  .anchor = kBottom,
                                  .sliced = true});
        ui::Label(free, Text("Popup_Free", "Free"), {.name = "Text", .stretch = true, .fontSize = 34.0f});
        free->SetActive(false);
        booster->iconFree = free;
        Object* lock = ui::Image(b, "ui_lock_cover", {.name = "Lock", .size = {170.0f, 170.0f}});
        ui::Image(lock, "icon_lock", {.name = "Icon", .size = {80.0f, 80.0f}});
        lock->SetActive(false);
        booster->goLock = lock;
        // The click is added here and not in the button's options because it goes to the
        // UIBooster, which can only be added once the button object exists.
        AsButton(b)->onClick.Add(eng::Callback<>(booster, &UIBooster::OnSelectBooster));
        out.emplace_back(booster);
    }
    return out;
}

// The +3-moves ad offer: the panel with its online and greyed offline buttons.
void AdOffer(Object* parent, LevelStartPopupBase& popup) {
    // Holds a live and a greyed button of the same size at the same place, so the panel keeps its
    // width whichever of them is showing.
    Object* ads = ui::Panel(parent, {.name = "ADButtonPanel", .size = {360.0f, 130.0f}, .takesTaps = false});
    popup.ADButtonPanel = ads;
    Object* on = ui::Button(ads, "+3",
                            {.name = "AdActive",
                             .sprite = "ui_button_blue_normal",
                             .size = {360.0f, 130.0f},
                             .onClick = {&popup, &LevelStartPopupBase::ShowRewardAD},
                             .icon = "icon_play"});
    Object* off = ui::Button(ads, "+3",
                             {.name = "AdDisabled",
                              .sprite = "ui_button_disabled",
                              .size = {360.0f, 130.0f},
                              .interactable = false,
                              .textColor = eng::Color::Hex(0xeeeeee),
                              .icon = "icon_play"});
    popup.btnAdActive = AsButton(on);
    popup.btnAdDisable = AsButton(off);
    // Only the live button enters the popup's list; the grey one is built as not interactable and
    // stays out of it.
    popup.buttons.push_back(popup.btnAdActive);
    // Starts hidden, since both buttons would otherwise lie on top of each other.
    off->SetActive(false);
}

// Lobby and Random differ only in their component and title. Restart also has its own close
// handler, the "Retry" caption and the shake controller, and it goes without the party-time gauge.
enum class StartKind { Lobby, Random, Restart };

// The start popups: title, four goal slots, the boosters, the ad offer and Start.
void BuildStart(Object& root, StartKind kind, bool hard) {
    Look look{hard};
    LevelStartPopupBase* popup = nullptr;
    // The component is added before any part is built, because the buttons and references below
    // are bound to it. One of the three branches applies for each kind, so `popup` is set from
    // here on.
    if (kind == StartKind::Lobby) popup = root.Add<LevelStartPopup>();
    if (kind == StartKind::Random) popup = root.Add<PopUpRandomLevelStart>();
    if (kind == StartKind::Restart) popup = root.Add<PopUpLevelRestart>();
    // Queued behind another popup it waits below the screen; the staged tween opens it at the centre.
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    // The ribbon starts with a fixed word; the popup keeps the label together with a format whose
    // {0} marks the part that varies.
    auto [panel, title] = Frame(root, {1240.0f, 1060.0f}, "Level", look);
    popup->uiTitleLocal = title;
    popup->titleFormat = Text("Popup_LevelStart_Title", "Level {0}");
    if (kind == StartKind::Random) popup->titleFormat = Text("Popup_RandomLevel_Title", "Replay Level {0}");
    if (kind == StartKind::Restart) {
        // Binding the restart popup's own handler needs its real type. The cast holds because this
        // kind added a PopUpLevelRestart above.
        auto* restart = static_cast<PopUpLevelRestart*>(popup);
        CloseButton(panel, *popup, {restart, &PopUpLevelRestart::BtnCloseClickHandler});
    } else {
        CloseButton(panel, *popup, {popup, &PopupBase::Close});
    }
    // The tween works on parts of the popup, so it receives the panel here and the goal area and
    // bottom block as soon as each is built.
    auto* tween = root.Add<PopupTween>();
    tween->MainBG = panel;
    popup->tween = tween;
    // The goal area reaches from 175 to 505 below the panel's top. The bottom block is 420 high
    // and stands 40 above the foot, so its upper edge lies at 1060 - 40 - 420 = 600, which leaves
    // the gap between 505 and 600 for the booster heading.
    Object* goalArea = ui::Panel(panel, {.name = "GoalArea",
                                         .sprite = look.inner(),
                                         .size = {1060.0f, 330.0f},
                                         .pos = {0.0f, -175.0f},
                                         .anchor = kTop,
                                         .pivot = kTop,
                                         .takesTaps = false});
    tween->UiMid = goalArea;
    BrownText(goalArea,
              hard ? Text("Popup_LevelStart_Hard", "Hard level! Collect:")
                   : Text("Popup_LevelStart_Goal", "Collect:"),
              {600.0f, 54.0f}, {0.0f, -34.0f}, 42.0f, "GoalTitle", kTop);
    // Four slots, one for each slot number from 0 to 3 that StartPopupGoalSlots can fill.
    popup->goalObjects = GoalSlots(goalArea, 4, 190.0f, {0.0f, -28.0f}, look);
    BrownText(panel, Text("Popup_LevelStart_Boosters", "Pick boosters for the start"), {800.0f, 54.0f},
              {0.0f, -545.0f}, 40.0f, "BoosterTitle", kTop);
    Object* bottom = ui::Panel(panel, {.name = "Bottom",
                                       .size = {1060.0f, 420.0f},
                                       .pos = {0.0f, 40.0f},
                                       .anchor = kBottom,
                                       .pivot = kBottom,
                                       .takesTaps = false});
    tween->UIBot = bottom;
    // Kept as plain pointers for the tutorial view, which is added further down once the whole
    // panel stands.
    std::vector<UIBooster*> boosters;
    for (const auto& b : BoosterButtons(bottom, {0.0f, 110.0f}, look))
        boosters.push_back(b.Get());
    // A row, so that Start stands in the middle whenever the ad offer is hidden.
    Object* buttons = ui::Row(
        bottom,
        {.name = "Buttons", .pos = {0.0f, 0.0f}, .anchor = kBottom, .pivot = kBottom, .spacing = 80.0f});
    AdOffer(buttons, *popup);
    Object* start = ui::Button(buttons,
                               kind == StartKind::Restart ? Text("Popup_Restart_Button", "Retry")
                                                          : Text("Popup_LevelStart_Button", "Play"),
                               {.name = "Start",
                                .sprite = "ui_button_green_normal",
                                .size = {420.0f, 140.0f},
                                .onClick = {popup, &LevelStartPopupBase::OnStartLevel},
                                .fontSize = 60.0f});
    // Start sits in a row and is not made by Foot, so it is entered in the popup's list here.
    popup->buttons.push_back(AsButton(start));
    // Party time: the streak gauge on the start popups, and the figure that rises in at the
    // panel's right edge when a step was gained or lost.
    if (kind != StartKind::Restart) {
        Object* gauge = Object::Instantiate("UIPartyTimeGage", panel);
        // Both anchors go to the same point at the top, so the gauge keeps its own size and does
        // not stretch with the panel.
        gauge->Rect().anchorMin = gauge->Rect().anchorMax = kTop;
        gauge->Rect().pivot = kTop;
        gauge->Rect().anchoredPosition = {0.0f, -50.0f}; // between the title and the goals
    }
    popup->partyCharacter = AddPartyTimeCharacter(panel, nullptr);
    // There may be no figure at all, in which case the popup is built without it.
    if (popup->partyCharacter) {
        // The figure stands clear of the panel's right edge, small enough to stay on a 4:3
        // screen: its centre lands at x 800, its boosters reach 145 to either side.
        eng::Object& figure = popup->partyCharacter->GetObject();
        constexpr float kScale = 0.8f;
        figure.SetLocalScale(glm::vec3(kScale, kScale, 1.0f));
        // The figure's content sits off its origin by kHiddenPosition, and the scale shrinks that
        // offset too, so the scaled offset is taken off the target. With an offset of 100, say,
        // the origin would go to 800 - 80 = 720, and 720 + 0.8 * 100 is 800 again.
        figure.SetLocalPosition(800.0f - kScale * FX_PartyTimeCharacter::kHiddenPosition.x, -20.0f);
    }
    AddBoosterTutorialView(root, boosters);
    if (kind == StartKind::Restart) root.Add<BoosterRecommendShakeController>();
    // Asks the root for the controller instead of testing the kind again, so the list is filled
    // for any start popup that has one. This must come after the booster buttons are built, or the
    // search would find none.
    if (auto* shaker = root.Get<BoosterRecommendShakeController>()) {
        std::vector<UIBooster*> all;
        root.GetAllInChildren<UIBooster>(all, true);
        for (UIBooster* b : all)
            shaker->UiBoosters.emplace_back(b);
    }
}

void BuildMaxLevelAlert(Object& root) {
    auto* popup = root.Add<PopUpMaxLevelAlert>();
    // The ribbon's label is not kept, because this title does not change after building.
    auto [panel, title] =
        Frame(root, {1060.0f, 720.0f}, Text("Popup_MaxLevel_Title", "All Levels Cleared!"), {});
    (void)title;
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    ui::Image(panel, "goods_medal",
              {.name = "Medal", .size = {200.0f, 200.0f}, .pos = {0.0f, 110.0f}, .preserveAspect = true});
    BrownText(panel,
              Text("Popup_MaxLevel_Text",
                   "New levels are on their way. Until then, replay a level you have cleared."),
              {860.0f, 160.0f}, {0.0f, -60.0f}, 44.0f, "Text");
    Foot(panel, *popup, Text("Popup_MaxLevel_Play", "Replay"), {popup, &PopUpMaxLevelAlert::Play},
         {.name = "Play", .size = {380.0f, 140.0f}});
}

// The kind decides the component, the title, the height and what stands at the foot. The slide
// needs only 600, while the two offers take 860 for their offer line and wide button.
enum class RowKind { Slide, FailSlide, MoveAd };

// The popups that show one goal row: the start slide and the two continue offers.
void BuildGoalRowPopup(Object& root, RowKind kind, bool hard) {
    Look look{hard};
    IngameGoalRowPopup* popup = nullptr;
    std::string title;
    if (kind == RowKind::Slide) {
        popup = root.Add<PopUpLevelStartSlidePopUp>();
        title =
            hard ? Text("Ingame_StartSlide_Hard", "Hard Level") : Text("Ingame_StartSlide_Title", "Goals");
    } else if (kind == RowKind::FailSlide) {
        popup = root.Add<PopUpLevelFailSlide>();
        title = Text("Ingame_Fail_Title", "Out of Moves!");
    } else {
        popup = root.Add<PopUpIngameMoveRewardAD>();
        title = Text("Ingame_MoveAD_Title", "Keep Going?");
    }
    const glm::vec2 size = kind == RowKind::Slide ? glm::vec2{1160.0f, 600.0f} : glm::vec2{1160.0f, 860.0f};
    if (kind == RowKind::Slide) {
        // An invisible full-screen catcher: a tap anywhere ends the slide.
        auto* slide = static_cast<PopUpLevelStartSlidePopUp*>(popup);
        // Built before Frame, so the panel comes later among the root's children and lies over it.
        // Centred at 4000 by 3000, it reaches 1420 past the 1160-wide panel on the left and right
        // and 1200 past it above and below.
        Object* catcher =
            ui::Panel(&root, {.name = "OtherClick", .sprite = "ui_slot", .size = {4000.0f, 3000.0f}});
        catcher->Add<eng::Button>()->onClick.Add(
            eng::Callback<>(slide, &PopUpLevelStartSlidePopUp::ClickOnOtherArea));
        // The slide needs this reference to make the catcher transparent in PopupCreated; without
        // it the slot sprite would cover the whole screen.
        slide->otherClickCheckButton = catcher;
    }
    auto [panel, t] = Frame(root, size, title, look);
    (void)t;
    // The slide gets no corner button, as it ends by a tap, by its timer or after an ad.
    if (kind != RowKind::Slide) {
        CloseButton(panel, *popup, {popup, &PopupBase::Close});
    }
    // In the offers the row is 240 high and centred at 90, so it spans from 210 above the panel's
    // centre to 30 below it, clear of the offer line about 200 below. The slide has no such line,
    // so its row sits 130 lower.
    const float rowY = kind == RowKind::Slide ? -40.0f : 90.0f;
    popup->_uiGoals = GoalRows(panel, {0.0f, rowY}, look);
    if (kind == RowKind::Slide) {
        BrownText(panel, Text("Ingame_StartSlide_Tap", "Tap to start"), {600.0f, 50.0f}, {0.0f, 60.0f}, 38.0f,
                  "Tap", kBottom);
        auto* slide = static_cast<PopUpLevelStartSlidePopUp*>(popup);
        // The panel and its texts take taps too, so that a tap anywhere on the slide, its
        // "Tap to start" line included, ends it; the boost button keeps its own.
        eng::Ref<PopUpLevelStartSlidePopUp> tapped(*slide);
        // The handler captures a Ref, not the plain `slide` pointer, because only a Ref can show
        // that the slide has gone by the time of the tap.
        panel->Add<eng::PointerListener>()->onClick.Add(eng::Callback<const eng::PointerEvent&>(
            slide, "ClickOnOtherArea", [tapped](const eng::PointerEvent&) {
                if (tapped) tapped->ClickOnOtherArea();
            }));
        Object* boost = ui::Panel(panel, {.name = "FreeBoost",
                                          .size = {360.0f, 120.0f},
                                          .pos = {0.0f, 40.0f},
                                          .anchor = kBottom,
                                          .pivot = kBottom,
                                          .takesTaps = false});
        ui::Button(boost, Text("Ingame_StartSlide_Boost", "Free boost"),
                   {.name = "BoostByAD",
                    .sprite = "ui_button_blue_normal",
                    .size = {360.0f, 120.0f},
                    .onClick = {slide, &PopUpLevelStartSlidePopUp::BoostByAD},
                    .icon = "icon_play"});
        boost->SetActive(false);
        slide->_freeBoostRoot = boost;
        // The slide is complete here. Its `goalTitle` stays empty, which HideRows and ShowRow both
        // allow for.
        return;
    }
    // The heading's object is kept, not its label, because HideRows and ShowRow switch it on and
    // off together with a row.
    popup->goalTitle = &BrownText(panel, Text("Ingame_Fail_Goals", "Still to collect:"), {700.0f, 54.0f},
                                  {0.0f, -175.0f}, 42.0f, "GoalTitle", kTop)
                            ->GetObject();
    if (kind == RowKind::FailSlide) {
        auto* fail = static_cast<PopUpLevelFailSlide*>(popup);
        BrownText(panel, Text("Ingame_Fail_Offer", "Get 5 more moves and finish the job!"), {900.0f, 60.0f},
                  {0.0f, 230.0f}, 44.0f, "Offer", kBottom);
        // The caption is made from the same constant that BuyMove charges, so the price shown and
        // the price paid cannot drift apart; with 50 it reads "+5  50".
        Foot(panel, *popup, "+5  " + std::to_string(PopUpLevelFailSlide::kPrice),
             {fail, &PopUpLevelFailSlide::BuyMove},
             {.name = "BuyMove",
              .sprite = "ui_button_orange_normal",
              .size = {420.0f, 140.0f},
              .icon = "goods_jewel",
              .jewelOutline = true});
    } else {
        auto* ad = static_cast<PopUpIngameMoveRewardAD*>(popup);
        // This offer shows no goal row: the moves it gives fill the space instead.
        ui::Image(
            panel, "icon_moves",
            {.name = "MovesIcon", .size = {240.0f, 240.0f}, .pos = {0.0f, 90.0f}, .preserveAspect = true});
        BrownText(panel, Text("Ingame_MoveAD_Offer", "Watch a short video for 3 more moves."),
                  {900.0f, 60.0f}, {0.0f, 230.0f}, 44.0f, "Offer", kBottom);
        // The caption is fixed text. The popup itself only raises `isAdded` after a successful ad,
        // and the moves are granted by the code that takes this outcome.
        Foot(panel, *popup, "+3", {ad, &PopUpIngameMoveRewardAD::AddByAD},
             {.name = "AddByAD",
              .sprite = "ui_button_blue_normal",
              .size = {420.0f, 140.0f},
              .icon = "icon_play"});
    }
}

// The order is that of the item ids from 2 on: the hammer at index 0 is item 2 and the scissors at
// index 4 are item 6. Both item popups choose a picture by this position, so reordering the list
// would show the wrong item.
const std::vector<std::string> kItemIcons = {"item_hammer", "item_shovel", "item_dart", "item_bomb",
                                             "item_scissors"};
const FootButton kJewelBuy{
    .name = "Buy", .sprite = "ui_button_orange_normal", .icon = "goods_jewel", .jewelOutline = true};

// Keeps the order of kBoosterIcons, on which BoosterPlate relies to match pictures to ids.
std::vector<std::string> BoosterSprites() {
    std::vector<std::string> out;
    for (const auto& [id, sprite] : kBoosterIcons)
        out.emplace_back(sprite);
    return out;
}

// The booster popups' plate: the three booster icons by id, and its count in the corner.
eng::Label* BoosterPlate(Object* panel, float y, std::map<int, eng::Ref<Object>>& icons,
                         Object** count = nullptr) {
    IconPlate plate = IconsOnPlate(panel, 280.0f, y, BoosterSprites(), 220.0f);
    // Picture i was made from entry i of kBoosterIcons, so the id is read from the same position.
    // The map is keyed by the id's integer value, so a popup can find a picture without knowing
    // the order.
    for (std::size_t i = 0; i < plate.icons.size(); ++i)
        icons[static_cast<int>(kBoosterIcons[i].first)] = plate.icons[i];
    Object* corner = CornerCount(plate.plate, 56.0f);
    // The corner object is handed out only on request; the label on it is always the return value.
    if (count) *count = corner;
    return corner->Get<eng::Label>();
}

void BuildItemShop(Object& root) {
    auto* popup = root.Add<PopUpIngameItemShopMarovia>();
    // The "Item" title, the empty description and the "0" on the button hold the place until
    // SetData writes the real texts for an item.
    auto [panel, title] = Frame(root, {1060.0f, 860.0f}, "Item", {});
    popup->txtTitle = title;
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    IconPlate plate = IconsOnPlate(panel, 300.0f, 110.0f, kItemIcons, 230.0f);
    // The order has to survive this copy, because SetData compares each index plus 2 with the item
    // id.
    popup->iconList.assign(plate.icons.begin(), plate.icons.end());
    popup->txtItemCount = CornerCount(plate.plate, 60.0f)->Get<eng::Label>();
    popup->txtDesc = BrownText(panel, "", {860.0f, 130.0f}, {0.0f, -110.0f}, 42.0f, "Desc");
    // The shared options are const, so a copy takes the size this popup needs.
    FootButton buy = kJewelBuy;
    buy.size = {380.0f, 140.0f};
    // The label is taken from inside the button, so SetData can write the price onto the button
    // itself.
    popup->txtJewel = Foot(panel, *popup, "0", {popup, &PopUpIngameItemShopMarovia::Buy}, buy)
                          ->GetInChildren<eng::Label>(true);
}

void BuildItemAd(Object& root) {
    auto* popup = root.Add<PopUpIngameItemRewardAD>();
    auto [panel, title] = Frame(root, {1000.0f, 780.0f}, Text("Ingame_ItemAD_Title", "Free Item"), {});
    (void)title;
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    for (const std::string& icon : kItemIcons) {
        // All five pictures lie on the same spot and start hidden; SetData then shows the one for
        // its item.
        Object* o =
            ui::Image(panel, icon,
                      {.name = icon, .size = {240.0f, 240.0f}, .pos = {0.0f, 90.0f}, .preserveAspect = true});
        o->SetActive(false);
        popup->_icons.emplace_back(o);
    }
    BrownText(panel, Text("Ingame_ItemAD_Text", "Watch a short video to get one for free."), {800.0f, 110.0f},
              {0.0f, -100.0f}, 42.0f, "Text");
    Foot(panel, *popup, Text("Popup_Watch", "Watch"), {popup, &PopUpIngameItemRewardAD::BoostByAD},
         {.name = "Watch", .sprite = "ui_button_blue_normal", .icon = "icon_play"});
}

void BuildQuit(Object& root) {
    auto* popup = root.Add<PopUpExitIngame>();
    auto [panel, title] = Frame(root, {1000.0f, 720.0f}, Text("Ingame_Quit_Title", "Leave the Level?"), {});
    (void)title;
    // The corner button calls Close alone. The loss report and the way out are set up by GameExit,
    // which hangs on the Leave button below, so closing here lets the level go on.
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    ui::Image(panel, "goods_heart", {.name = "Heart", .size = {170.0f, 170.0f}, .pos = {0.0f, 120.0f}});
    BrownText(panel, Text("Ingame_Quit_Text", "You will lose a life and this level's progress."),
              {800.0f, 120.0f}, {0.0f, -50.0f}, 44.0f, "Text");
    Object* party = ui::Image(
        panel, "ui_tag_orange",
        {.name = "FXPartyTimeIcon", .size = {560.0f, 70.0f}, .pos = {0.0f, -140.0f}, .sliced = true});
    ui::Label(party, Text("Ingame_Quit_PartyTime", "Your party streak ends too!"),
              {.name = "Text", .stretch = true, .margin = {20.0f, 20.0f, 6.0f, 6.0f}, .fontSize = 36.0f});
    // Hidden until OnStart, which shows the tag only with party time on and a step above 0.
    party->SetActive(false);
    popup->FXPartyTimeIcon = party;
    Foot(panel, *popup, Text("Ingame_Quit_Button", "Leave"), {popup, &PopUpExitIngame::GameExit},
         {.name = "Leave", .sprite = "ui_button_red_normal"});
}

void BuildBoosterRecommend(Object& root) {
    auto* popup = root.Add<PopUpBoosterRecommend>();
    auto [panel, title] =
        Frame(root, {1000.0f, 820.0f}, Text("Ingame_BoosterRecommend_Title", "Try a Booster!"), {});
    (void)title;
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    Object* bundle = nullptr;
    // The popup keeps both the number's label, which is returned, and the corner object carrying
    // it, which comes back through `bundle`.
    popup->txtBundle = BoosterPlate(panel, 110.0f, popup->iconBoosters, &bundle);
    popup->txtBundleCount = bundle;
    BrownText(panel, Text("Ingame_BoosterRecommend_Text", "Start the next try with a booster on the board."),
              {800.0f, 110.0f}, {0.0f, -100.0f}, 42.0f, "Text");
    // Use and Buy are both made by Foot without a position of their own, so they share one place
    // at the panel's foot, and the popup holds a reference to each.
    popup->btnUse = Foot(panel, *popup, Text("Popup_Use", "Use"), {popup, &PopUpBoosterRecommend::OnUse},
                         {.name = "Use"});
    Object* buy = Foot(panel, *popup, "0", {popup, &PopUpBoosterRecommend::OnClickBuy}, kJewelBuy);
    popup->btnBuy = buy;
    popup->txtPrice = buy->GetInChildren<eng::Label>(true);
}

void BuildBoosterShop(Object& root) {
    auto* popup = root.Add<PopUpBoosterShop>();
    auto [panel, title] = Frame(root, {1000.0f, 860.0f}, "Booster", {});
    // The ribbon doubles as the booster's name, so its label is kept and "Booster" only fills it
    // until then.
    popup->txtBoosterName = title;
    CloseButton(panel, *popup, {popup, &PopupBase::Close});
    // No pointer for the corner object is passed, as this popup keeps only the number's label.
    popup->txtCount = BoosterPlate(panel, 120.0f, popup->iconBoosters);
    popup->txtBoosterDesc = BrownText(panel, "", {820.0f, 130.0f}, {0.0f, -100.0f}, 42.0f, "Desc");
    popup->txtPrice =
        Foot(panel, *popup, "0", {popup, &PopUpBoosterShop::Buy}, kJewelBuy)->GetInChildren<eng::Label>(true);
}

// The shared sparkle row's look, with the flight on it; its "Icon" shows the booster's picture.
void BuildOneTryIcon(Object& root) {
    // The effect is built first because it may bring its own "Icon" child, which the lookup below
    // then reuses. With no row in the table the root gets just the picture and the flight.
    if (const EffectRow* row = FindEffectRow(GameUtils::TEMPLATE_ONE_TRY_IN_GAME)) BuildEffect(root, *row);
    Object* icon = root.Find("Icon");
    if (!icon) icon = Object::Create("Icon", &root);
    icon->SetLocalScale(1.0f); // the booster pictures are board art, about a block across
    auto* s = icon->Get<eng::Sprite>();
    // A sprite that is already there is reused, so the icon never carries two.
    if (!s) s = icon->Add<eng::Sprite>();
    // The picture takes no taps, so whatever lies under it still receives them.
    s->raycastTarget = false;
    // Added last, since it is given the sprite prepared above.
    root.Add<FxOneTryBooster>()->imgIcon = s;
}

// Takes any callable on the root object, so lambdas that fix a kind and a look pass as well as
// plain function pointers.
template <class F> void Register(const char* name, F build) { eng::World::RegisterTemplate(name, build); }

} // namespace

// Ties each template name to its builder. Objects are made by such names, as BuildStart does for
// its gauge, so renaming an entry here means changing every place that asks for it.
void RegisterIngameUiTemplates() {
    Register("LevelStartPopup", [](Object& r) { BuildStart(r, StartKind::Lobby, false); });
    Register("PopUpLevelStartHard", [](Object& r) { BuildStart(r, StartKind::Lobby, true); });
    // The random start has a normal look only, while the lobby start and the restart each have a
    // hard twin.
    Register("PopUpRandomLevelStart", [](Object& r) { BuildStart(r, StartKind::Random, false); });
    Register("PopUpLevelRestart", [](Object& r) { BuildStart(r, StartKind::Restart, false); });
    Register("PopUpLevelRestartHard", [](Object& r) { BuildStart(r, StartKind::Restart, true); });
    Register("PopUpMaxLevelAlert", &BuildMaxLevelAlert);
    Register("LevelStartSlidePopUp", [](Object& r) { BuildGoalRowPopup(r, RowKind::Slide, false); });
    Register("LevelStartSlidePopUpHard", [](Object& r) { BuildGoalRowPopup(r, RowKind::Slide, true); });
    Register("LevelFailSlidePopup", [](Object& r) { BuildGoalRowPopup(r, RowKind::FailSlide, false); });
    Register("LevelFailSlidePopupHard", [](Object& r) { BuildGoalRowPopup(r, RowKind::FailSlide, true); });
    Register("PopUpIngameMoveRewardAD", [](Object& r) { BuildGoalRowPopup(r, RowKind::MoveAd, false); });
    Register("PopUpIngameMoveRewardADHard", [](Object& r) { BuildGoalRowPopup(r, RowKind::MoveAd, true); });
    // From here on the popups have a single look and need no flag, so their builders are
    // registered directly.
    Register("PopUpItemStore", &BuildItemShop);
    Register("PopUpIngameItemRewardAD", &BuildItemAd);
    Register("IngameQuitPopUp", &BuildQuit);
    Register("PopUpBoosterRecommend", &BuildBoosterRecommend);
    Register("PopUpBoosterShop", &BuildBoosterShop);
    // The booster icon takes the place of the shared effect table's plain sparkle of that name.
    eng::World::ReplaceTemplate(GameUtils::TEMPLATE_ONE_TRY_IN_GAME, &BuildOneTryIcon);
}

} // namespace game
