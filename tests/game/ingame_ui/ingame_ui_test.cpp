// The in-game screens' main roads against the real player data and message senders (offline, so
// must-send messages queue and complete inside the send): the start popup's life, message and
// scene switch; boosters reaching the lobby-to-level storage; the continue offer's jewel gate;
// the success popup's one doubling; the restart popup's direct reload; the twins' one view.
#include "engine/io/preferences.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/time/clip.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/partytime/party_time.h"
#include "game/framework/fx/sorting.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_define.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/ingame_ui/popups/goal_layout.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/net/data/contents_data.h"
#include "game/net/messages/net_requests.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "ingame_ui_fixture.h"

#include <fstream>
#include <functional>
#include <iterator>

using namespace game;

namespace {

// Holds the helpers these tests share on top of the fixture: one opens a popup and lets it settle,
// one finds a booster button under a popup, and one reads the level-start messages still in the
// network queue. Player data, popups and simulated time come from the base fixture.
class IngameUi : public ingame_ui_fixture::IngameUiTest {
protected:
    // Opens the popup and runs one simulated second before handing it back, so a test acts on a
    // popup that has had time to come in. The pointer can be null, which is why callers assert on
    // it before use.
    template <class T> T* Show(const char* name) {
        T* popup = Popups().ShowPopup<T>(name, false);
        Run(1.0f);
        return popup;
    }
    // Collects the booster buttons below the popup and returns the first whose iid matches, or
    // null when there is none.
    static UIBooster* Booster(eng::Object& popup, BOOSTER_IID id) {
        std::vector<UIBooster*> all;
        popup.GetAllInChildren<UIBooster>(all, true);
        for (UIBooster* b : all)
            if (b->iid == id) return b;
        return nullptr;
    }
    // The queued level-start messages.
    static std::vector<Net_LevelStart*> QueuedStarts() {
        // The pointers are borrowed from the queue's own messages, so they are good only while
        // those entries stay queued. The queue also carries other kinds of message, such as the
        // level end, and the cast filters those out. With no network core the list is simply
        // empty.
        std::vector<Net_LevelStart*> out;
        NetworkCore* core = NetworkClient::Instance()->Core();
        if (!core) return out;
        for (auto& [id, msg] : core->mustSendMsgQ)
            if (auto* s = dynamic_cast<Net_LevelStart*>(msg.get())) out.push_back(s);
        return out;
    }
};

// Follows one start from the pick to the puzzle scene. Two TNT are owned and one is picked: the
// label drops to 1 at once, the stored count only after the start, and the queued message carries
// the pick.
TEST_F(IngameUi, StartPopupSpendsALifeSendsTheStartWithBoostersAndSwitchesToThePuzzle) {
    Own(8, 2);
    int puzzleBuilds = 0;
    // A counting builder stands under the puzzle scene's name, so the switch can be proved by a
    // number without building the real scene.
    eng::World::RegisterScene("Ingame_LandScape", [&] { ++puzzleBuilds; });
    bool hidden = false;
    IngameUiLinks::hideLobbyBars = [&] { hidden = true; };
    auto* popup = Show<LevelStartPopup>("LevelStartPopup");
    ASSERT_NE(popup, nullptr);
    // Opening the popup is what puts the player's level into the lobby-to-level storage. This must
    // be an assert because the next line reads through the pointer.
    ASSERT_TRUE(LobbyToLevel().loadLevelData);
    EXPECT_EQ(LobbyToLevel().loadLevelData->gid, 7);
    UIBooster* tnt = Booster(popup->GetObject(), BOOSTER_IID::TNT);
    ASSERT_NE(tnt, nullptr);
    tnt->OnSelectBooster();
    EXPECT_TRUE(tnt->IsOn());
    EXPECT_EQ(tnt->txtCount->Text(), "1"); // shown as spent; the count changes at the start
    ASSERT_EQ(LobbyToLevel().NormalBoosters().count(BOOSTER_IID::TNT), 1u);

    popup->OnStartLevel();
    // Read before any time is run, so the life has to be taken inside OnStartLevel itself and not
    // in the message's completion.
    EXPECT_EQ(container().lifeData->life_count, 2);
    EXPECT_FALSE(hidden); // the scene waits for the message's completion
    Run(1.0f);
    auto starts = QueuedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->gid, 7);
    // The TNT pick travels in special_ball_2. special_ball_move3 stays 0 because the extra-moves
    // ad flag was not set here; the restart test sets it and expects 1.
    EXPECT_EQ(starts[0]->special_ball_2, 1);
    EXPECT_EQ(starts[0]->special_ball_move3, 0);
    EXPECT_TRUE(hidden);
    Run(3.0f);
    EXPECT_EQ(puzzleBuilds, 1);
    // Offline the reported booster is taken off on the device.
    EXPECT_EQ(user().GetMyItemInfo(8)->item_cnt, 1);
}

