/*
 * Checks how command-line words become AppSettings and how ApplySettings passes them on to the
 * game. The parsing tests go through Load and look at the filled struct or at the error text,
 * which has to name the bad flag. The last test also changes state shared by the whole process,
 * and clears the event values and the world at the end.
 */
#include "app/app_settings.h"
#include "app/app_setup.h"
#include "engine/scene/world.h"
#include "game/services/agegate/google_family_policy_manager.h"
#include "game/services/options/version_pl.h"
#include "game/services/social/sdk_initializer.h"
#include "platform/social.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Puts the program name in front, as in the arguments of main. The settings file is pointed at
// /dev/null, which reads as empty, so the results come from the flags and the defaults.
bool Load(std::vector<const char*> args, AppSettings& out, std::string& error, std::string& help) {
    args.insert(args.begin(), "gablemoor");
    args.push_back("--settings=/dev/null");
    return LoadSettings(static_cast<int>(args.size()), args.data(), out, error, help);
}

TEST(AppSettings, FlagsOverrideDefaultsAndBadOnesAreNamed) {
    AppSettings s;
    std::string error, help;
    // Uses both spellings: a value after an equals sign and a value as the next word.
    ASSERT_TRUE(Load({"--offline", "--window=1440x1080", "--content-server", "http://example.test/c"}, s,
                     error, help));
    EXPECT_TRUE(s.offline);
    EXPECT_EQ(s.windowWidth, 1440);
    // The slash at the end was not in the flag; loading adds it.
    EXPECT_EQ(s.contentServer, "http://example.test/c/");
    // No flag set this one, so it shows the default.
    EXPECT_EQ(s.server, "http://127.0.0.1:8931");
    EXPECT_FALSE(Load({"--no-such-thing"}, s, error, help));
    EXPECT_NE(error.find("no-such-thing"), std::string::npos);
    EXPECT_FALSE(Load({"--window=wide"}, s, error, help));
    EXPECT_NE(error.find("window"), std::string::npos);
}

TEST(AppSettings, TheRendererIsChosenByWordAndAWrongWordIsNamed) {
    AppSettings s;
    std::string error, help;
    ASSERT_TRUE(Load({}, s, error, help)) << error;
    EXPECT_EQ(s.renderer, eng::RendererChoice::Auto);
    EXPECT_FALSE(s.logFps);
    ASSERT_TRUE(Load({"--renderer=software", "--fps-log"}, s, error, help)) << error;
    EXPECT_EQ(s.renderer, eng::RendererChoice::Software);
    EXPECT_TRUE(s.logFps);
    ASSERT_TRUE(Load({"--renderer", "gpu"}, s, error, help)) << error;
    EXPECT_EQ(s.renderer, eng::RendererChoice::Gpu);
    EXPECT_FALSE(Load({"--renderer=vulkan"}, s, error, help));
    EXPECT_NE(error.find("renderer"), std::string::npos) << error;
    // The message has to hold the rejected word as well as the flag.
    EXPECT_NE(error.find("vulkan"), std::string::npos) << error;
}

TEST(AppSettings, TheFirstSceneIsTheStartUpOrTheLevelTestScene) {
    AppSettings s;
    std::string error, help;
    ASSERT_TRUE(Load({}, s, error, help)) << error;
    EXPECT_EQ(s.firstScene, "_0_Init");
    ASSERT_TRUE(Load({"--first-scene=_2_Lobby_AutoTest"}, s, error, help)) << error;
    EXPECT_EQ(s.firstScene, "_2_Lobby_AutoTest");
    EXPECT_FALSE(Load({"--first-scene=_2_Lobby"}, s, error, help)) << "the lobby needs the login first";
    EXPECT_NE(error.find("first-scene"), std::string::npos) << error;
}

TEST(AppSettings, HelpListsEverySettingAndHidesKeys) {
    AppSettings s;
    std::string error, help;
    EXPECT_FALSE(Load({"--help"}, s, error, help));
    // Help makes the load return false too; the empty error tells it from a bad flag.
    EXPECT_TRUE(error.empty());
    for (const char* name : {"--server", "--content-server", "--offline", "--window", "--data-folder",
                             "--ad-key", "--renderer", "--fps-log"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_EQ(help.find("local-ads"), std::string::npos);
}

TEST(AppSettings, TheServiceAddressesKeysAndBuildValuesReachTheGame) {
    AppSettings s;
    std::string error, help;
    ASSERT_TRUE(Load({"--social-app-id=app-77", "--policy-site=https://policy.example",
                      "--common-api=http://api.example:81/common/api.php", "--version-android=312",
                      "--dev-version", "--event-endpoint=https://events.example/put", "--event-api-key=k1"},
                     s, error, help))
        << error;
    ApplySettings(s);
    EXPECT_EQ(platform::DesktopSocial::Current().AppId(), "app-77");
    EXPECT_EQ(game::GetAgeGateSettings().policySite, "https://policy.example");
    // Only the scheme, host and port of the flag are kept; the path /common/api.php is cut off.
    EXPECT_EQ(game::GetAgeGateSettings().commonApiBase, "http://api.example:81");
    EXPECT_EQ(game::Version_PL::Build().versionAndroid, 312);
    EXPECT_TRUE(game::Version_PL::Build().isDevVersion);
    EXPECT_EQ(game::SDKInitializer::EventEndpoint, "https://events.example/put");
    EXPECT_EQ(game::SDKInitializer::EventApiKey, "k1");
    // These are static members, which would otherwise keep their values for later tests in the
    // same process.
    game::SDKInitializer::EventEndpoint.clear();
    game::SDKInitializer::EventApiKey.clear();
    eng::World::ResetAll();
}

} // namespace
