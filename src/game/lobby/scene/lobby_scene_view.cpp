#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/toggle.h"
#include "game/economy/goods/goods_earn.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/offers/lobby_popup_sequence.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/fx/screen_effects.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/ui/solid_panel.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/rental/coin_save_manager.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/reward/episode_reward_popup.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/lobby/share/episode_share.h"
#include "game/lobby/slots/lobby_fx.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/windows/episode_effects.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/services/ads/cross_promotion.h"

namespace game {

namespace {

namespace ui = eng::ui;
const eng::Color kCream = eng::Color::Hex(0xfff4dc);

// Layers, upwards: the house, the bars, the select windows, the design window, the blueprint,
// the cutscene, the tutorial blocker, the rental button while the tutorial points at it, the
// popups, the loading blocker.
enum Order {
    kHouse = 0,
    kBars = 10,
    kSelect = 20,
    kToggles = 24,
    kDesign = 22,
    kBlueprint = 26,
    kCutscene = 28,
    kTutorial = 30,
    kPopups = 50
};

eng::Object* Layer(const char* name, int order) { return ui::Canvas({.name = name, .sortingOrder = order}); }

eng::Object* RoundButton(eng::Object* parent, const char* name, const char* sprite, const char* icon,
                         glm::vec2 pos, glm::vec2 anchor, eng::Callback<> onClick, float size = 150.0f) {
    return ui::Button(parent, "",
                      {.name = name,
                       .sprite = sprite,
                       .size = {size, size},
                       .pos = pos,
                       .anchor = anchor,
                       .onClick = std::move(onClick),
                       .icon = icon});
}

// The clear banner: "UIEpisodeCompleteA" brings it in over 1.25 s, "UIEpisodeCompleteB" holds
// and takes it away over 2.33 s.
UIEpisodeClearEffect* BuildClearEffect(eng::Object* parent) {
    eng::Object* root = eng::Object::Create("EpisodeClearEffect", parent);
    root->Rect().sizeDelta = {10.0f, 10.0f};
    auto* effect = root->Add<UIEpisodeClearEffect>();
    eng::Object* banner = eng::Object::Create("Banner", root);
    banner->Rect().sizeDelta = {1200.0f, 400.0f};
    banner->SetLocalScale(0.0f);
    eng::Object* ribbon =
        ui::Image(banner, "ui_ribbon_normal", {.name = "Ribbon", .size = {1100.0f, 190.0f}, .sliced = true});
    ui::Label(ribbon, "Renovation Complete!",
              {.name = "Text",
               .stretch = true,
               .margin = {110.0f, 110.0f, 40.0f, 60.0f},
               .fontSize = 72.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 5.0f});
    for (int i = 0; i < 3; ++i)
        ui::Image(banner, "ui_star_full",
                  {.name = "Star" + std::to_string(i),
                   .size = {i == 1 ? 170.0f : 130.0f, i == 1 ? 170.0f : 130.0f},
                   .pos = {(static_cast<float>(i) - 1.0f) * 190.0f, i == 1 ? 170.0f : 140.0f}});
    auto* animator = banner->Add<eng::Animator>();
    animator->playOnEnable = false;
    using eng::Ease;
    eng::Clip a("UIEpisodeCompleteA", 1.25f);
    a.Scale("", {{0.0f, glm::vec3(0.0f)},
                 {0.55f, glm::vec3(1.15f), Ease::OutBack},
                 {0.8f, glm::vec3(1.0f)},
                 {1.25f, glm::vec3(1.0f)}});
    a.Rotation("", {{0.0f, glm::vec3(0, 0, -8.0f)}, {0.55f, glm::vec3(0, 0, 3.0f)}, {0.8f, glm::vec3(0.0f)}});
    eng::Clip b("UIEpisodeCompleteB", 2.33f);
    b.Scale("", {{0.0f, glm::vec3(1.0f)},
                 {0.3f, glm::vec3(1.08f)},
                 {0.6f, glm::vec3(1.0f)},
                 {1.9f, glm::vec3(1.0f)},
                 {2.33f, glm::vec3(0.0f), Ease::InBack}});
    b.Scale("Star1",
            {{0.0f, glm::vec3(1.0f)}, {0.4f, glm::vec3(1.3f), Ease::OutBack}, {0.8f, glm::vec3(1.0f)}});
    animator->AddClip(std::move(a));
    animator->AddClip(std::move(b));
    effect->clearEffectAnimator = animator;
    banner->SetActive(false);
    return effect;
}

// The blueprint under a sheet of paper that covers the screen. The page's frame has its origin at
// the screen's lower-left corner (the world origin of the overlay), the corner that stays put; its
// far corner turns back towards it along a fold. `_Back` holds the blueprint, shown only inside
// the fold's mask (the part the page has turned away from); `_Front` is the turned-over flap, the
// page's back mirrored across the fold, shown only outside the mask; the shading lies on the fold.
// At rest the flap's corner stands far beyond the sheet's far corner, where the fold misses the
// screen at any shape from 4:3 to 20:9.
UIBluePrintEffect* BuildBlueprint(eng::Object* layer) {
    eng::Object* root = eng::Object::Create("UIBluePrintEffect", layer);
    ui::Fill(root);
    eng::Object* blocker = SolidPanel(root, "Blocker", eng::Color{0.05f, 0.1f, 0.2f, 0.55f}, true);
    ui::Fill(blocker);
    auto* effect = root->Add<UIBluePrintEffect>();
    blocker->Add<eng::Button>()->onClick.Add(eng::Callback<>(effect, &UIBluePrintEffect::UIClose));
    effect->goBlocker = blocker;
    auto corneredFill = [](eng::Object* o, glm::vec2 pivot) {
        ui::Fill(o);
        o->Rect().pivot = pivot;
        o->Rect().anchoredPosition = {0.0f, 0.0f};
        return o;
    };
    eng::Object* page = corneredFill(eng::Object::Create("Page", root), {0.0f, 0.0f});
    ui::Fill(ui::Image(page, "ui_page_front", {.name = "Cover", .sliced = true}));

    eng::Object* mask = eng::Object::Create("_BackMask", page);
    {
        auto& r = mask->Rect();
        r.anchorMin = r.anchorMax = {0.0f, 0.0f};
        r.pivot = {0.5f, 0.0f}; // its lower edge is the fold; it reaches over the turned side
        r.sizeDelta = {12000.0f, 4000.0f};
        mask->Add<eng::RectMask>();
    }
    eng::Object* back = corneredFill(eng::Object::Create("_Back", page), {0.0f, 0.0f});
    back->Add<eng::MaskLink>()->mask = mask;
    ui::Fill(ui::Image(back, "ui_blueprint_sheet", {.name = "Sheet", .sliced = true}));
    eng::Object* blueprint =
        ui::Image(back, "ui_blueprint_default", {.name = "ImageBack", .preserveAspect = true});
    ui::Fill(blueprint, {70.0f, 70.0f, 70.0f, 70.0f});
    effect->imageBack = blueprint->Get<eng::Sprite>();

    // The flap spans the sheet mirrored below its corner, which stands where the fold sends the
    // pinned corner.
    eng::Object* front = corneredFill(eng::Object::Create("_Front", page), {0.0f, 1.0f});
    auto* flapMask = front->Add<eng::MaskLink>();
    flapMask->mask = mask;
    flapMask->outside = true;
    eng::Object* flap = ui::Image(front, "ui_page_back", {.name = "ImageFront", .sliced = true});
    ui::Fill(flap);
    effect->imageFront = flap->Get<eng::Sprite>();
    front->SetLocalPosition({4224.0f, 3168.0f, 0.0f});

    eng::Object* shade = ui::Image(page, "fx_page_fold", {.name = "_GradOutter", .size = {160.0f, 5000.0f}});
    effect->_Back = back;
    effect->_Front = front;
    effect->_BackMask = mask;
    effect->_GradOutter = shade;
    effect->_originPos = front->LocalPosition(); // its creation step ran before the page was built
    auto* curl = back->Add<CurlEf>();
    curl->_Front = front;
    curl->_Mask = mask;
    curl->_GradOutter = shade;
    curl->_Pos = glm::vec3(0.0f);
    root->SetActive(false);
    return effect;
}

// The life counter: the count on the heart, the countdown (or "Full") in the field, the plus
// at its end for 0 lives and the unlimited mark over the heart.
UILifeTimer* BuildLifeTimer(eng::Object* heart, eng::Label* time) {
    eng::Object* field = heart->Parent();
    auto* timer = field->Add<UILifeTimer>();
    timer->textTime = time;
    time->SetText("");
    timer->textLifeCount = ui::Label(heart, "0",
                                     {.name = "Count",
                                      .size = {70.0f, 60.0f},
                                      .pos = {0.0f, 2.0f},
                                      .fontSize = 46.0f,
                                      .outline = eng::Color::Hex(0x8a1420),
                                      .outlineWidth = 4.0f})
                               ->Get<eng::Label>();
    eng::Object* unlimited =
        ui::Image(heart, "icon_infinity",
                  {.name = "Unlimited", .color = eng::Color::Hex(0xffffff), .size = {64.0f, 64.0f}});
    unlimited->SetActive(false);
    timer->unlimitedIcon = unlimited;
    eng::Object* plus =
        RoundButton(field, "LifePlus", "ui_button_round_green_normal", "icon_plus", {-10.0f, 0.0f},
                    {1.0f, 0.5f}, {timer, &UILifeTimer::OnAddLifeButton}, 76.0f);
    plus->SetActive(false);
    timer->addLifeButton = plus->Get<eng::Button>();
    timer->addLifeButtonObject = plus;
    return timer;
}

void BuildTopBar(eng::Object* layer, UITopUIGroupInfo*& out, LobbyScene* lobby) {
    eng::Object* top = eng::Object::Create("TopObjects", layer);
    auto& r = top->Rect();
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.sizeDelta = {0.0f, 170.0f};
    auto* canvas = top->Add<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kBars + 1;
    ui::Panel(top, {.name = "Bar",
                    .sprite = "ui_status_bar_normal",
                    .stretch = true,
                    .margin = {20.0f, 20.0f, 10.0f, 10.0f},
                    .takesTaps = false});
    // Life, coins and jewels, left to right; each counter has its own plus.
    auto counter = [&](const char* name, const char* icon, float x) {
        eng::Object* c = ui::Panel(top, {.name = name,
                                         .sprite = "ui_counter",
                                         .size = {330.0f, 100.0f},
                                         .pos = {x, -12.0f},
                                         .anchor = {0.0f, 0.5f},
                                         .pivot = {0.0f, 0.5f},
                                         .takesTaps = false});
        eng::Object* i = ui::Image(
            c, icon, {.name = "Icon", .size = {96.0f, 96.0f}, .pos = {0.0f, 0.0f}, .anchor = {0.0f, 0.5f}});
        eng::Object* t = ui::Label(
            c, "0", {.name = "Count", .size = {200.0f, 80.0f}, .pos = {20.0f, 0.0f}, .fontSize = 50.0f});
        return std::pair{i, t->Get<eng::Label>()};
    };
    auto* bar = top->Add<UITopUIGroupInfo>();
    auto [heart, time] = counter("Life", "goods_heart", 70.0f);
    auto [coin, coins] = counter("Coin", "goods_coin", 480.0f);
    auto [jewel, jewels] = counter("Jewel", "goods_jewel", 890.0f);
    UILifeTimer* lifeTimer = BuildLifeTimer(heart, time);
    bar->heartCount = lifeTimer->textLifeCount;
    bar->lifeTimer = lifeTimer;
    bar->coinCount = coins;
    bar->cashCount = jewels;
    bar->coinIcon = coin;
    bar->cashIcon = jewel;
    eng::Object* target = eng::Object::Create("CoinCollectEffectTarget", coin);
    target->Rect().sizeDelta = {10.0f, 10.0f};
    eng::Object* coinPlus =
        RoundButton(coin->Parent(), "CoinPlus", "ui_button_round_green_normal", "icon_plus", {-10.0f, 0.0f},
                    {1.0f, 0.5f}, {bar, &UITopUIGroupInfo::OnOpenCoinShop}, 76.0f);
    eng::Object* jewelPlus =
        RoundButton(jewel->Parent(), "JewelPlus", "ui_button_round_green_normal", "icon_plus", {-10.0f, 0.0f},
                    {1.0f, 0.5f}, {bar, &UITopUIGroupInfo::OnOpenJewelShop}, 76.0f);
    eng::Object* option =
        RoundButton(top, "Option", "ui_button_round_blue_normal", "icon_settings", {-110.0f, -12.0f},
                    {1.0f, 0.5f}, {bar, &UITopUIGroupInfo::OnOptionButton}, 120.0f);
    eng::Object* capture =
        RoundButton(top, "Capture", "ui_button_round_purple_normal", "icon_camera", {-250.0f, -12.0f},
                    {1.0f, 0.5f}, {bar, &UITopUIGroupInfo::OnScreenShot}, 120.0f);
    bar->btnCapture = capture->Get<eng::Button>();
    bar->buttons = {coinPlus->Get<eng::Button>(), jewelPlus->Get<eng::Button>(), option->Get<eng::Button>(),
                    bar->btnCapture, lifeTimer->addLifeButton};
    bar->goOptionButton = {option, capture};
    // The lobby's bar also carries the promoted game's icon (it hides itself when its place is
    // off); the side column has no room left for it on wide screens.
    if (lobby) bar->goOptionButton.push_back(BuildCrossPromotionIcon(top, {-390.0f, -12.0f}, {1.0f, 0.5f}));
    bar->topObjects = top;
    bar->topUICanvas = canvas;
    bar->FillCounters();
    out = bar;
}

} // namespace

void FitSlotBoundary(eng::Object& boundary, float pixelsPerUnit) {
    // Only an icon group's lower-left corner is held inside, and a group pulled back is centred
    // on the edge: so the right and top edges keep a whole group clear of the side column (245)
    // and of the top bar as drawn (160 down), the left and bottom edges half a group clear of the
    // screen's edge and of the bottom bar's tallest part, the rental button's arrow (290 up).
    // No more than the bars: at 20:9 the room shows only its middle 864 rows, and any margin
    // beyond them lifts the markers off their furniture into one thin band. The group as drawn:
    // on a wide screen it is smaller in canvas units, and a short screen has no room to spare.
    const float scale = SlotIconGroupScale(pixelsPerUnit);
    const float w = kSlotIconGroupWidth * scale, h = kSlotIconGroupHeight * scale;
    ui::Fill(&boundary, {20.0f + w / 2, 245.0f + w, 160.0f + h, 290.0f + h / 2});
}

void RegisterLobbyTemplates() {
    RegisterSlotItemTemplate();
    RegisterEpisodeSelectTemplates();
    RegisterEpisodeShareTemplates();
    RegisterRentalFeePopupTemplate();
    RegisterEpisodeRewardPopupTemplate();
}

void BuildLobbyScene() {
    UILobbyMain::InstallTopBarLinks();
    CreateMainCamera();

    // --- services of the scene ---------------------------------------------------------------
    eng::Object* services = eng::Object::Create("LobbyServices");
    AddParticlePools(*services);
    services->Add<CoinSaveManager>();
    auto* sequence = services->Add<InitialPopUpSequenceController>();
    auto* capture = services->Add<EpisodeScreenShotCapture>();
    // Asking for the instance would make a bare one with nothing to show.
    if (!eng::World::FindActive<UILoadingBlocker>()) BuildLoadingBlocker();

    // --- the house --------------------------------------------------------------------------
    eng::Object* houseLayer = Layer("HouseCanvas", kHouse);
    eng::Object* house = eng::Object::Create("House", houseLayer);
    house->Rect().sizeDelta = {1920.0f, 1440.0f};
    eng::Object* bg =
        ui::Image(house, "ui_slot", {.name = "MainBG", .size = {1920.0f, 1440.0f}, .takesTaps = true});
    auto* mainBG = bg->Get<eng::Sprite>();
    mainBG->Clear();
    auto* career = house->Add<UIEpisodeDataContainer>();
    auto* special = house->Add<UISpecialEpisodeDataContainer>();
    bg->Add<eng::Button>()->onClick.Add(eng::Callback<>(house, "House.OnClickBackground", [career, special] {
        if (DataManager::CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL)
            special->OnClickBackground();
        else
            career->OnClickBackground();
    }));
    eng::Object* viewObject = eng::Object::Create("View", house);
    viewObject->Rect().sizeDelta = {1920.0f, 1440.0f};
    auto* view = viewObject->Add<UIEpisodeView>();
    auto* clear = BuildClearEffect(house);
    eng::Object* boundary = ui::Panel(houseLayer, {.name = "SlotBoundary", .takesTaps = false});
    boundary->Add<UISlotOutOfBoundaryChecker>()->boundaryTransform = boundary;
    FitSlotBoundary(*boundary, houseLayer->Get<eng::Canvas>()->PixelsPerUnit());

    // --- the bars ----------------------------------------------------------------------------
    eng::Object* bars = Layer("LobbyCanvas", kBars);
    auto* lobby = eng::Object::Create("LobbyScene")->Add<LobbyScene>();
    eng::Object* mainObject = eng::Object::Create("UILobbyMain", bars);
    ui::Fill(mainObject);
    UITopUIGroupInfo* topBar = nullptr;
    BuildTopBar(bars, topBar, lobby);

    eng::Object* bottom = eng::Object::Create("BottomObjects", bars);
    auto& br = bottom->Rect();
    br.anchorMin = {0.0f, 0.0f};
    br.anchorMax = {1.0f, 0.0f};
    br.pivot = {0.5f, 0.0f};
    br.sizeDelta = {0.0f, 240.0f};
    eng::Object* play = ui::Button(bottom, "Play",
                                   {.name = "StartButton",
                                    .sprite = "ui_button_green_normal",
                                    .size = {460.0f, 170.0f},
                                    .pos = {0.0f, 30.0f},
                                    .anchor = {0.5f, 0.0f},
                                    .pivot = {0.5f, 0.0f},
                                    .onClick = {lobby, &LobbyScene::OnLevelStart},
                                    .fontSize = 76.0f,
                                    .icon = "icon_play"});
    auto* start = play->Add<UILobbyStartButton>();
    // On the button's top edge: inside the bar's 240, so a hidden bar takes it wholly off screen.
    eng::Object* level = ui::Panel(play, {.name = "LevelTag",
                                          .sprite = "ui_tag_orange",
                                          .size = {230.0f, 64.0f},
                                          .pos = {0.0f, 0.0f},
                                          .anchor = {0.5f, 1.0f},
                                          .takesTaps = false});
    lobby->playLevelNo =
        ui::Label(
            level, "",
            {.name = "LevelNo", .stretch = true, .margin = {14.0f, 14.0f, 4.0f, 8.0f}, .fontSize = 40.0f})
            ->Get<eng::Label>();
    eng::Object* hardFrame = ui::Image(
        play, "ui_slot",
        {.name = "HardLevelFrame", .color = eng::Color::Hex(0xff5a3c, 0.8f), .size = {500.0f, 210.0f}});
    hardFrame->SetAsFirstSibling();
    hardFrame->SetActive(false);
    // Beside the button, pointing at it: inside the bar's height, so it leaves with the bar.
    eng::Object* arrow =
        ui::Image(play, "icon_arrow", {.name = "FxArrow", .size = {100.0f, 100.0f}, .pos = {292.0f, 0.0f}});
    arrow->SetLocalEuler({0.0f, 0.0f, -90.0f});
    arrow->SetActive(false);
    start->fxArrow = arrow;
    start->hardLevelFrame = hardFrame;

    auto* broker = bars->Add<UIEpisodeWindowBroker>();
    eng::Object* episodeButton =
        RoundButton(bottom, "EpisodeButton", "ui_button_round_orange_normal", "icon_moves", {-420.0f, 110.0f},
                    {0.5f, 0.0f}, {broker, &UIEpisodeWindowBroker::OnEpisodeWindowOpen}, 160.0f);
    auto* openEpisode = episodeButton->Add<UIButtonOpenEpisodeWidnow>();
    episodeButton->Get<eng::Button>()->onClick.Add(
        eng::Callback<>(openEpisode, &UIButtonOpenEpisodeWidnow::OnClick));
    eng::Object* badge = ui::Image(
        episodeButton, "ui_badge_red",
        {.name = "IconNew", .size = {56.0f, 56.0f}, .pos = {-12.0f, -12.0f}, .anchor = {1.0f, 1.0f}});
    badge->SetActive(false);
    openEpisode->iconNew = badge;
    auto* main = mainObject->Add<UILobbyMain>();
    eng::Object* blueprintButton =
        RoundButton(bottom, "BlueprintButton", "ui_button_round_blue_normal", "icon_info", {-620.0f, 110.0f},
                    {0.5f, 0.0f}, {main, &UILobbyMain::OnShowBluePrint}, 140.0f);
    eng::Object* rental = BuildRentalFeeButton(bottom);
    rental->Rect().anchorMin = rental->Rect().anchorMax = {0.5f, 0.0f};
    rental->Rect().anchoredPosition = {420.0f, 110.0f};
    auto* rentalCanvas = rental->Add<eng::Canvas>(); // its own canvas: the tutorial lifts it over its blocker
    rentalCanvas->overrideSorting = true;
    rentalCanvas->sortingOrder = kBars;
    eng::Object* maxLevel = ui::Button(bottom, "Random",
                                       {.name = "BtnMaxLevel",
                                        .sprite = "ui_button_purple_normal",
                                        .size = {260.0f, 110.0f},
                                        .pos = {650.0f, 110.0f},
                                        .anchor = {0.5f, 0.0f},
                                        // Past the last level the start path shows the alert
                                        // whose play button leads to a random level.
                                        .onClick = {lobby, &LobbyScene::OnLevelStart},
                                        .fontSize = 40.0f});
    maxLevel->SetActive(false);

    // The side column: watch an ad for coins, the piggy bank, the starter pack, the event offer.
    eng::Object* side = ui::Column(bars, {.name = "LobbyContentsButtons",
                                          .size = {170.0f, 0.0f},
                                          .pos = {-75.0f, -40.0f},
                                          .anchor = {1.0f, 0.5f},
                                          .pivot = {1.0f, 0.5f},
                                          .spacing = 24.0f});
    // The column places its slot; the button inside rests at x 0 so that its shake shows.
    eng::Object* adSlot = eng::Object::Create("AdRewardSlot", side);
    adSlot->Rect().sizeDelta = {150.0f, 150.0f};
    eng::Object* ad = eng::Object::Create("AdReward", adSlot);
    ad->Rect().sizeDelta = {150.0f, 150.0f};
    auto* adReward = ad->Add<UILobbyBtnAdReward>();
    eng::Object* adOn = RoundButton(ad, "AdAble", "ui_button_round_green_normal", "goods_coin", {0, 0},
                                    {0.5f, 0.5f}, {adReward, &UILobbyBtnAdReward::OnClick});
    ui::Image(adOn, "icon_play",
              {.name = "Play", .size = {56.0f, 56.0f}, .pos = {-16.0f, 16.0f}, .anchor = {1.0f, 0.0f}});
    // Switched off: drawn greyed, taking no taps (the tap handler does not test the limit).
    eng::Object* adOff = ui::Button(ad, "",
                                    {.name = "AdDisable",
                                     .sprite = "ui_button_round_disabled",
                                     .size = {150.0f, 150.0f},
                                     .interactable = false,
                                     .icon = "goods_coin"});
    adOff->Get<eng::Button>()->interactable = false;
    adReward->btnAdAble = adOn;
    adReward->btnAdDisable = adOff;
    eng::Object* piggy = eng::Object::Create("PiggyBank", side);
    piggy->Rect().sizeDelta = {150.0f, 150.0f};
    auto* piggyButton = piggy->Add<UILobbyBtnPiggyBank>();
    eng::Object* piggyBack = RoundButton(piggy, "PiggyButton", "ui_button_round_orange_normal", "", {0, 0},
                                         {0.5f, 0.5f}, {lobby, &LobbyScene::OnClickPiggyBankIcon});
    for (int i = 0; i < 3; ++i) {
        eng::Object* pig = ui::Image(piggyBack, "goods_piggy_bank",
                                     {.name = "PigIcon" + std::to_string(i),
                                      .color = i == 0 ? eng::Color::Hex(0xd8c8c0) : eng::Color::Hex(0xffffff),
                                      .size = {i == 2 ? 120.0f : 104.0f, i == 2 ? 120.0f : 104.0f}});
        piggyButton->pigIcons.push_back(pig);
    }
    piggyButton->txtCount =
        ui::Label(piggy, "",
                  {.name = "Count", .size = {170.0f, 50.0f}, .pos = {0.0f, -70.0f}, .fontSize = 34.0f})
            ->Get<eng::Label>();
    eng::Object* starter = RoundButton(side, "StarterPack", "ui_button_round_purple_normal", "goods_jewel",
                                       {0, 0}, {0.5f, 0.5f}, {});
    auto* starterButton = starter->Add<LobbyStaterPackButton>();
    starter->Get<eng::Button>()->onClick.Add(
        eng::Callback<>(starterButton, &LobbyStaterPackButton::PopUpStarterPack));
    eng::Object* event =
        RoundButton(side, "EventOffer", "ui_button_round_red_normal", "icon_star", {0, 0}, {0.5f, 0.5f}, {});
    auto* eventButton = event->Add<UILobbyBtnBlackFriday>();
    event->Get<eng::Button>()->onClick.Add(eng::Callback<>(eventButton, &UILobbyBtnBlackFriday::OnClick));

    main->bottomObjects = bottom;
    main->topUIGroupInfo = topBar;
    main->lobbyContentsButtons = side;
    main->btnMaxLevel = maxLevel;
    main->buttons = {play->Get<eng::Button>(), episodeButton->Get<eng::Button>(),
                     blueprintButton->Get<eng::Button>(), rental->Get<eng::Button>(),
                     maxLevel->Get<eng::Button>()};

    // --- windows over the house ---------------------------------------------------------------
    eng::Object* selectLayer = Layer("SelectCanvas", kSelect);
    eng::Object* windowParent = eng::Object::Create("WindowParent", selectLayer);
    ui::Fill(windowParent);
    auto* careerFlow = selectLayer->Add<UICareerEpisodeCoverFlowController>();
    careerFlow->prefEpisodeSelectWindow = "UIEpisodeSelectWindow";
    careerFlow->windowParent = windowParent;
    careerFlow->episodeDataContainer = career;
    auto* specialFlow = selectLayer->Add<UISpecialEpisodeCoverFlowController>();
    specialFlow->prefEpisodeSelectWindow = "UISpecialEpisodeSelectWindow";
    specialFlow->windowParent = windowParent;
    specialFlow->episodeDataContainer = special;

    eng::Object* toggles = Layer("ToggleCanvas", kToggles);
    eng::Object* group = ui::Row(toggles, {.name = "ToggleGroup",
                                           .pos = {40.0f, -50.0f},
                                           .anchor = {0.0f, 1.0f},
                                           .pivot = {0.0f, 1.0f},
                                           .spacing = 16.0f});
    auto* toggleGroup = group->Add<eng::ToggleGroup>();
    auto makeToggle = [&](const char* name, const char* text, EPISODE_TYPE kind) {
        eng::Object* t = ui::Toggle(group, {.name = name,
                                            .background = "ui_button_orange_normal",
                                            .checkmark = "ui_button_green_normal",
                                            .size = {250.0f, 100.0f},
                                            .group = toggleGroup});
        ui::Label(
            t, text,
            {.name = "Text", .stretch = true, .margin = {16.0f, 16.0f, 10.0f, 16.0f}, .fontSize = 44.0f});
        auto* type = t->Add<UIToggleEpisodeType>();
        type->episodeType = kind;
        eng::Object* isNew = ui::Image(
            t, "ui_badge_red",
            {.name = "IconNew", .size = {50.0f, 50.0f}, .pos = {-10.0f, -10.0f}, .anchor = {1.0f, 1.0f}});
        type->iconNew = isNew;
        auto* toggle = t->Get<eng::Toggle>();
        toggle->onValueChanged.Add(eng::Callback<bool>(broker, "Broker.OnToggleSelet." + std::string(name),
                                                       [broker, r = eng::Ref<eng::Toggle>(toggle)](bool) {
                                                           if (r) broker->OnToggleSelet(r.Get());
                                                       }));
        toggle->onValueChanged.Add(
            eng::Callback<bool>(type, "UIToggleEpisodeType.OnClick", [type](bool) { type->OnClick(); }));
        return toggle;
    };
    broker->careerToggle = makeToggle("CareerToggle", "Houses", EPISODE_TYPE::CAREER);
    broker->specialToggle = makeToggle("SpecialToggle", "Special", EPISODE_TYPE::SPECIAL);
    broker->careerEpisodeWindowController = careerFlow;
    broker->specialEpisodeWindowController = specialFlow;
    broker->toggleGroup = group;
    group->SetActive(false);

    auto* designWindow = BuildSlotItemSelectWindow(Layer("DesignCanvas", kDesign));
    careerFlow->uiSlotItemSelectWindow = designWindow;
    specialFlow->uiSlotItemSelectWindow = designWindow;
    auto* blueprint = BuildBlueprint(Layer("BlueprintCanvas", kBlueprint));
    main->bluePrintEffect = blueprint;
    auto* cutscene = BuildCutsceneOverlay(Layer("CutsceneCanvas", kCutscene));

    // --- the tutorial --------------------------------------------------------------------------
    eng::Object* tutorialLayer = Layer("TutorialCanvas", kTutorial);
    auto* tutorial = tutorialLayer->Add<TutorialManager_Lobby>();
    tutorial->blocker = BuildTutorialBlocker(tutorialLayer);
    eng::Object* firstSlot = eng::Object::Create("Tutorial_FirstSlot", tutorialLayer);
    ui::Fill(firstSlot);
    firstSlot->SetActive(false);
    auto* first = firstSlot->Add<Tutorial_FirstSlot>();
    first->step3Targets = {designWindow->GetObject().FindDeep("Confirm")};
    first->step4Targets = {rental};
    tutorial->first_step = first;

    // --- popups ----------------------------------------------------------------------------------
    BuildPopupLibrary(Layer("PopupCanvas", kPopups));

    for (EpisodeWindowBase* w :
         {static_cast<EpisodeWindowBase*>(career), static_cast<EpisodeWindowBase*>(special)}) {
        w->mainBG = mainBG;
        w->uiCutscene = cutscene;
        w->View = view;
        w->slotSelectWindow = designWindow;
        w->episodeClearEffect = clear;
        w->epClearEffectObjects = {clear->ObjectPtr()};
        w->uiEpisodeWindowBroker = broker;
        w->screenShotCapture = capture;
        w->bluePrintEffect = blueprint;
    }
    lobby->episodeDataContainer = career;
    lobby->specialEpisodeDataContainer = special;
    lobby->screenShotCapture = capture;
    lobby->uiSlotItemSelectWindow = designWindow;
    lobby->prefEpisodeSelectWindow = "UIEpisodeSelectWindow";
    // The career house list is made when first opened (its cells register after the lobby's
    // entry clears the cell pool); the lobby keeps it, to close it when the entry load ends in
    // case the player opened it while the house was still loading.
    careerFlow->onWindowMade = [lobby = eng::Ref<LobbyScene>(lobby)](UIEpisodeSelectWindow& window) {
        if (lobby) lobby->uiEpisodeSelectWindow = &window;
    };
    lobby->UiEpisodeWindowBroker = broker;
    lobby->initialPopUpSequence = sequence;
}

void BuildParkedTopBar() {
    UILobbyMain::InstallTopBarLinks();
    // The jewel fly takes its icons from the interface effect pool.
    if (!eng::World::FindObject(kParticlePoolName)) AddParticlePools(*eng::Object::Create("TopBarEffects"));
    UITopUIGroupInfo* bar = nullptr;
    BuildTopBar(Layer("TopUICanvas", kBars), bar, nullptr);
    // Out of view above the screen until a shop slides it in over the board.
    bar->topObjects->Rect().anchoredPosition.y = 180.0f;
}

} // namespace game
