// Pictures of the lobby at the narrowest and the widest shapes with the packaged episodes: a new
// player's prologue and first slot, a furnished room with its bars, the design window, and the
// episode carousel. Time passes undrawn; each picture draws the screen as it stands. The PNGs
// land in $GABLEMOOR_SHOTS or the test's temporary folder.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "game/economy/lives/life_popups.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_manager.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_drag_drop.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/net/network_client.h"
#include "lobby_screens_fixture.h"
#include "services/tiny_http_server.h"
#include "support/loopback_port.h"

#include <cstdio>
#include <glm/geometric.hpp>

namespace game::lobby_test {
namespace {

struct Shape {
    const char* name;
    int w, h;
};

class LobbyLookTest : public LobbyScreensTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override { Start(GetParam().w, GetParam().h); }
    std::string Name(const std::string& what) { return "lobby_" + what + "_" + GetParam().name; }
    UIEpisodeDataContainer* Career() { return eng::World::FindActive<UIEpisodeDataContainer>(); }
    bool Shown() { return Career() && Career()->episodeData != nullptr; }
};

TEST_P(LobbyLookTest, ANewPlayersPrologueAndFirstSlot) {
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene);
    Logic(1.6f);
    EXPECT_TRUE(cutscene->isPlaying);
    Shoot(Name("prologue"));
    // Through the story: each line takes a tap once it has come in.
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Tap(*cutscene->blocker);
        Logic(0.5f);
    }
    Logic(1.2f);
    EXPECT_FALSE(cutscene->isPlaying);
    ASSERT_TRUE(TutorialManager_Lobby::InProgress());
    Shoot(Name("first_slot"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first slot's circle: at its own place, once, where that place frames the slot icon; on the
// icon wherever the place would miss it. Either way the circle frames the icon.
TEST_P(LobbyLookTest, TheFirstSlotCircleFramesTheSlotIcon) {
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene);
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.2f);
    ASSERT_TRUE(TutorialManager_Lobby::InProgress());
    auto* tutorial = TutorialManager_Lobby::Instance();
    ASSERT_TRUE(tutorial && tutorial->blocker && tutorial->first_step);
    UIEpisodeSlotItem* first = nullptr;
    for (auto* tag : eng::World::FindAllActive<TutorialObjectTag>())
        if (tag->targetTutorialCode == Enum_TutorialCode::FirstSlot)
            first = tag->GetObject().Get<UIEpisodeSlotItem>();
    ASSERT_TRUE(first && first->slotButton);
    const WorldRect icon =
        UISlotOutOfBoundaryChecker::RecttransformToWorldRect(first->slotButton->GetObject());
    const glm::vec3 at = tutorial->blocker->Position();
    EXPECT_TRUE(at.x >= icon.x && at.x <= icon.xMax() && at.y >= icon.y && at.y <= icon.yMax())
        << "circle at " << at.x << "," << at.y << "; icon " << icon.x << "," << icon.y << " " << icon.width
        << " x " << icon.height;
    const TutorialStepInfo* step = tutorial->first_step->tutorialStepList.front().Get();
    ASSERT_TRUE(step && step->blockInfo);
    const glm::vec3 place = step->blockInfo->pos;
    const bool placeHolds =
        place.x >= icon.x && place.x <= icon.xMax() && place.y >= icon.y && place.y <= icon.yMax();
    std::printf("[%s] first-slot place %.0f,%.0f %s the icon\n", GetParam().name, place.x, place.y,
                placeHolds ? "frames" : "misses");
    if (placeHolds) EXPECT_EQ(glm::vec2(at), glm::vec2(place)) << "the place holds: the circle stays on it";
    Logic(1.0f);
    EXPECT_EQ(glm::vec2(tutorial->blocker->Position()), glm::vec2(at)) << "the circle does not wander";
    Shoot(Name("first_slot_circle"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first placement as the tutorial leads it, then the first rent: the hint of each step, the
// placed design clear of the bars, and the claimed coins on the bar.
TEST_P(LobbyLookTest, TheFirstPlacementAndTheFirstRent) {
    using S = EnumEpisodeSlotState;
    DataManager::MyInfo()->coin = 1000;
    // Offline the saves answer from the device: they fail to reach a closed port at once.
    NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
    NetworkClient::StartNetworkThread();
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    auto* cutscene = eng::World::FindActive<UICutscene>();
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.2f);
    ASSERT_TRUE(TutorialManager_Lobby::InProgress());
    UIEpisodeSlotItem* first = nullptr;
    for (auto& w : *Career()->mySlotList)
        if (w && w->currentState() == static_cast<int>(S::IconActivated)) first = w.Get();
    ASSERT_TRUE(first);
    first->OnClickIcon();
    // The finger carries the icon onto the drop area, over and over.
    auto* confirm = first->State<UISlot_IconSelectConfirm>(S::IconSelectConfirm);
    ASSERT_TRUE(confirm->spawnedFinger && confirm->uiDragDrop);
    auto gap = [&](const eng::Object& o) {
        return glm::distance(confirm->spawnedFinger->Position(), o.Position());
    };
    const eng::Object& icon = *confirm->uiDragDrop->dragDropRectTransform;
    const eng::Object& area = confirm->uiDragDrop->targetDropArea->GetObject();
    Logic(0.05f);
    EXPECT_LT(gap(icon), gap(area));
    Logic(1.0f);
    EXPECT_LT(gap(area), gap(icon));
    Logic(0.6f);
    Shoot(Name("first_drag"));
    confirm->OnDrop();
    Logic(0.6f);
    first->uiSlotItemSelectWindow->OnConfirmButton();
    Logic(0.2f);
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.5f);
    Shoot(Name("first_placed"));
    // The next offers stand apart: no two icon groups (the template's rectangle, badge to price)
    // share any of the screen.
    std::vector<WorldRect> offered;
    for (auto& w : *Career()->mySlotList)
        if (w && w->currentState() == static_cast<int>(S::IconActivated))
            offered.push_back(UISlotOutOfBoundaryChecker::RecttransformToWorldRect(*w->goIconGroup));
    ASSERT_GE(offered.size(), 2u);
    for (std::size_t i = 0; i < offered.size(); ++i)
        for (std::size_t j = i + 1; j < offered.size(); ++j) {
            const WorldRect &a = offered[i], &b = offered[j];
            EXPECT_FALSE(a.x + 1.0f < b.xMax() && b.x + 1.0f < a.xMax() && a.y + 1.0f < b.yMax() &&
                         b.y + 1.0f < a.yMax())
                << i << " and " << j << ": " << a.x << "," << a.y << " / " << b.x << "," << b.y << ", "
                << a.width << " x " << a.height;
        }

    auto* rental = eng::World::FindActive<UIButtonOpenRentalFee>();
    ASSERT_TRUE(rental);
    rental->OnClick();
    Logic(1.0f);
    auto* popup = eng::World::FindActive<RentalFeePopup>();
    ASSERT_TRUE(popup);
    Shoot(Name("rental"));
    ASSERT_TRUE(popup->txtRemainTime);
    EXPECT_EQ(popup->txtRemainTime->Text(), ""); // due: no tick comes to fill it
    int coins = DataManager::MyInfo()->GetCoin();
    popup->ClickClaim();
    Logic(4.0f);
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar && bar->coinCount);
    EXPECT_EQ(DataManager::MyInfo()->GetCoin(), coins + 3000);
    EXPECT_EQ(bar->coinCount->Text(), std::to_string(coins + 3000));
    Shoot(Name("rent_claimed"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(LobbyLookTest, AFurnishedRoomWithItsBars) {
    auto* career = DataManager::EpisodeProgress();
    ASSERT_TRUE(career);
    EpisodeProgressInfo* info = career->Find(10011);
    ASSERT_TRUE(info);
    info->isProloguePlayed = true;
    for (std::size_t i = 0; i < info->selectedSlotItems.size(); ++i)
        info->selectedSlotItems[i] = static_cast<int>(i % 3) + 1;
    info->selectedSlotItems.back() = -1; // one left to place
    info->isEpiloguePlayed = false;
    DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    DataManager::MyInfo()->coin = 5000;
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    Logic(1.0f);
    Shoot(Name("furnished"));

    // The design window over a placed slot: its three designs, the placed one marked.
    UIEpisodeSlotItem* placed = nullptr;
    for (auto& w : *Career()->mySlotList)
        if (w && w->currentState() == static_cast<int>(EnumEpisodeSlotState::ItemSelected)) placed = w.Get();
    ASSERT_TRUE(placed);
    placed->OnClickIcon();
    Logic(0.8f);
    EXPECT_EQ(placed->currentState(), static_cast<int>(EnumEpisodeSlotState::ItemSelectable));
    Shoot(Name("design_window"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(LobbyLookTest, AnEpisodesEndTheClearBannerAndTheReward) {
    auto* career = DataManager::EpisodeProgress();
    EpisodeProgressInfo* info = career->Find(10011);
    ASSERT_TRUE(info);
    info->isProloguePlayed = true;
    for (std::size_t i = 0; i < info->selectedSlotItems.size(); ++i)
        info->selectedSlotItems[i] = static_cast<int>((i + 1) % 3) + 1;
    DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    BuildLobby(); // every slot placed, the epilogue due: it starts at once
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene->isPlaying);
    for (int i = 0; i < 30 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.1f); // the bars out; the clear effect begins
    EXPECT_TRUE(info->isEpiloguePlayed);
    Logic(1.9f);
    Shoot(Name("clear_banner"));
    Logic(6.0f);
    Shoot(Name("clear_reward"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(LobbyLookTest, TheEpisodeCarousel) {
    // The select pictures come from the content server's tree, served as it is.
    TinyHttpServer server;
    fs::path site = ContentDir() / "Gablemoor";
    for (const auto& entry : fs::recursive_directory_iterator(site / "episode_data" / "EpisodeSelectImages"))
        if (entry.is_regular_file())
            if (auto bytes = eng::ReadFile(entry.path()))
                server.SetBody("/content/Gablemoor/" + fs::relative(entry.path(), site).generic_string(),
                               *bytes);
    DefineValues::S3URL = server.Url("/content/Gablemoor/");
    GameOptionInfo::Episode_thumb_ver = 1;
    auto* career = DataManager::EpisodeProgress();
    EpisodeProgressInfo* first = career->Find(10011);
    ASSERT_TRUE(first);
    first->isProloguePlayed = first->isEpiloguePlayed = true;
    for (auto& e : first->selectedSlotItems)
        e = 1;
    career->lastEpisodeCode = 10012;
    DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    online = true;
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    Logic(1.5f);
    auto* broker = eng::World::FindActive<UIEpisodeWindowBroker>();
    ASSERT_TRUE(broker);
    broker->OnEpisodeWindowOpen();
    Logic(2.5f);
    Shoot(Name("carousel"));
    auto* window = eng::World::FindActive<UIEpisodeSelectWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->GetObject().ActiveInHierarchy());
}

// A picture's drawn rectangle in screen pixels, top left origin: {left, top, right, bottom}.
glm::vec4 Drawn(const eng::Object& o) {
    auto q = o.Get<eng::Sprite>()->ScreenQuad();
    glm::vec2 lo = q[0], hi = q[0];
    for (const glm::vec2& p : q)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x, hi.y};
}

// What short screens crop: the house list keeps its ribbon above its cells and its close button
// inside the corner, and More Lives keeps its ribbon below the top bar it raises over itself.
TEST_P(LobbyLookTest, TheHouseListAndMoreLivesStandInTheScreen) {
    DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    DataManager::EpisodeProgress()->Find(10011)->isProloguePlayed = true;
    BuildLobby();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    Logic(1.5f);
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    auto inside = [&](glm::vec4 r) { return r.x >= 0.0f && r.y >= 0.0f && r.z <= w && r.w <= h; };

    eng::World::FindActive<UIEpisodeWindowBroker>()->OnEpisodeWindowOpen();
    Logic(1.5f);
    auto* window = eng::World::FindActive<UIEpisodeSelectWindow>();
    ASSERT_TRUE(window);
    const glm::vec4 ribbon = Drawn(*window->GetObject().Require("Ribbon"));
    const glm::vec4 close = Drawn(*window->GetObject().Require("Close"));
    EXPECT_TRUE(inside(ribbon)) << GetParam().name << ": the ribbon's top at " << ribbon.y;
    EXPECT_TRUE(inside(close)) << GetParam().name << ": the close button's right edge at " << close.z;
    // The middle cell, the tallest one, starts under the ribbon.
    float cellTop = h;
    for (auto* cell : eng::World::FindAllActive<UIEpisodeSelectCell>())
        cellTop = std::min(cellTop, Drawn(*cell->GetObject().Require("Frame")).y);
    EXPECT_GE(cellTop, ribbon.w - 0.3f * (ribbon.w - ribbon.y))
        << GetParam().name << ": the cells cover the ribbon";
    window->OnCloseButtonClick();
    Logic(1.0f);

    PopupManager::Instance().ShowPopup("BuyLifePopup", false);
    Logic(1.5f);
    auto* lives = eng::World::FindActive<BuyLifePopup>();
    ASSERT_TRUE(lives);
    const glm::vec4 title = Drawn(*lives->GetObject().Require("Panel/Ribbon"));
    const glm::vec4 bar = Drawn(*UITopUIGroupInfo::Instance()->topObjects->Require("Bar"));
    EXPECT_GE(title.y, bar.w) << GetParam().name << ": More Lives' ribbon under the top bar";
    Shoot(Name("more_lives"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LobbyLookTest,
                         ::testing::Values(Shape{"4x3", 1440, 1080}, Shape{"16x9", 1920, 1080},
                                           Shape{"20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::lobby_test
