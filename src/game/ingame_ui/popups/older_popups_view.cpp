// The older popups' plain looks over the UI kit: one panel builder for all of them, the goal
// groups of the goal-start popup and the continue summary, and the clear banner.
#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/board/live/image_manager.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/framework/ui/design_fit.h"
#include "game/goals/goal_icons.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/ingame_ui/popups/popup_view_kit.h"

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Object;
using ingame_ui::Text;

using namespace ingame_view;

struct Frame {
    Object* root;  // carries the popup and its motion; stays active so that it can be found
    Object* panel; // the content, shown while open
};

// The popup's holder, its hidden content panel with a title ribbon, and the staged motion.
template <class P>
std::pair<P*, Frame> OlderFrame(Object& canvas, const char* name, glm::vec2 size, const std::string& title) {
    // The root is never switched off, so it must not take taps: stretched over the whole canvas,
    // it would otherwise lie in the way of the board even while the popup is closed.
    Object* root = ui::Panel(&canvas, {.name = name, .stretch = true, .takesTaps = false});
    Object* panel = ui::Panel(root, {.name = "Switch", .sprite = "ui_panel_normal", .size = size});
    // The ribbon takes its width from the panel's: 1000 wide gives a ribbon of 720, 1100 gives
    // 792.
    TitleRibbon(panel, size.x, title, {}, 58.0f);
    auto* popup = root->Add<P>();
    // Switch, Main and the tween's MainBG are all the same panel, so what the motion moves is also
    // what gets shown and hidden. Pointing one of them elsewhere would split the two.
    popup->motion.Switch = panel;
    popup->motion.Main = panel;
    root->Add<PopupTween>()->MainBG = panel;
    // The builders add their texts and buttons after this, into a panel that is already hidden, so
    // nothing of a popup shows before it is opened.
    panel->SetActive(false);
    return {popup, {root, panel}};
}

// A wide text button, by default at the panel's foot. The anchor is also the pivot, so `pos` is
// the gap between the matching edges: with kBottom and a y of 40, the 130 high button covers 40 to
// 170 above the foot. The object is named after its text, which comes from the text table, so
// don't look it up by a fixed name.
Object* Action(Object* parent, const std::string& text, const char* sprite, glm::vec2 pos,
               eng::Callback<> onClick, glm::vec2 anchor = kBottom) {
    return ui::Button(parent, text,
                      {.name = text,
                       .sprite = sprite,
                       .size = {340.0f, 130.0f},
                       .pos = pos,
                       .anchor = anchor,
                       .pivot = anchor,
                       .onClick = std::move(onClick),
                       .fontSize = 52.0f});
}

// The kit's round button at 110 instead of its default 124; `onClick` is the popup's own closing
// method.
Object* Close(Object* panel, eng::Callback<> onClick) {
    return RoundClose(panel, std::move(onClick), 110.0f);
}

