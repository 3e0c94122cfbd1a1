/*
 * Checks the desktop versions of social login, sharing, support, device facts, attribution and
 * analytics. Callbacks are answered on a later frame, so a test makes a call, sees that nothing
 * has happened yet, steps time and looks again. Where files are written, FileWriter::Drain must
 * come before the step, because the answer waits for the disk. Tests act through the common
 * interface or the desktop class and read the result from what the desktop class recorded.
 */
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/device.h"
#include "platform/share.h"
#include "platform/social.h"
#include "platform/support.h"
#include "platform/url_opener.h"
#include "platform_fixture.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"

#include <fstream>
#include <regex>

using namespace platform;

namespace {

class ServicesTest : public PlatformTest {};

TEST_F(ServicesTest, SocialLoginAnswersLaterWithTheSameLocalUserOrAsScripted) {
    auto& social = DesktopSocial::Current();
    std::vector<LoginResult> answers;
    auto record = [&](const LoginResult& r) { answers.push_back(r); };

    // A login before Initialise is still answered, with loggedIn false, so a caller waiting on the
    // callback is not left hanging.
    social.LogIn({"public_profile"}, record);
    Run(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].loggedIn) << "not initialised yet";

    bool initialised = false;
    social.Initialise([&] { initialised = true; }, {});
    EXPECT_FALSE(initialised);
    Run(0.3);
    EXPECT_TRUE(initialised);

    social.LogIn({"public_profile", "email"}, record);
    EXPECT_EQ(answers.size(), 1u) << "never inside the call";
    Run(0.6);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].loggedIn);
    EXPECT_TRUE(social.IsLoggedIn());
    // The token is read only after IsLoggedIn has been confirmed, as there need not be one before
    // a login.
    EXPECT_EQ(social.CurrentAccessToken()->userId, DesktopSocial::LocalUserId());
    EXPECT_EQ(DesktopSocial::LocalUserId(), DesktopSocial::LocalUserId());
    // Logging out first matters for the next part: the last check there would otherwise see this
    // login and not the refused one.
    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());

    // A scripted refusal comes back as a login the player cancelled, and no user is logged in
    // after it.
    social.Script().refuseLogin = true;
    social.LogIn({"public_profile"}, record);
    Run(0.6);
    EXPECT_TRUE(answers[2].cancelled);
    EXPECT_FALSE(answers[2].loggedIn);
    EXPECT_FALSE(social.IsLoggedIn());

    // Sent through the common interface and read back from the desktop class, which shows that
    // both reach the same object. The number is an explicit 64-bit integer because std::get below
    // asks for exactly that type.
    Social::Instance().LogAppEvent("LEVEL_FAILED", std::nullopt, {{"LEVEL_NUMBER", std::int64_t{12}}});
    ASSERT_EQ(social.Events().size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(social.Events()[0].params[0].second), 12);
}

