/*
 * Exercises the player support features: the help button, the support manager's addresses, the
 * debug log webhook and the screenshot upload. The help test reads what the desktop support
 * service was given, while the webhook and upload tests talk to a small local HTTP server and
 * examine the requests it received. Settings go in before the action that uses them, and queued
 * work has to be pumped or drained before its result is checked.
 */
#include "../services_fixture.h"
#include "../tiny_http_server.h"
#include "engine/app/headless.h"
#include "engine/io/file_writer.h"
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/kit.h"
#include "game/services/options/version_pl.h"
#include "game/services/support/customer_support_manager.h"
#include "game/services/support/debug_log_send_to_messenger.h"
#include "game/services/support/screen_capture_and_send.h"
#include "game/services/support/send_mail_to_cs.h"
#include "game/services/support/support_settings.h"

#include <stdexcept>

using namespace game;

namespace {

class SupportTest : public ServicesTest {
protected:
    static void PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            eng::World::Frame(0.01f);
            eng::World::EndFrame();
            eng::HttpClient::Shared().PumpUntilIdle(0.01);
        }
    }
    static std::string Text(const platform::SupportValue& v) { return platform::SupportValueText(v); }
};

TEST_F(SupportTest, TheHelpButtonInstallsWithThePlayersDataAndOpensTheFaq) {
    // Level 1200 lies above the MaxLevel of 1000 that Player sets, and the support data below must
    // report "1000".
    DataManager& dm = Player(/*level*/ 1200, 3);
    dm.userInfoContainer->myInfo.coin = 640;
    dm.userInfoContainer->myInfo.cash = 25;
    dm.userInfoContainer->myInfo.AddPayCount();
    dm.episodeProgress = std::make_shared<EpisodeProgressContainer>();
    dm.episodeProgress->currentEpisodeCode = 10012;
    SetSupportSettings({.apiKey = "k", .domain = "help.example.org", .appId = "app_platform_1"});

    auto* cs = eng::Object::Create("Help")->Add<SendMailToCS>();
    // Installation is expected by the end of this one frame, so the settings and the player are
    // put in place before it.
    Step();
    auto& support = platform::DesktopSupport::Current();
    ASSERT_TRUE(support.IsInstalled());
    EXPECT_EQ(support.Domain(), "help.example.org");
    const auto& config = support.Config();
    // Nine general options at indexes 0 to 8, then the six player fields at 9 to 14. The loop
    // below relies on this layout when it reads config[9 + i].
    ASSERT_EQ(config.size(), 15u);
    EXPECT_EQ(config[0].first, platform::kSupportCallbackObjectKey);
    EXPECT_EQ(Text(config[0].second), "background_image");
    EXPECT_EQ(config[8].first, "screenOrientation");
    EXPECT_EQ(std::get<std::int64_t>(config[8].second), -1);
    const std::vector<std::pair<std::string, std::string>> player{{"TV_UID", "TV-42"},  {"Level", "1000"},
                                                                  {"Episode", "10012"}, {"Coin", "640"},
                                                                  {"Cash", "25"},       {"Pay_Count", "1"}};
    ASSERT_EQ(support.Metadata().size(), player.size());
    for (std::size_t i = 0; i < player.size(); ++i) {
        EXPECT_EQ(support.Metadata()[i].first, player[i].first);
        EXPECT_EQ(Text(support.Metadata()[i].second), player[i].second) << player[i].first;
        EXPECT_EQ(config[9 + i].first, player[i].first);
    }
    cs->SendMail();
    EXPECT_EQ(support.FaqShown(), 1);
    // The FAQ page may still be queued for writing, so the queue is emptied before the file is
    // looked for.
    eng::FileWriter::Drain();
    EXPECT_TRUE(std::filesystem::exists(platform::DesktopSupport::FaqPage()));
}

TEST_F(SupportTest, OneSupportManagerAndItsAddresses) {
    SetSupportSettings({.supportHost = "help.example.org", .vipSupportHost = "vip.example.org"});
    CustomerSupportManager& first = CustomerSupportManager::instance();
    EXPECT_EQ(&CustomerSupportManager::instance(), &first);
    EXPECT_EQ(first.supportRequestURL, "help.example.org/hc/en-us/requests/new");
    EXPECT_EQ(first.vipHelpCenterURL, "vip.example.org/hc/en-us/categories/100000000003");
    // The constructor itself must throw. ADD_FAILURE is reached only if it does not, and the test
    // then goes on to the checks below.
    try {
        CustomerSupportManager second;
        ADD_FAILURE() << "a second manager was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "CustomerSupportManager cannot have multiple instances.");
    }
    EXPECT_EQ(&CustomerSupportManager::instance(), &first) << "the failed one leaves the first in place";

    EXPECT_EQ(CustomerSupportManager::BuildURL("help.example.org/hc"), "https://help.example.org/hc");
    // Parameters keep the order given, b before a, and are not sorted. The space becomes +, while
    // & and = inside a value become %26 and %3D so that they cannot split the query.
    EXPECT_EQ(CustomerSupportManager::BuildURL("h.org/new", {{"b", "two words"}, {"a", "x&y=z"}}),
              "https://h.org/new?b=two+words&a=x%26y%3Dz");

    // A word with no matching platform, here "windows", gives an empty name.
    for (auto [word, name] :
         {std::pair{"ios", "tv-ios"}, {"android", "tv-android"}, {"aws", "tv-amazon"}, {"windows", ""}}) {
        Version_PL::Instance()->Device_Text = word;
        EXPECT_EQ(CustomerSupportManager::GetPlatform(), name) << word;
    }
    platform::DeviceFacts facts;
    facts.osDescription = "Linux 6.1 / Debian 12";
    platform::Device::SetFacts(facts);
    // The text is cut at the slash and the space before it stays: "Linux 6.1 / Debian 12" gives
    // "Linux 6.1 ". Without a slash the whole text comes back, as the second case shows.
    EXPECT_EQ(CustomerSupportManager::GetOSVersion(), "Linux 6.1 ");
    facts.osDescription = "Linux 6.1";
    platform::Device::SetFacts(facts);
    EXPECT_EQ(CustomerSupportManager::GetOSVersion(), "Linux 6.1");
}

