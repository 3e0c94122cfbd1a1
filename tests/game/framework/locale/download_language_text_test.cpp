/*
 * Runs the episode text loader against a real HTTP server on a local port, served from a second
 * thread. A request moves on only while the test pumps the HTTP client and steps world frames; the
 * answer is then imported into the localization texts, handed to the file writer for the cache,
 * and reported to the caller. The cases cover a fresh download, a cached copy, failures with a
 * later retry, and the special episode list that triggers fetches by itself. The cache is laid out
 * by language version, so the version set in the fixture decides which copy is found.
 */
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/locale/localization_text.h"
#include "game/lobby/data/episode_progress_ops.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
// The same switches the installed server library was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <thread>
#include <unistd.h>

using namespace game;
namespace fs = std::filesystem;

namespace {

class DownloadLanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("gablemoor-eptext-" + std::to_string(::getpid()));
        fs::remove_all(root);
        eng::Folders::SetData(root / "data");
        eng::Folders::SetCache(root / "cache");
        server.Get(R"(/Gablemoor/episode_data/Language/Real/(\d+)/(\d+)\.csv)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       // Runs on the server's thread while the test reads the count on its own,
                       // hence the atomic.
                       ++hits;
                       // Episode code 404 is the one the server refuses, so a test picks the
                       // failure by the code it asks for.
                       if (req.matches[2] == "404") {
                           res.status = 404;
                           return;
                       }
                       // The doubled backslash sends a backslash and an n as two characters. The
                       // import turns them into a line break, while the cached file must keep them
                       // as sent.
                       res.set_content("Key,English\r\nEP" + std::string(req.matches[2]) +
                                           "_Title,Line one\\nline two\r\n",
                                       "text/csv");
                   });
        // Binding comes before the thread starts, so the free port that was picked is known when
        // the base address is built below.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits at most 200 * 5 ms, about one second, for the server to accept requests.
        for (int i = 0; i < 200 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        DefineValues::S3URL = "http://127.0.0.1:" + std::to_string(port) + "/Gablemoor/";
        GameOptionInfo::Language_ver = 3;
        // Points at a file that does not exist, so a text found by a test can only come from a
        // download or a cached copy.
        LocalizationText::SetBuiltInTablePath(root / "no-built-in-table.csv");
    }
    void TearDown() override {
        eng::HttpClient::ResetShared(); // closes kept-alive connections, so the server stops at once
        server.stop();
        // Must follow the stop, which ends the listening loop; a thread still joinable when the
        // fixture is destroyed would terminate the process.
        thread.join();
        eng::World::ResetAll();
        eng::HttpClient::ResetShared();
        eng::Folders::Reset();
        fs::remove_all(root);
    }
    // Frames with the network pumped, until `done` or five seconds of real time.
    bool RunUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            eng::HttpClient::Shared().Pump();
            eng::World::Frame(0.016f);
            eng::World::EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // For cases where nothing should happen: there is no condition to wait for, so a fixed number
    // of frames gives an unwanted request or callback the chance to show up.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::HttpClient::Shared().Pump();
            eng::World::Frame(0.016f);
            eng::World::EndFrame();
        }
    }
    // Version 3 and code 10011 give cache/Language/3/10011.csv under the test's root.
    fs::path Cached(int ver, int code) {
        return root / "cache" / "Language" / std::to_string(ver) / (std::to_string(code) + ".csv");
    }

    fs::path root;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
};

TEST_F(DownloadLanguageTextTest, ADownloadIsImportedCachedAsReceivedAndReportedOnce) {
    auto* loader = DownloadLanguageText::Instance();
    std::vector<bool> reports;
    loader->CheckAndUpdateEpisodeText(10011, [&](bool ok) { reports.push_back(ok); });
    EXPECT_TRUE(reports.empty()); // never inside the asking call
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(LocalizationText::GetText("EP10011_Title"), "Line one\nline two");
    EXPECT_TRUE(LocalizationText::IsCachedEpisodeScriptTextFile(10011)) << "counted while the writer has it";
    // The write happens behind the import, so the writer has to finish before the file is read
    // back.
    eng::FileWriter::Drain();
    EXPECT_EQ(eng::ReadFile(Cached(3, 10011)).value_or(""),
              "Key,English\r\nEP10011_Title,Line one\\nline two\r\n");
    EXPECT_TRUE(LocalizationText::IsCachedEpisodeScriptTextFile(10011));

    // Imported once per run: a second request does nothing, even under a newer language version.
    GameOptionInfo::Language_ver = 4;
    loader->CheckAndUpdateEpisodeText(10011, [&](bool ok) { reports.push_back(ok); });
    Frames(20);
    EXPECT_EQ(reports.size(), 1u);
    // Still one hit: the second request was dropped before it reached the network, not answered
    // from there.
    EXPECT_EQ(hits, 1);
}

