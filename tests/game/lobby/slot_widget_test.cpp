// A decoration slot on the packaged houses: a redesign keeps the design on show, the design window
// tells the slot in the right order, a first placement confirms twice, the drag step gives its
// pooled pieces back, a switch of episode kind leaves no dead widget behind, and the icon rules.
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/time/tween.h"
#include "game/framework/fx/ui_effect_player.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/signals.h"
#include "game/framework/util/math_util.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/slots/slot_confirm_effects.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_drag_drop.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/net/network_client.h"
#include "lobby_screens_fixture.h"
#include "support/loopback_port.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

namespace game::lobby_test {
namespace {

using S = EnumEpisodeSlotState;

// Tests here build the real lobby over a closed port and call widget methods directly instead of
// sending touches. Progress records are edited before OpenLobby, because the widgets are built
// from them there. The finders then pick a slot widget by ID or state, Drop and TapThrough carry a
// placement to the end of its story, and Entry reads back what was saved.
class SlotWidget : public LobbyScreensTest {
protected:
    UIEpisodeDataContainer* Career() { return eng::World::FindActive<UIEpisodeDataContainer>(); }
    // Offline the saves answer from the device: they fail to reach a closed port at once.
    void OpenLobby() {
        NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
        NetworkClient::StartNetworkThread();
        BuildLobbyScene();
        // Gives the container time to load its house, which the assertion below requires. A fatal
        // assertion returns from this helper alone, and it needs a function that returns void.
        Logic(0.1f);
        ASSERT_TRUE(Career() && Career()->episodeData);
    }
    // Returns the first match or null. Dead references and widgets that have no slot info yet are
    // skipped, so a list may be searched while it is being rebuilt.
    static UIEpisodeSlotItem* Find(const SlotList& list, int slotID) {
        for (auto& w : list)
            if (w && w->MySlotInfo() && w->MySlotInfo()->slotID == slotID) return w.Get();
        return nullptr;
    }
    // The first widget in list order wins when several share a state, so a test that needs one
    // particular slot must leave just that one in the state or use Find.
    static UIEpisodeSlotItem* InState(const SlotList& list, S state) {
        for (auto& w : list)
            if (w && w->currentState() == static_cast<int>(state)) return w.Get();
        return nullptr;
    }
    // Reads the saved choice for the slot's index: -1 is an empty slot, and designs count from 1,
    // so 3 is the third design. The code must exist in the career progress, since the result of
    // Find is dereferenced unchecked.
    static int Entry(int code, const UIEpisodeSlotItem& w) {
        return DataManager::EpisodeProgress()
            ->Find(code)
            ->selectedSlotItems[static_cast<size_t>(w.MySlotInfo()->SlotIndex())];
    }
    // Ends the drag by calling the state object itself, with no pointer movement. Callers first
    // use OnClickIcon, which brings the widget into IconSelectConfirm.
    static void Drop(UIEpisodeSlotItem& w) {
        w.State<UISlot_IconSelectConfirm>(S::IconSelectConfirm)->OnDrop();
    }
    // A special house of five slots, the first house's slots and pictures, in the special window.
    UISpecialEpisodeDataContainer* ShowSpecialHouse(const std::vector<int>& saved) {
        auto* special = eng::World::FindActive<UISpecialEpisodeDataContainer>();
        auto* progress = DataManager::SpecialEpisodeProgress();
        if (!special || !progress) return nullptr;
        // A copy, so that the new number and the shorter slot list leave the career's own house as
        // it was.
        auto house = std::make_shared<EpisodeData>(*Career()->episodeData);
        house->episodeNo = 2001;
        house->episodeSubNo = 1;
        // One slot for each saved entry, which keeps the slot indexes and selectedSlotItems the
        // same length.
        house->listDecorationSlots.resize(saved.size());
        // The record is added just once. A second call finds it and overwrites its entries below.
        if (!progress->Find(house->EpisodeCode())) {
            EpisodeProgressInfo fresh;
            fresh.episodeCode = house->EpisodeCode();
            fresh.isOpened = true;
            progress->episodeProgressInfo.push_back(fresh);
        }
        // Looked up after the push_back, which may have moved the vector's elements and left an
        // earlier pointer dangling.
        auto* record = progress->Find(house->EpisodeCode());
        record->isProloguePlayed = true;
        record->selectedSlotItems = saved;
        DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::SPECIAL;
        // The special container receives the career's design window, so both kinds of house work
        // with one and the same window.
        special->LoadEpsodeData(house, Career()->slotSelectWindow.Get(), {}, false);
        Logic(0.2f);
        return special;
    }
    void TapThrough(UICutscene* cutscene) {
        // The bound stops a story that never ends from hanging the test: 30 rounds of half a
        // second are at most 15 seconds of game time. isPlaying is read before each round, so a
        // story that is over gets no further tap.
        for (int i = 0; i < 30 && cutscene->isPlaying; ++i) {
            Logic(0.5f);
            cutscene->OnClick();
        }
        // Time for what follows the story's end, so callers can check the settled state.
        Logic(1.2f);
    }
};

// --- the slot widget ---------------------------------------------------------------------------

TEST_F(SlotWidget, ARedesignConfirmedWithoutATapKeepsThePlacedDesign) {
    Start(640, 480);
    SeasonedPlayer(0); // a redesign is free
    // Slot 2 carries its third design from an earlier session: its widget is new.
    DataManager::EpisodeProgress()->Find(10011)->selectedSlotItems[1] = 3;
    OpenLobby();
    UIEpisodeSlotItem* sofa = Find(*Career()->mySlotList, 1001102);
    ASSERT_TRUE(sofa);
    ASSERT_EQ(sofa->currentState(), static_cast<int>(S::ItemSelected));
    auto* window = sofa->uiSlotItemSelectWindow.Get();

    sofa->OnClickIcon();
    ASSERT_EQ(sofa->currentState(), static_cast<int>(S::ItemSelectable));
    ASSERT_TRUE(window->IsShown());
    // The marker hangs under the picture of the marked design. The saved value 3 counts from 1 and
    // the pictures from 0, hence index 2.
    EXPECT_EQ(window->selectMarker->Parent(), window->imageSelectableBG[2].Get());
    // No OnSelectObject came before this, so the window must confirm the design that it marked by
    // itself on opening.
    window->OnConfirmButton();
    Logic(0.5f);
    EXPECT_EQ(Entry(10011, *sofa), 3);

    // A preview that the player cancels does not become the design at the next confirm.
    sofa->OnClickIcon();
    ASSERT_TRUE(window->IsShown());
    // Previews the first design. If the cancel left this choice behind, the next confirm would
    // save 1 in place of 3.
    window->OnSelectObject(0);
    window->OnCancelButton();
    EXPECT_EQ(sofa->currentState(), static_cast<int>(S::ItemSelected));
    // Opened again without a tap on a design, so the confirm can take nothing but the window's own
    // starting choice.
    sofa->OnClickIcon();
    window->OnConfirmButton();
    Logic(0.5f);
    EXPECT_EQ(Entry(10011, *sofa), 3);
    // The player began with no coins, so a price for the redesign would show here or stop the
    // confirm.
    EXPECT_EQ(DataManager::MyInfo()->coin, 0);
    EXPECT_FALSE(eng::World::FindActive<UICutscene>()->isPlaying); // no story for a redesign
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Follows one placement through both confirmations. The first comes with the save and starts the
// slot's story; the second comes when that story ends and starts the epilogue. The checks between
// the two prove that the house does not finish too early.
TEST_F(SlotWidget, AFirstPlacementConfirmsAtItsSaveAndAgainAtItsStorysEnd) {
    Start(640, 480);
    SeasonedPlayer(5000);
    auto* info = DataManager::EpisodeProgress()->Find(10011);
    // Each slot but the last gets its first design. The house is then one placement short of
    // complete, and that last slot is the one on offer.
    for (int& entry : info->selectedSlotItems)
        entry = 1;
    info->selectedSlotItems.back() = -1; // one slot left
    OpenLobby();
    UIEpisodeSlotItem* last = InState(*Career()->mySlotList, S::IconActivated);
    ASSERT_TRUE(last);
    auto* cutscene = eng::World::FindActive<UICutscene>();
    // An incomplete house starts no story on entry. Without this check, the cutscene seen after
    // the confirm could be an older one.
    ASSERT_FALSE(cutscene->isPlaying);

    last->OnClickIcon();
    // The drop opens the design window. An empty slot previews its first design there, so the
    // confirm below saves 1 although no design was tapped.
    Drop(*last);
    last->uiSlotItemSelectWindow->OnConfirmButton();
    Logic(0.3f);
    // The save has confirmed: the house is complete, yet its end waits for the slot's story.
    EXPECT_EQ(Entry(10011, *last), 1);
    EXPECT_TRUE(cutscene->isPlaying);
    // Still false although every slot is now filled, because the second confirmation has not come
    // yet.
    EXPECT_FALSE(Career()->isSetted);
    EXPECT_FALSE(info->isEpiloguePlayed);

    // At most 60 rounds of half a second, 30 seconds of game time. The flag is read again between
    // the wait and the tap, so the tap that ends the slot's story is the last one and the
    // epilogue's cutscene is still running at the final check.
    for (int i = 0; i < 60 && !info->isEpiloguePlayed; ++i) {
        Logic(0.5f);
        if (!info->isEpiloguePlayed) cutscene->OnClick();
    }
    // The story's end confirms once more, and that one starts the episode's end.
    EXPECT_TRUE(info->isEpiloguePlayed);
    EXPECT_TRUE(cutscene->isPlaying);
}

// The finger and glow are borrowed from the particle pool while the icon is being dragged. The
// test cancels the drag, checks that both are returned and cut off from the drag icon, then picks
// the icon again to see the same finger reused.
TEST_F(SlotWidget, TheDragStepGivesItsFingerAndGlowBackToThePool) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    eng::Pool* pool = eng::Pools::Find(ParticlePoolManager::POOL_NAME);
    ASSERT_TRUE(pool);
    UIEpisodeSlotItem* offered = InState(*Career()->mySlotList, S::IconActivated);
    ASSERT_TRUE(offered);
    auto* confirm = offered->State<UISlot_IconSelectConfirm>(S::IconSelectConfirm);

    offered->OnClickIcon();
    ASSERT_TRUE(confirm->spawnedFinger && confirm->spawnedDragSlotEffect); // the first house
    // The test keeps references of its own, so both objects can still be examined after the state
    // has let go of them.
    eng::Ref<eng::Object> finger = confirm->spawnedFinger, glow = confirm->spawnedDragSlotEffect;
    // Counted while both pieces are in use, so a correct return raises each count by exactly one.
    std::size_t idleFingers = pool->IdleCount("FX_TutoFinger");
    std::size_t idleGlows = pool->IdleCount("FX_SlotIconSelect");
    // The back button stands in for the player's cancel and must bring the slot back to
    // IconActivated.
    BackButtonHandler::Instance()->ExecuteAll(); // cancel
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::IconActivated));
    ASSERT_TRUE(finger && glow);
    EXPECT_FALSE(pool->IsSpawned(finger.Get()));
    EXPECT_FALSE(pool->IsSpawned(glow.Get()));
    EXPECT_EQ(pool->IdleCount("FX_TutoFinger"), idleFingers + 1);
    EXPECT_EQ(pool->IdleCount("FX_SlotIconSelect"), idleGlows + 1);
    EXPECT_FALSE(eng::Tween::IsTweening(*finger)); // its carry loop ends with it
    // The drag icon no longer reaches them: a late drag end cannot show them again.
    confirm->uiDragDrop->SetEffects(true);
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());

    offered->OnClickIcon(); // picked again: the same finger comes back
    // Compared by identity: another finger here would mean that the pool had made a new one or
    // still counted the old one as in use.
    EXPECT_EQ(confirm->spawnedFinger.Get(), finger.Get());
    EXPECT_TRUE(finger->ActiveInHierarchy());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SlotWidget, ADemolitionInAnotherHouseHasNoFingerAndLeavesNothingBehind) {
    Start(640, 480);
    SeasonedPlayer(5000);
    auto* career = DataManager::EpisodeProgress();
    // Both codes are set before the lobby opens, so that it enters 10012 and not the first house.
    career->currentEpisodeCode = career->lastEpisodeCode = 10012;
    // With the prologue marked as played, the slot can be used straight away.
    career->Find(10012)->isProloguePlayed = true;
    OpenLobby();
    ASSERT_EQ(Career()->episodeData->EpisodeCode(), 10012);
    UIEpisodeSlotItem* junk = InState(*Career()->mySlotList, S::IconActivated);
    ASSERT_TRUE(junk && junk->MySlotInfo()->IsDemolitionSlot());
    // A demolition slot works the other way round: its picture is on show before the placement and
    // hidden after it. This line fixes the starting state for the last check.
    ASSERT_TRUE(junk->decorationImage->GetObject().ActiveSelf()); // the heap as it stands

    junk->OnClickIcon();
    auto* confirm = junk->State<UISlot_IconSelectConfirm>(S::IconSelectConfirm);
    EXPECT_FALSE(confirm->spawnedFinger); // only the first house of each kind shows the finger
    EXPECT_TRUE(confirm->spawnedDragSlotEffect);
    Drop(*junk); // confirms at once: no design window
    EXPECT_FALSE(junk->uiSlotItemSelectWindow->IsShown());
    Logic(0.3f);
    // A demolition has no designs to choose from, yet it is saved as 1 like a first design, which
    // marks the slot as done.
    EXPECT_EQ(Entry(10012, *junk), 1);
    // The widget's final state is checked after the story has been tapped to its end, not right
    // after the save.
    TapThrough(eng::World::FindActive<UICutscene>());
    EXPECT_EQ(junk->currentState(), static_cast<int>(S::NotActivated));
    EXPECT_FALSE(junk->decorationImage->GetObject().ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first house is where every icon rule shows: icons in all four quarters of the screen, one
// pulled back inside the boundary, and three offered together that stand too close.
TEST_F(SlotWidget, TheFirstHouseExercisesEveryIconRule) {
    // The heights below belong to this screen: half of 1080 is 540, and 270 is half of that. An
    // icon at y 300 counts as high, one at -300 as low, and one at exactly 270 as between.
    Start(1920, 1080);
    SeasonedPlayer(0);
    OpenLobby();
    std::set<int> quarters;
    int pulledIn = 0, high = 0, low = 0, between = 0;
    std::map<std::pair<int, int>, glm::vec3> byPriority;
    for (auto& w : *Career()->mySlotList) {
        ASSERT_TRUE(w && w->MySlotInfo());
        glm::vec3 p = w->currentIconGroupPos;
        quarters.insert(ScreenSize::GetWhereAmIOnScreen({p.x, p.y}));
        // The icon group normally sits on its widget. A gap of more than one unit means that the
        // boundary rule moved it, and the one unit absorbs rounding.
        if (glm::distance(p, w->GetObject().Position()) > 1.0f) ++pulledIn;
        float y = w->MySlotInfo()->iconPos.y;
        (y > 270.0f ? high : y < -270.0f ? low : between)++;
        // Keyed by both priorities so the crowd can be looked up below. A later slot with the same
        // pair would replace the earlier one.
        byPriority[{w->MySlotInfo()->priority_1, w->MySlotInfo()->priority_2}] = w->MySlotInfo()->iconPos;
    }
    EXPECT_EQ(quarters, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GE(pulledIn, 1);
    EXPECT_GE(high, 1);
    EXPECT_GE(low, 1);
    EXPECT_GE(between, 1);
    // The three slots with first priorities 1, 2 and 3. The test a < b below visits each pair once
    // and never compares a slot with itself.
    const std::pair<int, int> crowd[] = {{1, 0}, {2, 0}, {3, 0}};
    for (auto a : crowd)
        for (auto b : crowd)
            if (a < b) {
                // The check for presence must come first: operator[] on a missing key adds a zero
                // vector, and two of those are 0 apart and would pass as too close.
                ASSERT_TRUE(byPriority.contains(a) && byPriority.contains(b));
                // 145 is the distance from which a pair is left alone, so each of these pairs
                // needs a push.
                EXPECT_LT(glm::distance(byPriority[a], byPriority[b]), 145.0f);
            }
}

// --- the design window -------------------------------------------------------------------------

TEST_F(SlotWidget, TheDesignWindowTellsTheSlotBeforeItSignalsAndCancelsAnotherSlotFirst) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    auto* window = Career()->slotSelectWindow.Get();
    std::vector<std::string> heard;
    // The slot's callback and both signals write into one list, which makes their order relative
    // to each other testable.
    auto record = eng::Callback<int>::Free("test.record", [&](int i) { heard.push_back(std::to_string(i)); });
    SignalManager<bool>::AddListener(SignalTypes::CLOSE_SLOT_WINDOW,
                                     eng::Callback<const bool&>::Free("test.closed", [&](const bool& c) {
                                         heard.push_back(c ? "closed yes" : "closed no");
                                     }));
    SignalManager<const DecorationItemSlot*>::AddListener(
        SignalTypes::OPEN_SLOT_WINDOW, eng::Callback<const DecorationItemSlot* const&>::Free(
                                           "test.opened", [&](auto* const&) { heard.push_back("opened"); }));
    // These are copies, so the choices set below do not reach the loaded house.
    DecorationItemSlot empty = Career()->episodeData->listDecorationSlots[0];
    DecorationItemSlot placed = Career()->episodeData->listDecorationSlots[1];
    empty.SelectDecorationItem(-1);
    // Here the design is an index from 0, with -1 for none, unlike the saved entries that count
    // from 1. Index 1 is the second picture, and the marker is expected there below.
    placed.SelectDecorationItem(1);
    using V = std::vector<std::string>;

    window->OpenSlotItemSelectWindow(empty, record); // an empty slot previews its first design
    EXPECT_EQ(heard, (V{"0", "opened"}));
    EXPECT_EQ(window->selectMarker->Parent(), window->imageSelectableBG[0].Get());
    window->OnConfirmButton();
    // A confirm tells the callback 999, not the design's index, and the signal follows with true.
    // The design itself was already told as 0 when the preview opened.
    EXPECT_EQ(heard, (V{"0", "opened", "999", "closed yes"}));
    EXPECT_FALSE(window->IsShown());

    heard.clear();
    window->OpenSlotItemSelectWindow(placed, record); // a placed one marks its design, says nothing
    EXPECT_EQ(heard, (V{"opened"}));
    EXPECT_EQ(window->selectMarker->Parent(), window->imageSelectableBG[1].Get());
    window->OnCancelButton();
    // A cancel tells the callback -1 before the signal goes out with false, the same order as for
    // a confirm.
    EXPECT_EQ(heard, (V{"opened", "-1", "closed no"}));

    window->OpenSlotItemSelectWindow(placed, record);
    // Cleared after the opening, so the list holds just what the two IsOpen calls cause.
    heard.clear();
    // Asking for the slot that is open changes nothing. Asking for another one, as the next line
    // does, closes the window, so IsOpen is more than a query and the order of these two lines
    // matters.
    EXPECT_TRUE(window->IsOpen(placed.SlotIndex()));
    EXPECT_FALSE(window->IsOpen(empty.SlotIndex())); // asked for another slot: the open one is cancelled
    EXPECT_EQ(heard, (V{"-1", "closed no"}));
    EXPECT_FALSE(window->IsShown());

    window->OnSelectObject(1); // closed: a tap reaches nobody and is logged
    EXPECT_EQ(heard, (V{"-1", "closed no"}));
    // The logged message ends with the tapped index, 1. The search covers the whole log because
    // other entries may stand before or after it.
    EXPECT_NE(std::find(logErrors.begin(), logErrors.end(),
                        "UISlotItemSelectWindow: 현재 선택 슬롯 액션이 null일 수 없음. 체크. 1"),
              logErrors.end());
}

// --- a switch of episode kind --------------------------------------------------------------------

TEST_F(SlotWidget, AfterASwitchOfKindNeitherWindowHoldsTheOthersDestroyedWidgets) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    // The career needs widgets before the switch, or there would be none that could be left
    // behind.
    ASSERT_FALSE(Career()->mySlotList->empty());
    UISpecialEpisodeDataContainer* special = ShowSpecialHouse({-1, -1, -1, -1, -1});
    ASSERT_TRUE(special);

    ASSERT_EQ(special->mySlotList->size(), 5u);
    // An empty list passes as well. What must not happen is an entry whose widget is gone, because
    // the career container still listens to the signal sent below.
    for (auto& w : *Career()->mySlotList)
        EXPECT_TRUE(w) << "the career window still lists a destroyed widget";
    UIEpisodeSlotItem* offered = InState(*special->mySlotList, S::IconActivated);
    ASSERT_TRUE(offered);
    offered->OnClickIcon();
    // The slot is halfway through its drag step, the state in which a close without a choice must
    // take it back to IconActivated.
    ASSERT_EQ(offered->currentState(), static_cast<int>(S::IconSelectConfirm));
    // Both windows hear the design window close without a choice.
    SignalManager<bool>::Notify(SignalTypes::CLOSE_SLOT_WINDOW, false);
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::IconActivated));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// --- the small effects ---------------------------------------------------------------------------

