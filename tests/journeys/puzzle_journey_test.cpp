// The puzzle scene played by touches alone, on a player who has reached the items: a level
// started with its three boosters picked, its scissors tutorial followed, a swap, every item
// used from the bar (one bought in the shop when none is left), the idle hint, the level won;
// then the next level lost, five moves bought, lost again, retried, and left from the options.
#include "journey_fixture.h"

#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/input/hint_manager.h"
#include "game/input/input_manager.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/ui_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace journeys {
namespace {

using GGD = game::GameGlobalData;

constexpr int kHammer = 2, kShovel = 3, kDart = 4, kBomb = 5, kScissors = 6;
constexpr int kItemsLevel = 32; // the scissors' tutorial level; every item is unlocked there

// A copy of the game's tables in which a new account starts on the items level, and the level
// records with that level given moves enough to be won and the next cut to two, to be lost.
struct Content {
    fs::path assets, levels;
};
Content ItemsLevelContent(const fs::path& root) {
    Content c{root / "assets", root / "levels"};
    const fs::path source = GABLEMOOR_ASSETS_DIR;
    fs::create_directories(c.assets);
    for (const char* folder : {"tables", "levels", "episodes"})
        fs::copy(source / folder, c.assets / folder, fs::copy_options::recursive);
    const fs::path start = c.assets / "tables" / "user_start.json";
    auto user = nlohmann::json::parse(eng::ReadFile(start).value_or("{}"));
    user["myInfo"]["current_game_level"] = kItemsLevel;
    std::ofstream(start, std::ios::trunc) << user.dump();

    fs::create_directories(c.levels);
    for (const auto& file : fs::directory_iterator(BinFolder().parent_path() / "content" / "levels"))
        fs::copy_file(file.path(), c.levels / file.path().filename(), fs::copy_options::overwrite_existing);
    auto doc = nlohmann::json::parse(eng::ReadFile(c.levels / "levels.json").value_or("{}"));
    for (auto& level : doc["levelDataList"]) {
        if (level["gid"] == kItemsLevel) level["moves"] = level["move"] = 70;
        if (level["gid"] == kItemsLevel + 1) level["moves"] = level["move"] = 2;
    }
    std::ofstream(c.levels / "levels.json", std::ios::trunc) << doc.dump();
    return c;
}

int MovesLeft() {
    auto* moves = game::MoveManager::Instance();
    return moves ? moves->moveCount : -1;
}
int Owned(int iid) { return game::UIManager::ItemCount(iid); }
game::GlobalDataManager* Board() { return eng::World::FindActive<game::GlobalDataManager>(); }

glm::vec2 ScreenOf(const game::HexaObject& b) { return eng::Harness::ScreenPointOf(b.GetObject()); }
glm::vec2 ScreenOfCell(game::DataPos c) {
    glm::vec2 p = game::ObjectUtils::GetPos(c.x, c.y);
    return eng::Camera::Main()->WorldToScreen({p.x, p.y + 0.03f});
}

// Plain coloured blocks the items take, in board order from the middle rows down.
std::vector<game::HexaObject*> PlainBlocks(bool onPaper) {
    std::vector<game::HexaObject*> out;
    game::GlobalDataManager* board = Board();
    auto* input = eng::World::FindActive<game::InputManager>();
    if (!board || !input) return out;
    for (int y = 4; y <= board->maxPositionY; ++y)
        for (int x = 0; x < game::kColumnCount; ++x) {
            game::HexaObject* b = board->SelectBlock(x, y);
            if (!b || b->hexaObjectAttribute.isObstacle || !input->IsAbleToUseItem(*b)) continue;
            if (b->hexaObjectAttribute.blockType != game::BlockType::Normal) continue;
            if (onPaper && !(game::InputManager::IsScissorsTap(*b) && game::InputManager::IsOnPaper(*b)))
                continue;
            out.push_back(b);
        }
    return out;
}

int BlocksOf(std::initializer_list<game::BlockType> kinds) {
    int n = 0;
    game::GlobalDataManager* board = Board();
    for (int y = 0; board && y <= board->maxPositionY; ++y)
        for (int x = 0; x < game::kColumnCount; ++x)
            if (game::HexaObject* b = board->SelectBlock(x, y))
                for (game::BlockType k : kinds)
                    if (b->hexaObjectAttribute.blockType == k) ++n;
    return n;
}

int HintFramesShown() {
    int shown = 0;
    game::GlobalDataManager* board = Board();
    for (int y = 0; board && y <= board->maxPositionY; ++y)
        for (int x = 0; x < game::kColumnCount; ++x)
            if (game::TileObject* t = board->SelectTile(x, y);
                t && t->HintObject && t->HintObject->ActiveSelf())
                ++shown;
    return shown;
}

class PuzzleJourney : public Journey {
protected:
    // Offers the lobby opens on this level closed, and the story tapped through.
    void CloseOffers() {
        for (int i = 0; i < 5; ++i) {
            TapThroughStory();
            if (!TapUntil([] { return ActivePopup().empty(); }, {"Close"}, 10.0f)) return;
        }
    }
    // A new account's first start by the lobby tutorials' path, up to the lobby's Play.
    void FirstStartToTheLobby() {
        Launch();
        ASSERT_TRUE(InScene("_1_Login"));
        ASSERT_TRUE(Press("StartButton", 60.0f));
        ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
        Wait(2.0f);
        Look("lobby");
        CloseOffers();
        ASSERT_TRUE(Press("SlotButton"));
        ASSERT_TRUE(DragOntoItsSpot());
        ASSERT_TRUE(Press("Confirm"));
        CloseOffers();
        ASSERT_TRUE(Press("RentalFeeButton"));
        ASSERT_TRUE(Press("Claim"));
        Wait(2.0f);
        CloseOffers();
        ASSERT_TRUE(Until([] { return ActivePopup().empty() && Live("StartButton"); }, 20.0f))
            << "popup '" << ActivePopup() << "'; live: " << LiveButtons();
        ASSERT_EQ(CurrentLevel(), kItemsLevel);
    }

