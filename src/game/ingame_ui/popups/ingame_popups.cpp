/*
 * Drives the popups that open over a running level: the goal slide at its start, the offers of
 * moves or items for jewels or an ad, and the quit confirmation. Goal-row popups hide every row,
 * then show the one that fits the goal count, and that row fills its own slots. Answers to ads and
 * purchases arrive later through callbacks, so handlers hold a Ref, test it, and let the closing
 * step wait until the popup is in front. Results stay behind in flags or in IngameDataStorage, to
 * be read after the popup has closed.
 */
#include "game/ingame_ui/popups/ingame_popups.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/economy/shop/payment_manager.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/goal_layout.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

using GGD = GameGlobalData;
constexpr const char* kAdFailed = "광고 보상 획득 실패.";

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

// Copies the goals by value and drops null entries, because GoalRowSlots takes plain CollectObject
// values.
std::vector<CollectObject> GoalList() {
    std::vector<CollectObject> out;
    for (const auto& g : GGD::collectList)
        if (g) out.push_back(*g);
    return out;
}

// Any popup's close clears the popup state; one that becomes current again (back from a pushed
// one, or shown after waiting) closes the board's input again.
void MarkShown() {
    // Only 0 is raised to 1; a state that is already set stays as it is.
    if (POPUP_DEFINE::POPUP_STATE == 0) POPUP_DEFINE::POPUP_STATE = 1;
}

} // namespace

void IngameGoalRowPopup::PlayPopupInAnimation() {
    MarkShown();
    PopUpForIngame::PlayPopupInAnimation();
}

void PopUpIngameItemShopMarovia::PlayPopupInAnimation() {
    MarkShown();
    PopUpForIngame::PlayPopupInAnimation();
}

void PopUpIngameItemRewardAD::PlayPopupInAnimation() {
    MarkShown();
    PopUpForIngame::PlayPopupInAnimation();
}

void PopUpExitIngame::PlayPopupInAnimation() {
    MarkShown();
    PopUpForIngame::PlayPopupInAnimation();
}

// --- the goal row -------------------------------------------------------------------------------

void UIGoalItem::LevelStart() {
    const auto& level = LobbyToLevel().loadLevelData;
    PaperCensus paper;
    // Without a loaded level both paper counts stay 0, and the slots are still filled from the
    // goal list.
    if (level) paper = CountPaper(*level, LobbyToLevel().loadSubLevelData, ingame_ui::CurrentLevel());
    // Every slot is passed on in its place, since a fill names its target by slot number.
    std::vector<eng::Object*> raw;
    for (const auto& s : slots)
        raw.push_back(s.Get());
    ApplyGoalSlots(raw, GoalRowSlots(GGD::GAME_MODE, GoalList(), paper));
}

// Has to run before ShowRow, which turns one row on but never turns another off.
void IngameGoalRowPopup::HideRows() {
    for (const auto& row : _uiGoals)
        if (row) row->GetObject().SetActive(false);
    if (goalTitle) goalTitle->SetActive(false);
}

// Turns on the row at `index` and lets it fill itself. Indices start at 0, so with four rows 0 to
// 3 are accepted, while an empty optional, -1 or 4 leaves everything hidden.
void IngameGoalRowPopup::ShowRow(std::optional<int> index) {
    // A goal count with no row of its own shows none.
    if (!index || *index < 0 || *index >= static_cast<int>(_uiGoals.size())) return;
    UIGoalItem* row = _uiGoals[static_cast<std::size_t>(*index)].Get();
    if (!row) return;
    row->GetObject().SetActive(true);
    if (goalTitle) goalTitle->SetActive(true);
    row->LevelStart();
}

namespace {
// The popup and the step are taken by value so that they live in the coroutine across its waits. A
// popup that has gone also ends the wait, as it could never come to the front again.
eng::Routine WaitCurrent(eng::Ref<PopupBase> popup, std::function<void()> step) {
    co_await eng::WaitUntil(
        [popup] { return !popup || PopupManager::Instance().GetActivePopup() == popup.Get(); });
    // Tested again after the wait, because the popup may be gone, or in front but already closing.
    if (popup && !popup->IsClosing()) step();
}
} // namespace

void RunWhenCurrent(PopupBase& popup, std::function<void()> step) {
    // With the popup already in front the step runs before this call returns, and no routine is
    // started.
    if (PopupManager::Instance().GetActivePopup() == &popup) return step();
    eng::StartRoutine(popup, WaitCurrent(eng::Ref<PopupBase>(popup), std::move(step)));
}