TEST_F(IngameUi, StartWithoutALifeSendsNothing) {
    // With no life left the start must stop before it has any effect: no message, no scene switch,
    // and exactly one logged error, whose text means "not enough lives".
    container().lifeData->life_count = 0;
    auto* popup = Show<LevelStartPopup>("LevelStartPopup");
    ASSERT_NE(popup, nullptr);
    popup->OnStartLevel();
    EXPECT_TRUE(QueuedStarts().empty());
    EXPECT_FALSE(SceneController::IsSwitching());
    EXPECT_EQ(ErrorsWith("라이프 부족"), 1);
}

TEST_F(IngameUi, AButtonStartsUnselectedAndDropsAStalePickOfItsBooster) {
    Own(7, 3);
    // Plants a pick left over from an earlier popup. Opening the start popup must clear it,
    // otherwise the level would get a booster the player sees as unselected.
    START_BOOSTER_DATA stale;
    stale.iid = BOOSTER_IID::ROCKET;
    LobbyToLevel().AddBooster(stale);
    auto* popup = Show<LevelStartPopup>("LevelStartPopup");
    UIBooster* rocket = Booster(popup->GetObject(), BOOSTER_IID::ROCKET);
    EXPECT_FALSE(rocket->IsOn());
    EXPECT_EQ(LobbyToLevel().NormalBoosters().count(BOOSTER_IID::ROCKET), 0u);
    // A booster with no item-table row stays locked.
    data->gameInfo->itemInfoDesc.clear();
    // The lock is decided in Init, so the button has to be initialised again after the table is
    // emptied. A tap on the locked button then leaves it off.
    rocket->Init();
    EXPECT_TRUE(rocket->IsLock());
    rocket->OnSelectBooster();
    EXPECT_FALSE(rocket->IsOn());
}

TEST_F(IngameUi, PlayPastTheLastLevelLeadsToTheRandomStartOnlyThroughTheAlertsPlay) {
    GameOptionInfo::MaxLevel = 6; // the player's level 7 is past it
    eng::Object* lobbyObject = eng::Object::Create("Lobby");
    lobbyObject->SetActive(false); // only its Play answer is wanted, not the lobby's start-up
    LobbyScene* lobby = lobbyObject->Add<LobbyScene>();
    // The refusal runs first, because its pass leaves no random-start popup in front; the
    // accepting pass, which does open one, comes last.
    for (bool play : {false, true}) {
        lobby->OnLevelStart();
        Run(1.0f);
        auto* alert = dynamic_cast<PopUpMaxLevelAlert*>(Popups().GetActivePopup());
        ASSERT_NE(alert, nullptr);
        if (play)
            alert->Play();
        else
            alert->Close();
        Run(1.0f);
        PopupBase* next = Popups().GetActivePopup();
        // A null active popup counts as "no random start", so this one comparison covers both
        // passes: false after Close, true after Play.
        EXPECT_EQ(next && next->Get<PopUpRandomLevelStart>() != nullptr, play);
    }
}

