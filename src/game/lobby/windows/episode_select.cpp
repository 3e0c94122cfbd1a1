/*
 * Runs the episode select screens. A controller makes its window on first use and hands it the
 * career or special progress list, and the window copies the entries into its carousel. Cells read
 * their entry back through Info() to set texts, marks, lock and enter button. A tap on a focused,
 * settled cell goes through EnterOrFetch, which either fetches the asset bundle or fires the click
 * event, registered with an action that ends in the controller's SwitchEpisode. Once the episode
 * data is loaded, OnEpisodeLoadDone closes the window. Callbacks that may run late hold an
 * eng::Ref and test it first.
 */
#include "game/lobby/windows/episode_select.h"

#include "engine/io/text_format.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/data/lobby_hooks.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/windows/episode_window.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/notifications/local_push_notification.h"

#include <cmath>

namespace game {

namespace {
// Function-local static, so the log is built on first use and does not depend on the order in
// which globals are constructed.
TLog& SelectLog() {
    static TLog log("UIEpisodeSelectWindow", true);
    return log;
}
void ConnectionLost() { PopupManager::Instance().ShowPopup("PopUpConnectionLost", false); }
// True when the cell has settled in the middle of the carousel. The small tolerance absorbs float
// error from the scroll: an offset of -0.004 counts as settled, 0.3 does not. Both OnClick methods
// use it to ignore taps while the carousel is still moving.
bool AtRest(const UICoverflowCellBase& cell) { return std::abs(cell.FlowIndexOffset) < 0.01f; }
} // namespace

// --- windows ----------------------------------------------------------------------------------------

void UIEpisodeSelectWindow::Init() {
    auto& r = GetObject().Rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.anchoredPosition = {0.0f, 0.0f};
    r.sizeDelta = {0.0f, 0.0f};
    GetObject().SetLocalScale(1.0f);
    if (coverFlow) coverFlow->dragEnabled = false;
    GetObject().SetActive(false);
}

void UIEpisodeSelectWindow::CreateCells(const std::vector<EpisodeProgressInfo>& list) {
    if (!coverFlow) return;
    // Each std::any holds its own copy of an EpisodeProgressInfo. Cells therefore do not see later
    // changes in the progress data until a new list is passed in, and Info() depends on exactly
    // this stored type.
    std::vector<std::any> data(list.begin(), list.end());
    coverFlow->SetData(std::move(data));
}

void UIEpisodeSelectWindow::OpenEpisodeSelectWindow(const std::vector<EpisodeProgressInfo>& list,
                                                    SwitchAction action) {
    // Read before CreateCells, which fills the carousel and would make this true on the first
    // opening as well. It limits the forced refresh below to reopenings, where existing cells
    // could still show old progress.
    bool hadData = coverFlow && !coverFlow->Data().empty();
    // Shown before its cells take their data again: a hidden cell cannot fetch its picture.
    GetObject().SetActive(true);
    CreateCells(list);
    if (hadData && coverFlow) coverFlow->UpdateAllCellsData();
    RegisterCloseButtonEvent(eng::Callback<>(this, &UIEpisodeSelectWindow::OnClose));
    if (coverFlow) coverFlow->RegClickEvent(std::move(action));
    // Opens on the player's last career episode; the special window picks its cell with
    // GetCurrentEpisodeIndex instead. With no progress data the carousel's selection is left
    // alone.
    if (auto* career = DataManager::EpisodeProgress(); career && coverFlow)
        coverFlow->SelectCellIndex(GetLastEpisodeIndex(*career));
    if (coverFlow) coverFlow->dragEnabled = true;
    GetObject().SetActive(true);
    UILobbyMain::HideBars();
}

void UISpecialEpisodeSelectWindow::OpenEpisodeSelectWindow(const std::vector<EpisodeProgressInfo>& list,
                                                           SwitchAction action) {
    CreateCells(list);
    // Live cells keep what they showed: a house cleared since the last opening takes its mark here.
    if (coverFlow) coverFlow->UpdateAllCellsData();
    if (coverFlow) coverFlow->dragEnabled = true;
    GetObject().SetActive(true);
    RegisterCloseButtonEvent(eng::Callback<>(this, &UIEpisodeSelectWindow::OnClose));
    if (coverFlow) coverFlow->RegClickEvent(std::move(action));
    if (auto* special = DataManager::SpecialEpisodeProgress(); special && coverFlow)
        coverFlow->SelectCellIndex(GetCurrentEpisodeIndex(*special));
    UILobbyMain::HideBars();
}

// Undoes what opening did: dragging, visibility, the close button event and the lobby bars. It
// runs both for the close button and when OnEpisodeLoadDone shuts the window after a switch.
void UIEpisodeSelectWindow::OnClose() {
    if (coverFlow) coverFlow->dragEnabled = false;
    GetObject().SetActive(false);
    RemoveCloseButtonEvent();
    UILobbyMain::ShowBars(false);
    if (onCloseNotify) {
        // Calls a copy, so the running function object stays alive even if the callback replaces
        // or clears onCloseNotify. The window is already hidden and the bars are back when the
        // listener runs.
        auto notify = onCloseNotify;
        notify();
    }
}

// --- cells --------------------------------------------------------------------------------------------

void EpisodeCellParts::OnCreated() {
    // Must be taken before the first SetSorting, which overwrites the canvas order; later calls
    // add to this stored base.
    if (myCanvas) defaultSortingOrder = myCanvas->sortingOrder;
}

// The pointer form of any_cast gives null instead of throwing when Data is empty or holds another
// type, so callers test the result. The pointer leads into Data itself and must not be kept after
// Data is replaced.
const EpisodeProgressInfo* EpisodeCellParts::Info() const {
    return std::any_cast<EpisodeProgressInfo>(&Data);
}

void EpisodeCellParts::SetSorting(bool raised) {
    if (!myCanvas) return;
    myCanvas->overrideSorting = true;
    // Computed from the stored base, so repeated focus changes do not add up: with a base of 5 the
    // order is 6 when raised and 5 otherwise, however often this is called.
    myCanvas->sortingOrder = defaultSortingOrder + (raised ? 1 : 0);
}

// Fills title and description from the term table. An episode without a title shows "Coming Soon"
// and no description, even if a description exists; one with a title but no description text gets
// a blank rather than the raw key.
void EpisodeCellParts::SetTexts(int code) {
    std::string titleKey = EpisodeTitleKey(code), descKey = EpisodeDescKey(code);
    std::string title = LocalizationText::GetText(titleKey), desc = LocalizationText::GetText(descKey);
    // The term table answers nothing (or the key itself) when there is no text.
    if (title.empty() || title == titleKey) {
        title = "Coming Soon";
        desc.clear();
    } else if (desc == descKey) {
        desc.clear();
    }
    if (textTitle) textTitle->SetText(title);
    // Long descriptions read better on two lines of similar length.
    if (desc.size() > 40 && desc.find('\n') == std::string::npos) {
        std::size_t mid = desc.size() / 2, best = std::string::npos;
        // Finds the space nearest the middle and turns it into the line break. With 50 bytes the
        // middle is 25; spaces at 20 and 28 lie 5 and 3 away, so 28 wins. The strict comparison
        // keeps the earlier space on a tie. Text without a space stays on one line. Sizes are in
        // bytes, so non-ASCII text passes the 40 limit with fewer characters.
        for (std::size_t i = 0; i < desc.size(); ++i)
            if (desc[i] == ' ' && (best == std::string::npos ||
                                   (i > mid ? i - mid : mid - i) < (best > mid ? best - mid : mid - best)))
                best = i;
        if (best != std::string::npos) desc[best] = '\n';
    }
    if (textDesc) textDesc->SetText(desc);
}

// Resets and hides the download bar, or shows it. When shown offline the bar is full and reads
// "Offline"; online it starts empty with a blank text until OnProgress brings the first figure.
void EpisodeCellParts::SetUIForAssetBundleDownload(bool isStart) {
    if (!downloadSlider) return;
    if (!isStart) {
        downloadSlider->SetValueWithoutNotify(0.0f);
        downloadSlider->GetObject().SetActive(false);
        if (downloadProgressText) downloadProgressText->GetObject().SetActive(false);
        return;
    }
    downloadSlider->GetObject().SetActive(true);
    if (downloadProgressText) downloadProgressText->GetObject().SetActive(true);
    bool offline = GlobalFunctions::IsOffline();
    downloadSlider->SetValueWithoutNotify(offline ? 1.0f : 0.0f);
    if (downloadProgressText) downloadProgressText->SetText(offline ? "Offline" : "");
}

void EpisodeCellParts::OnProgress(float p) {
    if (!downloadProgressText) return;
    if (downloadSlider) downloadSlider->SetValueWithoutNotify(p);
    // The cast drops the fraction: 0.427 shows as 42%, and 100% appears only once p reaches 1.
    downloadProgressText->SetText(std::to_string(static_cast<int>(p * 100.0f)) + "%");
}

// Callers must have checked that OnClickEvent is set, since the downloaded branch calls it without
// a test. The kind is 0 for career and 1 for special episodes.
void EpisodeCellParts::EnterOrFetch(CellClickParam param, int kind, const std::string& bundleName, int code,
                                    bool popupWhenOffline, const std::function<void()>& onFetch) {
    if (EpisodeAssetManager::IsDownloadedEpisode(param.episodeID, param.episodeSubID, kind)) {
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker(false);
        SelectLog().Log("click : " + std::to_string(Index));
        // A copy is called so that the handler outlives the call even if the click event is
        // registered anew or cleared while the episode switch runs.
        auto handler = OnClickEvent;
        handler(this, &param);
        return;
    }
    SetUIForAssetBundleDownload(true);
    // Leaves before onFetch, so a career cell is not marked as downloading when no download starts
    // and a later tap can try again.
    if (GlobalFunctions::IsOffline()) {
        if (popupWhenOffline) ConnectionLost();
        return;
    }
    // Comes before the request on purpose: if the bundle were delivered inside GetAssetBundle,
    // OnCompleteDownload would clear the downloading flag, and setting it afterwards would leave
    // the cell blocked.
    if (onFetch) onFetch();
    // A download that ends after the cell is gone touches nothing.
    eng::Ref<EpisodeCellParts> self(this);
    AssetBundleDataManager::Instance()->GetAssetBundle(
        bundleName,
        [self](float p) {
            if (self) self->OnProgress(p);
        },
        [self](const AssetBundleDataManager::BundleRef& bundle) {
            if (self) self->OnCompleteDownload(bundle);
        },
        code);
}

void EpisodeCellParts::OnSelectCell() {
    if (!OnClickEvent) return;
    // Sends a default parameter without the confirmation flag or episode numbers that the enter
    // path fills in, so the handler can tell selecting a cell from entering its episode.
    CellClickParam param;
    auto handler = OnClickEvent;
    handler(this, &param);
}

void UIEpisodeSelectCell::SetData(const std::any& data) {
    UICoverflowCellBase::SetData(data);
    const EpisodeProgressInfo* info = Info();
    if (!info) return;
    int code = info->episodeCode;
    if (dtEpisodeImage) dtEpisodeImage->SetImage(GlobalFunctions::GetEpisodeImageURI(code));
    // Shows whatever the term table has now. The text is set again once the episode's script file
    // is loaded from the cache or, failing that, downloaded, so a cell may change from "Coming
    // Soon" to its real title.
    SetEpisodeText();
    eng::Ref<UIEpisodeSelectCell> self(this);
    if (LocalizationText::IsCachedEpisodeScriptTextFile(code)) {
        DownloadLanguageText::Instance()->LoadTextData(code);
        SetEpisodeText();
    } else {
        DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(code, [self](bool ok) {
            if (self && ok) self->SetEpisodeText();
        });
    }
    if (completeObj) completeObj->SetActive(IsClear(*info));
    bool enterable = IsAbleToEnter(*info);
    if (lockObj) lockObj->SetActive(!enterable);
    SetUIForAssetBundleDownload(false);
    // A cell can be given data many times. Stopping the old countdown first keeps two timers from
    // running on one cell, or one from running on after the cell is no longer gated.
    timer_.Stop();
    // An episode that is open but short of lives: the lock, countdown, buy and ad controls all
    // show in place of the enter button. It returns early, so the code below that hides them is
    // not reached.
    if (enterable && IsLifeGated()) {
        if (buttonEnterEnabled) buttonEnterEnabled->SetActive(false);
        if (buttonEnterDisabled) buttonEnterDisabled->SetActive(true);
        for (auto* o : {lockObj.Get(), objTimer.Get(), buttonBuy.Get(), buttonAd.Get()})
            if (o) o->SetActive(true);
        if (txtTimer) txtTimer->GetObject().SetActive(true);
        timer_ = eng::StartRoutine(*this, CoTimer(this));
        SetNextLocalPushEpTitle();
        return;
    }
    if (enterable) {
        if (buttonEnterEnabled) buttonEnterEnabled->SetActive(true);
        if (buttonEnterDisabled) buttonEnterDisabled->SetActive(false);
        if (lockObj) lockObj->SetActive(false);
    }
    for (auto* o : {objTimer.Get(), buttonBuy.Get(), buttonAd.Get()})
        if (o) o->SetActive(false);
    if (txtTimer) txtTimer->GetObject().SetActive(false);
    // Has the last word on the enter button: an enterable cell out of focus was just given the
    // enabled button, and this swaps it for the disabled one and sets the sorting to match.
    CurrentFocused(AmIFocused);
}

// Holds back an enterable episode while fewer than 4 lives are left: 3 gates it, 4 does not. It
// applies only above the code limit and while HaveToPlayPrologueCutscene is true for the episode.
// Without a life system nothing is gated.
bool UIEpisodeSelectCell::IsLifeGated() const {
    const EpisodeProgressInfo* info = Info();
    auto* lives = LifeSystem::Instance();
    return info && IsAbleToEnter(*info) && HaveToPlayPrologueCutscene(*info) && info->episodeCode > 10012 &&
           lives && lives->CurrentLifeCount() < 4;
}

void UIEpisodeSelectCell::SetEpisodeText() {
    const EpisodeProgressInfo* info = Info();
    if (!info || !textTitle || !textDesc) return;
    SetTexts(info->episodeCode);
}

// Remembers the focus because SetData replays it and OnClick demands it. The enabled and disabled
// buttons are set as opposites, so one of the two shows, and an open focused cell is drawn one
// step above its base order.
void UIEpisodeSelectCell::CurrentFocused(bool isFocused) {
    AmIFocused = isFocused;
    const EpisodeProgressInfo* info = Info();
    bool open = isFocused && info && IsAbleToEnter(*info) && !IsLifeGated();
    SetSorting(open);
    if (buttonEnterEnabled) buttonEnterEnabled->SetActive(open);
    if (buttonEnterDisabled) buttonEnterDisabled->SetActive(!open);
}

void UIEpisodeSelectCell::OnClick() {
    const EpisodeProgressInfo* info = Info();
    if (isDownloading || !OnClickEvent || !AmIFocused || !AtRest(*this) || !info) return;
    auto* career = DataManager::EpisodeProgress();
    // The last reached episode itself may be entered; a higher code is refused. Without career
    // progress no tap gets through.
    if (!career || info->episodeCode > career->lastEpisodeCode) return;
    CellClickParam param{.IsConfirmation = true,
                         .episodeID = CareerEpisodeNo(info->episodeCode),
                         .episodeSubID = EpisodeSubNo(info->episodeCode)};
    eng::Ref<UIEpisodeSelectCell> self(this);
    EnterOrFetch(param, 0, GlobalFunctions::GetEpisodeAssetFileName(param.episodeID, param.episodeSubID),
                 info->episodeCode, true, [self] {
                     if (self) self->isDownloading = true;
                 });
}

void UIEpisodeSelectCell::OnCompleteDownload(const std::shared_ptr<LoadedAssetBundle>& bundle) {
    // Cleared first, before the early return, so success, failure or a missing progress label all
    // let the cell be tapped again. Success hides the bar but does not enter the episode; that
    // takes another tap.
    isDownloading = false;
    if (!downloadProgressText) return;
    if (bundle) {
        SetUIForAssetBundleDownload(false);
        return;
    }
    downloadProgressText->SetText("Offline");
    if (downloadSlider) downloadSlider->SetValueWithoutNotify(1.0f);
    ConnectionLost();
}

// Ticks once a second. The Ref is a by-value parameter and so lives in the coroutine's own frame;
// the loop ends when the cell is gone, and data that is missing or no longer enterable ends it
// too.
eng::Routine UIEpisodeSelectCell::CoTimer(eng::Ref<UIEpisodeSelectCell> self) {
    while (self) {
        const EpisodeProgressInfo* info = self->Info();
        if (!info || !IsAbleToEnter(*info)) co_return;
        auto* lives = LifeSystem::Instance();
        int count = lives ? lives->CurrentLifeCount() : 0;
        if (count > 3) {
            for (auto* o :
                 {self->lockObj.Get(), self->objTimer.Get(), self->buttonBuy.Get(), self->buttonAd.Get()})
                if (o) o->SetActive(false);
            if (self->txtTimer) self->txtTimer->GetObject().SetActive(false);
            if (self->buttonEnterEnabled) self->buttonEnterEnabled->SetActive(true);
            if (self->buttonEnterDisabled) self->buttonEnterDisabled->SetActive(false);
        }
        if (self->txtTimer && lives)
            self->txtTimer->SetText(
                GlobalFunctions::GetTimeString(lives->LifeRemainSec() + (3 - count) * 3600));
        co_await eng::Seconds(1.0f);
    }
}

// Hands the gated episode's title to both push message objects. When the table just returns the
// key, the title is emptied so the raw key does not end up in a notification.
void UIEpisodeSelectCell::SetNextLocalPushEpTitle() {
    const EpisodeProgressInfo* info = Info();
    if (!textTitle || !info) return;
    std::string key = EpisodeTitleKey(info->episodeCode);
    std::string title = LocalizationText::GetText(key);
    if (title == key) title.clear();
    if (auto* m = MaroviaLifePushMessages::Instance()) m->NextEpTitle = title;
    if (auto* k = KestranyLifePushMessages::Instance()) k->NextEpTitle = title;
}

void UIEpisodeSelectCell::ClickAd() {
    if (isAdClicked) return;
    // Blocks further taps while an ad request is under way. Each way out must clear it: the
    // offline and no-ad branches do so here, and a request that was sent does so in
    // RewardADResult.
    isAdClicked = true;
    if (GlobalFunctions::IsOffline()) {
        isAdClicked = false;
        ConnectionLost();
        return;
    }
    eng::Ref<UIEpisodeSelectCell> self(this);
    // Whichever path is taken, a ready ad or the wait popup, reports to the same RewardADResult.
    // The return after the first path means the callback is moved from once.
    AdResultCallback result = [self](bool ok) {
        if (self) self->RewardADResult(ok);
    };
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    if (ads && ads->IsReadyRewardAD()) {
        ads->RewardADRequest(Enum_AD_Type::Episode_reward, std::move(result));
        return;
    }
    // No ad loaded: the offer ends here and the wait popup takes over.
    isAdClicked = false;
    AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type::Episode_reward);
    PopupRewardADWait::Open(Enum_AD_Type::Episode_reward, std::move(result));
}

