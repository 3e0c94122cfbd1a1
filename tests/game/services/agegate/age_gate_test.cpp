/*
 * Puts the age question through its whole course, from the typed text to the stored grade, under a
 * clock that the tests move. A check either leaves a popup open or answers at once through its
 * callback, and the fixture collects the answers in order. The later tests skip the typing or the
 * popup and look at the stored age, whose grade rises as the wall clock moves away from the day of
 * entry.
 */
#include "../options/options_fixture.h"
#include "engine/io/preferences.h"
#include "engine/time/clock.h"
#include "engine/ui/text_input.h"
#include "game/services/agegate/google_family_policy_manager.h"
#include "game/services/agegate/google_family_policy_popup.h"

using namespace game;

namespace {

constexpr double kDay = 86400.0;

class AgeGateTest : public ServicePopupTest {
protected:
    void SetUp() override {
        ServicePopupTest::SetUp();
        // The lambda reads wall at each call, so a test moves time simply by assigning the member.
        eng::Time::SetWallClock([this] { return wall; });
        eng::Time::SetUtcOffset([] { return std::int64_t{3600}; });
    }
    // Gives back the popup the check left open, or null when the answer came without one. The
    // answer itself lands in grades, possibly before this returns.
    GoogleFamilyPolicyPopup* Check() {
        GoogleFamilyPolicyManager::CheckGoogleFamilyPolicy("studio", "app",
                                                           [this](Enum_AgeGrade g) { grades.push_back(g); });
        return eng::World::FindActive<GoogleFamilyPolicyPopup>();
    }
    double wall = 1.7e9;
    std::vector<Enum_AgeGrade> grades;
};

TEST_F(AgeGateTest, TheFieldKeepsDigitsAndTheAcceptButtonFollowsIt) {
    GoogleFamilyPolicyPopup* popup = Check();
    ASSERT_NE(popup, nullptr) << "a manager made on demand has the popup's template";
    EXPECT_EQ(GoogleFamilyPolicyManager::Instance()->uri.empty(), false);
    EXPECT_FALSE(popup->goAcceptButton->ActiveSelf());
    eng::TextInput& field = *popup->ageInput;
    for (const char* typed : {"1", "1a", "12"})
        field.SetText(typed);
    EXPECT_EQ(field.Text(), "12");
    EXPECT_EQ(popup->InputAge, "12");
    EXPECT_TRUE(popup->goAcceptButton->ActiveSelf());
    field.SetText("");
    EXPECT_FALSE(popup->goAcceptButton->ActiveSelf());

    // An empty field accepts nothing: no grade, no funnel step, the popup stays.
    popup->OnClickAccept();
    EXPECT_TRUE(grades.empty());
    EXPECT_TRUE(Events("PP_POPUP_FUNNEL_M_1").size() == 1u) << "only the opening step";
    EXPECT_FALSE(eng::Preferences::Shared().HasKey(GoogleFamilyPolicyManager::GFPKey));

    field.SetText("12");
    harness->Tap(*popup->goAcceptButton);
    harness->Step(2);
    ASSERT_EQ(grades, std::vector<Enum_AgeGrade>{Enum_AgeGrade::Unter13});
    EXPECT_EQ(eng::World::FindActive<GoogleFamilyPolicyPopup>(), nullptr) << "accepting closes the popup";
    EXPECT_EQ(Param(Events("PP_POPUP_FUNNEL_M_1").back(), "STEP"), "03. Accept Clicked");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();

    // Later checks answer at once.
    Check();
    // One grade came from the accept tap, the second straight from this check, with no popup in
    // between.
    EXPECT_EQ(grades.size(), 2u);
    EXPECT_EQ(eng::World::FindActive<GoogleFamilyPolicyPopup>(), nullptr);
}

TEST_F(AgeGateTest, AVeryLongDigitStringIsTheOldestAge) {
    GoogleFamilyPolicyPopup* popup = Check();
    ASSERT_NE(popup, nullptr);
    // More digits than a 64-bit integer can hold, so the number has to be capped rather than
    // converted as it stands. The cap is what gets stored.
    popup->ageInput->SetText("99999999999999999999999");
    popup->OnClickAccept();
    EXPECT_EQ(eng::Preferences::Shared().GetInt(GoogleFamilyPolicyManager::GFPKey),
              GoogleFamilyPolicyManager::kMaxAge);
    EXPECT_EQ(grades, std::vector<Enum_AgeGrade>{Enum_AgeGrade::MaturAudience});
}

TEST_F(AgeGateTest, GradesByAgeAndByTheYearsSinceEntry) {
    // Has to come before an age is entered below, as None stands for nothing stored.
    EXPECT_EQ(GoogleFamilyPolicyManager::GetSavedAgeGrade(), Enum_AgeGrade::None);
    // The ages sit on the edges of the grades: 12 is the last Unter13, 13 and 15 are both ends of
    // Teen, 16 is the first MaturAudience.
    const std::pair<int, Enum_AgeGrade> table[] = {{0, Enum_AgeGrade::Unter13},
                                                   {12, Enum_AgeGrade::Unter13},
                                                   {13, Enum_AgeGrade::Teen},
                                                   {15, Enum_AgeGrade::Teen},
                                                   {16, Enum_AgeGrade::MaturAudience}};
    for (auto [age, grade] : table)
        EXPECT_EQ(GoogleFamilyPolicyManager::GetAgeGrade(age), grade) << age;

    GoogleFamilyPolicyManager::CreateInstance()->OnAgePopupCallback(12);
    const struct {
        double days;
        // Expected for an entered age of 12: 364 days add no year, 365 make 13, 730 make 14 and
        // 1460 make 16.
        Enum_AgeGrade grade;
    } later[] = {{364, Enum_AgeGrade::Unter13},
                 {365, Enum_AgeGrade::Teen},
                 {730, Enum_AgeGrade::Teen},
                 {4 * 365, Enum_AgeGrade::MaturAudience}};
    // The offsets count from this fixed moment, because wall itself changes on each pass.
    const double entered = wall;
    for (auto [days, grade] : later) {
        wall = entered + days * kDay;
        EXPECT_EQ(GoogleFamilyPolicyManager::GetSavedAgeGrade(), grade) << days << " days later";
    }
    // An unreadable date adds no years.
    eng::Preferences::Shared().SetString(GoogleFamilyPolicyManager::GFPRegDataKey, "yesterday");
    EXPECT_EQ(GoogleFamilyPolicyManager::GetSavedAgeGrade(), Enum_AgeGrade::Unter13);
}

} // namespace