TEST_F(IngameUi, ContinueOfferBuysFiveMovesOnlyThroughTheJewelGate) {
    GameGlobalData::GAME_MODE = GameGlobalData::GAME_COLLECT;
    // One jewel below the price. The purchase must fail without touching the balance, and 50
    // further down is the exact amount that passes.
    user().cash = 49;
    auto* offer = Show<PopUpLevelFailSlide>("LevelFailSlidePopup");
    ASSERT_NE(offer, nullptr);
    offer->BuyMove();
    Run(0.5f);
    EXPECT_FALSE(offer->IsBuy);
    EXPECT_EQ(user().cash, 49);
    EXPECT_NE(Current(), "LevelFailSlidePopup"); // the jewel shop is in front
    // Removes the shop and the first offer and gives them a frame to go, so the second offer opens
    // under the same name with nothing left from the refused try.
    Popups().ClearAll();
    Step();

    user().cash = 50;
    offer = Show<PopUpLevelFailSlide>("LevelFailSlidePopup");
    // The chain reads the outcome in the closed action, as the level's end does.
    bool closed = false, bought = false;
    // The closed action holds a checked reference instead of the raw pointer, since the popup may
    // already be gone when the action runs. In that case bought stays false and the test fails
    // cleanly.
    eng::Ref<PopUpLevelFailSlide> ref(*offer);
    offer->SetPopupClosedAction([&closed, &bought, ref] {
        closed = true;
        bought = ref && ref->TakeOutcome();
    });
    offer->BuyMove();
    Run(1.0f);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(bought);
    EXPECT_EQ(user().cash, 0);
    // Counts one purchase across both halves of the test, so the refused try must not have been
    // recorded.
    EXPECT_EQ(data->userInfoContainer->statisticInfo.boughtMove, 1);
}

TEST_F(IngameUi, SuccessPopupDoublesTheCoinsOnceForJewels) {
    eng::Object* root = eng::Object::Create("PopUpLevelSuccess", canvas);
    PopUpLevelSuccess* success = BuildSuccessPopup(*root);
    // The balances are chosen to show a double charge. One doubling gives 45 x 2 = 90 earned, 100
    // + 45 = 145 coins and 30 - 10 = 20 jewels; a second one would take the jewels down to 10.
    user().coin = 100;
    user().cash = 30;
    success->SetCoin(45, {});
    Run(3.0f);
    EXPECT_EQ(success->txtObtainCoin->Text(), "45");
    success->AddCoinByJewel();
    // The second call comes with no time run in between, like a double tap, so the guard must
    // already be set when the first call returns.
    success->AddCoinByJewel();
    Run(2.0f);
    EXPECT_EQ(success->nEarnedCoin, 90);
    EXPECT_EQ(user().cash, 20);
    EXPECT_EQ(user().coin, 145); // the extra 45 once; the base was paid by the level's end
}

// On close the two characters, the praise and the coin light each play their own "_Down" trigger,
// which finds its "FX_" clip.
TEST_F(IngameUi, SuccessPopupPartsPlayTheirDownClipsOnClose) {
    eng::Object* root = eng::Object::Create("PopUpLevelSuccess", canvas);
    PopUpLevelSuccess* success = BuildSuccessPopup(*root);
    success->SetCoin(45, {});
    Run(3.0f);
    success->PlayCloseAnimation();
    // Kept short on purpose: the clips must have started but not ended, because IsPlaying is
    // checked below.
    Run(0.1f);
    const std::pair<eng::Ref<eng::Object>, const char*> parts[] = {
        {success->manAni, "FX_LevelSuccessB_Down"},
        {success->womanAni, "FX_LevelSuccessA_Down"},
        {success->txtGreat, "FX_LevelSuccessC_Down"},
        {success->coinBackLight, "FX_LevelSuccessD2_Down"}};
    for (const auto& [part, clip] : parts) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(part);
        auto* animator = part->Get<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->CurrentClip(), clip);
        EXPECT_TRUE(animator->IsPlaying());
    }
}