// The flag is cleared before the result is looked at, so a failed ad can be tried again at once.
// Success reports the view to the server, counts it against the ad limit and adds one life; a
// running CoTimer picks up the new count on its next tick.
void UIEpisodeSelectCell::RewardADResult(bool ok) {
    isAdClicked = false;
    if (!ok) {
        SelectLog().LogError("광고 보상 획득 실패");
        return;
    }
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::LIFE_ZERO);
    if (auto* lives = LifeSystem::Instance()) lives->AddLife(1);
}

void UIEpisodeSelectCell::ClickBuy() {
    auto* lives = LifeSystem::Instance();
    if (!lives || lives->CurrentLifeCount() > 3) return;
    lives->AddLife(4);
    if (UserInfo* me = DataManager::MyInfo()) me->AddPayCount();
}

void UISpecialEpisodeSelectCell::SetData(const std::any& data) {
    UICoverflowCellBase::SetData(data);
    const EpisodeProgressInfo* info = Info();
    if (!info) return;
    int code = info->episodeCode;
    if (dtEpisodeImage) dtEpisodeImage->SetImage(GlobalFunctions::GetEpisodeImageURI(code));
    std::string sprite = "Img_episode_" + std::to_string(code);
    // The atlas is asked first, for example for "Img_episode_20001" with code 20001, so a missing
    // picture leaves the current sprite in place.
    if (episodeImage && eng::SpriteAtlas::TryFind(sprite)) episodeImage->SetSprite(sprite);
    SetTexts(code);
    if (completeObj) completeObj->SetActive(IsClear(*info));
    if (lockObj) lockObj->SetActive(!info->isOpened);
    SetUIForAssetBundleDownload(false);
    CurrentFocused(AmIFocused);
}