    // The item's button in the bar, pressed where it shows.
    ::testing::AssertionResult PressItem(int iid) {
        for (game::UIHardItem* item : eng::World::FindAllActive<game::UIHardItem>())
            if (item->iid() == iid && item->button && item->button->IsInteractable()) {
                App().Tap(item->button->GetObject());
                App().Step(2, kFrame);
                return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure()
               << "no live button for item " << iid << "; live: " << LiveButtons();
    }
    static bool Selectable(int iid) {
        for (game::UIHardItem* item : eng::World::FindAllActive<game::UIHardItem>())
            if (item->iid() == iid) return item->CanSelect();
        return false;
    }
    // A touch that goes down and lifts on the same point, held a few frames: how the hammer,
    // the dart and the bomb are aimed.
    void HoldAt(glm::vec2 at) {
        App().Drag(at, at, 4);
        App().Step(2, kFrame);
    }
    static std::string State() {
        return "phase " + std::to_string(static_cast<int>(game::TimelineManager::Phase())) + ", state " +
               std::to_string(static_cast<int>(GGD::INGAME_STATE)) + ", checking " +
               std::to_string(GGD::isCheckingTurn) + ", item " + std::to_string(GGD::isUseInGameItem) +
               ", moves " + std::to_string(MovesLeft());
    }
    static bool Rested() { return BoardTakesASwap() && !GGD::isUseInGameItem; }

    // The item armed from the bar and aimed at plain blocks; answers once the board rests again.
    ::testing::AssertionResult UseItem(int iid) {
        if (auto r = PressItem(iid); !r) return r;
        if (!GGD::isUseInGameItem)
            return ::testing::AssertionFailure()
                   << "item " << iid << " did not arm; popup '" << ActivePopup() << "', checking "
                   << GGD::isCheckingTurn << ", ready "
                   << game::TimelineManager::Is(game::EventType::ReadyInput) << ", locked "
                   << game::UIManager::IsLocked(iid) << ", selectable " << Selectable(iid);
        std::vector<game::HexaObject*> blocks = PlainBlocks(iid == kScissors);
        if (blocks.size() < (iid == kShovel ? 2u : 1u))
            return ::testing::AssertionFailure() << "no target for item " << iid;
        if (iid == kShovel) {
            // Two blocks far apart change places.
            App().Tap(ScreenOf(*blocks.front()));
            App().Step(2, kFrame);
            App().Tap(ScreenOf(*blocks.back()));
            App().Step(2, kFrame);
        } else if (iid == kScissors) {
            App().Tap(ScreenOf(*blocks.front()));
            App().Step(2, kFrame);
        } else {
            HoldAt(ScreenOf(*blocks[blocks.size() / 2]));
        }
        if (!Until(Rested, 30.0f))
            return ::testing::AssertionFailure()
                   << "item " << iid << " never let the board rest; popup '" << ActivePopup() << "'";
        return ::testing::AssertionSuccess();
    }

    // One swap the board offers, dragged as a finger drags it: the one the hint shows, if any
    // (a shown hint is not dropped from under its motion), else a fresh one.
    ::testing::AssertionResult SwapOnce() {
        auto* hints = eng::World::FindActive<game::HintManager>();
        if (!hints) return ::testing::AssertionFailure() << "no hints";
        if (!game::HintManager::HasHint()) {
            game::HintManagerLink::nowHintList = game::HintList{};
            hints->CheckAllHint();
        }
        const auto& hint = game::HintManagerLink::nowHintList;
        game::HexaObject* from = hint.isSet ? hint.moveBlock.Get() : nullptr;
        game::HexaObject* to = hint.isSet ? hint.targetBlock.Get() : nullptr;
        if (!from || !to) return ::testing::AssertionFailure() << "no swap on the board";
        App().Drag(ScreenOf(*from), ScreenOf(*to));
        Wait(0.3f);
        return ::testing::AssertionSuccess();
    }

    // Taps the named buttons, first found first, until `done`.
    bool TapUntil(const std::function<bool()>& done, const std::vector<std::string>& buttons, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 0.5f) {
            for (const auto& name : buttons)
                if (Live(name)) {
                    App().Tap(Live(name)->GetObject());
                    break;
                }
            Wait(0.5f);
        }
        return done();
    }
};

TEST_F(PuzzleJourney, BoostersTutorialItemsHintWinThenLoseBuyMovesRetryAndQuit) {
    const Content content = ItemsLevelContent(root_);
    StartServer(content.assets, content.levels);
    FirstStartToTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    const int jewels = Jewels();
    ASSERT_GE(jewels, 90) << "a hammer and five moves to buy";
    for (int iid : {kHammer, kShovel, kDart, kBomb, kScissors})
        ASSERT_EQ(Owned(iid), 1) << "item " << iid;

    // The start popup, with all three boosters picked.
    ASSERT_TRUE(Press("StartButton"));
    for (const char* booster : {"Booster_ROCKET", "Booster_TNT", "Booster_WILD"})
        ASSERT_TRUE(Press(booster));
    Wait(0.5f);
    Look("start_with_boosters");
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(InScene("Ingame_LandScape"));

    // The scissors' tutorial: its button first, where the pointer shows, then its cell.
    ASSERT_TRUE(Until([] { return playtest::Player::Tutorial() != nullptr; }, 30.0f))
        << "no tutorial; popup '" << ActivePopup() << "'";
    game::TutorialManager* tutorial = playtest::Player::Tutorial();
    ASSERT_TRUE(tutorial->currentTutorial);
    EXPECT_EQ(tutorial->currentTutorial->item_index, 15);
    Wait(1.0f);
    Look("scissors_tutorial");
    ASSERT_TRUE(PressItem(kScissors));
    ASSERT_TRUE(tutorial->currentTutorial) << "the button step leads to the cell step";
    ASSERT_EQ(tutorial->movePos.size(), 1u);
    App().Tap(ScreenOfCell(tutorial->movePos[0]));
    App().Step(2, kFrame);
    ASSERT_TRUE(Until(Rested, 30.0f)) << "popup '" << ActivePopup() << "'";
    EXPECT_EQ(playtest::Player::Tutorial(), nullptr);
    EXPECT_EQ(Owned(kScissors), 1) << "the tutorial's cut is free";

    // With the tutorial done the three picked boosters come onto the board, and are spent.
    ASSERT_TRUE(Until(
        [] {
            auto* flow = game::GameManager::Instance();
            return GGD::isTutorialFinished && !flow->IsBoosterQueued() && !flow->nowSpawning;
        },
        20.0f));
    Wait(2.0f); // the last icon lands
    ASSERT_TRUE(Until(Rested, 30.0f));
    for (int iid : {7, 8, 9})
        EXPECT_EQ(Owned(iid), 0) << "booster " << iid << " was not spent";
    using BT = game::BlockType;
    EXPECT_GE(BlocksOf({BT::Stripe1, BT::Stripe2, BT::Stripe3}), 1) << "no rocket";
    EXPECT_GE(BlocksOf({BT::Triangle}), 1) << "no TNT";
    EXPECT_GE(BlocksOf({BT::Rainbow}), 1) << "no wild block";
    Look("boosters_placed");

    // A swap costs a move.
    int moves = MovesLeft();
    ASSERT_TRUE(SwapOnce());
    ASSERT_TRUE(Until(Rested, 30.0f));
    EXPECT_EQ(MovesLeft(), moves - 1);

    // Every item from the bar: each spends one, and none costs a move. The scissors stay free
    // for the rest of this play after their tutorial; they go first, while paper is left.
    moves = MovesLeft();
    for (int iid : {kScissors, kHammer, kShovel, kDart, kBomb}) {
        SCOPED_TRACE("item " + std::to_string(iid));
        const int before = Owned(iid);
        ASSERT_TRUE(UseItem(iid));
        EXPECT_EQ(Owned(iid), iid == kScissors ? before : before - 1);
        if (iid == kBomb) Look("after_the_bomb");
    }
    EXPECT_EQ(MovesLeft(), moves);
    // Each item now at none shows its buy mark in place of a count.
    for (game::UIHardItem* item : eng::World::FindAllActive<game::UIHardItem>())
        if (item->iid() != kScissors) {
            EXPECT_TRUE(item->iconPlus && item->iconPlus->ActiveInHierarchy())
                << "no buy mark on " << item->iid();
            EXPECT_FALSE(item->txtCount && item->txtCount->GetObject().ActiveInHierarchy()) << item->iid();
        }

    // None left: the hammer's button opens its shop; one bought is used at once.
    ASSERT_EQ(Owned(kHammer), 0);
    ASSERT_TRUE(PressItem(kHammer));
    ASSERT_TRUE(Until([] { return ActivePopup() == "PopUpItemStore"; }, 5.0f))
        << "popup '" << ActivePopup() << "'";
    EXPECT_FALSE(GGD::isUseInGameItem);
    Wait(1.0f);
    Look("item_shop");
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(Until([] { return ActivePopup().empty() && Owned(kHammer) == 1; }, 10.0f))
        << "popup '" << ActivePopup() << "', hammers " << Owned(kHammer);
    EXPECT_EQ(Jewels(), jewels - 40);
    ASSERT_TRUE(Until(Rested, 10.0f)) << "the board holds after the shop closed";
    Wait(1.0f); // the shop's way out and its dark background take taps until they are gone
    ASSERT_TRUE(UseItem(kHammer));
    EXPECT_EQ(Owned(kHammer), 0);

    // Left alone, the board shows a swap.
    EXPECT_EQ(HintFramesShown(), 0);
    ASSERT_TRUE(Until([] { return HintFramesShown() > 0; }, 6.0f)) << "no hint after six idle seconds";
    Look("hint");
    // The swap it shows, taken.
    moves = MovesLeft();
    ASSERT_TRUE(SwapOnce());
    ASSERT_TRUE(Until(Rested, 30.0f)) << State();
    EXPECT_EQ(MovesLeft(), moves - 1);
    EXPECT_EQ(HintFramesShown(), 0) << "the hint went with the swap";

    // Played on to the win, and back in the lobby with the next level.
    {
        auto played = PlayToTheEnd(120);
        if (!played) Look("stuck");
        ASSERT_TRUE(played) << State();
    }
    ASSERT_EQ(game::LevelResultChecker::currentResult, game::CURRENT_LEVEL_RESULT::SUCCESS);
    Wait(2.0f);
    Look("won");
    ASSERT_TRUE(TapOnTo("_2_Lobby", {"TabToSkip", "OK"}));
    TapThroughStory();
    ASSERT_EQ(CurrentLevel(), kItemsLevel + 1);

    // The next level, with two moves, is lost; five more are bought and the same board plays on.
    const int lives = Lives();
    ASSERT_NO_FATAL_FAILURE(StartTheNextLevel());
    ASSERT_NO_FATAL_FAILURE(LoseToTheFailSlide());
    ASSERT_TRUE(Press("BuyMove"));
    ASSERT_TRUE(Until(BoardTakesASwap, 20.0f)) << "popup " << ActivePopup() << "; live: " << LiveButtons();
    EXPECT_TRUE(Until([] { return MovesLeft() == 5; }, 5.0f)) << MovesLeft();
    EXPECT_EQ(Jewels(), jewels - 40 - 50);

    // Lost again and given up: the restart popup offers the level again, and Retry replays it.
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_NE(game::LevelResultChecker::currentResult, game::CURRENT_LEVEL_RESULT::SUCCESS);
    auto restartShown = [] { return ActivePopup().rfind("PopUpLevelRestart", 0) == 0; };
    ASSERT_TRUE(TapUntil(restartShown, {"Close"}, 30.0f))
        << "popup '" << ActivePopup() << "'; live: " << LiveButtons();
    Wait(1.0f);
    Look("restart");
    EXPECT_EQ(Lives(), lives - 1) << "the lost play's life";
    eng::Ref<game::GameManager> lostPlay(game::GameManager::Instance());
    ASSERT_TRUE(Press("Start"));
    // The scene is built again; the fails so far may have added a move or two to the level's two.
    ASSERT_TRUE(Until(
        [&] {
            return !lostPlay && ActivePopup().empty() &&
                   eng::World::ActiveSceneName() == "Ingame_LandScape" && MovesLeft() >= 2;
        },
        30.0f))
        << "no replay; popup '" << ActivePopup() << "', moves " << MovesLeft();
    EXPECT_EQ(Lives(), lives - 2) << "the retry's life";
    EXPECT_EQ(CurrentLevel(), kItemsLevel + 1);

    // Left through the options and the quit confirmation: back in the lobby.
    // Its tutorial shows on the replay too, and Next ends it.
    ASSERT_TRUE(Until([] { return playtest::Player::Tutorial() != nullptr; }, 30.0f));
    ASSERT_TRUE(Press("NextButtonImage"));
    ASSERT_TRUE(Until([] { return BoardTakesASwap() && !playtest::Player::Tutorial(); }, 20.0f));
    ASSERT_TRUE(Press("btnPause"));
    ASSERT_TRUE(Press("Exit"));
    Wait(1.0f);
    Look("quit");
    ASSERT_TRUE(Press("Leave"));
    ASSERT_TRUE(TapOnTo("_2_Lobby", {"OK"})) << "popup " << ActivePopup();
    TapThroughStory();
    EXPECT_EQ(CurrentLevel(), kItemsLevel + 1);
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
