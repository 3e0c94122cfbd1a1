// The items through the bar and the board: arming and the disarm by a press on the bar, and
// what each item hits, when, and what it spends.
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/destroy/destroy_manager.h"
#include "game/framework/fx/pool_manager.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/game_info.h"
#include "input_fixture.h"

namespace game::test {
namespace {

constexpr std::string_view kBoard = "R  G  B  Y  O\n"
                                    "  B  Y  O  R  G\n"
                                    "G  B  Y  O  R\n"
                                    "  Y  O  R  G  B\n"
                                    "B  Y  O  R  G\n"
                                    "  G  B  Y  O  R\n"
                                    "O  R  G  B  Y\n";

class Items : public InputTest {
protected:
    // An item button of the bar, bound as the in-game interface binds it.
    eng::Object* ItemButton(int iid) {
        eng::Object* canvas = eng::ui::Canvas({.name = "Bar"});
        eng::Object* button = eng::ui::Button(
            canvas, "", {.sprite = "ui_button_round_blue_normal", .size = {160, 160}, .pos = {0, -250}});
        button->Get<eng::Button>()->onClick.Add(UIManager::Instance()->ItemButtonAction(iid));
        return button;
    }
    GlobalDataManager* Flags() { return GlobalDataManager::Instance(); }
    // Game seconds at the level's time scale.
    void RunGame(float seconds) { RunReal(seconds / 1.3f); }
    std::vector<DataPos> Destroyed() const {
        std::vector<DataPos> all;
        for (const auto& d : destroyed)
            all.insert(all.end(), d.begin(), d.end());
        std::sort(all.begin(), all.end(),
                  [](DataPos a, DataPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return all;
    }
};

TEST_F(Items, TheBarArmsAndAPressOnItDisarmsWithoutReArming) {
    Board(kBoard);
    GiveItems(2, 3);
    eng::Object* hammer = ItemButton(2);
    Frame();
    glm::vec2 at = eng::Harness::ScreenPointOf(*hammer);
    eng::Input::InjectDown(at);
    Frame();
    eng::Input::InjectUp(at);
    Frame();
    ASSERT_TRUE(Flags()->isPunchGunButton);
    EXPECT_TRUE(GGD::isUseInGameItem);
    EXPECT_TRUE(input->BlockBlocker->ActiveSelf()) << "the blocker shows";
    EXPECT_FLOAT_EQ(At(2, 2)->GetObject().LocalPosition().z, InputManager::kLiftedBlockDepth);
    EXPECT_FLOAT_EQ(TileAt(2, 2)->GetObject().LocalPosition().z, -40.0f);
    // A press on the bar is also the touch-down of the hammer's drag (its finger effect shows);
    // its release reaches the button first and disarms, so the drag release cancels nothing and
    // the button's click does not arm again.
    eng::Input::InjectDown(at);
    Frame();
    eng::Ref<eng::Object> finger = input->ItemFingerAniObject;
    ASSERT_TRUE(finger);
    eng::Input::InjectUp(at);
    Frame();
    EXPECT_FALSE(Flags()->isPunchGunButton) << "disarmed, not re-armed";
    EXPECT_FALSE(GGD::isUseInGameItem);
    EXPECT_FALSE(eng::Pools::IsSpawned(finger.Get())) << "the finger effect went with the item";
    EXPECT_FLOAT_EQ(At(2, 2)->GetObject().LocalPosition().z, 0.0f);
    EXPECT_FALSE(input->BlockBlocker->ActiveSelf());
    EXPECT_EQ(UIManager::ItemCount(2), 3) << "arming spends nothing";
    // With none of an item, its button opens the shop instead.
    int shop = 0;
    InputHooks().openItemShop = [&shop](int iid) { shop = iid; };
    bar->UseItem(4);
    EXPECT_EQ(shop, 4);
    EXPECT_FALSE(Flags()->isDartButton);
}

TEST_F(Items, AHammerDragFiresOnReleaseOverATargetAndCancelsOffIt) {
    Board(kBoard);
    GiveItems(2, 3);
    bar->UseItem(2);
    Down(0, 0);
    Move(1, 1);
    EXPECT_EQ(input->ItemMoveBlock.Get(), At(1, 1));
    EXPECT_TRUE(TileAt(1, 1)->SpecialEffectObj->ActiveSelf()) << "the aimed target is highlighted";
    Up(1, 1);
    EXPECT_TRUE(input->isItemActive);
    RunGame(0.75f);
    EXPECT_TRUE(destroyed.empty());
    RunGame(0.1f);
    EXPECT_EQ(Destroyed(), (std::vector<DataPos>{{1, 1}}));
    EXPECT_EQ(UIManager::ItemCount(2), 2);
    EXPECT_EQ(sent, (std::vector<int>{2}));
    EXPECT_EQ(moves->moveCount, 20) << "items cost no move";
    EXPECT_TRUE(input->isItemActive);
    RunGame(1.2f);
    EXPECT_FALSE(input->isItemActive) << "input opens again at 2.017 s";
    EXPECT_FALSE(Flags()->isPunchGunButton);
    // Released off every target: the whole item is cancelled, nothing spent.
    bar->UseItem(2);
    Down(1, 1);
    eng::Input::InjectUp(eng::Camera::Main()->WorldToScreen({-6.5f, 0.0f}));
    Frame();
    EXPECT_FALSE(Flags()->isPunchGunButton);
    EXPECT_FALSE(GGD::isUseInGameItem);
    RunGame(1.0f);
    EXPECT_EQ(UIManager::ItemCount(2), 2);
}

TEST_F(Items, AHammerOnAFakeBlockHitsThePaperAndDecidesAWonLevel) {
    Board(". G B Y O\n  B Y O R G\nG B Y O R\n", {{{0, 0}, TileType::Sand_Tile_Lv2}});
    GiveItems(2, 1);
    bar->UseItem(2);
    ASSERT_EQ(input->fakeBlocks.size(), 1u) << "the empty paper cell gets a touch target";
    TapCell(0, 0);
    EXPECT_TRUE(input->isItemActive);
    RunGame(0.85f);
    EXPECT_TRUE(destroyed.empty()) << "nothing but the paper is hit";
    EXPECT_EQ(TileAt(0, 0)->tileObjectAttribute.tileType, TileType::Sand_Tile_Lv1);
    EXPECT_TRUE(input->fakeBlocks.empty());
    goalsMet = true;
    RunGame(1.2f);
    EXPECT_EQ(GGD::INGAME_STATE, GGD::FINALE) << "the paper goal met by the item wins at once";
}

TEST_F(Items, EachItemHitsItsOwnCells) {
    // Scissors: a tap off paper is refused and the item stays armed; on paper it cuts at 1.917 s.
    {
        SCOPED_TRACE("scissors");
        Board(kBoard, {{{2, 2}, TileType::Sand_Tile_RED_Lv1}});
        GiveItems(6, 1);
        bar->UseItem(6);
        TapCell(1, 1);
        EXPECT_FALSE(input->isItemActive);
        EXPECT_TRUE(Flags()->isScssorsButton);
        TapCell(2, 2);
        EXPECT_TRUE(input->isItemActive);
        EXPECT_TRUE(TileAt(2, 2)->isDeleteColor) << "the colour paper clears whatever the colour";
        RunGame(1.85f);
        EXPECT_TRUE(destroyed.empty());
        RunGame(0.1f);
        EXPECT_EQ(Destroyed(), (std::vector<DataPos>{{2, 2}}));
        RunGame(0.5f);
        EXPECT_FALSE(Flags()->isScssorsButton);
    }
    // Bomb: the target and its 12 pattern cells.
    {
        SCOPED_TRACE("bomb");
        TearDown();
        SetUp();
        Board(kBoard);
        GiveItems(5, 1);
        bar->UseItem(5);
        TapCell(2, 3);
        EXPECT_FLOAT_EQ(At(2, 1)->GetObject().LocalPosition().z, -12.0f) << "marked at once";
        RunGame(0.85f);
        // The six neighbours, the four cells two diagonal steps out and the two beside it.
        std::vector<DataPos> want = {{2, 1}, {1, 1}, {3, 1}, {2, 2}, {3, 2}, {1, 3}, {2, 3},
                                     {3, 3}, {2, 4}, {3, 4}, {2, 5}, {1, 5}, {3, 5}};
        std::sort(want.begin(), want.end(),
                  [](DataPos a, DataPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(Destroyed(), want);
        EXPECT_EQ(UIManager::ItemCount(5), 0);
    }
    // Dart: the four diagonal rays to the board's edge.
    {
        SCOPED_TRACE("dart");
        TearDown();
        SetUp();
        Board(kBoard);
        GiveItems(4, 1);
        bar->UseItem(4);
        TapCell(2, 3);
        RunGame(0.85f);
        std::vector<DataPos> got = Destroyed();
        std::vector<DataPos> want = {{1, 0}, {4, 0}, {1, 1}, {3, 1}, {2, 2}, {3, 2}, {2, 3},
                                     {2, 4}, {3, 4}, {1, 5}, {3, 5}, {1, 6}, {4, 6}};
        EXPECT_EQ(got, want) << "the diagonals only: not the column through it";
    }
    // Shovel: two taps anywhere exchange the blocks, then Sap_End; no move spent.
    {
        SCOPED_TRACE("shovel");
        TearDown();
        SetUp();
        Board(kBoard);
        GiveItems(3, 1);
        bar->UseItem(3);
        HexaObject* a = At(0, 0);
        HexaObject* b = At(4, 6);
        TapCell(0, 0);
        EXPECT_TRUE(TileAt(0, 0)->HintObject->ActiveSelf()) << "the first cell is framed";
        TapCell(0, 0);
        EXPECT_FALSE(input->isItemActive) << "the same block again does nothing";
        TapCell(4, 6);
        EXPECT_TRUE(input->isItemActive);
        RunGame(1.05f);
        EXPECT_EQ(At(0, 0), a) << "not yet exchanged";
        RunGame(0.1f);
        EXPECT_EQ(At(0, 0), b);
        EXPECT_EQ(At(4, 6), a);
        bool sawSapEnd = harness->RunUntil([] { return Phase() == EventType::Sap_End; }, 1.0f);
        EXPECT_TRUE(sawSapEnd);
        EXPECT_FALSE(Flags()->isSapButton);
        EXPECT_EQ(UIManager::ItemCount(3), 0);
        EXPECT_EQ(moves->moveCount, 20);
    }
}

TEST_F(Items, TheBombAndTheDartBreakTheFencesOfTheirPatternAtOnceAsDestructionDoes) {
    // Per item, a breakable fence on a side the blast crosses that does not face the target.
    struct Case {
        int iid;
        PositionType towards; // from the target (2, 3) to the fenced cell
        int side;
    };
    for (Case c : {Case{5, PositionType::RightTop, 2}, Case{4, PositionType::LeftTop, 5}}) {
        SCOPED_TRACE("item " + std::to_string(c.iid));
        TearDown();
        SetUp();
        Board(kBoard);
        GiveItems(c.iid, 1);
        auto cell = GlobalDataManager::Instance()->Utils().GetPositionType(2, 3, c.towards);
        ASSERT_TRUE(cell);
        TileObject* fenced = TileAt(cell->x, cell->y);
        fenced->SetFence(c.side, FenceKind::Breakable);
        bar->UseItem(c.iid);
        TapCell(2, 3);
        ASSERT_TRUE(input->isItemActive);
        EXPECT_FALSE(fenced->isFence[static_cast<std::size_t>(c.side)]) << "broken at 0 s";
        const auto& queued = DestroyManager::Instance()->_fenceDeleteList;
        EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [fenced](const auto& t) {
            return t == fenced;
        })) << "the fence goes the way every broken fence goes";
        EXPECT_TRUE(destroyed.empty()) << "the blocks wait for 0.8 s";
    }
}

TEST_F(Items, LockedBelowTheItemTablesLevelAndArmingClearedWithTheScene) {
    Board(kBoard);
    GiveItems(2, 3);
    auto info = std::make_shared<GameInfoContainer>();
    info->itemInfoDesc.push_back({.iid = 2, .item_desc = "", .name = "", .unlock_level = 6});
    DataManager::Instance()->gameInfo = info;
    DataManager::Instance()->userInfoContainer->myInfo.current_game_level = 5;
    eng::Object* button = ItemButton(2);
    bar->slots[0].ItemButton = button->Get<eng::Button>();
    bar->slots[0].UnlockObject = eng::Object::Create("Lock");
    bar->slots[0].UnlockObject->SetActive(false);
    Frame();
    EXPECT_TRUE(bar->slots[0].UnlockObject->ActiveSelf());
    EXPECT_FALSE(button->Get<eng::Button>()->interactable);
    DataManager::Instance()->userInfoContainer->myInfo.current_game_level = 6;
    Frame();
    EXPECT_FALSE(button->Get<eng::Button>()->interactable) << "a lock holds for the scene";
    // A level left with an item armed: the next scene's input starts unarmed.
    Flags()->isPunchGunButton = true;
    GGD::isUseInGameItem = GGD::isCheckItemTurn = true;
    eng::Object::Create("InputManager2")->Add<InputManager>();
    EXPECT_FALSE(Flags()->isPunchGunButton);
    EXPECT_FALSE(GGD::isUseInGameItem);
    EXPECT_FALSE(GGD::isCheckItemTurn);
}

TEST_F(Items, TheScenesItemButtonsDisarmShowTheBarsLockAndKeepTheScissorsOnAPaperBoard) {
    // The scene's own buttons and the bar bound to them, on a board built with one paper cell.
    auto scene = [this](std::map<std::pair<int, int>, TileType> paper) {
        Board(kBoard, paper);
        auto info = std::make_shared<GameInfoContainer>();
        info->itemInfoDesc.push_back({.iid = 2, .item_desc = "", .name = "", .unlock_level = 6});
        info->itemInfoDesc.push_back({.iid = 4, .item_desc = "", .name = "", .unlock_level = 20});
        DataManager::Instance()->gameInfo = info;
        DataManager::Instance()->userInfoContainer->myInfo.current_game_level = 10;
        CreateGamePools(*eng::Object::Create("Pools"), {});
        BuildIngameHud(*eng::ui::Canvas({.name = "Hud"}));
        PlaceTutorialManager(*eng::World::FindObject("Managers"), eng::ui::Canvas({.name = "Tutorial"}));
        Frame();
    };
    auto button = [](int iid) -> eng::Object* {
        for (UIHardItem* item : eng::World::FindAllActive<UIHardItem>())
            if (item->iid() == iid) return &item->GetObject();
        return nullptr;
    };
    scene({{{2, 2}, TileType::Sand_Tile_Lv1}});
    GiveItems(2, 3);
    ASSERT_TRUE(bar->slots[2].UnlockObject);
    EXPECT_TRUE(bar->slots[2].UnlockObject->ActiveSelf()) << "the dart opens at level 20";
    EXPECT_FALSE(bar->slots[2].ItemButton->interactable);
    EXPECT_FALSE(bar->slots[2].BadgeObject->ActiveSelf()) << "no empty badge beside the lock";
    EXPECT_FALSE(bar->slots[0].UnlockObject->ActiveSelf());
    int shop = 0;
    InputHooks().openItemShop = [&shop](int iid) { shop = iid; };
    harness->Tap(*button(2));
    Frame();
    ASSERT_TRUE(Flags()->isPunchGunButton);
    // With the hammer armed, a press on the bomb (none owned) disarms; it does not sell.
    harness->Tap(*button(5));
    Frame();
    EXPECT_FALSE(Flags()->isPunchGunButton);
    EXPECT_FALSE(GGD::isUseInGameItem);
    EXPECT_EQ(shop, 0);
    // The last paper cleared: the scissors stay on the bar for the board.
    ASSERT_TRUE(button(6));
    TileAt(2, 2)->SetSandTile(ColorType::None, false);
    ASSERT_FALSE(TileAt(2, 2)->isPaperTile);
    Frame();
    EXPECT_TRUE(button(6)) << "the scissors slot went with the last paper";
    // A board built without paper has no scissors slot.
    TearDown();
    SetUp();
    scene({});
    EXPECT_FALSE(button(6));
    EXPECT_TRUE(button(2));
}

} // namespace
} // namespace game::test