void UISpecialEpisodeSelectCell::CurrentFocused(bool isFocused) {
    AmIFocused = isFocused;
    const EpisodeProgressInfo* info = Info();
    // Special episodes open by the isOpened flag alone; there is no life gate here, unlike the
    // career cell.
    bool open = isFocused && info && info->isOpened;
    SetSorting(open);
    if (buttonEnterEnabled) buttonEnterEnabled->SetActive(open);
    if (buttonEnterDisabled) buttonEnterDisabled->SetActive(!open);
}

void UISpecialEpisodeSelectCell::OnClick() {
    const EpisodeProgressInfo* info = Info();
    if (!OnClickEvent || !AmIFocused || !AtRest(*this) || !info || !info->isOpened) return;
    SelectLog().Log(eng::Format("포커싱된 상태에서 선택 완료됨. : {0}, {1}, {2}", info->episodeCode,
                                FlowIndexOffset, Snap ? "True" : "False"));
    CellClickParam param{.IsConfirmation = true,
                         .episodeID = SpecialEpisodeNo(info->episodeCode),
                         .episodeSubID = EpisodeSubNo(info->episodeCode)};
    std::string name = GlobalFunctions::GetSpecialEpisodeAssetFileName(param.episodeID, param.episodeSubID);
    // Offline the bar alone says so; there is no download flag, so a second tap fetches again.
    EnterOrFetch(param, 1, name, info->episodeCode, false, [name] {
        SelectLog().Log("UISpecialEpisodeSelectCell::" + name + "Episode Asset Bundle Download Start");
    });
}