TEST_F(IngameUi, RestartReloadsThePuzzleSceneItselfAndKeepsTheLevelAndItsPicks) {
    int builds = 0;
    eng::World::RegisterScene("Ingame_LandScape", [&] { ++builds; });
    // The puzzle scene is loaded first so that the restart is a true reload of the current scene.
    // That load accounts for the first of the two builds expected later.
    eng::World::LoadScene("Ingame_LandScape");
    Run(0.2f);
    MakeCanvas();
    ASSERT_EQ(builds, 1);
    // The level is put in storage by hand, since no start popup ran before this one. It must still
    // be there, with gid 7, after the reload.
    LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
    // Marks the extra-moves ad as watched, which must reach the start message as
    // special_ball_move3 = 1.
    LobbyToLevel().ShownAdd3moveRewardAD = true;
    bool toLobby = false;
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    ASSERT_NE(restart, nullptr);
    // Stands in for the level chain's own closed action. OnStartLevel has to drop it, or closing
    // the popup would head for the lobby while the puzzle reloads.
    restart->SetPopupClosedAction([&] { toLobby = true; });
    restart->OnStartLevel();
    Run(0.5f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(toLobby); // a restart drops the chain's way to the lobby
    EXPECT_EQ(container().lifeData->life_count, 2);
    ASSERT_EQ(QueuedStarts().size(), 1u);
    EXPECT_EQ(QueuedStarts()[0]->special_ball_move3, 1);
    ASSERT_TRUE(LobbyToLevel().loadLevelData);
    EXPECT_EQ(LobbyToLevel().loadLevelData->gid, 7);
}

TEST_F(IngameUi, TheRestartPopupReadsOlderGoalTextByItsFirstTwoPartsAlone) {
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    ASSERT_NE(restart, nullptr);
    restart->goalCodeTable.codes = {{"red", "br"}};
    // Traced part by part: "red" becomes "br" through the table, giving br = 12; "tsf12" is
    // rewritten to "tsf1g"; "x" has no second part and adds nothing; "br_9" repeats a code and the
    // first value stays; "bb_1", behind the empty part, is not read.
    restart->ParseGoalData("red_12/tsf12_3/ab_cd_4/x/br_9//bb_1");
    // The start popup reads "ab_cd_4" as code "ab_cd", count 4; this one as code "ab", count "cd".
    const std::map<std::string, std::string> want{{"br", "12"}, {"tsf1g", "3"}, {"ab", "cd"}};
    EXPECT_EQ(restart->dicGoalData, want);
    EXPECT_TRUE(PopUpLevelRestart::CheckSofa("tsf1"));
    restart->onWhenLifeGets();
    restart->Close(); // its out-animation empties the table
    // No time is run after Close, so the table must be emptied as the closing begins, not when the
    // animation ends.
    EXPECT_TRUE(restart->dicGoalData.empty());
}

TEST_F(IngameUi, APopupBackInFrontHoldsTheBoardAndTheRestartPopupTheBackKeyAgain) {
    BackButtonHandler* back = BackButtonHandler::Instance();
    ASSERT_NE(back, nullptr);
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(back->IsBackButtonBlocking());
    // Another popup pushes it aside (its out-animation frees the back key) and then closes.
    auto* quit = Show<PopupBase>("IngameQuitPopUp");
    ASSERT_NE(quit, nullptr);
    quit->Close();
    Run(1.0f);
    // The same popup object must come back to the front, not a newly opened one. The blocks below
    // therefore have to be set again on its return, not just on its first opening.
    ASSERT_EQ(Popups().GetActivePopup(), restart);
    EXPECT_TRUE(back->IsBackButtonBlocking());
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1);
}