TEST_F(ServicesTest, ShareWritesNumberedFilesAndAMissingAttachmentFails) {
    auto picture = dataFolder_ / "episode_completed.png";
    ASSERT_TRUE(eng::WriteFileAtomic(picture, "PNG bytes"));
    // Empty optionals tell "not answered yet" apart from each of the real outcomes.
    std::vector<std::optional<ShareOutcome>> outcomes(3);
    // The index is copied into the callback because the parameter is gone by the time the answer
    // comes; `outcomes` lives as long as the test and can be held by reference.
    auto record = [&](int i) { return [&, i](ShareOutcome o) { outcomes[i] = o; }; };
    ShareSheet::Instance().Share({"Episode", "", picture, ""}, record(0));
    // An empty path means no attachment, which is a valid share. The next call names a file that
    // does not exist, and that one fails.
    ShareSheet::Instance().Share({"Episode", "look", {}, ""}, record(1));
    ShareSheet::Instance().Share({"Episode", "", dataFolder_ / "gone.png", ""}, record(2));
    EXPECT_EQ(outcomes, std::vector<std::optional<ShareOutcome>>(3)) << "never inside the call";
    eng::FileWriter::Drain(); // handed over once the files are on disk
    Step();
    EXPECT_EQ(outcomes, (std::vector<std::optional<ShareOutcome>>{
                            ShareOutcome::HandedOver, ShareOutcome::HandedOver, ShareOutcome::Failed}));
    auto folder = DesktopShareSheet::Folder();
    // The attachment is copied under the number of its share, and the text file beside it names
    // the copy, not the first path.
    EXPECT_EQ(eng::ReadFile(folder / "share_0001_episode_completed.png"), "PNG bytes");
    EXPECT_EQ(eng::ReadFile(folder / "share_0001.txt"),
              "subject: Episode\ntext: \nattachment: share_0001_episode_completed.png\n");
    EXPECT_EQ(eng::ReadFile(folder / "share_0002.txt"), "subject: Episode\ntext: look\n");
    // The failed share leaves no text file behind.
    EXPECT_FALSE(eng::FileExists(folder / "share_0003.txt"));
}