TEST_F(SupportTest, TheDebugLogGoesToTheWebhookOnlyWhenOneIsSet) {
    TinyHttpServer server;
    eng::Object* o = eng::Object::Create("Debug");
    auto* sender = o->Add<DebugLogSendToMessenger>();
    sender->LogString = eng::Object::Create("Log", o)->Add<eng::Label>();
    // The quotes and the line break are there to test the JSON escaping of the body compared
    // below.
    sender->LogString->SetText("line \"one\"\nline two");
    sender->OnPressSendToMessenger();
    eng::HttpClient::Shared().PumpUntilIdle(1.0);
    EXPECT_TRUE(server.Requests().empty()) << "nothing leaves the machine by default";

    SetSupportSettings({.webhookUrl = server.Url("/wh/0123456789abcdef0123456789abcdef"),
                        .webhookAccept = "application/vnd.messenger-v2+json"});
    sender->OnPressSendToMessenger();
    eng::HttpClient::Shared().PumpUntilIdle(2.0);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].headers["accept"], "application/vnd.messenger-v2+json");
    // In a raw literal the backslashes are real characters, so the body must hold a backslash and
    // an n where the log had a line break. The two literals join into one string.
    EXPECT_EQ(requests[0].body, R"({"body":"Debug Log Trace","connectColor":"#FF9966","connectInfo":[)"
                                R"({"title":"Log","description":"line \"one\"\nline two"}]})");
}

TEST_F(SupportTest, TheCaptureAtTheEndOfAFramePostsAJpegForm) {
    TinyHttpServer server;
    // This size comes back at the end as the width and height of the decoded picture.
    eng::Headless screen(320, 240);
    eng::Object::Create("Camera")->Add<eng::Camera>();
    auto* capture = eng::Object::Create("Capture")->Add<ScreenCaptureAndSend>();

    std::vector<bool> results;
    capture->Send("", 7, false, "gm", [&](bool ok) { results.push_back(ok); });
    // The answer is already here with no frame run, so an empty address is refused inside Send
    // itself.
    EXPECT_EQ(results, std::vector<bool>{false}) << "no address, nothing sent";

    capture->Send(server.Url("/shots"), 7, false, "gm", [&](bool ok) { results.push_back(ok); });
    // Both calls are needed: the step reaches the end of a frame, where the picture is taken, and
    // the pump moves the upload along. The loop stops at the second answer, or after 200 rounds if
    // none comes.
    for (int i = 0; i < 200 && results.size() < 2; ++i) {
        screen.Step();
        eng::HttpClient::Shared().PumpUntilIdle(0.01);
    }
    ASSERT_EQ(results, (std::vector<bool>{false, true}));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    EXPECT_EQ(requests[0].headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
    // In a multipart form a blank line separates a part's headers from its value, so this pins the
    // value to exactly 7.
    EXPECT_NE(body.find("name=\"level\"\r\n\r\n7\r\n"), std::string::npos);
    EXPECT_NE(body.find("name=\"version\"\r\n\r\nproduction\r\n"), std::string::npos);
    EXPECT_NE(body.find("name=\"app_name_abbrev\"\r\n\r\ngm\r\n"), std::string::npos);
    auto start = body.find("Content-Type: image/jpeg\r\n\r\n");
    ASSERT_NE(start, std::string::npos);
    // 28 is the length of the header line with its two line ends: 24 characters and 4 control
    // characters. The picture's bytes start right after it.
    start += 28;
    // Searched from the back because the compressed bytes could contain the same sequence. This
    // finds the closing boundary, which works as long as the picture is the last part.
    auto end = body.rfind("\r\n--");
    std::string jpeg = body.substr(start, end - start);
    ASSERT_GE(jpeg.size(), 3u);
    // A JPEG stream begins with the bytes FF D8. The decode below then proves that the rest is
    // whole enough to read.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    auto picture =
        eng::Texture::FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 320);
    EXPECT_EQ(picture->Height(), 240);

    server.SetStatus(500);
    // The callback writes to a local list, so the loop below waits for the third answer before the
    // test ends.
    capture->Send(server.Url("/shots"), 7, true, "gm", [&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 200 && results.size() < 3; ++i) {
        screen.Step();
        eng::HttpClient::Shared().PumpUntilIdle(0.01);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, true, false})) << "an HTTP error is a failure";
}

} // namespace
