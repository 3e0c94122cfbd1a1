// The coin and jewel flights (counts, pools past their warm-up, arrival and count-up), the goods
// emitter, and party time: the figure's shows, the gauge and the five-move offer.
#include "economy_fixture.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/pool.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "game/board/live/image_manager.h"
#include "game/economy/economy_links.h"
#include "game/economy/economy_templates.h"
#include "game/economy/goods/goods_earn.h"
#include "game/economy/partytime/party_time.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/sound/sound_common.h"
#include "game/net/data/contents_data.h"
#include "game/net/network_client.h"

#include <fstream>
#include <iterator>

using namespace game;

namespace {

// Adds what a flight needs to the base fixture: known sounds, the art, a particle pool and a
// target to fly to. The party-time tests build on it too.
class GoodsTest : public economy_fixture::EconomyTest {
protected:
    // The canvas has to exist before the pools and the target, since both are created under it.
    void SetUp() override {
        EconomyTest::SetUp();
        // The real sound catalogue, so the arrival sounds are known ids.
        auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
        std::ifstream catalogue(content / "sound" / "sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, (content / "sound").string()));
        ASSERT_GE(eng::SpriteAtlas::Load((content / "art").string()), 0);
        MakeCanvas();
        AddParticlePools(*eng::Object::Create("Particles", canvas));
        // The flights look their goal up by this name, so the object has to be there before one
        // starts.
        target = eng::Object::Create(kCoinCollectEffectTarget, canvas);
        target->SetLocalPosition(glm::vec3(-700.0f, 650.0f, 0.0f));
    }
    void TearDown() override {
        eng::SpriteAtlas::Clear();
        EconomyTest::TearDown();
    }
    // Counts the icons now out of the particle pool. The pool is dereferenced unchecked, so it
    // works only after the set-up has added the pools.
    static std::size_t Out() { return eng::Pools::Find(kParticlePoolName)->SpawnedCount(); }
    eng::Object* target = nullptr;
    // One (from, to) pair for each call of a count-up callback, so its size also shows how often
    // the callback ran.
    std::vector<std::pair<int, int>> counts;
};

TEST_F(GoodsTest, TwentyFiveThousandCoinsFlyFiftyIconsThatArriveAndCountUp) {
    user().coin = 1000;
    // Takes the balance from 1000 to 26000 and notes the 25000 for the flight, so it has to come
    // before Start.
    user().EarnCoin(25000);
    auto* owner = eng::Object::Create("Lobby")->Add<eng::Animator>();
    CoinFly::Start(*owner, user().GetLastEarnCoinForEffect(),
                   [this](int from, int to) { counts.push_back({from, to}); });
    // One second of waiting, then 50 icons 0.02 s apart, and a little over: after 2.05 s the last
    // one is out.
    Run(1.0f + 50 * 0.02f + 0.05f);
    EXPECT_EQ(Out(), 50u) << "the pool grows past the eight made in advance";
    auto coins = eng::World::FindAllActive<UICoinCollectEffect>();
    ASSERT_EQ(coins.size(), 50u);
    // The first icons are about a second old by now and still within 200 units of their starting
    // height, so none has left yet for the target at 650.
    for (auto* coin : coins)
        EXPECT_NEAR(coin->GetObject().LocalPosition().y, -500.0f, 200.0f);
    Run(50 * 0.05f + 1.3f);
    EXPECT_EQ(Played(kCoinCollectSound), 50);
    // Asked for again instead of using the earlier list, as icons may have gone back to the pool
    // in the meantime.
    for (auto* coin : eng::World::FindAllActive<UICoinCollectEffect>()) {
        // Positions are rounded to whole units on arrival, which can move an icon by up to half a
        // unit; hence the tolerance of 0.5.
        glm::vec3 at = coin->GetObject().Position(), to = target->Position();
        EXPECT_NEAR(at.x, to.x, 0.5f) << "snapped onto the target";
        EXPECT_NEAR(at.y, to.y, 0.5f);
        EXPECT_EQ(at.x, std::round(at.x)) << "whole units";
        EXPECT_TRUE(coin->animator->Enabled()) << "the arrival plays";
    }
    Run(0.2f);
    // The whole flight reports one count-up, not one per icon.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], (std::pair<int, int>{1000, 26000}));
    Run(3.0f);
    EXPECT_EQ(Out(), 0u) << "every icon went back three seconds after it set off";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GoodsTest, FewCoinsFlyNoneButStillCountUpAfterTheWait) {
    user().coin = 499;
    auto* owner = eng::Object::Create("Lobby")->Add<eng::Animator>();
    // 499 is too few for a single icon, yet the counter still has to move. The start value is the
    // balance less the gain: 499 - 499 = 0.
    CoinFly::Start(*owner, 499, [this](int from, int to) { counts.push_back({from, to}); });
    // No count-up by 1.75 s and one by 1.85 s: the two checks close in on the length of the wait.
    Run(1.75f);
    EXPECT_TRUE(counts.empty());
    Run(0.1f);
    EXPECT_EQ(Out(), 0u);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], (std::pair<int, int>{0, 499}));
}