// --- the start slide ------------------------------------------------------------------------------

void PopUpLevelStartSlidePopUp::PopupCreated() {
    HideRows();
    GetObject().SetActive(true);
    ShowRow(GoalRowIndex(GGD::GAME_MODE, static_cast<int>(GGD::collectList.size())));
    if (otherClickCheckButton) {
        otherClickCheckButton->SetActive(true);
        // Zero alpha hides the full-screen catcher while it stays active, so it can still receive
        // the tap.
        if (auto* s = otherClickCheckButton->Get<eng::Sprite>()) s->color.a = 0.0f;
    }
    PopUpForIngame::PopupCreated();
}

void PopUpLevelStartSlidePopUp::OnEnable() {
    PopUpForIngame::OnEnable();
    // A flag left set from an earlier showing would keep both the timer and a tap from closing the
    // slide.
    _useBoost = false;
    Show(_freeBoostRoot, false);
}

void PopUpLevelStartSlidePopUp::PlayPopupInAnimation() {
    MarkShown();
    eng::Object& o = GetObject();
    const float h = o.Rect().sizeDelta.y;
    // The slide starts below the centre by half its own height plus kPopupScreenHeight; a panel
    // 600 high starts at -(300 + kPopupScreenHeight).
    o.SetLocalPosition({0.0f, -(h / 2.0f + kPopupScreenHeight), 1.0f});
    eng::Ref<PopUpLevelStartSlidePopUp> self(*this);
    // The tween's default ease; the buttons stay disabled: the slide is closed by a tap anywhere.
    _inAnimation = eng::Sequence::Create().Append(eng::Tween::LocalMove(o, {0.0f, 0.0f, 1.0f}, 0.5f));
    // The shown time counts from the end of the slide-in: 0.5 s of movement and then 2.5 s, so an
    // untouched slide begins to close after about 3 s.
    _inAnimation.OnComplete([self] {
        if (!self) return;
        self->_closeTimer = eng::Timers::After(kShownSeconds,
                                               [self] {
                                                   // The flag is read when the timer fires, so a boost
                                                   // pressed during those 2.5 s still keeps the slide
                                                   // open.
                                                   if (self && !self->_useBoost) self->Close();
                                               },
                                               {.owner = self.Get()});
    });
}

void PopUpLevelStartSlidePopUp::ClickOnOtherArea() {
    if (!_useBoost) Close();
}

void PopUpLevelStartSlidePopUp::Close() {
    // A tap and the timer can both ask for the close; the second request ends here.
    if (IsClosing()) return;
    _closeTimer.Cancel();
    PopUpForIngame::Close();
}

void PopUpLevelStartSlidePopUp::BoostByAD() {
    // Set before anything else, so that neither the timer nor a tap closes the slide while the ad
    // or the connection message is up.
    _useBoost = true;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    eng::Ref<PopUpLevelStartSlidePopUp> self(*this);
    links::RequestRewardAd(Enum_AD_Type::Booster_Slide, [self](bool result) {
        if (self) self->RunWhenCurrent([self, result] { self->RewardADResult(result); });
    });
}

void PopUpLevelStartSlidePopUp::RewardADResult(bool result) {
    // A successful ad puts the drawn item at index 0 of the start items. The slide closes on
    // either result, since the boost has switched off its other ways to end.
    if (result)
        if (IngameDataStorage* s = IngameDataStorage::Instance()) s->UseStartItems[0] = GetRandomBoostIID();
    Close();
}

void PopUpLevelStartSlidePopUp::ClosedAD() { Close(); }

// Range leaves out its upper bound, hence the 8 for a draw that ends at 7.
int PopUpLevelStartSlidePopUp::GetRandomBoostIID() { return eng::Random::Range(5, 8); }

// --- +5 moves for jewels ------------------------------------------------------------------------

void PopUpLevelFailSlide::PopupCreated() {
    // The failure is counted when the offer is created, so it counts even if the player then buys
    // moves and goes on.
    GGD::CountLevelFail(GGD::NowPlayLevel);
    HideRows();
    IsBuy = false;
    PopUpForIngame::PopupCreated();
    ShowRow(GoalRowIndex(GGD::GAME_MODE, static_cast<int>(GGD::collectList.size())));
}

