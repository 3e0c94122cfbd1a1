/*
 * Changes the player's coins, cash, items, level and streaks, and stamps the record before it is
 * saved. Item changes go from UserInfo to the matching MyItemInfo, where counts are held at zero
 * or above and relative changes are announced to subscribers. Win and fail streaks live in the
 * record and also in the preferences, from which Init reads them back. Saving runs through
 * UserInfoContainer, then UserInfoToSave, then the base container, each step adjusting the record
 * before passing the write chain on.
 */
#include "game/net/data/user_info.h"

#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/time/clock.h"
#include "game/framework/game_state.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace game {

namespace {
const TLog& UserLog() {
    // Built on the first call and then shared, so it does not depend on the order in which static
    // objects are initialised.
    static const TLog log("UserInfo", true);
    return log;
}

// The default date-and-time text, in UTC: "2024-05-01 13:45:10".
std::string UtcTimeText(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}
} // namespace

void IntObservable::Push(int value) {
    value_ = value;
    // The loop walks a copy because a listener may subscribe or unsubscribe while it runs, which
    // would invalidate iterators into listeners_. A listener removed during the push is therefore
    // still called this once, and one added meanwhile waits for the next push.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        if (listener) listener(value);
}

int IntObservable::Subscribe(std::function<void(int)> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // The id returned is the one stored with the listener above; the counter moves on afterwards,
    // so a removed id is not handed out again.
    return nextId_++;
}

void IntObservable::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

// Takes a change, not a total: 3 with -5 becomes 0, not -2. Subscribers get the resulting total,
// even when it did not change.
void MyItemInfo::UpdateCount(int count) {
    item_cnt = std::max(item_cnt + count, 0);
    itemCountObserver->Push(item_cnt);
}

// Takes a total and, unlike UpdateCount, does not notify the observer, so a display fed by it
// keeps its old number until the next push.
void MyItemInfo::SetItemCount(int totalCount) { item_cnt = std::max(totalCount, 0); }

// When the balance is too small, nothing is taken and the unchanged balance is returned. The
// return value alone does not tell success from failure, so check IsEnoughToSpendCoin first.
int UserBasicInfo::SpendCoin(int amount) {
    if (coin < amount) {
        UserLog().LogError("coin is not emough");
        return coin;
    }
    coin -= amount;
    return coin;
}

int UserBasicInfo::SpendCash(int amount) {
    if (cash < amount) {
        UserLog().LogError("cash is not emough");
        return cash;
    }
    cash -= amount;
    return cash;
}

int UserBasicInfo::EarnCoin(int amount) {
    UserLog().Log("EarnCoin : " + std::to_string(amount));
    // Overwrites rather than adds: earning 10 and then 20 before the effect reads it leaves 20.
    LastEarnCoin = amount;
    coin += amount;
    return coin;
}

int UserBasicInfo::EarnCash(int amount) {
    UserLog().Log("EarnCash : " + std::to_string(amount));
    cash += amount;
    return cash;
}

// Reads and resets in one step, so a second call returns 0 until EarnCoin runs again.
int UserBasicInfo::GetLastEarnCoinForEffect() { return std::exchange(LastEarnCoin, 0); }

double UserBasicInfo::GetAvgPayPrice() const {
    double value = 0;
    const char* begin = avgPayPrice.data();
    const char* end = begin + avgPayPrice.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text has to be a number. "1.20" gives 1.2, while "1,20" stops at the comma, leaves
    // ptr short of the end and gives 0 with an error logged.
    if (ec != std::errc() || ptr != end || avgPayPrice.empty()) {
        UserLog().LogError("Input string was not in a correct format: \"" + avgPayPrice + "\"");
        return 0;
    }
    return value;
}

MyItemInfo* UserInfo::GetMyItemInfo(int iid) {
    for (MyItemInfo& item : myItemList)
        if (item.iid == iid) return &item;
    return nullptr;
}

// An iid the player has no row for is ignored silently; UpdateReward does the same update but logs
// and reports the miss.
void UserInfo::UpdateItemCount(int iid, int count) {
    if (MyItemInfo* item = GetMyItemInfo(iid)) item->UpdateCount(count);
}

bool UserInfo::UpdateReward(int iid, int addCount) {
    MyItemInfo* item = GetMyItemInfo(iid);
    if (!item) {
        UserLog().LogError("UpdateReward failed : " + std::to_string(iid) + ", " + std::to_string(addCount));
        return false;
    }
    item->UpdateCount(addCount);
    return true;
}

void UserInfo::SetItemCount(int iid, int totalCount) {
    if (MyItemInfo* item = GetMyItemInfo(iid)) item->SetItemCount(totalCount);
}

// Position in the list maps to consecutive iids from 7: the first entry sets item 7, the third
// sets item 9. Items without a row are skipped.
void UserInfo::SetStartItemCount(const std::vector<int>& remainItems) {
    for (std::size_t i = 0; i < remainItems.size(); ++i)
        SetItemCount(7 + static_cast<int>(i), remainItems[i]);
}

