/*
 * Picks a start booster to push and carries the player's answer to the start buttons. Check
 * decides whether an offer is due; the recommendation popup then chooses a booster through
 * BoosterByCount and either queues its id or sells a bundle first. Both ways leave the id in
 * LobbyToLevel().recommendBoosetIID, which the matching UIBooster reads and clears in its Init.
 * The shop popup sells one bundle of the booster given to SetIID, and the shake controller uses
 * the same count rule to draw attention to a button.
 */
#include "game/ingame_ui/boosters/booster_popups.h"

#include "engine/render/label.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/messages/net_requests.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

int Lives() {
    LifeSystem* lives = LifeSystem::Instance();
    return lives ? lives->CurrentLifeCount() : 0;
}

const LevelData* Loaded() {
    const auto& level = LobbyToLevel().loadLevelData;
    return level ? &*level : nullptr;
}

} // namespace

std::optional<BOOSTER_IID> BoosterByCount(bool needUnlocked) {
    std::optional<BOOSTER_IID> best;
    int bestCount = 0;
    for (BOOSTER_IID id : kOrderBoosters) {
        const int n = ingame_ui::OwnedCount(static_cast<int>(id));
        if (n <= 0) continue;
        if (needUnlocked) {
            std::optional<int> unlock = ingame_ui::UnlockLevel(static_cast<int>(id));
            if (!unlock || ingame_ui::CurrentLevel() < *unlock) continue;
        }
        // Strictly greater, so a tie keeps the earlier entry of kOrderBoosters: WILD 2, TNT 5,
        // ROCKET 5 gives TNT.
        if (n > bestCount) {
            best = id;
            bestCount = n;
        }
    }
    return best;
}

// --- the decision ------------------------------------------------------------------------------

bool BoosterRecommendPopUpChecker::IsLevelEnough() const {
    const LevelData* level = Loaded();
    return level && level->gid >= GameOptionInfo::recommend_booster_level;
}

bool BoosterRecommendPopUpChecker::IsLevelFail3() const {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    const int n = stats ? stats->level_fail_continue_count : 0;
    // Zero is excluded first because 0 % 3 is also 0; the counts that pass are 3, 6, 9 and so on.
    return n > 0 && n % 3 == 0;
}

bool BoosterRecommendPopUpChecker::IsLifeOnlyOne() const { return Lives() == 1; }

bool BoosterRecommendPopUpChecker::IsHardLevel() const {
    const LevelData* level = Loaded();
    // The last-life test is part of this answer, so a hard level with two lives left gives false.
    return IsLifeOnlyOne() && level && level->isHardLevel;
}

bool BoosterRecommendPopUpChecker::HasPopUpHistoryLevel() const {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    const LevelData* level = Loaded();
    return stats && level && stats->boosterRecommendLastLevel == level->gid;
}

// Has a side effect: a true answer stores the level's gid, so call it once per decision. On a hard
// level a second call would see that gid and could answer false.
bool BoosterRecommendPopUpChecker::Check() {
    if (!IsLevelEnough()) return false;
    // The every-third-failure offer ignores the history, while the hard-level offer is held back
    // as long as the stored gid is this level's. An offer of either kind writes that gid, so one
    // made for failures also silences the hard-level one.
    const bool offer = IsLevelFail3() || (IsHardLevel() && !HasPopUpHistoryLevel() && IsLifeOnlyOne());
    if (offer)
        if (UserStatisticInfo* stats = DataManager::StatisticInfo(); stats && Loaded())
            stats->boosterRecommendLastLevel = Loaded()->gid;
    return offer;
}

// --- the recommendation popup -------------------------------------------------------------------

void PopUpBoosterRecommend::OnStart() {
    PopUpForIngame::OnStart();
    // The order matters: the icons are hidden, then SetBooster picks targetBooster and shows its
    // icon, and CheckUseState reads that id to choose between Use and Buy.
    GetBoostersInfo();
    SetBooster();
    CheckUseState();
}

// The counts are read live from the player's records (none counts as 0), so only the icons are
// set up here.
void PopUpBoosterRecommend::GetBoostersInfo() {
    for (BOOSTER_IID id : kOrderBoosters)
        if (auto it = iconBoosters.find(static_cast<int>(id)); it != iconBoosters.end())
            Show(it->second, false);
}

void PopUpBoosterRecommend::SetBooster() {
    targetBooster = GetBoosterByCount();
    if (auto it = iconBoosters.find(targetBooster); it != iconBoosters.end()) Show(it->second, true);
}

int PopUpBoosterRecommend::GetBoosterByCount() {
    if (std::optional<BOOSTER_IID> pick = BoosterByCount(true)) return static_cast<int>(*pick);
    return static_cast<int>(kOrderBoosters[static_cast<std::size_t>(eng::Random::Range(0, 3))]);
}

void PopUpBoosterRecommend::CheckUseState() {
    Show(btnUse, false);
    Show(btnBuy, false);
    Show(txtBundleCount, false);
    if (ingame_ui::OwnedCount(targetBooster) > 0) {
        Show(btnUse, true);
        return;
    }
    const ShopItemInfo* row = ingame_ui::ShopRow(targetBooster);
    // Without a shop row the popup still shows price 0 and x0; OnClickBuy then logs and closes
    // instead of buying.
    if (txtPrice) txtPrice->SetText(std::to_string(row ? row->bundle_1_price : 0));
    if (txtBundle) txtBundle->SetText("x" + std::to_string(row ? row->bundle_1_cnt : 0));
    Show(btnBuy, true);
    Show(txtBundleCount, true);
}