void UISpecialEpisodeSelectCell::OnCompleteDownload(const std::shared_ptr<LoadedAssetBundle>& bundle) {
    if (!downloadProgressText) return;
    if (bundle) SetUIForAssetBundleDownload(false);
}

void UIToggleEpisodeType::OnStart() {
    // Hidden before the check, so the mark stays off when the progress data is not there. OnClick
    // hides it without storing anything, so it returns at the next start if HasNewEpisode still
    // holds.
    if (iconNew) iconNew->SetActive(false);
    bool isNew = false;
    if (episodeType == EPISODE_TYPE::SPECIAL) {
        if (auto* s = DataManager::SpecialEpisodeProgress()) isNew = HasNewEpisode(*s);
    } else if (auto* c = DataManager::EpisodeProgress()) {
        isNew = HasNewEpisode(*c);
    }
    if (iconNew && isNew) iconNew->SetActive(true);
}

void UIToggleEpisodeType::OnClick() {
    if (iconNew) iconNew->SetActive(false);
}

// --- controllers ------------------------------------------------------------------------------------

UIEpisodeSelectWindow* EpisodeCoverFlowControllerBase::EpisodeWindow() {
    // Builds the window while the reference is empty and returns the same one afterwards. Null
    // means the template could not be made or has no window component, so callers must check.
    if (!uiEpisodeSelectWindow) {
        eng::Object* made = eng::Object::Instantiate(prefEpisodeSelectWindow, windowParent.Get());
        if (!made) return nullptr;
        uiEpisodeSelectWindow = made->Get<UIEpisodeSelectWindow>();
        if (!uiEpisodeSelectWindow) return nullptr;
        uiEpisodeSelectWindow->Init();
        eng::Ref<EpisodeCoverFlowControllerBase> self(this);
        uiEpisodeSelectWindow->onCloseNotify = [self] {
            if (self) self->EpisodeWindowClosed();
        };
        // Told last, so listeners receive a window that is already laid out, hidden and wired to
        // report its closing.
        if (onWindowMade) onWindowMade(*uiEpisodeSelectWindow);
    }
    return uiEpisodeSelectWindow.Get();
}