TEST_F(SlotWidget, TheFadingCopyAndTheSlotSparkleGoBackToTheirPoolOnTime) {
    Start(640, 480);
    // A small pool of the test's own replaces the lobby's, so neither a house nor a player is
    // needed.
    eng::Object* group = eng::Object::Create("TestPool");
    eng::Pool& pool = eng::Pools::Create("TestPool", *group);
    eng::Object* canvas = eng::Object::Create("Canvas");
    auto* target = eng::Object::Create("Target", canvas)->Add<eng::Sprite>();
    target->SetSprite("icon_home");

    eng::Object* copyObject = pool.Spawn("UISlotSelectConfirmEffect", canvas);
    ASSERT_TRUE(copyObject);
    auto* copy = copyObject->Get<UISlotSelectConfirmEffect>();
    // Set away from 1 on purpose: the check after the return then proves that the scale is reset
    // for the next user.
    copyObject->SetLocalScale(1.4f);
    copy->SetEffect(*target, 0.5f);
    EXPECT_EQ(copy->effectImage->SpriteName(), "icon_home");
    // Half of the 0.5 second fade. The wide band from 0.2 to 0.8 accepts any ordinary easing and
    // still catches a copy that has not begun to fade or is already gone.
    Logic(0.25f);
    EXPECT_GT(copy->effectImage->color.a, 0.2f);
    EXPECT_LT(copy->effectImage->color.a, 0.8f);
    // 0.55 seconds in all, just past the end of the fade.
    Logic(0.3f);
    EXPECT_FALSE(pool.IsSpawned(copyObject));
    EXPECT_EQ(copyObject->LocalScale().x, 1.0f);

    eng::Object* sparkObject = pool.Spawn("FX_SlotSelect", canvas);
    ASSERT_TRUE(sparkObject);
    auto* spark = sparkObject->Get<FX_SlotSelect>();
    // Read before SetParticle replaces it, since the expected log line quotes the old rate.
    float before = spark->particle->rate;
    spark->SetParticle(300.0f, 200.0f); // 3 x 2 slot units
    EXPECT_FLOAT_EQ(spark->particle->rate, 300.0f);
    EXPECT_NE(std::find(logErrors.begin(), logErrors.end(), "FX_SlotSelect: emission rate 300"),
              logErrors.end());
    EXPECT_NE(std::find(logErrors.begin(), logErrors.end(),
                        fmt::format("FX_SlotSelect: previous emission rate {}", before)),
              logErrors.end());
    EXPECT_TRUE(spark->particle->IsEmitting());
    // The sparkle is still in use at 1.2 seconds and returned by 1.4, so its life must end between
    // these two checks.
    Logic(1.2f);
    EXPECT_TRUE(pool.IsSpawned(sparkObject));
    Logic(0.2f);
    EXPECT_FALSE(pool.IsSpawned(sparkObject));
    EXPECT_FALSE(spark->particle->IsEmitting());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SlotWidget, InASpecialHouseATapOnTheOpenSlotClosesItsWindowAndTheNextOpensItAgain) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    // The first slot holds its second design, so its widget starts as ItemSelected and a tap opens
    // the design window without a drag.
    UISpecialEpisodeDataContainer* special = ShowSpecialHouse({2, -1, -1, -1, -1});
    ASSERT_TRUE(special);
    UIEpisodeSlotItem* placed = Find(*special->mySlotList, 1001101);
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->currentState(), static_cast<int>(S::ItemSelected));
    auto* window = placed->uiSlotItemSelectWindow.Get();
    placed->OnClickIcon();
    ASSERT_EQ(placed->currentState(), static_cast<int>(S::ItemSelectable));
    EXPECT_TRUE(window->IsShown());
    placed->OnClickIcon(); // the same slot again: its own state cancels the window
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(placed->currentState(), static_cast<int>(S::ItemSelected));
    // A third tap shows that the cancel left the slot and the shared window ready to open again.
    placed->OnClickIcon();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(placed->currentState(), static_cast<int>(S::ItemSelectable));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// --- icon placement ------------------------------------------------------------------------------

