/*
 * Drives the update and review popups through the popup manager, the back key and the desktop URL
 * opener. The tests open a popup, run frames so that it settles, act on it, and then compare the
 * active popup, the back key's state and the links the opener took or refused.
 */
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "game/framework/locale/localization_text.h"
#include "game/services/options/update_popups.h"
#include "options_fixture.h"
#include "platform/url_opener.h"

using namespace game;

namespace {

// Matches on the receiver's id, so it finds an action the popup registered itself and passes over
// those of other objects.
bool HasBackActionOf(const PopupBase& popup) {
    for (const auto& action : BackButtonHandler::Instance()->Events())
        if (action.Id().receiver == popup.Id()) return true;
    return false;
}

TEST_F(ServicePopupTest, AForcedUpdateCannotBeClosedAndOpensOnlyWebOrStoreLinks) {
    auto& opener = platform::DesktopUrlOpener::Current();
    // Two bad inputs at once: a message key with no text behind it, and a link whose scheme is
    // neither web nor store.
    auto* popup =
        ForceUpdatePopup::Open(true, "Popup_ForceUpdate_Title", "no_such_key", "javascript:alert(1)");
    ASSERT_NE(popup, nullptr);
    harness->Run(1.0f);
    EXPECT_FALSE(popup->closeButton->GetObject().ActiveSelf());
    EXPECT_EQ(popup->titleText->Text(), LocalizationText::GetText("Popup_ForceUpdate_Title"));
    EXPECT_EQ(popup->contextText->Text(), LocalizationText::GetText("Popup_ForceUpdate_Message"))
        << "an unknown server key shows our own message, never the key";
    EXPECT_FALSE(HasBackActionOf(*popup));

    // A restart's loading blocker frees the key; the forced popup still does not go.
    BackButtonHandler::Instance()->BlockBackButton(false);
    EXPECT_EQ(BackButtonHandler::Instance()->HandleBackPress(), BackButtonHandler::Press::Ignored);
    ASSERT_EQ(PopupManager::Instance().GetActivePopup(), popup);

    // The refused link must show up in the opener's refused list, which proves the press reached
    // the opener and was not simply lost.
    popup->OnOpenStore();
    EXPECT_TRUE(opener.Opened().empty());
    ASSERT_EQ(opener.Refused().size(), 1u);

    // Init runs again on the popup that is already open, so the link changes without a second
    // popup. The opener then counts two presses from the same instance.
    popup->Init(true, "", "", "market://details?id=org.gablemoor.game");
    popup->OnOpenStore();
    popup->OnOpenStore();
    ASSERT_EQ(opener.Opened().size(), 2u) << "the button works again and again";
    EXPECT_EQ(opener.Opened()[0].argv.front(), "xdg-open");
    EXPECT_EQ(PopupManager::Instance().GetActivePopup(), popup) << "the popup stays";
}

TEST_F(ServicePopupTest, AnUpdateThatIsNotForcedClosesAndFreesTheBackKey) {
    auto* popup =
        ForceUpdatePopup::Open(false, "Popup_Update_Title", "Popup_Update_Message", "https://example.org/");
    ASSERT_NE(popup, nullptr);
    harness->Run(1.0f);
    EXPECT_TRUE(popup->closeButton->GetObject().ActiveSelf());
    EXPECT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking()) << "blocked while shown";
    // A real tap on the button, so the test also covers the button's wiring and not just the
    // handler behind it.
    harness->Tap(popup->closeButton->GetObject());
    harness->Run(1.0f);
    EXPECT_EQ(PopupManager::Instance().GetActivePopup(), nullptr);
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
}

TEST_F(ServicePopupTest, TheDimBackgroundSwallowsTapsBehindTheUpdate) {
    int behind = 0;
    eng::Object* button = eng::ui::Button(canvas, "Behind", {.name = "Behind", .pos = {-700.0f, 500.0f}});
    button->Get<eng::Button>()->onClick.Add(eng::Callback<>(button, "count", [&behind] { ++behind; }));
    button->SetAsFirstSibling(); // under the popup layer
    harness->Tap(*button);
    harness->Step(2);
    // Without this first count, an unchanged value at the end could also mean that the tap missed
    // the button.
    ASSERT_EQ(behind, 1) << "the button takes taps while nothing covers it";
    ASSERT_NE(ForceUpdatePopup::Open(true, "", "", "https://example.org/"), nullptr);
    harness->Run(1.0f);
    harness->Tap(*button);
    harness->Step(2);
    // Still 1: the second tap landed at the same place, now covered by the popup's background.
    EXPECT_EQ(behind, 1);
}

TEST_F(ServicePopupTest, RatingOpensTheStorePageMarksTheStatisticAndCloses) {
    Player(true, true);
    ReviewPopup::SetStorePage("https://play.google.com/store/apps/details?id=org.gablemoor.game");
    auto* popup = PopupManager::Instance().ShowPopup<ReviewPopup>("ReviewPopup", false);
    ASSERT_NE(popup, nullptr);
    harness->Run(1.0f);
    // Calls the handler directly. The frames after it let the closing finish before the active
    // popup is checked.
    popup->OnRateButton();
    harness->Run(1.0f);
    ASSERT_EQ(platform::DesktopUrlOpener::Current().Opened().size(), 1u);
    EXPECT_TRUE(DataManager::StatisticInfo()->ClickedReviewButton());
    EXPECT_EQ(PopupManager::Instance().GetActivePopup(), nullptr);
}

} // namespace