void EpisodeCoverFlowControllerBase::OpenEpisodeWindow() {
    // Runs before this window opens and registers its own close event.
    BackButtonHandler::Instance()->ExecuteAll();
    if (!EpisodeWindow()) return;
    // The special window fills its cells before it activates itself, and a hidden cell cannot
    // fetch its picture; activating the window here has its cells visible in time.
    uiEpisodeSelectWindow->GetObject().SetActive(true);
    AppEventManager::AppEvent_BUTTON_CLICKED(IsCareer() ? Enum_AppEvent_ButtonType::Episode
                                                        : Enum_AppEvent_ButtonType::Episode_Special);
    SelectLog().Log("OnOpenEpisodeSelect");
    const std::vector<EpisodeProgressInfo>* list = ProgressList();
    eng::Ref<EpisodeCoverFlowControllerBase> self(this);
    // The conditional yields a temporary copy of the list, or an empty one without progress data.
    // It lasts until the call returns, which is enough because CreateCells copies the entries
    // again.
    uiEpisodeSelectWindow->OpenEpisodeSelectWindow(list ? *list : std::vector<EpisodeProgressInfo>{},
                                                   [self](int no, int sub, bool user) {
                                                       if (self) self->SwitchEpisode(no, sub, user);
                                                   });
}

