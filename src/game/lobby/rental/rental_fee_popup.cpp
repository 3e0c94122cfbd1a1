/*
 * Shows the rental fee, lets the player claim it, and lists the episodes in a scroll list that
 * reuses its rows. The popup reads the amount and the due state from CoinSaveManager when created,
 * then follows the countdown through broker events. The list turns the scroll offset into row
 * numbers, and each row turns its number into three episode records. A claim goes through the
 * manager, which restarts the countdown; the lobby button listens to the same completion event for
 * its badge.
 */
#include "game/lobby/rental/rental_fee_popup.h"

#include "engine/io/preferences.h"
#include "engine/render/label.h"
#include "engine/scene/reactive.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/util/game_utils.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/data/lobby_hooks.h"
#include "game/lobby/rental/coin_save_manager.h"
#include "game/net/network_message_functions.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Accepts an unset reference, so callers need not check which widgets were wired.
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
// 0 until the first claim, 1 from then on.
int TutorialStep() { return eng::Preferences::Shared().GetInt(DefineValues::RentalFeePopupTutorial, 0); }
} // namespace

// --- items and rows --------------------------------------------------------------------------

void RentalFeeEpisodeItem::SetData(int episodeCode, const std::string& titleKey) {
    // Compares the code with the last episode reached. If that is 5, episode 4 shows the price
    // badge, 5 shows the lock with its real title, and 6 shows the lock with "Locked". Without
    // progress data the last code counts as 0, so positive codes are locked.
    epNum = episodeCode;
    std::string title = LocalizationText::GetText(titleKey);
    if (imgTexture) imgTexture->SetImage(GlobalFunctions::GetEpisodeRentalImageURI(episodeCode));
    const EpisodeProgressContainer* career = DataManager::EpisodeProgress();
    int last = career ? career->lastEpisodeCode : 0;
    bool done = episodeCode < last;
    Show(objLock, !done);
    Show(objPrice, done);
    if (!done && episodeCode != last) title = "Locked";
    if (titleText) titleText->SetText(title);
}

void RentalDynamicItem::onUpdateItem(int row) {
    const EpisodeProgressContainer* career = DataManager::EpisodeProgress();
    for (int k = 0; k < 3; ++k) {
        auto& item = rentalFeeEpisodeItems[static_cast<size_t>(k)];
        if (!item) continue;
        // Row 2 covers records 6, 7 and 8.
        size_t n = static_cast<size_t>(3 * row + k);
        bool shown = career && n < career->episodeProgressInfo.size() &&
                     career->episodeProgressInfo[n].episodeCode <= GameOptionInfo::FinalEpisodeCode;
        // Set both ways, because a reused row may have hidden this cell for its former number.
        item->GetObject().SetActive(shown);
        if (shown) {
            const auto& record = career->episodeProgressInfo[n];
            item->SetData(record.episodeCode, EpisodeTitleKey(record.episodeCode));
        }
    }
}

// --- the recycling list ------------------------------------------------------------------------

void DynamicScrollList::SetItemCount(int count) {
    count_ = std::max(0, count);
    if (content) content->Rect().sizeDelta.y = rowHeight * static_cast<float>(count_);
    // Forced, since the data behind a row may have changed while its number stayed the same.
    Refresh(true);
}

// Runs every late update, so the work without a scroll is small: rows are placed again, but filled
// only on a new number. With a 660 view and 330 rows, ceil(2) + 1 = 3 rows are needed; the extra
// one covers the moment when two rows are cut at the edges. At offset 400 the first row is 1, so
// rows 1 to 3 are shown.
void DynamicScrollList::Refresh(bool force) {
    if (!content || !makeRow) return;
    size_t needed =
        static_cast<size_t>(std::min(count_, static_cast<int>(std::ceil(viewHeight / rowHeight)) + 1));
    // The pool only grows. A new row starts at number -1, which matches no real row and so forces
    // its first fill.
    while (rows_.size() < needed) {
        eng::Object* row = makeRow(content.Get());
        rows_.emplace_back(eng::Ref<eng::Object>(row), -1);
    }
    // The content moves up as the list scrolls down; its top sits at the viewport's top.
    float offset = std::max(0.0f, content->Rect().anchoredPosition.y);
    int first = static_cast<int>(offset / rowHeight);
    // Stops the window at the end of the list: with 5 rows and 3 needed, the first is at most 2.
    // The inner max keeps the upper bound from falling below the lower one.
    first = std::clamp(first, 0, std::max(0, count_ - static_cast<int>(needed)));
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto& [row, index] = rows_[i];
        if (!row) continue;
        int wanted = first + static_cast<int>(i);
        bool inUse = i < needed && wanted < count_;
        // Rows left over after the count shrank are hidden, not destroyed.
        row->SetActive(inUse);
        if (!inUse) continue;
        row->Rect().anchoredPosition = {0.0f, -rowHeight * static_cast<float>(wanted)};
        if (force || index != wanted) {
            index = wanted;
            if (fillRow) fillRow(*row, wanted);
        }
    }
}