TEST_F(DownloadLanguageTextTest, ACachedCopyIsImportedWithoutACallbackAndOldVersionsGo) {
    fs::path language = root / "cache" / "Language";
    for (const char* folder : {"1", "2", "3", "notes"})
        fs::create_directories(language / folder);
    // The copy lies under version 3, the current one, which is what makes it count as cached.
    ASSERT_TRUE(eng::WriteFileAtomic(Cached(3, 10000), "Key,English\nEP10000_Title,From the copy\n"));
    ASSERT_TRUE(eng::WriteFileAtomic(language / "1" / "10000.csv", "old"));

    bool called = false;
    DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(10000, [&](bool) { called = true; });
    // The copy's texts are there as soon as the call returns.
    EXPECT_EQ(LocalizationText::GetText("EP10000_Title"), "From the copy");
    Frames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(fs::exists(language / "1"));
    EXPECT_FALSE(fs::exists(language / "2"));
    EXPECT_TRUE(fs::exists(language / "3"));
    // Clearing old versions leaves a folder alone when its name is not a version number.
    EXPECT_TRUE(fs::exists(language / "notes"));
}

TEST_F(DownloadLanguageTextTest, AFailedDownloadReportsFalseWritesNothingAndIsTriedAgain) {
    auto* loader = DownloadLanguageText::Instance();
    std::vector<bool> reports;
    loader->LoadTextData(404, [&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_FALSE(fs::exists(Cached(3, 404)));

    // Another way to fail: the client is offline, where the case above got an error status from
    // the server.
    eng::HttpClient::Shared().SetOffline(true);
    loader->LoadTextData(10012, [&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return reports.size() == 2; }));
    EXPECT_FALSE(reports[1]);
    // A failed load must not be marked as loaded, or the third request below would be ignored.
    EXPECT_FALSE(loader->dicIsLoaded.contains(10012));

    eng::HttpClient::Shared().SetOffline(false);
    loader->LoadTextData(10012, [&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return reports.size() == 3; }));
    EXPECT_TRUE(reports[2]);
    eng::FileWriter::Drain();
    EXPECT_TRUE(fs::exists(Cached(3, 10012)));
}

} // namespace

// The server's special copy brings the titles of every special episode, the unopened ones too:
// their cells show a title, not "Coming Soon", before they open.
TEST_F(DownloadLanguageTextTest, TheServersSpecialCopyFetchesEveryEpisodesTexts) {
    // The hook has to be in place before the server's copy is set, as setting it is what starts
    // the fetches.
    InstallSpecialEpisodeTextHook();
    auto copy = std::make_shared<SpecialEpisodeProgressContainer>();
    for (auto [code, opened] : {std::pair{20011, true}, std::pair{20021, false}}) {
        EpisodeProgressInfo info;
        info.episodeCode = code;
        info.isOpened = opened;
        copy->episodeProgressInfo.push_back(info);
    }
    DataManager::Instance()->SetSpecialEpisodeDataFromServer(copy);
    // The server writes the requested code into the key, so each title proves that its own episode
    // was asked for, the unopened 20021 included.
    ASSERT_TRUE(RunUntil([] {
        return LocalizationText::GetText("EP20011_Title") == "Line one\nline two" &&
               LocalizationText::GetText("EP20021_Title") == "Line one\nline two";
    }));
    EXPECT_TRUE(LocalizationText::IsCachedEpisodeScriptTextFile(20021));
}