TEST_F(GoodsTest, AJewelGrantOfTwentyFiveFliesTenAndCountsTwentyFive) {
    // The flight only shows a grant and does not make one. It works back from the new balance, so
    // 125 - 25 gives the 100 it counts from.
    user().cash = 125; // already granted
    auto* bar = eng::Object::Create("TopBar", canvas)->Add<eng::Animator>();
    eng::Object* icon = eng::Object::Create("cashIcon", &bar->GetObject());
    bool refreshed = false;
    // Nothing to fly: the call answers false and takes no callbacks.
    EXPECT_FALSE(JewelFly::Start(*bar, eng::Ref<eng::Object>(*icon), 0, nullptr, nullptr));
    JewelFly::Start(
        *bar, eng::Ref<eng::Object>(*icon), 25, [this](int from, int to) { counts.push_back({from, to}); },
        [&] { refreshed = true; });
    Run(1.25f);
    EXPECT_EQ(eng::World::FindAllActive<UIJewelCollectEffect>().size(), 10u);
    // The next checks close in on the count-up, which falls between 2.45 s and 2.55 s after the
    // start. The refresh is a separate, later step, done by about 3.1 s.
    Run(1.2f);
    EXPECT_TRUE(counts.empty());
    Run(0.1f);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], (std::pair<int, int>{100, 125}));
    EXPECT_FALSE(refreshed);
    Run(0.55f);
    EXPECT_TRUE(refreshed);
}

TEST_F(GoodsTest, TheEmitterPacksFastSpawnsAndACancelLandsEveryIcon) {
    // The three answers fit 0.01 divided by the interval and rounded down: 0.003 gives 3.33 and so
    // 3 icons a wait. Intervals this short are packed because a wait cannot last less than a
    // frame.
    EXPECT_EQ(GoodsEarnManager::SpawnsPerWait(0.005f), 2);
    EXPECT_EQ(GoodsEarnManager::SpawnsPerWait(0.003f), 3);
    EXPECT_EQ(GoodsEarnManager::SpawnsPerWait(0.01f), 1);
    EXPECT_FLOAT_EQ(GoodsEarnManager::GetTotalEmmisionTime(5), 0.1f);
    EXPECT_FLOAT_EQ(GoodsEarnManager::GetTotalEmmisionTime(20), 0.2f);
    EXPECT_FLOAT_EQ(GoodsEarnManager::GetTotalEmmisionTime(90), 0.3f);

    // The temporary content folder holds no image list, so the pictures are given as text before
    // the first emission.
    ASSERT_TRUE(ImageManager::LoadText(R"({"earnItemImage":["goods_heart","goods_coin","goods_medal",
        "goods_extra_moves","ufo","turtle_any","item_hammer","item_shovel","item_dart","item_bomb","item_scissors"]})"));
    GoodsEarnManager* manager = GoodsEarnManager::Instance();
    manager->ShowEarnEffect(canvas, GoodsEarnManager::Type::PUNCH_GUN, 6, 1.0f, {0, 0, 0}, {500, 500, 0},
                            0.3f, 0.4f, 0.6f);
    // Six icons over 0.3 s leave about 0.05 s between them, so at this moment some are out and
    // some are not, the state a cancel has to handle.
    Run(0.12f);
    std::size_t flying = manager->listSpawnedGoods.size();
    EXPECT_GT(flying, 0u);
    EXPECT_LT(flying, 6u);
    // Icons in the air arrive at once, each with its sound, and go back to the pool. The manager's
    // list keeps its entries, so its unchanged size half a second later proves that no further
    // icon came out.
    manager->CancelEarnEffect();
    EXPECT_EQ(Played(SoundCommon::GET_LIFE_UI), static_cast<int>(flying)) << "each icon arrived at once";
    EXPECT_EQ(eng::Pools::Find(GameConstant::POOL_GOODS)->SpawnedCount(), 0u);
    Run(0.5f);
    EXPECT_EQ(manager->listSpawnedGoods.size(), flying) << "the emission stopped";

    // A template emission: ten hearts over 0.05 s come two a wait.
    const std::size_t children = canvas->ChildCount();
    // Ten icons over 0.05 s are 0.005 s apart, which packs two into a wait. The first pair comes
    // out inside this call, before any frame has run.
    manager->ShowEarnEffect(canvas, GoodsEarnManager::Type::HEART, 10, 1.0f, {}, {}, 0.05f, 0.0f, 0.0f);
    EXPECT_EQ(eng::Pools::Find(GameConstant::POOL_GOODS)->SpawnedCount(), 2u);
    // The child count was taken before the emission, so that index is the first heart added.
    auto* heart = canvas->Child(children)->Get<eng::Canvas>();
    ASSERT_TRUE(heart);
    EXPECT_FALSE(heart->overrideSorting) << "outside the lobby a heart keeps to its canvas";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// --- party time ---------------------------------------------------------------------------------

