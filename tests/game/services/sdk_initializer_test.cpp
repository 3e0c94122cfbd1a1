/*
 * Checks the first-launch events and session clock of the SDK initializer, and how overlapping
 * Facebook logins are answered. Both tests use the desktop social service: one reads the events it
 * logged, the other scripts its login result. Time passes only through Run.
 */
#include "game/services/social/sdk_initializer.h"
#include "platform/attribution.h"
#include "platform/social.h"
#include "services_fixture.h"

using namespace game;

namespace {

class SdkInitTest : public ServicesTest {
protected:
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : platform::DesktopSocial::Current().Events())
            names.push_back(e.name);
        return names;
    }
};

TEST_F(SdkInitTest, FirstRunSendsLaunchAndASessionClockOnce) {
    platform::Device::SetUniqueId("device-7");
    SDKInitializer::CreateSDKInitializer();
    // The second call must leave the first instance alone, as the count of 1 below shows.
    SDKInitializer::CreateSDKInitializer();
    EXPECT_EQ(eng::World::FindAllActive<SDKInitializer>().size(), 1u);
    EXPECT_EQ(platform::DesktopAttribution::Current().CustomUserId(), "device-7");
    EXPECT_TRUE(platform::DesktopAttribution::Current().IsInitialised());
    Run(10.3);
    const auto& events = platform::DesktopSocial::Current().Events();
    std::vector<std::int64_t> clock;
    for (const auto& e : events)
        if (e.name == "FIRST_SESSION_TIME") clock.push_back(std::get<std::int64_t>(e.params[0].second));
    // The run of 10.3 seconds passes the marks at 0, 5 and 10 but stops short of 15.
    EXPECT_EQ(clock, (std::vector<std::int64_t>{0, 5, 10}));
    EXPECT_EQ(Names()[1], "INITIAL_LAUNCH_FUNNEL");

    // Preferences are not reset here, so what the first run stored survives. Six seconds is long
    // enough for a mark at 5 to appear if the clock started again.
    eng::World::ResetAll(); // the second run
    SDKInitializer::CreateSDKInitializer();
    Run(6.0);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SdkInitTest, OnlyTheLatestLoginIsAnswered) {
    std::vector<std::string> answers;
    platform::Social::Instance().Initialise([] {}, [](bool) {});
    Run(0.5);
    FacebookLogin::Instance()->FBLogin([&](bool ok) { answers.push_back(ok ? "first yes" : "first no"); });
    FacebookLogin::Instance()->FBLogin([&](bool ok) { answers.push_back(ok ? "second yes" : "second no"); });
    Run(1.0);
    // The replaced login gets no answer at all, not even false.
    EXPECT_EQ(answers, std::vector<std::string>{"second yes"});
    platform::DesktopSocial::Current().Script().refuseLogin = true;
    FacebookLogin::Instance()->FBLogout();
    FacebookLogin::Instance()->FBLogin([&](bool ok) { answers.push_back(ok ? "third yes" : "third no"); });
    Run(1.0);
    EXPECT_EQ(answers.back(), "third no");
}

} // namespace
