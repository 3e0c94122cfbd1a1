// The rental fee popup and the clear reward popup, drawn with the packaged art over a dimmed
// scene (the PNGs land in $GABLEMOOR_SHOTS or the test's temporary folder), and how they pay.
#include "engine/app/headless.h"
#include "engine/audio/audio.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/lobby/data/lobby_hooks.h"
#include "game/lobby/rental/coin_save_manager.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/reward/episode_reward_popup.h"
#include "support/shot_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace game {
namespace {

namespace fs = std::filesystem;

std::string ContentDir() {
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "content").string();
}
using test_support::ShotPath;

class LobbyPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root = fs::temp_directory_path() / ("gablemoor-lobby-popups-" + std::to_string(::getpid()));
        fs::remove_all(root);
        eng::Folders::SetData(root / "data");
        eng::Folders::SetCache(root / "cache");
        eng::Preferences::ResetShared();
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0) << ContentDir();
        eng::Audio::UseBackend(std::make_unique<eng::RecordingAudio>());
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(1280, 960);
        RegisterRentalFeePopupTemplate();
        RegisterEpisodeRewardPopupTemplate();
        eng::World::RegisterTemplate("Plain", [](eng::Object& r) { r.Add<DefaultPopup>(); });
        eng::Object::Create("Camera")->Add<eng::Camera>();
        eng::Object* canvas = eng::ui::Canvas();
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}});
        BuildPopupLibrary(canvas);

        auto user = std::make_shared<UserInfoContainer>();
        user->myInfo.coin = 500;
        DataManager::Instance()->userInfoContainer = user;
        auto career = std::make_shared<EpisodeProgressContainer>();
        for (int code : {10011, 10012, 10021, 10022, 10031, 10032, 10041}) {
            EpisodeProgressInfo r;
            r.episodeCode = code;
            r.episodeClearReward = 150;
            r.selectedSlotItems = code < 10031 ? std::vector<int>{1, 2} : std::vector<int>{-1, -1};
            career->episodeProgressInfo.push_back(r);
        }
        career->lastEpisodeCode = 10031;
        DataManager::Instance()->episodeProgress = career;
        GameOptionInfo::FinalEpisodeCode = 10032;
        TopBarLinks::ShowCoinEffect = [this] { ++coinFlights; };
        LobbyHooks::sendFunnelStep = [this](const std::string& s) { funnel.push_back(s); };
    }
    void TearDown() override {
        // The hooks hold this fixture: a later test in the same process must not call into it.
        TopBarLinks::ShowCoinEffect = nullptr;
        LobbyHooks::sendFunnelStep = nullptr;
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        headless.reset();
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
        fs::remove_all(root);
    }
    static int Coins() { return DataManager::MyInfo()->coin; }
    // Frames without drawing; a picture draws the screen once.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::World::Frame(1.0f / 60.0f);
            eng::World::EndFrame();
        }
    }
    void Shoot(const std::string& name) {
        headless->Draw();
        ASSERT_TRUE(headless->Capture(ShotPath(name)));
    }
    fs::path root;
    std::unique_ptr<eng::Headless> headless;
    std::vector<std::string> errors;
    std::vector<std::string> funnel;
    int coinFlights = 0;
};

TEST_F(LobbyPopupsTest, TheRentalPopupListsTheCareerAndCollectsOnce) {
    eng::Object::Create("CoinSaveManager")->Add<CoinSaveManager>(); // a new player: due at once
    auto* popup = PopupManager::Instance().ShowPopup<RentalFeePopup>("RentalFeePopup", false);
    ASSERT_TRUE(popup);
    Frames(50);
    Shoot("lobby_rental_fee");
    EXPECT_EQ(popup->txtCollectCoinNum->Text(), "3,600");
    EXPECT_TRUE(popup->objClaimBtn->ActiveSelf());
    EXPECT_FALSE(popup->btnClose->ActiveSelf()); // the first time, the only way out is to collect
    // 7 records: 3 rows; the last shows one item; 10041 lies beyond the final episode.
    EXPECT_EQ(popup->_scrollView->ItemCount(), 3);
    std::vector<std::pair<int, std::string>> shown;
    std::vector<RentalFeeEpisodeItem*> items;
    popup->GetObject().GetAllInChildren(items);
    for (auto* item : items)
        shown.emplace_back(item->epNum,
                           item->titleText->Text() + (item->objLock->ActiveSelf() ? " L" : " $"));
    ASSERT_EQ(shown.size(), 6u); // the rows in sight: 2 rows of 3
    EXPECT_EQ(shown[0].second.back(), '$');
    EXPECT_EQ(shown[4].first, 10031); // unlocked, not done: the lock with its own title
    EXPECT_NE(shown[4].second, "Locked L");
    EXPECT_EQ(shown[4].second.back(), 'L');
    EXPECT_EQ(shown[5], (std::pair<int, std::string>{10032, "Locked L"}));

    popup->ClickClaim();
    popup->ClickClaim();
    EXPECT_EQ(Coins(), 500 + 3600);
    EXPECT_EQ(coinFlights, 1);
    EXPECT_EQ(funnel, std::vector<std::string>{"10. Rental Button Clicked"});
    EXPECT_EQ(eng::Preferences::Shared().GetInt("RentalFeePopupTutorial"), 1);

    // Opened again while the next six hours run: the time left waits for the countdown's tick.
    Frames(60);
    popup = PopupManager::Instance().ShowPopup<RentalFeePopup>("RentalFeePopup", false);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtRemainTime->Text(), "");
    EXPECT_FALSE(popup->objClaimBtn->ActiveSelf());
    EXPECT_TRUE(popup->btnClose->ActiveSelf());
    Frames(65); // the claim was two seconds ago
    EXPECT_EQ(popup->txtRemainTime->Text(), "05:59:58");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LobbyPopupsTest, TheRewardPaysOnceAndOnlyOnAnAcceptedClose) {
    auto* reward = PopupManager::Instance().ShowPopup<EpisodeRewardPopup>("EpisodeRewardPopup", false);
    ASSERT_TRUE(reward);
    reward->SetEpRewardData(1, 1);
    Frames(90);
    Shoot("lobby_episode_reward");
    EXPECT_EQ(reward->txtCoin->Text(), "2,000");

    // Pushed aside by another popup, a back key reaches it while it waits: no pay-out.
    PopupManager::Instance().ShowPopup("Plain", false);
    Frames(5);
    reward->Close();
    EXPECT_EQ(Coins(), 500);
    PopupManager::Instance().GetActivePopup()->Close();
    Frames(60);
    ASSERT_EQ(PopupManager::Instance().GetActivePopup(), reward);
    reward->Close();
    reward->Close();
    EXPECT_EQ(Coins(), 2500);
    EXPECT_EQ(coinFlights, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace game