void PopUpLevelFailSlide::BuyMove() {
    if (IsClosing()) return;
    PaymentManager* payment = PaymentManager::Instance();
    // The jewels are checked before the blocker goes up, so this early return leaves nothing to
    // take down.
    if (!payment || !payment->CheckJewel(kPrice)) return;
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    eng::Ref<PopUpLevelFailSlide> self(*this);
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Move5, kPrice, [self](bool) {
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType::Move5, kPrice);
        if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->boughtMove = 1;
        links::UpdateTopUIInfo();
        // The lines above work on shared state and run even if the popup has gone; the rest needs
        // the popup.
        if (!self) return;
        // Set before the close, because TakeOutcome is read once the popup has closed.
        self->IsBuy = true;
        if (IngameDataStorage* s = IngameDataStorage::Instance())
            s->SaveBigqueryData(BIGQUERY_ACTION::BUY_MOVE);
        self->RunWhenCurrent([self] { self->Close(); });
    });
}

// --- +3 moves for an ad -----------------------------------------------------------------------

void PopUpIngameMoveRewardAD::OnEnable() {
    PopUpForIngame::OnEnable();
    HideRows();
    isAdded = false;
    IngameDataStorage* s = IngameDataStorage::Instance();
    // Row i holds i + 1 slots, so the index is the goal count less one: three goals pick row 2.
    // Without storage or goals it is -1, which ShowRow turns away.
    ShowRow(static_cast<int>(s ? s->collectGoals.size() : 0) - 1);
}

void PopUpIngameMoveRewardAD::AddByAD() {
    if (IsClosing()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    eng::Ref<PopUpIngameMoveRewardAD> self(*this);
    links::RequestRewardAd(Enum_AD_Type::move3_Popup_Ingame, [self](bool result) {
        if (self) self->RunWhenCurrent([self, result] { self->RewardADResult(result); });
    });
}

void PopUpIngameMoveRewardAD::RewardADResult(bool result) {
    if (result) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
        UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::LEVEL_FAIL_MOVE_3);
        // Raised before Close so that TakeOutcome finds it afterwards; a failed ad leaves it false
        // and is logged.
        isAdded = true;
    } else {
        Logger().LogError(kAdFailed);
    }
    Close();
}

// --- the item shop ---------------------------------------------------------------------------------

void PopUpIngameItemShopMarovia::SetData(int itemId) {
    _itemID = itemId;
    const ShopItemInfo* row = ingame_ui::ShopRow(itemId);
    const ItemInfoDesc* item = ingame_ui::ItemRow(itemId);
    if (!row || !item) {
        // Nothing can be sold without both rows.
        Logger().LogError("item " + std::to_string(itemId) + " has no shop or item-table row");
        // A zero `count` makes Buy return at once, so no stale price from an earlier item can be
        // charged.
        price = count = 0;
        Close();
        return;
    }
    price = row->bundle_1_price;
    count = row->bundle_1_cnt;
    if (txtItemCount) txtItemCount->SetText(std::to_string(count));
    if (txtJewel) txtJewel->SetText(std::to_string(price));
    if (txtTitle) txtTitle->SetText(ingame_ui::ItemName(itemId));
    if (txtDesc) txtDesc->SetText(ingame_ui::ItemDescription(itemId));
    // Index 0 belongs to item 2 and index 4 to item 6; an id outside the list turns every picture
    // off.
    for (std::size_t i = 0; i < iconList.size(); ++i)
        Show(iconList[i], itemId == static_cast<int>(i) + 2);
}

void PopUpIngameItemShopMarovia::Buy() {
    if (IsClosing() || count <= 0 || buying_) return;
    eng::Ref<PopUpIngameItemShopMarovia> self(*this);
    // Raised before the call, so that an answer arriving inside BuyBundle can lower it without
    // being overwritten afterwards.
    buying_ = true;
    const bool sent = ingame_ui::BuyBundle(_itemID, price, count, Enum_JewelUseType::Ingame_Item,
                                           ingame_ui::TopBarRefresh::AfterReport, [self] {
                                               if (!self) return;
                                               self->buying_ = false;
                                               if (!self->IsClosing()) self->Close();
                                           });
    // Nothing was sent, so the flag is lowered here and Buy can be pressed again.
    if (!sent) buying_ = false;
}

void PopUpIngameItemShopMarovia::AfterBuyClose() {
    if (!IsClosing()) Close();
}