TEST_F(IngameUi, StartPopupsShowTheBoosterIconsAndThePartyFigureForAStepGainedOrLost) {
    user().current_game_level = 31;
    // The player was moved to level 31, so a level with that number is added for the start popup
    // to load.
    Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "");
    StartPartyStreak();
    auto* start = Show<LevelStartPopup>("LevelStartPopup");
    ASSERT_NE(start, nullptr);
    const struct {
        BOOSTER_IID id;
        const char* sprite;
        int tutorial;
    } icons[] = {{BOOSTER_IID::ROCKET, "booster_rocket", 16},
                 {BOOSTER_IID::TNT, "booster_tnt", 17},
                 {BOOSTER_IID::WILD, "booster_ufo", 18}};
    for (const auto& [id, sprite, tutorial] : icons) {
        UIBooster* button = Booster(start->GetObject(), id);
        EXPECT_EQ(button->GetObject().Require("Icon")->Get<eng::Sprite>()->SpriteName(), sprite);
        EXPECT_EQ(button->tutorialProgressCode, tutorial) << sprite << ": its own in-game tutorial";
    }
    ASSERT_TRUE(start->partyCharacter);
    eng::Object& figure = start->partyCharacter->fx_character->GetObject();
    EXPECT_TRUE(figure.ActiveSelf()) << "step 2 is held: the figure shows its gain";
    // Being active is not enough: the figure must also have arrived at its shown height by the end
    // of the second that Show runs.
    EXPECT_FLOAT_EQ(figure.LocalPosition().y, FX_PartyTimeCharacter::kShownY);
    start->Close();
    Run(1.0f);

    // A step just lost shows on the restart popup, once; a start popup with no step shows the
    // loss as well.
    data->contentsData->PartyTimeDataOnLogin->oneClearStep = 0;
    // Sets up a streak that fell from step 2 to 0. Showing the loss resets this value to 0, and
    // that reset is what keeps the next popup from showing it again.
    data->contentsData->PartyTimeDataOnLogin->LastStepJustBeforeLoss = 2;
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->partyCharacter->fx_character->GetObject().ActiveSelf());
    EXPECT_EQ(data->contentsData->PartyTimeDataOnLogin->LastStepJustBeforeLoss, 0);
    restart->Close();
    Run(1.0f);
    auto* again = Show<LevelStartPopup>("LevelStartPopup");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->partyCharacter->fx_character->GetObject().ActiveSelf()) << "shown once only";
}

TEST_F(IngameUi, ABoosterTutorialLiftsItsButtonGivesOneFreePickAndIsRecordedAsDone) {
    user().current_game_level = 31;
    Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "");
    // Three tutorials are still pending. Showing the one with code 17 must take out that entry
    // alone and leave 16 and 18 in their order.
    container().tutorialIngameProgressList = {16, 17, 18};
    auto* start = Show<LevelStartPopup>("LevelStartPopup");
    ASSERT_NE(start, nullptr);
    // The overlay starts switched off, so the search has to include inactive children; that is
    // what the true asks for.
    auto* view = start->GetObject().GetInChildren<BoosterTutorialView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    UIBooster* tnt = Booster(start->GetObject(), BOOSTER_IID::TNT);
    tnt->tutorialProgressCode = 17;
    view->targetUiBooster = tnt;
    view->targetTutorialData.text_key = "Common_Next";
    view->ShowTutorial();
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_TRUE(tnt->iconFree->ActiveSelf());
    EXPECT_FALSE(tnt->goCount->ActiveSelf());
    // The button gets a canvas of its own when the tutorial is shown, which lets it be sorted
    // apart from the rest of the popup.
    ASSERT_NE(tnt->GetObject().Get<eng::Canvas>(), nullptr);
    EXPECT_EQ(tnt->GetObject().Get<eng::Canvas>()->sortingOrder, 100) << "drawn and tapped above the dark";
    EXPECT_EQ(container().tutorialIngameProgressList, (std::vector<int>{16, 18}));
    EXPECT_EQ(eng::Preferences::Shared().GetInt(BoosterTutorialView::kLevelKey), 31);
    Run(0.5f);
    ASSERT_TRUE(view->GetObject().ActiveSelf()) << "the overlay stands until its button is tapped";

    tnt->OnSelectBooster(); // none owned: the tutorial's pick is free
    EXPECT_TRUE(tnt->IsOn());
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    ASSERT_TRUE(LobbyToLevel().NormalBoosters().contains(BOOSTER_IID::TNT));
    // The stored pick is marked as a tutorial one, which tells it apart from a pick paid for with
    // an owned booster.
    EXPECT_TRUE(LobbyToLevel().NormalBoosters().at(BOOSTER_IID::TNT).IsTutorial);

    // The tutorial's grant lands even for a player with no record of the booster.
    auto& items = user().myItemList;
    // Removes the record altogether, which is a different case from a record with count 0:
    // AddItemCount has to create the entry before it can count 1.
    std::erase_if(items, [](const MyItemInfo& i) { return i.iid == 8; });
    view->AddItemCount();
    ASSERT_NE(user().GetMyItemInfo(8), nullptr);
    EXPECT_EQ(user().GetMyItemInfo(8)->item_cnt, 1);
    EXPECT_EQ(tnt->txtCount->Text(), "1");
}