TEST_F(ServicesTest, SupportFaqIsAnEscapedLocalPageOpenedThroughTheOpener) {
    auto& support = DesktopSupport::Current();
    // Without Install the call does nothing and is not counted as shown.
    support.ShowFaq({});
    EXPECT_EQ(support.FaqShown(), 0) << "not before installing";
    support.Install("key", "help.example.org", "app",
                    {{kSupportCallbackObjectKey, std::string("background_image")}});
    // One value holds markup and the other is a number, to see how each kind is written into the
    // page.
    support.SetMetadata({{"TV_UID", std::string("<script>x</script>")}, {"Level", std::int64_t{24}}});
    support.ShowFaq({{"enableContactUs", std::string("after_marking_answer_unhelpful")}});
    EXPECT_TRUE(DesktopUrlOpener::Current().Opened().empty()) << "opened once it is on disk";
    eng::FileWriter::Drain();
    Step();
    auto page = eng::ReadFile(DesktopSupport::FaqPage());
    ASSERT_TRUE(page);
    // Each angle bracket must come out as an entity, so the value is shown as text and no script
    // element ends up in the page.
    EXPECT_NE(page->find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(page->find("<script>"), std::string::npos);
    EXPECT_NE(page->find("<td>24</td>"), std::string::npos);
    const auto& opened = DesktopUrlOpener::Current().Opened();
    ASSERT_EQ(opened.size(), 1u);
    // No launcher was set, so the opener only records the page.
    EXPECT_FALSE(opened[0].launched);
}

TEST_F(ServicesTest, DeviceFactsAndIdentifiers) {
    // The encoding after the dot is dropped and the underscore becomes a hyphen: "de_DE.UTF-8"
    // gives "de-DE". The plain "C" locale counts as US English, and a code that is not known keeps
    // its own text as the tag.
    EXPECT_EQ(Device::LanguageFromLocale("de_DE.UTF-8"),
              (std::pair<std::string, std::string>{"German", "de-DE"}));
    EXPECT_EQ(Device::LanguageFromLocale("C"), (std::pair<std::string, std::string>{"English", "en-US"}));
    EXPECT_EQ(Device::LanguageFromLocale("ko_KR"), (std::pair<std::string, std::string>{"Korean", "ko-KR"}));
    EXPECT_EQ(Device::LanguageFromLocale("xx"), (std::pair<std::string, std::string>{"Unknown", "xx"}));
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_FALSE(Device::OsDescription().empty());

    // The form of a random UUID: the third group starts with the version, 4, and the fourth with
    // 8, 9, a or b, whose top two bits are 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(Device::RandomUuid(), form));
    EXPECT_NE(Device::RandomUuid(), Device::RandomUuid());
    std::uint64_t next = 0;
    // The first draw is 0 and the second is all ones in hex. The version turns 0000 into 4000 in
    // the first half, and the variant bits turn the leading 11 of the second half into 91, which
    // gives 4000-9111.
    Device::SetRandomSource([&] { return next++ * 0x1111111111111111ull; });
    EXPECT_EQ(Device::RandomUuid(), "00000000-0000-4000-9111-111111111111");

    Device::SetFacts({"Model", "Maker", "12", "Linux / Test", "French", "fr-FR"});
    EXPECT_EQ(Device::Language(), "French");
    eng::World::ResetAll();
    EXPECT_NE(Device::Model(), "Model") << "ResetAll restores the desktop answers";
}

TEST_F(ServicesTest, WithoutAMachineIdEachDataFolderKeepsAnIdOfItsOwn) {
    // Plays a new run on a machine without an id: the state is reset, the folder chosen and a file
    // that does not exist named as the id source. The folder has to be set before UniqueId, which
    // keeps its seed there.
    auto idWithout = [](const std::filesystem::path& folder) {
        eng::World::ResetAll();
        eng::Folders::SetData(folder);
        Device::SetMachineIdFiles({(folder / "no-machine-id").string()});
        return Device::UniqueId();
    };
    const std::string first = idWithout(dataFolder_ / "one");
    EXPECT_EQ(first.size(), 32u);
    // The seed goes through the file writer, so it must be on disk before the check and before the
    // next run looks for it.
    eng::FileWriter::Drain();
    EXPECT_TRUE(std::filesystem::exists(dataFolder_ / "one" / "device_seed.txt"));
    EXPECT_EQ(idWithout(dataFolder_ / "one"), first) << "kept across runs";
    EXPECT_NE(idWithout(dataFolder_ / "two"), first) << "another machine, another account";

    std::filesystem::create_directories(dataFolder_ / "three");
    {
        // The unnamed stream closes at the end of the statement, so the id is in the file before
        // anything reads it.
        std::ofstream(dataFolder_ / "three" / "machine-id") << "0123456789abcdef\n";
    }
    eng::World::ResetAll();
    eng::Folders::SetData(dataFolder_ / "three");
    // Now there is a machine id to read, so the device id comes from that and no seed is kept in
    // the folder.
    Device::SetMachineIdFiles({(dataFolder_ / "three" / "machine-id").string()});
    const std::string machine = Device::UniqueId();
    EXPECT_NE(machine, first);
    EXPECT_FALSE(std::filesystem::exists(dataFolder_ / "three" / "device_seed.txt"));
}

TEST_F(ServicesTest, ResetGivesFreshStandInsAndInstalledServicesAreUsed) {
    // An event sent before Initialise is recorded, not lost, and is marked as early.
    DesktopAttribution::Current().SendEvent("af_ad_impression", {{"af_ad_type", "Rewarded"}});
    EXPECT_TRUE(DesktopAttribution::Current().Events()[0].beforeInitialise);
    eng::World::ResetAll();
    EXPECT_TRUE(DesktopAttribution::Current().Events().empty());

    // Holds a pointer to a counter in the test, because Install takes ownership of the service and
    // the test keeps no handle to ask it. The counter has to outlive the last event sent.
    struct Counting : Attribution {
        int* sent;
        explicit Counting(int* s)
            : sent(s) {}
        void SetCustomUserId(const std::string&) override {}
        void Initialise() override {}
        bool IsInitialised() const override { return true; }
        void SendEvent(const std::string&, const Attributes&) override { ++*sent; }
    };
    int sent = 0;
    Attribution::Install(std::make_unique<Counting>(&sent));
    Attribution::Instance().SendEvent("x", {});
    EXPECT_EQ(sent, 1);

    auto& analytics = DesktopAnalytics::Current();
    // Sets what the check will answer. The answer still comes a frame later, and with this status
    // there is no app to use.
    analytics.SetStatus(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> status;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    Step();
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(analytics.App());
}

} // namespace
