// Past the first house: the next one picked in the house carousel, a placed design changed, a
// special house fetched from the server, furnished and its picture shared, and the rent collected
// when it is due again. The player starts rich, so that the houses are bought without levels.
#include "journey_fixture.h"

#include "engine/render/sprite.h"
#include "engine/time/clock.h"
#include "engine/ui/slider.h"
#include "game/framework/data/episode_progress.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "platform/share.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace journeys {
namespace {

constexpr int kStartCoins = 60000;

// The game's tables with a new account starting on `coins`.
fs::path AssetsWithStartCoins(const fs::path& root, int coins) {
    const fs::path source = GABLEMOOR_ASSETS_DIR, copy = root / "assets";
    fs::create_directories(copy);
    for (const char* folder : {"tables", "levels", "episodes"})
        fs::copy(source / folder, copy / folder, fs::copy_options::recursive);
    auto start = nlohmann::json::parse(eng::ReadFile(copy / "tables" / "user_start.json").value_or("{}"));
    start["myInfo"]["coin"] = coins;
    std::ofstream(copy / "tables" / "user_start.json", std::ios::trunc) << start.dump(2);
    return copy;
}

// A bundle the game downloaded and kept, at the hash the server's manifest gives.
bool Cached(const std::string& name) {
    auto* registry = game::AssetBundleDataManager::Instance();
    return registry && game::AssetBundleLoader::IsCached(name, registry->GetHash128(name));
}

double RealNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

class Renovation : public Journey {
protected:
    void TearDown() override {
        eng::Time::SetWallClock(nullptr);
        Journey::TearDown();
    }

    static game::EpisodeWindowBase* Shown() {
        const bool special = game::DataManager::CurrentEnteredEpisodeType == game::EPISODE_TYPE::SPECIAL;
        game::EpisodeWindowBase* w = special
                                         ? static_cast<game::EpisodeWindowBase*>(
                                               eng::World::FindActive<game::UISpecialEpisodeDataContainer>())
                                         : eng::World::FindActive<game::UIEpisodeDataContainer>();
        return w && w->episodeData ? w : nullptr;
    }
    static int ShownCode() { return Shown() ? Shown()->episodeData->EpisodeCode() : 0; }
    static const game::EpisodeProgressInfo* Progress(int code) {
        if (code >= 20000) {
            auto* special = game::DataManager::SpecialEpisodeProgress();
            return special ? special->Find(code) : nullptr;
        }
        auto* career = game::DataManager::EpisodeProgress();
        return career ? career->Find(code) : nullptr;
    }
    static int EmptySlots(int code) {
        const auto* info = Progress(code);
        if (!info) return -1;
        int empty = 0;
        for (int entry : info->selectedSlotItems)
            empty += entry < 1;
        return empty;
    }
    static bool Cleared(int code) {
        return Progress(code) && !Progress(code)->selectedSlotItems.empty() && EmptySlots(code) == 0;
    }
    static bool PopupIs(const std::string& name) { return ActivePopup().rfind(name, 0) == 0; }