TEST_F(IngameUi, AnItemTutorialShowsTheFreeMarkRaisesTheButtonAndGrantsOne) {
    eng::Object* hud = eng::ui::Canvas({.name = "Hud"});
    UIIngameMain* main = BuildIngameHud(*hud);
    UIHardItem* hammer = nullptr;
    for (const auto& b : main->_uiBottomController->uIHardItems)
        if (b && b->iid() == 2) hammer = b.Get();
    ASSERT_NE(hammer, nullptr);
    // A separate canvas with a known order of 3, so both halves can be checked: the tutorial
    // raises it to 6 and its completion puts 3 back.
    auto* raised = eng::ui::Canvas({.name = "HammerCanvas", .sortingOrder = 3});
    auto* order = raised->Add<CanvasChangeOrder>();
    order->targetCanvas = raised->Get<eng::Canvas>();
    hammer->canvasChangeOrders = {order};
    UIHardItemTutorialView* view = AddItemTutorialView(*hud, {hammer});
    ASSERT_EQ(view->Hammer.Get(), hammer);
    // The record exists with count 0, so the grant of one must read exactly 1.
    Own(2, 0);
    hammer->tutorialProgressServerCode = 19;
    view->targetItem = hammer;
    view->ShowTutorial();
    EXPECT_TRUE(hammer->isTutorialOn);
    EXPECT_TRUE(hammer->iconFree->ActiveSelf());
    EXPECT_EQ(raised->Get<eng::Canvas>()->sortingOrder, 6);
    EXPECT_EQ(eng::Preferences::Shared().GetInt(UIHardItemTutorialView::kLevelKey), 7);
    view->AddItemCount();
    EXPECT_EQ(user().GetMyItemInfo(2)->item_cnt, 1);
    view->CompleteTutorial();
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    EXPECT_EQ(raised->Get<eng::Canvas>()->sortingOrder, 3) << "back to the order it had";
}

TEST_F(IngameUi, BuyingAnItemThePlayerHasNoRecordOfCreatesTheRecord) {
    auto& items = user().myItemList;
    std::erase_if(items, [](const MyItemInfo& i) { return i.iid == 4; });
    ASSERT_EQ(user().GetMyItemInfo(4), nullptr);
    user().cash = 100;
    auto* shop = Show<PopUpIngameItemShopMarovia>("PopUpItemStore");
    ASSERT_NE(shop, nullptr);
    // Tells the shop which item is on sale, so it must come before Buy. Three pieces cost 40
    // jewels here, taking 100 down to 60.
    shop->SetData(4);
    shop->Buy();
    Run(1.0f);
    ASSERT_NE(user().GetMyItemInfo(4), nullptr) << "the jewels were spent: the items must arrive";
    EXPECT_EQ(user().GetMyItemInfo(4)->item_cnt, 3);
    EXPECT_EQ(user().cash, 60);
}