// Same mapping from iid 2, which matches Enum_ItemIID: entry 0 is Hammer and entry 4 is Scissor.
void UserInfo::SetIngameItemCount(const std::vector<int>& remainItems) {
    for (std::size_t i = 0; i < remainItems.size(); ++i)
        SetItemCount(2 + static_cast<int>(i), remainItems[i]);
}

// Only the first life row counts; 0 stands for no rows at all.
int UserInfo::GetUnlimitedLifeFromServer() const {
    return myLifeList.empty() ? 0 : myLifeList.front().expire_remain_time;
}

void Statistic_PurchaseInfo::UpdatePurchaseInfo(int jewelCount) {
    ++totlaPurchaseCount;
    totlaPurchaseJewelCount += jewelCount;
}

// Replaces whatever streaks the record holds with those in the preferences, or with 0 when none
// are stored.
void UserStatisticInfo::Init() {
    auto& prefs = eng::Preferences::Shared();
    current_level_success_count = prefs.GetInt("current_level_success_count", 0);
    current_level_fail_count = prefs.GetInt("current_level_fail_count", 0);
}

// Stores both streaks each time, since a fail or a clear changes one and resets the other.
static void StoreStreaks(const UserStatisticInfo& s) {
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt("current_level_fail_count", s.current_level_fail_count);
    prefs.SetInt("current_level_success_count", s.current_level_success_count);
}

// Leaves current_level_try_count alone; only a clear resets it.
void UserStatisticInfo::LevelFail() {
    ++current_level_fail_count;
    current_level_success_count = 0;
    StoreStreaks(*this);
}

void UserStatisticInfo::LevelClear() {
    current_level_fail_count = 0;
    ++current_level_success_count;
    current_level_try_count = 0;
    StoreStreaks(*this);
}

void UserStatisticInfo::LevelStart() {
    ++current_level_try_count;
    ++level_try_all_count_this_session;
}

void UserStatisticInfo::UpdatePurchaseInfo(int jewelCount, UserInfo& payCountOwner) {
    purchase.UpdatePurchaseInfo(jewelCount);
    payCountOwner.AddPayCount();
}

void UserStatisticInfo::IncreaseSoundStateChangeCount() {
    eng::Preferences::Shared().SetInt("sound_change_count", GetSoundStateChangeCount() + 1);
}

int UserStatisticInfo::GetSoundStateChangeCount() {
    return eng::Preferences::Shared().GetInt("sound_change_count", 0);
}

UserInfoToSave::UserInfoToSave()
    : DataContainerBase(DefineValues::UserInfoCompression, DefineValues::DEF_UserInfoCacheFileName,
                        "UserInfoContainer")
    , lifeData(std::make_shared<LifeInfo>()) {}

eng::Status UserInfoToSave::SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain) {
    // Zeroed in the live object before the base class saves, so the count is not carried over in
    // the saved record.
    statisticInfo.level_try_all_count_this_session = 0;
    return DataContainerBase::SaveDataToTextFile(std::move(chain));
}

std::string UserInfoToSave::ToJsonText() const { return eng::ToJsonText(*this); }
std::string UserInfoContainer::ToJsonText() const { return eng::ToJsonText(*this); }

int UserInfoContainer::GetCurrentGameLevel() const {
    return std::min<int>(myInfo.current_game_level, GameOptionInfo::MaxLevel);
}

bool UserInfoContainer::IsMaxLevelCleared() const {
    return myInfo.current_game_level > GameOptionInfo::MaxLevel;
}

// The stored level may go one past MaxLevel, which is how a finished game is recorded. If MaxLevel
// were 100, clearing 100 stores 101: IsMaxLevelCleared turns true, GetCurrentGameLevel still gives
// 100, and further calls change nothing.
int UserInfoContainer::MoveToNextGameLevel() {
    if (myInfo.current_game_level <= GameOptionInfo::MaxLevel) ++myInfo.current_game_level;
    return myInfo.current_game_level;
}

// The list holds tutorials still to be shown, so progress means removing the code;
// TutorialAvailibilityCheck is true while it remains.
void UserInfoContainer::UpdateTutorialProgress(Enum_TutorialCode code) {
    std::erase(tutorialProgressList, static_cast<int>(code));
}

bool UserInfoContainer::TutorialAvailibilityCheck(Enum_TutorialCode code) const {
    return std::find(tutorialProgressList.begin(), tutorialProgressList.end(), static_cast<int>(code)) !=
           tutorialProgressList.end();
}

eng::Status UserInfoContainer::SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain) {
    // Has to be set before the call below, or the saved record would carry the time of the
    // previous save.
    myInfo.lastSavedTimeString = UtcTimeText(eng::Time::WallSeconds());
    return UserInfoToSave::SaveDataToTextFile(std::move(chain));
}

} // namespace game
