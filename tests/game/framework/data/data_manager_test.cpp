// The data cache: packaged copies, damaged files, atomic saves, and what is saved when.
#include "engine/io/bzip2.h"
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/log.h"
#include "game/services/ads/user_ad_limit_info.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace game {
namespace {

namespace fs = std::filesystem;

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root_ = fs::temp_directory_path() / ("gablemoor-data-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "content" / "KestranyLife");
        eng::Folders::SetData(root_ / "data");
        eng::Folders::SetContent(root_ / "content");
        eng::Preferences::ResetShared();
        // Packaged defaults: a user at level 1 with 500 coins, the game info with sound on.
        Packaged("cacheUserInfo.dat",
                 R"({"myInfo":{"current_game_level":1,"coin":500},"lifeData":{"life_count":4}})");
        Packaged("cacheGameInfo.dat", R"({"localOption":{"Option_BGM":true,"Option_SFX":true}})");
        listener_ =
            SharedLog::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
                if (level == LogLevel::Error) errors_.push_back(text);
            });
        eng::World::RegisterScene("_1_Login", [] {});
        eng::World::RegisterScene("_2_Lobby", [] {});
        manager_ = DataManager::Instance();
    }
    void TearDown() override {
        SharedLog::RemoveListener(listener_);
        eng::World::ResetAll();
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
        fs::remove_all(root_);
    }
    void Packaged(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::WriteFileAtomic(root_ / "content" / "KestranyLife" / name, text));
    }
    void Own(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::WriteFileAtomic(root_ / "data" / name, text));
    }
    static void EnterScene(const char* name) {
        eng::World::LoadScene(name);
        eng::World::Frame(0.02f);
        eng::World::EndFrame();
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : errors_)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root_;
    DataManager* manager_ = nullptr;
    int listener_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(DataManagerTest, FirstStartReadsEveryContainerFromThePackagedCopies) {
    manager_->InitAllData();
    EXPECT_TRUE(manager_->IsReady());
    EXPECT_EQ(DataManager::MyInfo()->coin, 500);
    EXPECT_TRUE(DataManager::LocalOption()->Option_BGM);
    EXPECT_EQ(DataManager::UserInfo()->lifeData->life_count, 4);
    // Packaged copies missing for the other four: fresh containers, and the missing files are named.
    EXPECT_NE(DataManager::EpisodeProgress(), nullptr);
    EXPECT_TRUE(Logged("File not found"));
}

TEST_F(DataManagerTest, DamagedOrEmptyCacheFilesFallBackToThePackagedCopyWithAnErrorLine) {
    for (const char* text : {"", "{\"myInfo\":{\"coin\":9", "[1,2,3]"}) {
        errors_.clear();
        Own("cacheUserInfo.dat", text);
        Own("cacheGameInfo.dat", "\x01\x02 not json");
        manager_->InitAllData();
        EXPECT_EQ(DataManager::MyInfo()->coin, 500) << text;
        EXPECT_TRUE(DataManager::LocalOption()->Option_SFX) << text;
        EXPECT_TRUE(Logged("cacheUserInfo.dat")) << text;
        EXPECT_TRUE(Logged("cacheGameInfo.dat")) << text;
    }
    Own("cacheUserInfo.dat", R"({"myInfo":{"coin":42,"current_game_level":3}})");
    manager_->InitAllData();
    EXPECT_EQ(DataManager::MyInfo()->coin, 42); // a good own file wins over the packaged one
}

TEST_F(DataManagerTest, SavesOnlyOutsideTheStartScenesAndNeverAnEmptiedUserContainer) {
    manager_->InitAllData();
    DataManager::MyInfo()->coin = 321;
    EnterScene("_1_Login");
    eng::World::SendFocus(false);
    EXPECT_FALSE(eng::FileExists(root_ / "data" / "cacheUserInfo.dat"));

    EnterScene("_2_Lobby");
    DataManager::StatisticInfo()->level_try_all_count_this_session = 5;
    eng::World::SendFocus(false);
    eng::FileWriter::Drain();
    auto saved =
        eng::FromJsonText<UserInfoContainer>(eng::ReadFile(root_ / "data" / "cacheUserInfo.dat").value());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->myInfo.coin, 321);
    EXPECT_FALSE(saved->myInfo.lastSavedTimeString.empty());
    EXPECT_EQ(DataManager::StatisticInfo()->level_try_all_count_this_session, 0);
    EXPECT_TRUE(eng::FileExists(root_ / "data" / "cacheAlteredDecorationSlotInfo.dat"));

    // Just after a restart the user container is empty: saving it would hide the packaged default.
    DataManager::ResetUserInfo();
    eng::FileWriter::Drain();
    EXPECT_FALSE(eng::FileExists(root_ / "data" / "cacheUserInfo.dat"));
    eng::World::SendFocus(false);
    eng::FileWriter::Drain();
    EXPECT_FALSE(eng::FileExists(root_ / "data" / "cacheUserInfo.dat"));
}

