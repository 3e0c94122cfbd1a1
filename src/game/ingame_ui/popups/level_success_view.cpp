// The success popup: a dim cover, the panel with its ribbon, the two characters beside it, the
// praise, the coins with their light and the coin icons that jump in, the pig with its jewel
// counter, and the three buttons (OK, double by ad, double for 10 jewels).
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/framework/fx/effector.h"
#include "game/framework/fx/number_auto_count_effect.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/ui/solid_panel.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/level_success.h"

namespace game {

namespace {
namespace ui = eng::ui;
using eng::Object;
using ingame_ui::Text;
// Both are points in the parent's rectangle with y running up. From kTop a negative y hangs a part
// below the top edge, as the praise does at -190. kBottom serves the button row as anchor and
// pivot alike, so its y of 60 is the gap under the buttons.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

// The closing pop of one part: a small swell, then it shrinks away and fades. The effect player
// plays it by trigger; its clip carries the "FX_" name the player looks for.
void AddDownEffect(Object& part, const std::string& trigger, float seconds) {
    eng::World::ConstructionScope scope; // the player reads its trigger table when it is created
    auto* animator = part.Add<eng::Animator>();
    // The parts start hidden and are switched on later. A clip that played on enabling would
    // shrink them away at that very moment, so it has to wait for its trigger.
    animator->playOnEnable = false;
    eng::Clip down("FX_" + trigger, seconds);
    // The swell takes the first 30 percent of the time and the opacity holds through it: with 0.5
    // seconds the part peaks at 1.08 after 0.15, then shrinks and fades together until 0.5. It
    // ends at scale zero and alpha zero, so a part that is to be seen again needs both put back.
    down.Scale("", {{0.0f, glm::vec3(1.0f)},
                    {seconds * 0.3f, glm::vec3(1.08f), eng::Ease::OutQuad},
                    {seconds, glm::vec3(0.0f), eng::Ease::InBack}})
        .Alpha("", {{0.0f, 1.0f}, {seconds * 0.3f, 1.0f}, {seconds, 0.0f, eng::Ease::InQuad}});
    animator->AddClip(std::move(down));
    // The table holds the bare trigger, without the prefix the clip carries, and the same length
    // as the clip. Both come from the same two arguments so that they cannot drift apart.
    part.Add<Effector>()->triggerAndEndTimeDic = {{trigger, seconds}};
}

// A coin icon that waits hidden and jumps once into `target` when played.
Object* JumpingCoin(Object& parent, const std::string& name, glm::vec2 at, const eng::Ref<Object>& target,
                    float delay) {
    Object* coin = ui::Image(&parent, "goods_coin", {.name = name, .size = {90.0f, 90.0f}, .pos = at});
    auto* jump = coin->Add<IconJumpTween>();
    // One entry in each list, since the coin has a single target. That target has to exist by now,
    // which is why the coin icon is built before the jumping coins.
    jump->DestTransforms = {target};
    jump->Delays = {delay};
    jump->jumpPowers = {140.0f};
    jump->Durations = {0.5f};
    coin->SetActive(false);
    return coin;
}

// The pig's four moods by how full the bank is: an empty pig hops once, one with room bobs, a
// nearly full one bounces and sways, and a bank at its top shakes with a glow.
void AddPigClips(Object& pig) {
    // The scope spans the whole function because the trigger table is filled in only after its
    // component is added, at the very end. Closing it sooner would let the player read an empty
    // table.
    eng::World::ConstructionScope scope;
    auto* animator = pig.Add<eng::Animator>();
    animator->playOnEnable = false;
    const glm::vec3 one(1.0f);
    eng::Clip a("FX_PiggyBankIngameA", 0.6f);
    // Squash and stretch: at 0.15 seconds the pig is 1.14 wide and 0.86 tall, at 0.35 it is 0.92
    // wide and 1.1 tall. Width times height stays near 1 (0.98, then 1.01), so its bulk seems not
    // to change.
    a.Scale("", {{0.0f, one},
                 {0.15f, glm::vec3(1.14f, 0.86f, 1.0f), eng::Ease::OutQuad},
                 {0.35f, glm::vec3(0.92f, 1.1f, 1.0f), eng::Ease::OutQuad},
                 {0.6f, one, eng::Ease::OutBack}});
    eng::Clip b("FX_PiggyBankIngameB", 1.2f);
    b.Scale("", {{0.0f, one},
                 {0.3f, glm::vec3(1.05f, 1.08f, 1.0f), eng::Ease::OutQuad},
                 {0.6f, one, eng::Ease::InQuad},
                 {0.9f, glm::vec3(1.03f, 1.05f, 1.0f), eng::Ease::OutQuad},
                 {1.2f, one, eng::Ease::InQuad}});
    eng::Clip c("FX_PiggyBankIngameC", 1.2f);
    // Scale and rotation share their key times, so the pig is largest at the first tilt of 7
    // degrees and back to its own size at the opposite one. The second beat is smaller in both.
    c.Scale("", {{0.0f, one}, {0.3f, glm::vec3(1.1f)}, {0.6f, one}, {0.9f, glm::vec3(1.06f)}, {1.2f, one}})
        .Rotation("", {{0.0f, glm::vec3(0.0f)},
                       {0.3f, glm::vec3(0.0f, 0.0f, 7.0f)},
                       {0.6f, glm::vec3(0.0f, 0.0f, -7.0f)},
                       {0.9f, glm::vec3(0.0f, 0.0f, 4.0f)},
                       {1.2f, glm::vec3(0.0f)}});
    eng::Clip d("FX_PiggyBankIngameD", 0.8f);
    // The one clip of the four that loops, so rotation and tint have to end where they begin, at
    // zero degrees and white. Another last key would show as a jerk every 0.8 seconds.
    d.Rotation("", {{0.0f, glm::vec3(0.0f)},
                    {0.1f, glm::vec3(0.0f, 0.0f, 10.0f)},
                    {0.3f, glm::vec3(0.0f, 0.0f, -10.0f)},
                    {0.5f, glm::vec3(0.0f, 0.0f, 10.0f)},
                    {0.7f, glm::vec3(0.0f, 0.0f, -6.0f)},
                    {0.8f, glm::vec3(0.0f)}})
        .Tint("", {{0.0f, eng::Color::Hex(0xffffff)},
                   {0.4f, eng::Color::Hex(0xfff0a0)},
                   {0.8f, eng::Color::Hex(0xffffff)}})
        .SetLoop(true);
    // The clips are moved out here, so a further track has to be added above this loop.
    for (eng::Clip* clip : {&a, &b, &c, &d})
        animator->AddClip(std::move(*clip));
    // Each time repeats the length its clip was built with. For the looping D it is one pass, not
    // the end of the motion.
    pig.Add<Effector>()->triggerAndEndTimeDic = {{"PiggyBankIngameA", 0.6f},
                                                 {"PiggyBankIngameB", 1.2f},
                                                 {"PiggyBankIngameC", 1.2f},
                                                 {"PiggyBankIngameD", 0.8f}};
}
} // namespace

// Builds the tree under root and hands the parts to the popup through its public fields. Creation
// order is also depth: the cover comes first, then the skip area, then the panel with its buttons.
// The component belongs to root, so the returned pointer is good only as long as root lives.
PopUpLevelSuccess* BuildSuccessPopup(Object& root) {
    root.Rect().sizeDelta = {1920.0f, 1440.0f};
    // Flat: a round picture stretched this far leaves its corners uncovered where a short wide
    // screen shows them. It reaches past the popup layer at every shape, as the skip area does.
    Object* dim = SolidPanel(&root, "Dim", eng::Color{0.1f, 0.06f, 0.03f, 0.72f}, true);
    dim->Rect().sizeDelta = {4000.0f, 3000.0f};
    Object* skip = ui::Panel(&root, {.name = "TabToSkip", .size = {4000.0f, 3000.0f}});
    Object* panel = ui::Panel(
        &root,
        {.name = "Panel", .sprite = "ui_panel_normal", .size = {1100.0f, 900.0f}, .pos = {0.0f, -40.0f}});
    // Added before any button is wired, because the callbacks below bind to this pointer and the
    // parts are stored in its fields.
    auto* popup = root.Add<PopUpLevelSuccess>();
    skip->Add<eng::Button>()->onClick.Add(eng::Callback<>(popup, &PopUpLevelSuccess::Skip));
    popup->TabToSkipObject = skip;
    Object* ribbon = ui::Image(
        panel, "ui_ribbon_normal",
        {.name = "Ribbon", .size = {820.0f, 150.0f}, .pos = {0.0f, 18.0f}, .anchor = kTop, .sliced = true});
    ui::Label(ribbon, Text("Ingame_Success_Title", "Level Clear!"),
              {.name = "Title",
               .stretch = true,
               .margin = {110.0f, 110.0f, 34.0f, 50.0f},
               .fontSize = 64.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    popup->manAni = ui::Image(
        &root, "bear",
        {.name = "Man", .size = {360.0f, 360.0f}, .pos = {-700.0f, -120.0f}, .preserveAspect = true});
    popup->womanAni = ui::Image(
        &root, "bunny",
        {.name = "Woman", .size = {340.0f, 340.0f}, .pos = {700.0f, -120.0f}, .preserveAspect = true});
    popup->txtGreat = ui::Label(panel, Text("Ingame_Success_Great", "Great!"),
                                {.name = "Great",
                                 .size = {700.0f, 110.0f},
                                 .pos = {0.0f, -190.0f},
                                 .anchor = kTop,
                                 .fontSize = 96.0f,
                                 .color = eng::Color::Hex(0xffd54a),
                                 .outline = eng::Color::Hex(0x8a4410),
                                 .outlineWidth = 6.0f});
    Object* coins = ui::Panel(
        panel, {.name = "Coins", .size = {600.0f, 200.0f}, .pos = {-40.0f, 10.0f}, .takesTaps = false});
    popup->coinBackLight =
        ui::Image(coins, "fx_glow",
                  {.name = "CoinBackLight", .color = eng::Color::Hex(0xfff2a8), .size = {600.0f, 400.0f}});
    popup->coinBoomParticle =
        ui::Image(coins, "fx_burst",
                  {.name = "CoinBoom", .color = eng::Color::Hex(0xffd54a), .size = {420.0f, 420.0f}});
    popup->coinIcon = ui::Image(coins, "goods_coin",
                                {.name = "CoinIcon", .size = {140.0f, 140.0f}, .pos = {-150.0f, 0.0f}});
    Object* amount = ui::Label(coins, "0",
                               {.name = "txtObtainCoin",
                                .size = {300.0f, 130.0f},
                                .pos = {80.0f, 0.0f},
                                .fontSize = 110.0f,
                                .outlineWidth = 6.0f});
    popup->txtObtainCoin = amount->Get<eng::Label>();
    // The counter sits on the label's own object, so the two are switched on and off together, and
    // it is told explicitly which label to write. The jewel counter further down is set up the
    // same way.
    auto* count = amount->Add<NumberAutoCountEffect>();
    count->targetText = popup->txtObtainCoin;
    popup->autoCoinCountEffect = count;
    // The coins for the goals rise from the left, those for the moves left from the right; each
    // jumps into the coin amount.
    for (int i = 0; i < 3; ++i) {
        // The coins of a side start 0.1 seconds apart. With half a second in the air, the last
        // one, delayed by 0.2, lands at 0.7. The starting places mirror each other: -420, -350 and
        // -280 on the left, 280, 350 and 420 on the right.
        const float delay = 0.1f * static_cast<float>(i);
        popup->CoinEffectContainerOnGoal.emplace_back(JumpingCoin(
            *panel, "GoalCoin" + std::to_string(i), {-420.0f + 70.0f * i, -150.0f}, popup->coinIcon, delay));
        popup->CoinEffectContainerOnMove.emplace_back(JumpingCoin(
            *panel, "MoveCoin" + std::to_string(i), {280.0f + 70.0f * i, -150.0f}, popup->coinIcon, delay));
    }
    Object* pig = ui::Panel(
        panel, {.name = "Pig", .size = {300.0f, 260.0f}, .pos = {380.0f, 10.0f}, .takesTaps = false});
    popup->pigContainer = pig;
    // The clips go on this inner picture and not on the container. The jewel counter is a child of
    // the container, so it stays upright and at its own size while the pig hops and shakes.
    popup->pigEffect = ui::Image(pig, "goods_piggy_bank",
                                 {.name = "PigEffect", .size = {240.0f, 240.0f}, .preserveAspect = true});
    Object* jewels = ui::Label(pig, "0",
                               {.name = "txtPiggyJewel",
                                .size = {260.0f, 80.0f},
                                .pos = {0.0f, -150.0f},
                                .fontSize = 64.0f,
                                .color = eng::Color::Hex(0xa8f0ff),
                                .outline = eng::Color::Hex(0x1c4a7a),
                                .outlineWidth = 5.0f});
    popup->txtPiggyJewel = jewels->Get<eng::Label>();
    auto* jewelCount = jewels->Add<NumberAutoCountEffect>();
    jewelCount->targetText = popup->txtPiggyJewel;
    popup->piggyCountEffect = jewelCount;
    // Both effects are children of the pig's container, so they can be seen only while it is
    // shown, even when they are active themselves.
    popup->piggyJewelCollectEffectA = Object::Instantiate(PiggyBankJewelObtainEffect::kIntoPig, pig);
    popup->piggyJewelCollectEffectB = Object::Instantiate(PiggyBankJewelObtainEffect::kOffPig, pig);
    AddPigClips(*popup->pigEffect);
    Object* buttons = ui::Row(
        panel,
        {.name = "Buttons", .pos = {0.0f, 60.0f}, .anchor = kBottom, .pivot = kBottom, .spacing = 40.0f});
    popup->buttonPanel = buttons;
    // The two faces of the ad button lie on top of each other in this one box of the same size.
    // The row therefore sees a single slot, and changing faces does not shift the other buttons.
    Object* adPanel =
        ui::Panel(buttons, {.name = "ADButtonPanel", .size = {300.0f, 140.0f}, .takesTaps = false});
    popup->ADButtonPanel = adPanel;
    popup->goADButton = ui::Button(adPanel, "x2",
                                   {.name = "AdDouble",
                                    .sprite = "ui_button_blue_normal",
                                    .size = {300.0f, 140.0f},
                                    .onClick = {popup, &PopUpLevelSuccess::OnShowADFor2XCoin},
                                    .icon = "icon_play"});
    // The greyed face has no callback and cannot be pressed. It starts hidden, so one face shows
    // at a time; code that swaps them has to switch both.
    popup->goDisabledADButton = ui::Button(adPanel, "x2",
                                           {.name = "AdDoubleOff",
                                            .sprite = "ui_button_disabled",
                                            .size = {300.0f, 140.0f},
                                            .interactable = false,
                                            .textColor = eng::Color::Hex(0xeeeeee),
                                            .icon = "icon_play"});
    popup->goDisabledADButton->SetActive(false);
    // The price on the button is taken from the constant, giving "x2  10", so the label follows
    // when the constant changes.
    ui::Button(buttons, "x2  " + std::to_string(PopUpLevelSuccess::kJewelPrice),
               {.name = "JewelDouble",
                .sprite = "ui_button_orange_normal",
                .size = {300.0f, 140.0f},
                .onClick = {popup, &PopUpLevelSuccess::AddCoinByJewel},
                .outline = eng::Color::Hex(0x7a2e06),
                .icon = "goods_jewel"});
    ui::Button(buttons, Text("Popup_OK", "OK"),
               {.name = "OK",
                .sprite = "ui_button_green_normal",
                .size = {300.0f, 140.0f},
                .onClick = {popup, &PopUpLevelSuccess::PlayCloseAnimation}});
    popup->blocker = ui::Panel(&root, {.name = "Blocker", .size = {10.0f, 10.0f}, .takesTaps = false});
    // Shown by the piggy step only.
    for (eng::Ref<Object>* o : {&popup->pigContainer, &popup->piggyJewelCollectEffectA,
                                &popup->piggyJewelCollectEffectB, &popup->buttonPanel})
        (*o)->SetActive(false);
    // The letters do not follow the order of the parts: B belongs to the man and A to the woman.
    // The two characters take longest, 0.5 seconds against 0.4, so a close that waits for all the
    // parts has to wait for them.
    AddDownEffect(*popup->manAni, "LevelSuccessB_Down", 0.5f);
    AddDownEffect(*popup->womanAni, "LevelSuccessA_Down", 0.5f);
    AddDownEffect(*popup->txtGreat, "LevelSuccessC_Down", 0.4f);
    AddDownEffect(*popup->coinBackLight, "LevelSuccessD2_Down", 0.4f);
    // Only the celebration's parts are hidden here. The coin icon and the amount stay on, since
    // the jumping coins need somewhere to land.
    for (eng::Ref<Object>* o : {&popup->manAni, &popup->womanAni, &popup->txtGreat, &popup->coinBackLight,
                                &popup->coinBoomParticle})
        (*o)->SetActive(false);
    return popup;
}

} // namespace game