void PopUpBoosterRecommend::OnUse() {
    if (IsClosing()) return;
    // Only the id is stored here; the selection is tried later, when the matching UIBooster runs
    // Init.
    LobbyToLevel().recommendBoosetIID = targetBooster;
    Close();
}

void PopUpBoosterRecommend::OnClickBuy() {
    if (IsClosing()) return;
    const ShopItemInfo* row = ingame_ui::ShopRow(targetBooster);
    if (!row) {
        TLog("PopUpBoosterRecommend").LogError("no shop row for booster " + std::to_string(targetBooster));
        Close();
        return;
    }
    eng::Ref<PopUpBoosterRecommend> self(*this);
    // Copied so that the purchase callback can store the id even if the popup has been destroyed
    // by then.
    const int id = targetBooster;
    ingame_ui::BuyBundle(id, row->bundle_1_price, row->bundle_1_cnt, Enum_JewelUseType::Booster,
                         ingame_ui::TopBarRefresh::BeforeReport, [self, id] {
                             LobbyToLevel().recommendBoosetIID = id;
                             if (self && !self->IsClosing()) self->Close();
                         });
}

// --- the booster shop ---------------------------------------------------------------------------

void PopUpBoosterShop::OnCreated() {
    DefaultPopup::OnCreated();
    // One and a half popup heights above the resting position (0, 0, 0), the point the entry
    // animation slides down from.
    startPos = {0.0f, 1.5f * kPopupScreenHeight, 0.0f};
}

void PopUpBoosterShop::PlayPopupInAnimation() {
    GetObject().SetActive(true);
    GetObject().SetLocalPosition(startPos);
    eng::Ref<PopUpBoosterShop> self(*this);
    _inAnimation = eng::Sequence::Create().Append(
        eng::Tween::LocalMove(GetObject(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(eng::Ease::OutExpo));
    _inAnimation.OnComplete([self] {
        if (self) self->EnableButtons(true);
    });
}

void PopUpBoosterShop::SetIID(int iid) {
    // Hides all icons before showing one, so a repeated call with another id leaves no old icon
    // behind.
    for (auto& [id, icon] : iconBoosters)
        Show(icon, false);
    currentIID = iid;
    if (auto it = iconBoosters.find(iid); it != iconBoosters.end()) Show(it->second, true);
    SetBoosterInfo();
}

void PopUpBoosterShop::SetBoosterInfo() {
    const ItemInfoDesc* item = ingame_ui::ItemRow(currentIID);
    const ShopItemInfo* row = ingame_ui::ShopRow(currentIID);
    if (!item || !row) {
        Logger().LogError("booster " + std::to_string(currentIID) +
                          " has no item or shop row: nothing is sold");
        // Zeros make Buy close the popup without a purchase, and they clear the values of an
        // earlier SetIID.
        price = 0;
        buyItemCount = 0;
        return;
    }
    if (txtBoosterName) txtBoosterName->SetText(ingame_ui::ItemName(currentIID));
    if (txtBoosterDesc) txtBoosterDesc->SetText(ingame_ui::ItemDescription(currentIID));
    price = row->bundle_1_price;
    buyItemCount = row->bundle_1_cnt;
    if (txtCount) txtCount->SetText("x" + std::to_string(buyItemCount));
    if (txtPrice) txtPrice->SetText(std::to_string(price));
}

void PopUpBoosterShop::Buy() {
    if (IsClosing()) return;
    if (buyItemCount <= 0) {
        Close();
        return;
    }
    eng::Ref<PopUpBoosterShop> self(*this);
    ingame_ui::BuyBundle(currentIID, price, buyItemCount, Enum_JewelUseType::Booster,
                         ingame_ui::TopBarRefresh::BeforeReport, [self] {
                             if (self && !self->IsClosing()) self->Close();
                         });
}

// --- the shake ----------------------------------------------------------------------------------

void BoosterRecommendShakeController::OnStart() { AddTimeObserver(); }

void BoosterRecommendShakeController::AddTimeObserver() {
    eng::Ref<BoosterRecommendShakeController> self(*this);
    timer_ = eng::Timers::Every(3.0,
                                [self] {
                                    if (self) self->Tick();
                                },
                                {.owner = this});
}

void BoosterRecommendShakeController::Tick() {
    // Lives gives 0 when there is no LifeSystem, so that case does not shake either.
    if (Lives() != 1) return;
    if (ingame_ui::CurrentLevel() < GameOptionInfo::recommend_ingameitem_level) return;
    for (const auto& b : UiBoosters)
        if (b && b->IsOn()) return;
    ShakeBooster();
}

void BoosterRecommendShakeController::ShakeBooster() {
    std::optional<BOOSTER_IID> pick = BoosterByCount(false);
    if (!pick) {
        const int i = eng::Random::Range(0, 3);
        // The list can hold fewer buttons than the number drawn, or an empty reference, so both
        // are tested.
        if (i < static_cast<int>(UiBoosters.size()) && UiBoosters[static_cast<std::size_t>(i)])
            UiBoosters[static_cast<std::size_t>(i)]->Shake();
        return;
    }
    for (const auto& b : UiBoosters)
        if (b && b->iid == *pick) {
            b->Shake();
            return;
        }
}

} // namespace game