TEST(SlotIconPlacement, APushMovesAPairApartByWhatTheyLackOf150) {
    struct Case {
        const char* what;
        glm::vec3 a, b, wantA, wantB;
        bool moved;
    };
    // For two points on one spot the whole 150 is lacking, and each moves half, 75. At 1 radian
    // that is about (40.5, 63.1), so the first point goes from (10, 10) to about (50.5, 73.1).
    const double c1 = std::cos(1.0) * 75.0, s1 = std::sin(1.0) * 75.0;
    // 100 apart lacks 50, so each point moves 25. The angle is the ratio 1 / 100 itself, with no
    // arctangent, which makes the step about (25.0, 0.25).
    const double c01 = std::cos(0.01) * 25.0, s01 = std::sin(0.01) * 25.0;
    // The points are about 84.85 apart and lack 65.15, so each moves about 32.6: 17.6 across and
    // 27.4 up or down.
    const double h = (150.0 - std::hypot(60.0, 60.0)) * 0.5, ch = std::cos(1.0) * h, sh = std::sin(1.0) * h;
    const Case cases[] = {
        // dx 100, dy raised to 1: the ratio 0.01 is taken as the angle.
        {"100 apart on a line", {0, 0, 0}, {100, 0, 0}, {-c01, s01, 0}, {100 + c01, -s01, 0}, true},
        // Both raised to 1: the angle is 1 radian; the first point goes to the positive side.
        {"on one spot", {10, 10, 4}, {10, 10, 4}, {10 + c1, 10 + s1, 0}, {10 - c1, 10 - s1, 0}, true},
        // Away from each other on each axis.
        {"b up and to the left", {0, 0, 0}, {-60, 60, 0}, {ch, -sh, 0}, {-60 - ch, 60 + sh, 0}, true},
        {"145 apart", {0, 0, 3}, {145, 0, 3}, {0, 0, 3}, {145, 0, 3}, false},
    };
    for (const Case& c : cases) {
        // The function moves its arguments in place, so each case works on copies and its table
        // entry stays whole.
        glm::vec3 a = c.a, b = c.b;
        double before = glm::distance(a, b);
        EXPECT_EQ(CheckAndMoveSlotPosition(a, b), c.moved) << c.what;
        // A push also sets z to 0, while a pair that is left alone keeps its own z, as the 145
        // case shows with 3.
        if (c.moved) {
            EXPECT_GT(glm::distance(a, b), before) << c.what;
            EXPECT_EQ(a.z, 0.0f) << c.what;
            EXPECT_EQ(b.z, 0.0f) << c.what;
        }
        EXPECT_NEAR(a.x, c.wantA.x, 1e-3) << c.what;
        EXPECT_NEAR(a.y, c.wantA.y, 1e-3) << c.what;
        EXPECT_NEAR(b.x, c.wantB.x, 1e-3) << c.what;
        EXPECT_NEAR(b.y, c.wantB.y, 1e-3) << c.what;
        EXPECT_EQ(a.z, c.wantA.z) << c.what;
    }

    // All three stand within about 22 units. Pushing one pair can bring a point closer to the
    // third, so every pair is measured after the spread and not after each push.
    std::vector<glm::vec3> three{{0, 0, 0}, {20, 0, 0}, {0, 10, 0}};
    SpreadSlotPositions(three);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            EXPECT_GE(glm::distance(three[i], three[j]), 145.0f) << i << " and " << j;
}

