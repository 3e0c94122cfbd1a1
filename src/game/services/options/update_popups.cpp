/*
 * Runs the review popup, which opens the store page and closes itself, and the update popup, which
 * stays open after its button is pressed. Open is the update popup's entry: it shows the popup by
 * name and then calls Init, which picks the texts, keeps the link and takes the close button from
 * a forced update. The update popup blocks the back key as it comes in and frees it as it goes
 * out.
 */
#include "game/services/options/update_popups.h"

#include "engine/render/label.h"
#include "engine/scene/static.h"
#include "engine/ui/button.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/net/data/user_info.h"
#include "game/services/options/service_terms.h"
#include "platform/url_opener.h"

namespace game {

namespace {

// Shared by the whole process, so the page can be set before any review popup exists.
eng::Static<std::string> storePage;

// The server's term key; a key the table does not know shows our own line instead of the key.
std::string ServerText(const std::string& key, std::string_view fallbackKey, std::string_view english) {
    // The table is set up first, since this may run before anything else has asked for a text.
    LocalizationText::Init();
    std::string text = key.empty() ? std::string() : LocalizationText::GetText(key);
    if (!text.empty()) return text;
    // Only a key that was sent but not found is logged; an empty key quietly gives the fallback
    // line.
    if (!key.empty()) TLog("ForceUpdatePopup").LogError("no text for the server's key " + key);
    return TermOr(fallbackKey, english);
}

} // namespace

// --- ReviewPopup ---------------------------------------------------------------------------------

void ReviewPopup::SetStorePage(std::string address) { storePage = std::move(address); }

const std::string& ReviewPopup::StorePage() { return storePage; }

void ReviewPopup::OnRateButton() {
    if (storePage.empty())
        Logger().LogError("no store page is set");
    else
        platform::UrlOpener::Instance().Open(storePage);
    // The click is recorded and the popup closes even when no page could be opened.
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->ClickedReviewButton(true);
    Close();
}

// --- ForceUpdatePopup ----------------------------------------------------------------------------

void ForceUpdatePopup::Init(bool isForcePopup, const std::string& title, const std::string& context,
                            const std::string& link) {
    forced_ = isForcePopup;
    if (isForcePopup) {
        if (closeButton) closeButton->GetObject().SetActive(false);
        // Closing a loading blocker frees the back key, so a forced popup must not keep a back
        // action that the key could run.
        RemoveCloseButtonEvent();
    }
    // These keys are used only when the server's own key yields no text.
    const char* titleKey = isForcePopup ? "Popup_ForceUpdate_Title" : "Popup_Update_Title";
    const char* messageKey = isForcePopup ? "Popup_ForceUpdate_Message" : "Popup_Update_Message";
    if (titleText) titleText->SetText(ServerText(title, titleKey, "A new version is here!"));
    if (contextText)
        contextText->SetText(ServerText(context, messageKey, "Update the game to keep playing."));
    // The link is kept even when it is refused; the check below only logs.
    storeURL = link;
    if (platform::ClassifyUrl(link) == platform::UrlKind::Refused)
        Logger().LogError("the update link is not a web or store address; the button will open nothing");
}

void ForceUpdatePopup::PlayPopupInAnimation() {
    SimplePopup::PlayPopupInAnimation();
    // This holds for every update popup, forced or not, and must be matched by the release in
    // PlayPopupOutAnimation.
    if (auto* handler = BackButtonHandler::Instance()) handler->BlockBackButton(true);
}

eng::Sequence ForceUpdatePopup::PlayPopupOutAnimation() {
    if (auto* handler = BackButtonHandler::Instance()) handler->BlockBackButton(false);
    return SimplePopup::PlayPopupOutAnimation();
}

void ForceUpdatePopup::OnOpenStore() { platform::UrlOpener::Instance().Open(storeURL); }

ForceUpdatePopup* ForceUpdatePopup::Open(bool isForcePopup, const std::string& title,
                                         const std::string& context, const std::string& link) {
    std::string name(PopupLibrary::kForceUpdatePopup);
    if (auto* library = PopupLibrary::Instance()) name = library->ForceUpdatePopup;
    auto* popup = PopupManager::Instance().ShowPopup<ForceUpdatePopup>(name, false);
    // Init needs the built popup, so a popup that could not be shown is returned as null without
    // being set up.
    if (popup) popup->Init(isForcePopup, title, context, link);
    return popup;
}

} // namespace game