// One goal group of `n` slots: a plate, its icon and (when `counted`) its count, or its done and
// not-done marks.
struct Group {
    // Index s means the same slot in each filled list. A counted group fills icons and counts and
    // leaves checks and fails empty; an uncounted one fills icons, checks and fails and leaves
    // counts empty.
    Object* root;
    std::vector<eng::Ref<eng::Sprite>> icons;
    std::vector<eng::Ref<eng::Label>> counts;
    std::vector<eng::Ref<Object>> checks, fails;
};
Group GoalGroup(Object* parent, int n, bool counted, glm::vec2 pos) {
    // The row is named by its slot count, Collect_1 to Collect_4. At four slots the plates and
    // gaps need 4 x 170 + 3 x 20 = 740, which fits the 1100 wide panels that use it.
    Group g{ui::Row(parent, {.name = "Collect_" + std::to_string(n), .pos = pos, .spacing = 20.0f}),
            {},
            {},
            {},
            {}};
    for (int s = 0; s < n; ++s) {
        Object* plate = ui::Panel(g.root, {.name = "Slot" + std::to_string(s + 1),
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {170.0f, 200.0f},
                                           .takesTaps = false});
        // Each slot starts with the same picture. It stays out of sight because the whole group is
        // switched off below, so a slot needs its real icon before its group is shown.
        Object* icon = ui::Image(
            plate, "block_red",
            {.name = "Icon", .size = {120.0f, 120.0f}, .pos = {0.0f, 20.0f}, .preserveAspect = true});
        g.icons.emplace_back(icon->Get<eng::Sprite>());
        // The count and the marks share the lower part of the plate, so a slot gets one or the
        // other, never both.
        if (counted) {
            Object* count = ui::Label(plate, "",
                                      {.name = "Count",
                                       .size = {170.0f, 56.0f},
                                       .pos = {0.0f, 10.0f},
                                       .anchor = kBottom,
                                       .pivot = kBottom,
                                       .fontSize = 46.0f,
                                       .outlineWidth = 4.0f});
            g.counts.emplace_back(count->Get<eng::Label>());
            continue;
        }
        // The two marks overlap: the check covers 14 to 84 above the plate's foot and the cross 16
        // to 80. Neither is hidden here, so filling a slot means setting both, one on and one off.
        Object* check = ui::Image(plate, "icon_check",
                                  {.name = "Check",
                                   .color = eng::Color::Hex(0x5cc23a),
                                   .size = {70.0f, 70.0f},
                                   .pos = {0.0f, 14.0f},
                                   .anchor = kBottom,
                                   .pivot = kBottom});
        Object* fail = ui::Image(plate, "icon_close",
                                 {.name = "Fail",
                                  .color = eng::Color::Hex(0xd8402e),
                                  .size = {64.0f, 64.0f},
                                  .pos = {0.0f, 16.0f},
                                  .anchor = kBottom,
                                  .pivot = kBottom});
        g.checks.emplace_back(check);
        g.fails.emplace_back(fail);
    }
    // The callers put their four groups at one and the same position, so they all start hidden and
    // just the one with the wanted slot count should be switched on.
    g.root->SetActive(false);
    return g;
}

// The goal-start popup's four groups and its score goal.
void BuildGoalStart(Object& canvas) {
    // The popup keeps references to the parts that change with the level; the title and the OK
    // button are built once and not kept.
    auto [popup, f] = OlderFrame<InGameStartPopup>(canvas, "InGameStartPopup", {1100.0f, 640.0f},
                                                   Text("Ingame_StartSlide_Title", "Goals"));
    for (int n = 1; n <= 4; ++n) {
        Group g = GoalGroup(f.panel, n, true, {0.0f, -10.0f});
        // Arrays count from 0 and groups from 1: the group for three goals lands in Collect[2],
        // and icons[2] and counts[2] hold three entries each. Code filling a level with three
        // goals has to use index 2 throughout.
        popup->Collect[static_cast<std::size_t>(n - 1)] = g.root;
        popup->icons[static_cast<std::size_t>(n - 1)] = std::move(g.icons);
        popup->counts[static_cast<std::size_t>(n - 1)] = std::move(g.counts);
    }
    Object* score = ui::Panel(f.panel, {.name = "ScoreObj", .size = {900.0f, 200.0f}, .takesTaps = false});
    popup->ScoreGoalText = BrownText(score, "", {900.0f, 120.0f}, {0.0f, 0.0f}, 56.0f);
    score->SetActive(false);
    // OK goes through the shared Close, which plays the closing motion first and only then hides
    // the content and releases the blocker.
    Action(f.panel, Text("Common_OK", "OK"), "ui_button_green_normal", {0.0f, 40.0f},
           {popup, &InGameStartPopup::Close});
}

// A goal-start popup whose content is a picture of the goal kind and a line of text.
template <class P>
void BuildKindStart(Object& canvas, const char* name, const std::string& sprite, const std::string& text) {
    // P must derive from OlderStartPopup, since the button binds its Close. These popups keep no
    // reference to their picture or text: both are fixed when built, and opening only plays the
    // motion.
    auto [popup, f] =
        OlderFrame<P>(canvas, name, {1000.0f, 620.0f}, Text("Ingame_StartSlide_Title", "Goals"));
    ui::Image(f.panel, sprite,
              {.name = "Picture", .size = {200.0f, 200.0f}, .pos = {0.0f, 60.0f}, .preserveAspect = true});
    BrownText(f.panel, text, {820.0f, 80.0f}, {0.0f, -90.0f}, 44.0f);
    Action(f.panel, Text("Common_OK", "OK"), "ui_button_green_normal", {0.0f, 40.0f}, {popup, &P::Close});
}