void EpisodeCoverFlowControllerBase::SetActive(bool active) {
    if (uiEpisodeSelectWindow) uiEpisodeSelectWindow->GetObject().SetActive(active);
}

void EpisodeCoverFlowControllerBase::OnEpisodeLoadDone() {
    // The login scene is still there when the first episode load after launch ends. Its startup
    // work, closing the blocker and logging the funnel step, ends with destroying the scene, so
    // later switches skip this block. Fetching later episodes and marking the first lobby are left
    // to the career controller.
    if (eng::Object* login = eng::World::FindObject("LoginScene")) {
        if (IsCareer())
            if (auto* career = DataManager::EpisodeProgress())
                EpisodeAssetManager::CheckAndDownloadLatterEpisodes(career->lastEpisodeCode);
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("03. Loading Resources Finished");
        eng::Object::Destroy(login);
        if (IsCareer()) DataManager::IsFirstLobbyOnThisSession = true;
    }
    // Tested for visibility because OnClose also brings back the lobby bars and dispatches CLOSE,
    // which should not happen for a window that was not open.
    if (uiEpisodeSelectWindow && uiEpisodeSelectWindow->GetObject().ActiveInHierarchy())
        uiEpisodeSelectWindow->OnClose();
}

const std::vector<EpisodeProgressInfo>* UICareerEpisodeCoverFlowController::ProgressList() const {
    auto* c = DataManager::EpisodeProgress();
    return c ? &c->episodeProgressInfo : nullptr;
}
const std::vector<EpisodeProgressInfo>* UISpecialEpisodeCoverFlowController::ProgressList() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c ? &c->episodeProgressInfo : nullptr;
}