TEST(SlotIconPlacement, OnlyTheLowerLeftCornerIsHeldInsideAndTheCentreGoesOnTheEdge) {
    // Given as corner and size, so the far edges are 100 + 800 = 900 and 100 + 400 = 500.
    const WorldRect boundary{100, 100, 800, 400}; // x 100..900, y 100..500
    struct Case {
        const char* what;
        WorldRect icon;
        glm::vec3 want;
    };
    // The icon's centre is its corner + (50, 50), z 7.
    auto at = [](float x, float y) { return WorldRect{x, y, 100, 100}; };
    // The test looks at the icon's corner, but the result sets its centre, each axis by itself.
    // With the corner at (60, 300), x is left of 100, so the centre's x becomes 100 and not 150,
    // while y keeps 350.
    const Case cases[] = {
        {"inside", at(400, 300), {450, 350, 7}},
        {"corner on the lower left edges", at(100, 100), {150, 150, 7}},
        {"left, y inside", at(60, 300), {100, 350, 7}},
        {"right of the boundary", at(950, 300), {900, 350, 7}},
        {"above the top", at(400, 520), {450, 500, 7}},
        {"below and left", at(20, 40), {100, 100, 7}},
        // The right edge is outside the half-open test, yet not beyond it: the centre stays.
        {"corner on the right edge", at(900, 300), {950, 350, 7}},
        {"far right, the rest over the edge", at(850, 300), {900, 350, 7}},
    };
    for (const Case& c : cases) {
        glm::vec3 centre{c.icon.x + 50, c.icon.y + 50, 7};
        // Exact comparison works because these whole numbers have exact float values. The z of 7
        // must come through untouched.
        glm::vec3 got = UISlotOutOfBoundaryChecker::Clamp(boundary, c.icon, centre);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

} // namespace
} // namespace game::lobby_test