void BuildClear(Object& canvas) {
    // Level and score texts start as an empty string and "0" and are kept in the popup so that it
    // can write them later. The trophy is kept as an object, which lets the popup switch or
    // animate it as a whole.
    auto [popup, f] = OlderFrame<LevelClearPopup>(canvas, "LevelClearPopup", {1000.0f, 720.0f},
                                                  Text("Ingame_LevelClear", "Level complete!"));
    popup->levelText = BrownText(f.panel, "", {700.0f, 70.0f}, {0.0f, -150.0f}, 50.0f, "Text", kTop);
    // The picture's name is read from the popup's field once, here; changing spriteTrophy
    // afterwards does not by itself change the image.
    Object* trophy = ui::Image(
        f.panel, popup->spriteTrophy,
        {.name = "TrophyImage", .size = {180.0f, 180.0f}, .pos = {0.0f, 40.0f}, .preserveAspect = true});
    popup->TrophyImage = trophy;
    popup->socreText = BrownText(f.panel, "0", {600.0f, 80.0f}, {0.0f, -100.0f}, 64.0f);
    // The round button and Next have separate handlers, because leaving the popup and going on to
    // the next level end differently.
    Close(f.panel, {popup, &LevelClearPopup::Close});
    Action(f.panel, Text("Common_Next", "Next"), "ui_button_green_normal", {0.0f, 40.0f},
           {popup, &LevelClearPopup::NextButton});
}

void BuildFail(Object& canvas) {
    // Only the level line is kept for later writing; the question below it is fixed text.
    auto [popup, f] = OlderFrame<LevelFailPopup>(canvas, "LevelFailPopup", {1000.0f, 640.0f},
                                                 Text("Ingame_Fail_Title", "So close!"));
    popup->levelText = BrownText(f.panel, "", {700.0f, 70.0f}, {0.0f, -150.0f}, 50.0f, "Text", kTop);
    BrownText(f.panel, Text("Ingame_OldFail_Text", "Try the level again?"), {800.0f, 120.0f}, {0.0f, 10.0f},
              46.0f);
    Close(f.panel, {popup, &LevelFailPopup::Close});
    // The button is held in a variable just because its click sound has to be changed after it is
    // built.
    Object* retry = Action(f.panel, Text("Popup_Restart_Button", "Retry"), "ui_button_green_normal",
                           {0.0f, 40.0f}, {popup, &LevelFailPopup::RetryButton});
    UIClickSound::KeepOwnSound(*retry); // Retry clicks by itself
}