void PopUpIngameItemShopMarovia::SetMyJewel() {
    if (txtJewel) txtJewel->SetText(std::to_string(ingame_ui::Jewels()));
}

void PopUpIngameItemRewardAD::SetData(int itemId) {
    // All pictures go off first, so a second call with another item leaves no earlier one showing.
    for (const auto& icon : _icons)
        Show(icon, false);
    _itemID = itemId;
    if (itemId >= 2 && itemId - 2 < static_cast<int>(_icons.size()))
        Show(_icons[static_cast<std::size_t>(itemId - 2)], true);
}

void PopUpIngameItemRewardAD::BoostByAD() {
    if (IsClosing()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    eng::Ref<PopUpIngameItemRewardAD> self(*this);
    links::RequestRewardAd(Enum_AD_Type::Item_Popup, [self](bool result) {
        if (self) RunWhenCurrent(*self, [self, result] { self->RewardADResult(result); });
    });
}

void PopUpIngameItemRewardAD::RewardADResult(bool result) {
    if (result) {
        // The id is copied because the popup closes just below and may be gone when the reply
        // credits the item.
        const int id = _itemID;
        NetworkMessageFunctions::Net_ADReward(id, 1, [id](bool, int) { ingame_ui::AddOwned(id, 1); });
    } else {
        Logger().LogError(kAdFailed);
    }
    if (!IsClosing()) Close();
}

// --- the quit confirmation ----------------------------------------------------------------------------

void PopUpExitIngame::OnStart() {
    PopUpForIngame::OnStart();
    // At step 0 there is no streak to lose, so the warning stays hidden.
    Show(FXPartyTimeIcon, ingame_ui::PartyTimeOn() && ingame_ui::PartyTimeStep() > 0);
}

// Collects the report at the press and hands it to the closed action; whether the level counts as
// won is judged only when that action runs.
void PopUpExitIngame::GameExit() {
    if (IsClosing()) return;
    // The closed action outlives the popup: it needs nothing of it.
    NetLevelEndParams params = CreateLevelEndNetworkParams();
    SetPopupClosedAction([params] {
        // A won level must not be reported again as a loss: once its success report is out (or
        // while the win waits for its last flights) quitting only leaves. A lost level still
        // waiting for its continue offers has reported nothing yet, so it reports its loss.
        const bool won = LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::SUCCESS ||
                         LevelResultChecker::level_finish;
        if (!won) {
            ContentsData* contents = DataManager::ContentsDataInfo();
            if (ingame_ui::PartyTimeOn() && contents && contents->PartyTimeDataOnLogin)
                contents->PartyTimeDataOnLogin->LastStepJustBeforeLoss =
                    contents->PartyTimeDataOnLogin->oneClearStep;
            // The captured `params` is const inside the lambda, so a local copy takes the fresh
            // event list, which now holds the QUIT entry saved just below this line.
            NetLevelEndParams p = params;
            if (IngameDataStorage* s = IngameDataStorage::Instance()) {
                s->SaveBigqueryData(BIGQUERY_ACTION::QUIT);
                p.bigQuery = s->BigQueriesDatas();
            }
            NetworkMessageFunctions::Net_LevelEnd(p, {});
        }
        // Won or lost, the way out is the same, and it does not wait for an answer to the report.
        if (GameManager* flow = InScene<GameManager>()) flow->GameOptionQuit();
    });
    Close();
}

// Describes a loss with no coins. Each source that is missing, such as the storage, leaves its
// fields at their defaults.
NetLevelEndParams PopUpExitIngame::CreateLevelEndNetworkParams() const {
    NetLevelEndParams p;
    const auto& level = LobbyToLevel().loadLevelData;
    p.gid = level ? level->gid : GGD::NowPlayLevel;
    p.gameResult = false;
    p.earnCoins = 0;
    if (GameInfoContainer* info = DataManager::GameInfo())
        p.tableVersion = info->GetTableVersion(Enum_TableType::GameResulCalcTable);
    if (IngameDataStorage* s = IngameDataStorage::Instance()) {
        p.remainMoves = s->moveCount.Value();
        p.ingameItem1 = s->ingameItem1;
        p.ingameItem2 = s->ingameItem2;
        p.ingameItem3 = s->ingameItem3;
        p.ingameItem4 = s->ingameItem4;
        p.addMove3 = s->addMove3;
        p.addMove5 = s->addMove5;
        p.bigQuery = s->BigQueriesDatas();
    }
    return p;
}

} // namespace game