void UICareerEpisodeCoverFlowController::OnlyFirstCalledAfterGameRun() {
    DataManager::IsFirstLobbyOnThisSession = true;
}

// Starts the load and reports the switch to the server without waiting for OnEpisodeLoadDone. The
// server is told even if no data container is set.
void UICareerEpisodeCoverFlowController::SwitchEpisode(int no, int sub, bool user) {
    eng::Ref<UICareerEpisodeCoverFlowController> self(this);
    if (episodeDataContainer)
        episodeDataContainer->LoadEpisodeData(
            no, sub, uiSlotItemSelectWindow.Get(),
            [self] {
                if (self) self->OnEpisodeLoadDone();
            },
            user);
    NetworkMessageFunctions::Net_SwitchEpisode(GlobalFunctions::GetEpisodeCode(no, sub),
                                               EPISODE_TYPE::CAREER);
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::CAREER;
}

void UISpecialEpisodeCoverFlowController::SwitchEpisode(int no, int sub, bool user) {
    // Set before the load starts, so code running inside the load call already sees the special
    // type.
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::SPECIAL;
    eng::Ref<UISpecialEpisodeCoverFlowController> self(this);
    if (episodeDataContainer)
        episodeDataContainer->LoadEpsodeData(
            no, sub, uiSlotItemSelectWindow.Get(),
            [self] {
                if (self) self->OnEpisodeLoadDone();
            },
            user);
    NetworkMessageFunctions::Net_SwitchEpisode(GlobalFunctions::GetEpisodeCode(no, sub),
                                               EPISODE_TYPE::SPECIAL);
}

} // namespace game