TEST_F(IngameUi, TheBarsOwnGoalDisplayFollowsTheGoalSignal) {
    std::ifstream catalogue(ingame_ui_fixture::ContentDir() + "/sound/sounds.json");
    // Reads the whole file unformatted. The extra parentheses around the first argument keep the
    // line from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
    // The catalogue has to be loaded before the goals are counted down, because the test later
    // counts how often the completion sound was played.
    ASSERT_TRUE(eng::Audio::LoadCatalog(text, ingame_ui_fixture::ContentDir() + "/sound"));
    // The display takes its goals from this storage, so it must exist and be filled before
    // LevelStart is called.
    auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
    storage->goalBlocks = {{"br", 10}, {"bb", 5}};
    storage->collectGoals = storage->goalBlocks;
    eng::Object* hud = eng::ui::Canvas({.name = "Hud"});
    UIIngameTopGoal* goal = BuildTopGoal(*hud);
    goal->LevelStart();
    ASSERT_TRUE(goal->_activeGoalItem);
    EXPECT_EQ(goal->_activeGoalItem.Get(), goal->viewGoalItems[1].Get()) << "two codes: the two-slot view";
    EXPECT_FALSE(goal->viewGoalItems[0]->GetObject().ActiveSelf());
    UIIngameTopGoalItem& view = *goal->_activeGoalItem;
    // The map's own order: "bb" before "br".
    EXPECT_EQ(view.txtGoalAmouts[0]->Text(), "5");
    EXPECT_EQ(view.txtGoalAmouts[1]->Text(), "10");

    // Sends what the board sends for one collected block: the goal code and a change of -1.
    auto signal = [](const std::string& code) {
        SignalManager<GoalCollectingData>::Notify(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY, {code, -1});
    };
    signal("br");
    EXPECT_EQ(view.txtGoalAmouts[1]->Text(), "9");
    EXPECT_FALSE(view.collectEffects[1]->IsStop);
    // Must be ignored without disturbing the other counts: "br" stands at 9 here, and the nine
    // signals that follow bring it to exactly 0.
    signal("xx"); // a code the view does not hold
    for (int i = 0; i < 9; ++i)
        signal("br");
    EXPECT_FALSE(view.txtGoalAmouts[1]->GetObject().ActiveSelf());
    EXPECT_TRUE(view.successCheckIcon[1]->ActiveSelf());
    // One block more than the goal asked for. The count goes on to -1, yet the completion sound
    // must not play again.
    signal("br");
    EXPECT_EQ(view.LeftCount("br"), -1);
    EXPECT_EQ(Played(UIIngameTopGoalItem::kCompleteSound), 1) << "the goal sound plays once";
    Run(1.0f);
    EXPECT_TRUE(view.collectEffects[1]->IsStop) << "0.7 s after the last play";

    // After this the display must have left the signal, so "bb" keeps its 5 although a further
    // block is reported.
    goal->LevelFinish();
    signal("bb");
    EXPECT_EQ(view.txtGoalAmouts[0]->Text(), "5") << "no longer listening";
}

TEST_F(IngameUi, QuittingAWonLevelReportsNoLoss) {
    // Counts the level-end messages now in the queue. They stay queued between passes, so each
    // pass compares with the count taken before it.
    auto ends = [] {
        int n = 0;
        for (auto& [id, msg] : NetworkClient::Instance()->Core()->mustSendMsgQ)
            n += dynamic_cast<Net_LevelEnd*>(msg.get()) != nullptr;
        return n;
    };
    // A won level must add no message on quitting, while an undecided one counts as a loss and
    // adds exactly one.
    for (auto [result, reported] :
         {std::pair{CURRENT_LEVEL_RESULT::SUCCESS, 0}, std::pair{CURRENT_LEVEL_RESULT::DEFAULT, 1}}) {
        LevelResultChecker::currentResult = result;
        const int before = ends();
        auto* quit = Show<PopUpExitIngame>("IngameQuitPopUp");
        ASSERT_NE(quit, nullptr);
        quit->GameExit();
        Run(1.0f);
        EXPECT_EQ(ends() - before, reported) << "result " << static_cast<int>(result);
    }
    // The result is static and outlives the test, so it is put back to its default for whichever
    // test runs next.
    LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
}

TEST_F(IngameUi, TwinPopupsAreOneViewInTwoLooks) {
    // Lists the object names depth first, parent before children. Two equal lists therefore mean
    // the same names in the same order.
    auto tree = [](eng::Object& o) {
        std::vector<std::string> names;
        std::function<void(eng::Object&)> walk = [&](eng::Object& n) {
            names.push_back(n.Name());
            for (std::size_t i = 0; i < n.ChildCount(); ++i)
                walk(*n.Child(i));
        };
        walk(o);
        return names;
    };
    const std::pair<const char*, const char*> twins[] = {
        {"LevelStartPopup", "PopUpLevelStartHard"},
        {"PopUpLevelRestart", "PopUpLevelRestartHard"},
        {"LevelStartSlidePopUp", "LevelStartSlidePopUpHard"},
        {"LevelFailSlidePopup", "LevelFailSlidePopupHard"},
        {"PopUpIngameMoveRewardAD", "PopUpIngameMoveRewardADHard"}};
    for (const auto& [normal, hard] : twins) {
        eng::Object* a = eng::Object::Instantiate(normal, canvas);
        eng::Object* b = eng::Object::Instantiate(hard, canvas);
        ASSERT_TRUE(a && b) << normal;
        auto ta = tree(*a), tb = tree(*b);
        // Starts behind the first name, because the roots carry the two different prefab names.
        // With both ends given, std::equal also fails when the lengths differ.
        EXPECT_TRUE(std::equal(ta.begin() + 1, ta.end(), tb.begin() + 1, tb.end())) << normal;
        EXPECT_EQ(a->Require("MainBG")->Get<eng::Sprite>()->SpriteName(), "ui_panel_normal") << normal;
        EXPECT_EQ(b->Require("MainBG")->Get<eng::Sprite>()->SpriteName(), "ui_panel_hard") << hard;
    }
}