void BuildContinue(Object& canvas) {
    // Built like the goal-start popup, but its slots show whether a goal was reached instead of
    // how many pieces it asks for.
    auto [popup, f] = OlderFrame<ComtinuePopup>(canvas, "ComtinuePopup", {1100.0f, 760.0f},
                                                Text("Ingame_MoveAD_Title", "Keep Going?"));
    BrownText(f.panel, Text("Ingame_Fail_Goals", "Still to collect:"), {700.0f, 54.0f}, {0.0f, -160.0f},
              42.0f, "Text", kTop);
    for (int n = 1; n <= 4; ++n) {
        // Passing false for `counted` gives each slot a check and a cross; g.counts stays empty,
        // and the popup has no list for it.
        Group g = GoalGroup(f.panel, n, false, {0.0f, 40.0f});
        const auto i = static_cast<std::size_t>(n - 1);
        popup->Collect[i] = g.root;
        popup->icons[i] = std::move(g.icons);
        popup->checks[i] = std::move(g.checks);
        popup->fails[i] = std::move(g.fails);
    }
    // The score goal has no look of its own in this popup: an empty, hidden panel stands in, so
    // that ScoreObj refers to a real object when the popup switches it.
    Object* score = ui::Panel(f.panel, {.name = "ScoreObj", .size = {10.0f, 10.0f}, .takesTaps = false});
    score->SetActive(false);
    popup->ScoreObj = score;
    Close(f.panel, {popup, &ComtinuePopup::Close});
    // The 5 fills {0}, which reads "Get +5 moves" with the English text. It is wording only:
    // changing it here does not change how many moves are given.
    BrownText(f.panel, eng::Format(Text("Ingame_Fail_AddMoves", "Get +{0} moves"), 5), {800.0f, 60.0f},
              {0.0f, 190.0f}, 44.0f, "Text", kBottom);
    Object* buy = ui::Button(f.panel, "30",
                             {.name = "Continue",
                              .sprite = "ui_button_orange_normal",
                              .size = {380.0f, 130.0f},
                              .pos = {0.0f, 40.0f},
                              .anchor = kBottom,
                              .pivot = kBottom,
                              .onClick = {popup, &ComtinuePopup::Close1},
                              .fontSize = 52.0f,
                              .outline = eng::Color::Hex(0x7a2e06),
                              .icon = "goods_jewel"});
    // The price text is the popup's coin text.
    popup->coinText = buy->GetInChildren<eng::Label>(true);
    // This adds to the Close1 handler given in the options, so one tap on the price runs both
    // Close1 and ContinueButton. A change to either method has to allow for the other running on
    // the same tap.
    buy->Get<eng::Button>()->onClick.Add(eng::Callback<>(popup, &ComtinuePopup::ContinueButton));
    UIClickSound::KeepOwnSound(*buy); // the continue button clicks by itself
}

// The banner does without OlderFrame and PopupTween, as it runs its own slide. Its root is
// switched off as well as the parts in it, so showing a ribbon takes both the root and that
// ribbon.
void BuildClearBanner(Object& canvas) {
    Object* root =
        ui::Panel(&canvas, {.name = "LevelClearTextEffect", .size = {1000.0f, 240.0f}, .takesTaps = false});
    auto* banner = root->Add<LevelClearTextEffect>();
    // A child of the banner could stretch only over the banner's 1000 by 240, so the blocker gets
    // a fixed size large enough to reach past the screen's edges from there.
    Object* blocker = ui::Panel(root, {.name = "Blocker", .size = {6000.0f, 4000.0f}});
    blocker->SetActive(false);
    banner->Blocker = blocker;
    // Both ribbons lie in the same place and start hidden; playing the banner should show one. The
    // false pass makes NormalClear, the true pass SuperClear.
    for (bool super : {false, true}) {
        Object* ribbon = ui::Image(
            root, super ? "ui_ribbon_hard" : "ui_ribbon_normal",
            {.name = super ? "SuperClear" : "NormalClear", .size = {1000.0f, 220.0f}, .sliced = true});
        ui::Label(ribbon,
                  super ? Text("Ingame_SuperClear", "Just in time!")
                        : Text("Ingame_LevelClear", "Level complete!"),
                  {.name = "Text",
                   .stretch = true,
                   .margin = {100.0f, 100.0f, 40.0f, 70.0f},
                   .fontSize = 80.0f,
                   .outlineWidth = 5.0f});
        ribbon->SetActive(false);
        (super ? banner->SuperClear : banner->NormalClear) = ribbon;
    }
    root->SetActive(false);
}

} // namespace