class PartyTimeTest : public GoodsTest {
protected:
    // Leaves the streak's step unset, unlike StartPartyStreak, so each test picks its own. Level
    // 31 is needed for any party time to show.
    void SetUp() override {
        GoodsTest::SetUp();
        user().current_game_level = 31;
        NetPartyTimeDataOnLogin record;
        record.code = 100;
        record.oneClearReainTime = 600;
        data->contentsData->PartyTimeDataOnLogin = record;
        Party().Init();
        popup = eng::Object::Create("LevelStartPopup", canvas);
        old = eng::Object::Create("OldCharacter", popup);
        figure = AddPartyTimeCharacter(popup, old);
        ASSERT_TRUE(figure);
    }
    // A reference to the record the game itself reads, so a step written through it counts at the
    // next call.
    NetPartyTimeDataOnLogin& Party() { return *data->contentsData->PartyTimeDataOnLogin; }
    // The object that is shown and hidden, not the component that drives it.
    eng::Object& Figure() { return figure->fx_character->GetObject(); }
    std::string Clip() { return figure->fx_character->CurrentClip(); }
    eng::Object* popup = nullptr;
    eng::Object* old = nullptr;
    FX_PartyTimeCharacter* figure = nullptr;
};

TEST_F(PartyTimeTest, ALossFromStepTwoIsShownOnceWithItsTriggers) {
    Party().oneClearStep = 0;
    Party().LastStepJustBeforeLoss = 2;
    // With the step at zero there is no streak to show, even though a loss is waiting.
    EXPECT_FALSE(figure->PlayOnHasBooster());
    EXPECT_FALSE(Figure().ActiveSelf());
    // Showing the loss uses it up: the remembered step goes back to 0, so the loss cannot be
    // played twice.
    figure->PlayOnLossBooster();
    EXPECT_EQ(Party().LastStepJustBeforeLoss, 0);
    EXPECT_TRUE(Figure().ActiveSelf());
    EXPECT_FALSE(old->ActiveSelf());
    // The animator takes up the trigger on the next frame, so the clip can be read only after this
    // step.
    Step();
    EXPECT_EQ(Clip(), "PartyTime_ItemB2_Start") << "the trigger set as the figure was shown holds";
    Run(0.45f);
    EXPECT_FLOAT_EQ(Figure().LocalPosition().y, FX_PartyTimeCharacter::kShownY);
    EXPECT_EQ(Played(PartyTime::kLoseSound), 1);
    Step();
    EXPECT_EQ(Clip(), "PartyTime_ItemB2");

    // The second opening finds no loss and no streak, so the figure stays hidden and the old
    // character has to come back.
    figure->PlayOnLossBooster();
    EXPECT_FALSE(figure->PlayOnHasBooster());
    EXPECT_FALSE(Figure().ActiveSelf()) << "opening again shows nothing";
    EXPECT_TRUE(old->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PartyTimeTest, AStepShowsOnlyFromLevelThirtyOneAndTheGaugeShowsTheMarksThereAre) {
    Party().oneClearStep = 3;
    user().current_game_level = 30;
    EXPECT_FALSE(figure->PlayOnHasBooster());
    eng::Object* hidden = eng::Object::Instantiate("UIPartyTimeGage", canvas);
    // The gauge decides whether to hide itself on its first frame, not when it is created.
    Step();
    EXPECT_FALSE(hidden->ActiveSelf()) << "no party time at level 30";

    user().current_game_level = 31;
    // The same figure now shows, so the level is read at each call and not kept from when the
    // figure was made.
    EXPECT_TRUE(figure->PlayOnHasBooster());
    Step();
    EXPECT_EQ(Clip(), "PartyTime_ItemA3_Start");
    Run(0.5f);
    EXPECT_EQ(Played(PartyTime::kGetItemSound), 1);
    EXPECT_EQ(Clip(), "PartyTime_ItemA3");

    // The gauge has three marks and the step is held to 0 to 3: 7 lights three of them and -1
    // lights none. The gauge itself stays visible throughout.
    for (int step : {0, 2, 3, 7, -1}) {
        Party().oneClearStep = step;
        eng::Object* o = eng::Object::Instantiate("UIPartyTimeGage", canvas);
        Step();
        auto* gauge = o->Get<UIPartyTimeGage>();
        ASSERT_TRUE(o->ActiveSelf()) << step;
        int shown = 0;
        for (auto& mark : gauge->iconComplete)
            shown += mark->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, std::clamp(step, 0, 3)) << step;
    }
    // A step below one shows nothing; one past three from the server plays the step-three show.
    EXPECT_FALSE(figure->PlayOnHasBooster());
    Party().oneClearStep = 9;
    EXPECT_TRUE(figure->PlayOnHasBooster());
    Step();
    EXPECT_EQ(Clip(), "PartyTime_ItemA3_Start");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PartyTimeTest, FiveMovesTakeFiftyJewelsEvenWhenTheServerFails) {
    Party().oneClearStep = 2;
    int refreshes = 0;
    TopBarLinks::UpdateTopUIInfo = [&] { ++refreshes; };
    auto* offer = Popups().ShowPopup<PopUpPartyTimeBuyMove>("PopUpPartyTimeBuyMove", false);
    ASSERT_TRUE(offer);
    Run(1.0f);
    eng::Object* buy = offer->GetObject().Find("Panel/Buy");
    ASSERT_TRUE(buy);

    user().cash = 49;
    // 49 jewels is one short of the price, so the tap has to lead to the store.
    user().pay_count = 1; // a payer: no starter pack before the store
    buy->Get<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(Current(), "PopUpJewelStore");
    EXPECT_FALSE(offer->IsBuy);
    // This closes the offer as well as the store, so the old pointer is done with and a new offer
    // is opened below.
    Popups().ClearAll();

    offer = Popups().ShowPopup<PopUpPartyTimeBuyMove>("PopUpPartyTimeBuyMoveHard", false);
    Run(1.0f);
    user().cash = 130;
    online = false;
    NetworkClient::Instance()->StartNetworkThread();
    buy = offer->GetObject().Find("Panel/Buy");
    buy->Get<eng::Button>()->onClick.Invoke();
    // Comes before any frame, while the first purchase is still waiting for its answer: 130 - 50 =
    // 80, not 30.
    buy->Get<eng::Button>()->onClick.Invoke();
    Run(0.3f);
    EXPECT_EQ(user().cash, 80) << "one spend for a double tap";
    EXPECT_TRUE(offer->IsBuy);
    // Counts purchases, not moves: one offer of five moves adds 1.
    EXPECT_EQ(container().statisticInfo.boughtMove, 1);
    EXPECT_EQ(refreshes, 1);
    // The offer closes by itself once the purchase is through, even though the server could not be
    // reached.
    EXPECT_TRUE(offer->IsClosing());
}

} // namespace