    // The offered slot bought: dragged onto its spot, a design confirmed when the slot has a design
    // window, and its story told. False when none is offered or the coins did not go.
    bool BuyOne() {
        if (!Live("SlotButton")) return false;
        const int coins = Coins();
        App().Tap(Live("SlotButton")->GetObject());
        Wait(1.0f);
        if (!DragOntoItsSpot()) return false;
        if (Until([] { return Live("Confirm") != nullptr; }, 3.0f) && !Press("Confirm")) return false;
        Wait(1.0f);
        TapThroughStory();
        return Coins() < coins;
    }
    // Every slot of the house on show bought, until its closing story starts.
    ::testing::AssertionResult FurnishTheHouse(int code) {
        for (int i = 0; i < 20 && !Cleared(code); ++i)
            if (!BuyOne() && !Cleared(code))
                return ::testing::AssertionFailure() << "nothing bought in " << code << "; popup '"
                                                     << ActivePopup() << "', live: " << LiveButtons();
        return ::testing::AssertionResult(Cleared(code)) << code << " not finished";
    }
    // The closing story, the clear effect and the reward popup; its claim and the review ask closed.
    ::testing::AssertionResult CollectTheReward() {
        for (int i = 0; i < 10 && !PopupIs("EpisodeRewardPopup"); ++i) {
            TapThroughStory();
            Until([] { return PopupIs("EpisodeRewardPopup"); }, 3.0f);
        }
        if (!PopupIs("EpisodeRewardPopup"))
            return ::testing::AssertionFailure() << "no reward; popup '" << ActivePopup() << "'";
        Wait(1.0f);
        if (auto r = Press("Claim"); !r) return r;
        if (Until([] { return PopupIs("ReviewPopup"); }, 5.0f)) {
            Wait(1.0f);
            if (auto r = Press("Close"); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Taps the focused house's enter control until the lobby shows `code`.
    ::testing::AssertionResult EnterHouse(int code) {
        for (int i = 0; i < 20 && ShownCode() != code; ++i) {
            if (Live("EnterEnabled")) App().Tap(Live("EnterEnabled")->GetObject());
            Wait(1.0f);
        }
        if (ShownCode() == code) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "showing " << ShownCode() << " not " << code << "; live: " << LiveButtons();
    }
    static bool RentDueBadge() {
        auto* button = eng::World::FindActive<game::UIButtonOpenRentalFee>();
        return button && button->iconFull && button->iconFull->ActiveInHierarchy();
    }
    // The shown special carousel's cell of a house.
    static game::UISpecialEpisodeSelectCell* SpecialCell(int code) {
        for (auto* cell : eng::World::FindAllActive<game::UISpecialEpisodeSelectCell>())
            if (cell->Info() && cell->Info()->episodeCode == code) return cell;
        return nullptr;
    }
    static bool DownloadBarShown() {
        for (auto* cell : eng::World::FindAllActive<game::UISpecialEpisodeSelectCell>())
            if (cell->downloadSlider && cell->downloadSlider->GetObject().ActiveInHierarchy()) return true;
        return false;
    }
    // A placed slot with designs to choose from (a demolition has none).
    static game::UIEpisodeSlotItem* PlacedWidget() {
        for (auto& w : *Shown()->mySlotList)
            if (w && w->MySlotInfo() && !w->MySlotInfo()->IsDemolitionSlot() &&
                w->MySlotInfo()->GetCurrentSelectedItemIdx() >= 0)
                return w.Get();
        return nullptr;
    }
};

TEST_F(Renovation, TheNextHouseARedesignASpecialHouseSharedAndTheRentDueAgain) {
    StartServer(AssetsWithStartCoins(root_, kStartCoins));
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());

    // The first house bought out; its reward, and then the carousel of houses opens by itself.
    ASSERT_TRUE(FurnishTheHouse(10011));
    ASSERT_TRUE(CollectTheReward());
    ASSERT_TRUE(Until([] { return Live("EnterEnabled") != nullptr; }, 10.0f))
        << "no house carousel; popup '" << ActivePopup() << "', live: " << LiveButtons();
    Wait(1.0f);
    Look("houses_after_the_first");
    // The two houses after the unlocked one were fetched from the server meanwhile.
    for (const char* name : {"episodedata002-1", "episodedata002-2"})
        EXPECT_TRUE(Until([&] { return Cached(name); }, 20.0f)) << name;

    // The next house, picked in the carousel.
    ASSERT_TRUE(EnterHouse(10012));
    TapThroughStory();
    Look("second_house");

    // A design placed, then changed for another at no cost; the server keeps the change.
    for (int i = 0; i < 4 && !PlacedWidget(); ++i)
        ASSERT_TRUE(BuyOne()) << "popup '" << ActivePopup() << "', live: " << LiveButtons();
    game::UIEpisodeSlotItem* placed = PlacedWidget();
    ASSERT_TRUE(placed);
    const int slotIndex = placed->MySlotInfo()->SlotIndex();
    const int design = Progress(10012)->selectedSlotItems.at(size_t(slotIndex)) - 1;
    const int other = (design + 1) % 3, coins = Coins();
    App().Tap(placed->decorationImage->GetObject());
    Wait(1.0f);
    eng::Object* choice = eng::World::FindObject("Choice" + std::to_string(other));
    ASSERT_TRUE(choice && choice->Find("Design")) << "no design window; live: " << LiveButtons();
    App().Tap(*choice->Find("Design"));
    Wait(0.5f);
    Look("redesign");
    ASSERT_TRUE(Press("Confirm"));
    Wait(2.0f);
    TapThroughStory();
    EXPECT_EQ(Progress(10012)->selectedSlotItems.at(size_t(slotIndex)), other + 1);
    EXPECT_EQ(Coins(), coins) << "a change of design is free";

    // The special houses: the toggle in the carousel, and a house fetched from the server on tap.
    ASSERT_TRUE(Press("EpisodeButton"));
    ASSERT_TRUE(Until([] { return eng::World::FindObject("SpecialToggle") != nullptr; }, 5.0f));
    App().Tap(*eng::World::FindObject("SpecialToggle"));
    Wait(1.5f);
    ASSERT_TRUE(Until([] { return Live("EnterEnabled") != nullptr; }, 5.0f)) << LiveButtons();
    ASSERT_FALSE(Cached("episodedata2001-1")) << "fetched before it was asked for";
    App().Tap(Live("EnterEnabled")->GetObject());
    ASSERT_TRUE(Until(DownloadBarShown, 1.0f)) << "no download bar";
    Look("special_download");
    ASSERT_TRUE(Until([] { return Cached("episodedata2001-1"); }, 30.0f));
    EXPECT_TRUE(Until([] { return !DownloadBarShown(); }, 5.0f)) << "the bar stayed after the download";
    ASSERT_TRUE(EnterHouse(20011));
    TapThroughStory();
    Look("special_house");

    // Furnished, its reward (none in coins), and its picture offered for sharing.
    // The last design is bought drawn as on a screen, so that the picture the game takes at the end
    // of the clear effect is of the finished house and not of the last picture looked at.
    for (int i = 0; i < 10 && EmptySlots(20011) > 1; ++i)
        ASSERT_TRUE(BuyOne()) << "popup '" << ActivePopup() << "', live: " << LiveButtons();
    player_->DrawWhileWaiting(true);
    ASSERT_TRUE(FurnishTheHouse(20011));
    const int beforeReward = Coins();
    ASSERT_TRUE(CollectTheReward());
    EXPECT_EQ(Coins(), beforeReward);
    ASSERT_TRUE(Until([] { return PopupIs("PopUpEpisodehare"); }, 10.0f))
        << "popup '" << ActivePopup() << "'";
    player_->DrawWhileWaiting(false);
    Wait(1.0f);
    Look("share");
    const size_t shares = platform::DesktopShareSheet::Current().Shared().size();
    ASSERT_TRUE(Press("Share"));
    Wait(1.0f);
    const auto& shared = platform::DesktopShareSheet::Current().Shared();
    ASSERT_EQ(shared.size(), shares + 1);
    ASSERT_FALSE(shared.back().copy.empty());
    EXPECT_GT(fs::file_size(shared.back().copy), 1000u) << "the shared picture is empty";

    // The share ends the clear: the special carousel opens again, and the house just finished
    // shows its cleared mark. Its close button leaves the lobby on show.
    ASSERT_TRUE(Until([] { return SpecialCell(20011) != nullptr; }, 5.0f))
        << "no special carousel; popup '" << ActivePopup() << "', live: " << LiveButtons();
    Wait(1.0f);
    EXPECT_TRUE(SpecialCell(20011)->completeObj && SpecialCell(20011)->completeObj->ActiveInHierarchy())
        << "the finished house shows no cleared mark";
    Look("special_cleared");

    ASSERT_TRUE(Press("Close"));
    Wait(1.0f);

    // Seven hours later the game is opened again: the placed designs came back from the server,
    // and the rent, not due before, is due; collected, it pays the base and the first house's share.
    EXPECT_FALSE(RentDueBadge()) << "the rent is due without time away";
    player_->Close();
    const double away = 7 * 3600.0;
    eng::Time::SetWallClock([away] { return RealNow() + away; });
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    Wait(3.0f);
    EXPECT_EQ(Progress(10012)->selectedSlotItems.at(size_t(slotIndex)), other + 1);
    ASSERT_TRUE(Until([] { return Live("RentalFeeButton") != nullptr; }, 20.0f)) << LiveButtons();
    EXPECT_TRUE(Until(RentDueBadge, 5.0f)) << "no badge on the rent";
    Look("rent_due");
    const int beforeRent = Coins();
    ASSERT_TRUE(Press("RentalFeeButton"));
    ASSERT_TRUE(Press("Claim"));
    Wait(2.0f);
    EXPECT_EQ(Coins(), beforeRent + 3000 + 150);
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