TEST_F(DataManagerTest, TheQuitSaveStillReachesTheData) {
    manager_->InitAllData();
    EnterScene("_2_Lobby");
    int seenCoins = -1;
    DataManagerHooks::setAllNotifications = [&] {
        seenCoins = DataManager::MyInfo() ? DataManager::MyInfo()->coin : -2;
    };
    eng::World::SendQuit();
    EXPECT_EQ(seenCoins, 500);
    EXPECT_TRUE(eng::FileExists(root_ / "data" / "cacheUserInfo.dat"));
}

// A file that cannot be written stops the save there, and the lives-full notification is still
// set, since it does not depend on the files.
TEST_F(DataManagerTest, AFailedSaveStopsAtItsFileAndStillSetsTheNotifications) {
    manager_->InitAllData();
    EnterScene("_2_Lobby");
    std::filesystem::create_directories(root_ / "data" / "cacheGameInfo.dat"); // no file can replace it
    int notified = 0;
    DataManagerHooks::setAllNotifications = [&] { ++notified; };
    eng::World::SendFocus(false);
    EXPECT_EQ(notified, 1);
    eng::FileWriter::Drain();
    eng::World::Frame(0.02f); // the failure is said once the writer has tried
    EXPECT_TRUE(Logged("Save failed : cacheGameInfo.dat"));
    EXPECT_FALSE(Logged("Save failed : cacheEpisodeProgress.dat"));             // skipped, not failed
    EXPECT_TRUE(eng::FileExists(root_ / "data" / "cacheLevelData.dat"));        // before the failing one
    EXPECT_FALSE(eng::FileExists(root_ / "data" / "cacheEpisodeProgress.dat")); // after it
}

// Each start of the data cache begins a fresh ad-limit record, which the login then fills.
TEST_F(DataManagerTest, EachStartMakesAFreshAdLimitRecord) {
    ADSpec rule;
    rule.aid = 1;
    UserADLimitInfo::userAdLimitInfo().Init({rule});
    ASSERT_FALSE(UserADLimitInfo::userAdLimitInfo().dicSpecADData.empty());
    manager_->InitAllData();
    EXPECT_TRUE(UserADLimitInfo::userAdLimitInfo().dicSpecADData.empty());
}

TEST_F(DataManagerTest, ServerCopiesKeepTheDevicesLivesStatisticsAndOptions) {
    manager_->InitAllData();
    DataManager::StatisticInfo()->boughtMove = 3;
    auto fromServer = std::make_shared<UserInfoContainer>();
    fromServer->myInfo.coin = 900;
    fromServer->lifeData->life_count = 0;
    manager_->SetUserDataFromServer(fromServer);
    EXPECT_EQ(DataManager::MyInfo()->coin, 900);
    EXPECT_EQ(DataManager::UserInfo()->lifeData->life_count, 4);
    EXPECT_EQ(DataManager::StatisticInfo()->boughtMove, 3);

    auto tables = std::make_shared<GameInfoContainer>();
    manager_->SetGameDataFromServer(tables);
    EXPECT_TRUE(DataManager::LocalOption()->Option_BGM);

    auto special = std::make_shared<SpecialEpisodeProgressContainer>();
    manager_->SetSpecialEpisodeDataFromServer(special);
    EXPECT_EQ(DataManager::SpecialEpisodeProgress()->currentEpisodeCode, 20011);
}

TEST_F(DataManagerTest, CompressedFormRoundTripsAndRefusesBadHeaders) {
    std::string json = R"({"coin":1})";
    std::string packed = EncodeContainerText(json, true);
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), json.size());
    std::string out, error;
    ASSERT_TRUE(DecodeContainerText(packed, true, out, error));
    EXPECT_EQ(out, json);
    std::string negative = packed;
    negative[3] = '\x80';
    for (const std::string& bad : {std::string("\x01\x00"), negative, packed.substr(0, packed.size() - 3)})
        EXPECT_FALSE(DecodeContainerText(bad, true, out, error));
}

TEST_F(DataManagerTest, AKillDuringASaveLeavesTheOldFileOrTheNewOne) {
    manager_->InitAllData();
    EnterScene("_2_Lobby");
    DataManager::MyInfo()->myItemList.resize(20000); // a large file, so a kill lands mid-write
    const auto start = std::chrono::steady_clock::now();
    eng::World::SendFocus(false);
    eng::FileWriter::Drain();
    // One whole save, written out as text and put on disk: the kills below land from about one
    // save in to several, at every point of the writer's work, in any build.
    const auto oneSave = std::chrono::steady_clock::now() - start;
    const std::string path = (root_ / "data" / "cacheUserInfo.dat").string();
    int written = 0; // rounds whose child got a save of its own onto the disk
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0;; ++i) {
                DataManager::MyInfo()->coin = 1000 + i;
                manager_->SaveAllDataToFile();
            }
        }
        std::this_thread::sleep_for(oneSave + oneSave * round / 3 + std::chrono::milliseconds(5));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        auto saved = eng::FromJsonText<UserInfoContainer>(eng::ReadFile(path).value_or(""));
        ASSERT_TRUE(saved) << "round " << round;
        EXPECT_EQ(saved->myInfo.myItemList.size(), 20000u);
        written += saved->myInfo.coin >= 1000;
    }
    // The child's writer thread did write (a forked process starts one of its own).
    EXPECT_GT(written, 0);
}

} // namespace
} // namespace game