TEST(GoalLayout, StartPopupSlotsByMode) {
    // Builds one goal from its three type parts and a count; the cast narrows the count to the
    // field's 16 bits.
    auto goal = [](BlockType b, ColorType c, ObstacleType o, int n) {
        CollectObject g;
        g.collectObjectType = {b, c, o};
        g.collectCount = static_cast<std::int16_t>(n);
        return g;
    };
    const std::vector<CollectObject> three{goal(BlockType::Normal, ColorType::Red, ObstacleType::None, 20),
                                           goal(BlockType::Blank, ColorType::None, ObstacleType::Pierrot, 3),
                                           goal(BlockType::Normal, ColorType::Blue, ObstacleType::None, 9)};
    struct Case {
        int mode;
        PaperCensus paper;
        // Paper counts come first and the goals follow. Census {6, 0} uses one slot, leaving room
        // for 20, 3 and 9; {6, 2} uses two, so 20 and 3 fill slots 2 and 3 and the 9 is dropped.
        // Pogostic mode shows a single "1" whatever goals are passed, and score mode shows
        // nothing.
        std::vector<std::pair<int, std::string>> slots; // slot, count
    } cases[] = {
        {GameGlobalData::GAME_COLLECT, {}, {{0, "20"}, {1, "3"}, {2, "9"}}},
        {GameGlobalData::GAME_TILE, {6, 0}, {{0, "6"}, {1, "20"}, {2, "3"}, {3, "9"}}},
        {GameGlobalData::GAME_TILE, {6, 2}, {{0, "6"}, {1, "2"}, {2, "20"}, {3, "3"}}},
        {GameGlobalData::GAME_POGOSTIC, {}, {{0, "1"}}},
        {GameGlobalData::GAME_SCORE, {}, {}},
    };
    for (const Case& c : cases) {
        auto fills = StartPopupGoalSlots(c.mode, three, c.paper);
        // An assert, since the loop below indexes both lists by the same number.
        ASSERT_EQ(fills.size(), c.slots.size()) << c.mode;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            EXPECT_EQ(fills[i].slot, c.slots[i].first);
            EXPECT_EQ(fills[i].count, c.slots[i].second);
        }
    }
    // The row depends on the mode as well as the number: tile mode gives 2 for 2, collect mode
    // gives 2 for 3, and score mode has no row at all.
    EXPECT_EQ(GoalRowIndex(GameGlobalData::GAME_TILE, 2), 2);
    EXPECT_EQ(GoalRowIndex(GameGlobalData::GAME_COLLECT, 3), 2);
    EXPECT_FALSE(GoalRowIndex(GameGlobalData::GAME_SCORE, 3));
}

TEST(GoalLayout, RandomPopupRewritesOlderCodesAndKeepsTheFirstOfARepeat) {
    // "ot9" and "ot2" both become "ot", so the later count 8 is dropped and 3 stays. "br_1" stands
    // behind the empty part and is not read, which leaves four goals out of six written ones.
    auto goals = RandomPopupGoals("opu3_12/oto_5/ot9_3/tsf12_4/ot2_8//br_1");
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(goals[0].code, "opu1");
    EXPECT_EQ(goals[1].code, "otob");
    EXPECT_EQ(goals[2].code, "ot");
    EXPECT_EQ(goals[2].count, "3");
    EXPECT_EQ(goals[3].code, "tsf1g");
}

} // namespace