// Two levels: a layer that stays active and carries the fit, and the bar inside it, which is the
// part switched on and off.
IngameCoinUI* PlaceIngameCoinUI(eng::Object& canvas) {
    Object* layer = ui::Panel(&canvas, {.name = "CoinUILayer", .stretch = true, .takesTaps = false});
    layer->Add<DesignFit>()->Apply();
    Object* bar = ui::Panel(layer, {.name = "CoinUI",
                                    .sprite = "ui_counter",
                                    .size = {340.0f, 96.0f},
                                    .pos = {0.0f, -30.0f},
                                    .anchor = {0.5f, 1.0f},
                                    .pivot = {0.5f, 1.0f},
                                    .takesTaps = false});
    ui::Image(bar, "goods_coin",
              {.name = "Coin", .size = {92.0f, 92.0f}, .pos = {-4.0f, 0.0f}, .anchor = {0.0f, 0.5f}});
    // The component has to sit on the bar and not on the layer: its OnEnable follows the bar's
    // switching, and that is when the coins are read. The "0" is just the text before that.
    auto* coins = bar->Add<IngameCoinUI>();
    coins->coinText = ui::Label(bar, "0",
                                {.name = "coinText",
                                 .stretch = true,
                                 .margin = {100.0f, 24.0f, 8.0f, 8.0f},
                                 .fontSize = 56.0f,
                                 .outlineWidth = 4.0f})
                          ->Get<eng::Label>();
    bar->SetActive(false);
    // The reference is static, so there is one counter for all older popups; a second call would
    // make them switch the newer bar.
    OlderPopupMotion::CoinUI = bar;
    return coins;
}

void PlaceOlderPopups(eng::Object& target) {
    Object* layer = ui::Panel(&target, {.name = "OlderPopups", .stretch = true, .takesTaps = false});
    layer->Add<DesignFit>()->Apply();
    // From here on `canvas` means the fitted layer, not the caller's object, so each popup built
    // below shares the layer's fit.
    Object& canvas = *layer;
    // Made before the popups so that it is an earlier child and is drawn behind them.
    Object* blocker = ui::Panel(&canvas, {.name = "PopUpBlocker", .stretch = true});
    auto* dim = blocker->Add<eng::Sprite>();
    // One white pixel is enough for a plain surface, since white leaves the tint as it is. Black
    // at 0.55 lets 45 percent of the board through: a brightness of 200 becomes 90.
    dim->SetTexture(eng::Texture::FromImage(eng::Image{1, 1, {255, 255, 255, 255}}));
    dim->color = eng::Color{0.0f, 0.0f, 0.0f, 0.55f};
    // The dimmed area also has to catch taps, or the board behind an open popup could still be
    // played.
    dim->raycastTarget = true;
    blocker->SetActive(false);
    OlderPopupMotion::popUpBlocker = blocker;
    BuildGoalStart(canvas);
    const std::string any = Text("Ingame_OldStart_Text", "Collect them all before the moves run out!");
    // The pictures come from two tables: ImageManager gives a name by list and index, GoalIcons by
    // goal entry. Both are asked now, so they must be ready before the popups are placed.
    BuildKindStart<InGameStartPopup_Block>(canvas, "InGameStartPopup_Block",
                                           ImageManager::Name("NormalBlock", 1), any);
    BuildKindStart<InGameStartPopup_Jack>(canvas, "InGameStartPopup_Jack",
                                          GoalIcons::Entry(GoalIcons::kPierrot), any);
    BuildKindStart<InGameStartPopup_Paper>(canvas, "InGameStartPopup_Paper",
                                           GoalIcons::Entry(GoalIcons::kWhitePaper), any);
    BuildKindStart<InGameStartPopup_PocketBall>(canvas, "InGameStartPopup_PocketBall",
                                                GoalIcons::Entry(GoalIcons::kPocketBall), any);
    BuildKindStart<InGameStartPopup_Pogo>(canvas, "InGameStartPopup_Pogo", GoalIcons::Entry(GoalIcons::kPogo),
                                          any);
    BuildKindStart<InGameStartPopup_Slime>(canvas, "InGameStartPopup_Slime",
                                           ImageManager::Name("packImage", 5), any);
    BuildKindStart<InGameStartPopup_TopSpin>(canvas, "InGameStartPopup_TopSpin",
                                             ImageManager::Name("SpinBlock", 0), any);
    canvas.Add<IngamePopUpChecker>();
    BuildClear(canvas);
    BuildFail(canvas);
    BuildContinue(canvas);
    // Comes last so that the banner and its blocker lie over the popups.
    BuildClearBanner(canvas);
}

} // namespace game