// --- the popup -------------------------------------------------------------------------------

void RentalFeePopup::PopupCreated() {
    DefaultPopup::PopupCreated();
    CoinSaveManager* manager = CoinSaveManager::Instance();
    bool over = manager && manager->IsTimeOver();
    // The tutorial hides the close button, so it waits for a due fee; otherwise the player would
    // see neither close nor claim.
    if (TutorialStep() == 0 && over) SetTutorial();
    int amount = manager ? manager->GetCollectableCoinAmount() : CoinSaveManager::kBaseAmount;
    if (txtCollectCoinNum) txtCollectCoinNum->SetText(GameUtils::SetCommaText(amount));
    // The time left is written by the countdown's ticks alone; until the first it stays empty.
    eng::Ref<RentalFeePopup> self(this);
    // The handlers hold a reference and test it, so an event arriving after the popup has gone
    // touches nothing.
    eng::Broker::Receive<CoinTimeSecondData>(GetObject(), [self](const CoinTimeSecondData& d) {
        if (self && self->txtRemainTime) self->txtRemainTime->SetText(d.RemainTimeString);
    });
    eng::Broker::Receive<CoinTimeSecondComplete>(GetObject(), [self](const CoinTimeSecondComplete&) {
        if (self) Show(self->objClaimBtn, true);
    });
    const EpisodeProgressContainer* career = DataManager::EpisodeProgress();
    int records = career ? static_cast<int>(career->episodeProgressInfo.size()) : 0;
    // Seven records give 7 / 3 + 1 = 3 rows, the last with one episode; no records still give one
    // row.
    if (_scrollView) _scrollView->SetItemCount(records / 3 + 1);
    InitCheckTimeOver();
}

void RentalFeePopup::InitCheckTimeOver() {
    CoinSaveManager* manager = CoinSaveManager::Instance();
    Show(objClaimBtn, manager && manager->IsTimeOver());
}

void RentalFeePopup::SetTutorial() {
    Show(btnClose, false);
    Show(fxArrow, true);
}

void RentalFeePopup::EndTutorial() {
    LobbyHooks::SendFunnelStep("10. Rental Button Clicked");
    Show(btnClose, true);
    Show(fxArrow, false);
    // Stored so that later popups skip the tutorial.
    eng::Preferences::Shared().SetInt(DefineValues::RentalFeePopupTutorial, 1);
}

void RentalFeePopup::ClickClaim() {
    CoinSaveManager* manager = CoinSaveManager::Instance();
    // The claim shows only when the fee is due; a second tap before it hides pays nothing.
    if (!manager || !manager->IsTimeOver()) return;
    // Read before CollectingCoin so that the server request and the local credit use the same
    // episode list. The server's answer is only logged; the local payment does not wait for it.
    int amount = manager->GetCollectableCoinAmount();
    TLog log("RentalFeePopup", true);
    NetworkMessageFunctions::Net_GetCoins(
        amount, [log](bool ok) { log.LogError(ok ? "GetCoin Success" : "GetCoin fail"); });
    manager->CollectingCoin();
    Show(objClaimBtn, false);
    // Also runs when the fee came due while the popup was open, in which case SetTutorial was not
    // called.
    if (TutorialStep() == 0) EndTutorial();
    Close();
}

// --- the lobby button ------------------------------------------------------------------------

void UIButtonOpenRentalFee::OnStart() {
    eng::Ref<UIButtonOpenRentalFee> self(this);
    // Subscribing covers a fee that comes due later; the check below covers one that was due
    // before this button started.
    eng::Broker::Receive<CoinTimeSecondComplete>(GetObject(), [self](const CoinTimeSecondComplete&) {
        if (self) Show(self->iconFull, true);
    });
    CoinSaveManager* manager = CoinSaveManager::Instance();
    Show(iconFull, manager && manager->IsTimeOver());
}

void UIButtonOpenRentalFee::OnClick() {
    Show(iconFull, false);
    LobbyHooks::EndLobbyTutorialIfRunning();
    PopupLibrary* library = PopupLibrary::Instance();
    // The literal name is the fallback when no popup library exists.
    PopupManager::Instance().ShowPopup(library ? library->RentalFeePopup : std::string("RentalFeePopup"),
                                       false);
}

void UIButtonOpenRentalFee::ShowStartButtonArrow() { Show(fxArrow, true); }
void UIButtonOpenRentalFee::HideStartButtonArrow() { Show(fxArrow, false); }

} // namespace game
