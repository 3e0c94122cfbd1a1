// Fetching the next house from the carousel while the content server hangs up half way: the
// player is told, nothing broken is kept, nothing blocks the screen, and the next tap fetches the
// house again.
#include "engine/net/bundle_cache.h"
#include "engine/net/test_server.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/windows/cover_flow.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "lobby_screens_fixture.h"

#include <atomic>

namespace game::lobby_test {
namespace {

// Runs the lobby against a local HTTP server that offers a single bundle, read from the packaged
// content into bytes_. The test steers the reply through cutOff_ and counts requests in hits_;
// both are atomic because httplib runs the handler on a server thread while the test steps frames.
class EpisodeDownload : public LobbyScreensTest {
protected:
    void SetUp() override {
        Start(1440, 1080);
        bytes_ = eng::ReadFile(ContentDir() / "Gablemoor" / "episode_data" / "AssetBundleFiles" / "Real" /
                               "android" / "1" / "episodedata002-1")
                     .value_or("");
        // A missing file reads as an empty string here, and a third of nothing could not stand for
        // a cut-off reply.
        ASSERT_FALSE(bytes_.empty());
        // The version folder is matched as any number, so the route answers whichever version the
        // client asks for.
        server_->Get(R"(/Gablemoor/episode_data/AssetBundleFiles/Real/android/\d+/episodedata002-1)",
                     [this](const httplib::Request&, httplib::Response& res) {
                         ++hits_;
                         if (!cutOff_) {
                             res.set_content(bytes_, "application/octet-stream");
                             return;
                         }
                         // Announces the whole bundle, sends a third, then hangs up.
                         std::string body = bytes_;
                         // The provider holds its own copy of the body, because httplib calls it
                         // after this handler has returned and the local string is gone.
                         res.set_content_provider(body.size(), "application/octet-stream",
                                                  [body](size_t offset, size_t, httplib::DataSink& sink) {
                                                      // httplib calls again with the offset reached so far
                                                      // until the announced size is met. For 900 bytes the
                                                      // first call sends 300; the second comes with offset
                                                      // 300 and returns false, which drops the connection.
                                                      if (offset > 0) return false;
                                                      return sink.write(body.data(), body.size() / 3);
                                                  });
                     });
        // One request per connection, so the second tap cannot reuse the connection that was cut.
        server_->set_keep_alive_max_count(1);
        server_.Start();
        DefineValues::S3URL = server_.Url("/Gablemoor/");
    }
    void TearDown() override {
        // Stopped while the members still exist, since the handler reaches them through this.
        server_.Stop();
        LobbyScreensTest::TearDown();
    }
    // Steps frames until the condition holds, giving the replies real time to arrive.
    bool Wait(const std::function<bool()>& condition) {
        // Sleeps at least 1.2 seconds in total (600 rounds of 2 ms) before giving up, while the
        // frames advance game time by zero. The condition is evaluated again after the loop, so it
        // must be harmless to repeat.
        for (int i = 0; i < 600 && !condition(); ++i) {
            Logic(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    UIEpisodeSelectCell* CellOf(UIEpisodeSelectWindow& window, int code) {
        for (auto& c : window.coverFlow->cells)
            if (auto* cell = dynamic_cast<UIEpisodeSelectCell*>(c.Get());
                cell && cell->Info() && cell->Info()->episodeCode == code)
                return cell;
        return nullptr;
    }

    ::test::TestServer server_;
    std::string bytes_;
    std::atomic<bool> cutOff_{true};
    std::atomic<int> hits_{0};
};

TEST_F(EpisodeDownload, AHalfSentHouseIsNotKeptAndTheNextTapFetchesItAgain) {
    auto* career = DataManager::EpisodeProgress();
    // Finishes both houses before 10021, with the story played and every slot filled, so that
    // 10021 can stand as the furthest one.
    for (int code : {10011, 10012}) {
        EpisodeProgressInfo* info = career->Find(code);
        ASSERT_TRUE(info);
        info->isProloguePlayed = info->isEpiloguePlayed = true;
        for (int& e : info->selectedSlotItems)
            e = 1;
    }
    career->lastEpisodeCode = 10021;
    DataManager::UserInfo()->UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    LifeSystem::Instance()->AddLife(4); // the life gate stays open
    online = true;
    BuildLoadingBlocker(); // as the login scene leaves it for the lobby
    BuildLobby();
    ASSERT_TRUE(StepUntil([] {
        auto* c = eng::World::FindActive<UIEpisodeDataContainer>();
        return c && c->episodeData;
    }));
    Logic(1.5f);
    auto* broker = eng::World::FindActive<UIEpisodeWindowBroker>();
    ASSERT_TRUE(broker);
    broker->OnEpisodeWindowOpen();
    Logic(2.5f);
    auto* window = eng::World::FindActive<UIEpisodeSelectWindow>();
    ASSERT_TRUE(window && window->coverFlow);
    UIEpisodeSelectCell* cell = CellOf(*window, 10021);
    ASSERT_TRUE(cell);
    // The cell has to be in the middle before it is tapped; a tap on a cell off to the side does
    // nothing.
    window->coverFlow->SelectCellIndex(cell->Index);
    Logic(2.0f);
    ASSERT_TRUE(cell->AmIFocused);

    auto* blocker = UILoadingBlocker::Instance();
    eng::BundleCache cache(eng::BundleCache::DefaultFolder());
    cell->OnClick();
    // Checked right after the tap: if no download had begun, the wait below would succeed at once
    // and prove nothing.
    EXPECT_TRUE(cell->isDownloading);
    ASSERT_TRUE(Wait([&] { return !cell->isDownloading; }));
    // A single request shows that the failed download is not repeated until the player taps.
    EXPECT_EQ(hits_, 1);
    EXPECT_FALSE(blocker->IsShown());
    ASSERT_TRUE(PopupManager::Instance().GetActivePopup());
    // rfind with position 0 is a prefix test, so a suffix on the object's name is accepted.
    EXPECT_EQ(PopupManager::Instance().GetActivePopup()->GetObject().Name().rfind("PopUpConnectionLost", 0),
              0u);
    EXPECT_TRUE(cache.CachedVersions("episodedata002-1").empty());
    EXPECT_FALSE(AssetBundleDataManager::Instance()->FindLoaded("episodedata002-1"));
    PopupManager::Instance().GetActivePopup()->Close();
    Logic(1.0f);

    cutOff_ = false;
    cell->OnClick();
    ASSERT_TRUE(Wait([&] { return !cell->isDownloading; }));
    // The second request proves that the house came from the server again and not from remains of
    // the first reply.
    EXPECT_EQ(hits_, 2);
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_FALSE(cache.CachedVersions("episodedata002-1").empty());
    EXPECT_TRUE(AssetBundleDataManager::Instance()->FindLoaded("episodedata002-1"));
}

} // namespace
} // namespace game::lobby_test
