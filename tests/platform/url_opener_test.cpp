/*
 * Checks which addresses may be opened and how they are handed to the desktop. ClassifyUrl sorts
 * an address into web, store or refused, SpawnArguments turns an accepted one into a command, and
 * Open passes that command to the launcher and records the result. The tests put in launchers of
 * their own, or none, so no browser starts. Pages on disk go through OpenLocalPage, which has a
 * rule of its own about folders.
 */
#include "platform/url_opener.h"
#include "platform_fixture.h"

#include "engine/io/files.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class UrlOpenerTest : public PlatformTest {};

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreAccepted) {
    struct Case {
        const char* url;
        UrlKind kind;
    };
    // Accepted forms come first, then refused ones. Many refused cases differ from an accepted one
    // in a single point: a space where %20 is fine, %zz, which is not hex, or a store address
    // without its id. A leading dash is refused because a program could take it for an option.
    const Case cases[] = {
        {"https://example.org/page?a=1&c=KVN&psid=KVN", UrlKind::Web},
        {"HTTP://Example.org:8080/", UrlKind::Web},
        {"http://[::1]:8931/api", UrlKind::Web},
        {"https://example.org/a%20b", UrlKind::Web},
        {"market://details?id=com.example.game", UrlKind::Store},
        {"itms-apps://apps.example.com/app/id123", UrlKind::Store},
        {"", UrlKind::Refused},
        {"file:///etc/passwd", UrlKind::Refused},
        {"javascript:alert(1)", UrlKind::Refused},
        {"intent://scan/#Intent;scheme=zxing;end", UrlKind::Refused},
        {"--help", UrlKind::Refused},
        {"-https://example.org", UrlKind::Refused},
        {"example.org", UrlKind::Refused},
        {"https://", UrlKind::Refused},
        {"https://-x.example.org/", UrlKind::Refused},
        {"https://user@example.org/", UrlKind::Refused},
        {"https://example.org/a b", UrlKind::Refused},
        {"https://example.org/$(reboot)`id`", UrlKind::Refused},
        {"https://example.org/\n--help", UrlKind::Refused},
        {"https://example.org/%zz", UrlKind::Refused},
        {"https://example.org/\xc3\xa9", UrlKind::Refused},
        {"market://launch?id=x", UrlKind::Refused},
        {"market://details", UrlKind::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyUrl(c.url), c.kind) << c.url;
    // All these characters are allowed, so the address of 2120 characters is refused for its
    // length alone.
    EXPECT_EQ(ClassifyUrl("https://example.org/" + std::string(2100, 'a')), UrlKind::Refused);
}

TEST_F(UrlOpenerTest, TheAddressIsOneArgumentOfXdgOpenAndNoShellIsInvolved) {
    // The &, ; and quotes would each mean something to a shell. They must arrive unchanged inside
    // the one argument.
    const std::string url = "https://example.org/x?a=1&b=2;c='3'";
    auto argv = DesktopUrlOpener::SpawnArguments(url);
    ASSERT_TRUE(argv);
    EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", url}));
    // A refused address gives no command at all, not an empty one.
    EXPECT_FALSE(DesktopUrlOpener::SpawnArguments("file:///bin/sh"));

    // A store page is opened as its web page on the desktop.
    EXPECT_EQ(DesktopUrlOpener::SpawnArguments("market://details?id=com.example.game")->back(),
              "https://play.google.com/store/apps/details?id=com.example.game");

    std::vector<std::vector<std::string>> spawned;
    auto& opener = DesktopUrlOpener::Current();
    // Keeps the command and reports success without starting a program.
    opener.SetLauncher([&](const std::vector<std::string>& a) {
        spawned.push_back(a);
        return true;
    });
    EXPECT_TRUE(UrlOpener::Instance().Open(url));
    EXPECT_FALSE(UrlOpener::Instance().Open("sh -c reboot"));
    // One command for two calls: the refused address did not reach the launcher and is found in
    // Refused() instead.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(opener.Refused(), (std::vector<std::string>{"sh -c reboot"}));
}

TEST_F(UrlOpenerTest, RecordsWithoutLaunchingUntilTurnedOnAndAFailedLaunchIsReported) {
    auto& opener = DesktopUrlOpener::Current();
    // Without a launcher an accepted address still counts as opened, with `launched` false to tell
    // the difference.
    EXPECT_TRUE(opener.Open("https://example.org/"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_FALSE(opener.Opened()[0].launched);

    opener.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.Open("https://example.org/"));
}

TEST_F(UrlOpenerTest, LocalPagesOpenOnlyFromTheDataFolder) {
    auto& opener = DesktopUrlOpener::Current();
    auto page = dataFolder_ / "help.html";
    ASSERT_TRUE(eng::WriteFileAtomic(page, "<p>hi</p>"));
    EXPECT_TRUE(opener.OpenLocalPage(page));
    // The program and the page, as for a web address.
    EXPECT_EQ(opener.Opened().back().argv.size(), 2u);

    auto outside = std::filesystem::temp_directory_path() / "gablemoor_platform_outside.html";
    ASSERT_TRUE(eng::WriteFileAtomic(outside, "x"));
    EXPECT_FALSE(opener.OpenLocalPage(outside));
    // The data folder lies directly in the temporary folder, so this path starts with the right
    // folder yet leads to the same outside file. Comparing the text alone would let it through.
    EXPECT_FALSE(opener.OpenLocalPage(dataFolder_ / ".." / outside.filename()));
    EXPECT_FALSE(opener.OpenLocalPage(dataFolder_ / "missing.html"));
    // This file is not in the data folder, so TearDown would leave it behind.
    std::filesystem::remove(outside);
}

} // namespace
