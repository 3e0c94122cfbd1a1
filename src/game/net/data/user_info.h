/*
 * Models the player record in layers: balances and level, then items and payments, then the
 * savable container with statistics, lives and tutorial lists, and on top the container with the
 * level and tutorial rules. ENG_FIELDS decides what is stored in each layer, and members left out
 * fall back to their defaults in a newly made object. Most members are public, so limits such as
 * non-negative item counts hold only for changes made through the methods.
 */
#pragma once
// The player's account as the server keeps it, with the device's own statistics and lives; saved
// in "cacheUserInfo.dat" and replaced by the login reply.
#include "engine/io/record_fields.h"
#include "game/framework/data/data_container_base.h"
#include "game/net/data/life_info.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class Enum_TutorialCode { None = 0, FirstSlot = 1 };
enum class Enum_Ingame_TutorialCode {
    None = 0,
    Rocket = 16,
    TNT = 17,
    Wild = 18,
    Hammer = 19,
    Vrocket = 20,
    Hrocket = 21,
    Bomb = 22
};
// The values are the iids used in myItemList, and SetIngameItemCount relies on their running from
// 2 without a gap.
enum class Enum_ItemIID { Hammer = 2, Rocket_V = 3, Rocket_H = 4, Bomb = 5, Scissor = 6 };

// An integer that tells its subscribers each new value.
class IntObservable {
public:
    // Subscribe does not call the new listener with the current value; read it here for a first
    // display.
    int Value() const { return value_; }
    void Push(int value);
    int Subscribe(std::function<void(int)> listener);
    void Unsubscribe(int id);

private:
    int value_ = 0;
    // Ids start at 1, so a caller can keep 0 to mean no subscription.
    int nextId_ = 1;
    std::vector<std::pair<int, std::function<void(int)>>> listeners_;
};

// One owned item. Copying the struct copies the count but shares the observer, so a push through
// either copy reaches the same subscribers.
struct MyItemInfo {
    int iid = 0;
    int item_cnt = 0;
    int expire_remain_time = 0;
    std::shared_ptr<IntObservable> itemCountObserver = std::make_shared<IntObservable>(); // not saved

    int IID() const { return iid; }
    int ItemCount() const { return item_cnt; }
    int ExpireRemainTime() const { return expire_remain_time; }
    void UpdateCount(int count);
    void SetItemCount(int totalCount);
    ENG_FIELDS(iid, item_cnt, expire_remain_time)
};

// Same stored shape as MyItemInfo but without an observer, so changes here are not announced.
struct MyLifeInfo {
    int iid = 0;
    int item_cnt = 0;
    int expire_remain_time = 0;
    int IID() const { return iid; }
    int ItemCount() const { return item_cnt; }
    int ExpireRemainTime() const { return expire_remain_time; }
    ENG_FIELDS(iid, item_cnt, expire_remain_time)
};

// Balances and level. The Spend and Earn methods return the balance after the call and log
// failures or gains, while SetCoin overwrites without a log and leaves LastEarnCoin as it was.
class UserBasicInfo {
public:
    std::string tv_uid;
    int current_game_level = 0;
    int coin = 0;
    int cash = 0;
    // Kept as text; GetAvgPayPrice parses it at every call and gives 0 for text that is not a
    // complete number.
    std::string avgPayPrice = "0.00";
    int LastEarnCoin = 0; // not saved

    int GetCoin() const { return coin; }
    int GetCash() const { return cash; }
    int GetCurrentGameLevel() const { return current_game_level; }
    void SetCoin(int n) { coin = n; }
    bool IsEnoughToSpendCoin(int price) const { return coin >= price; }
    bool IsEnoughToSpendCash(int price) const { return cash >= price; }
    int SpendCoin(int amount);
    int SpendCash(int amount);
    int EarnCoin(int amount);
    int EarnCash(int amount);
    int GetLastEarnCoinForEffect();
    double GetAvgPayPrice() const;
    // Has no upper limit; MoveToNextGameLevel is the step that stops at one past MaxLevel.
    int IncvreaseCurrentGameLevel() { return ++current_game_level; }
    ENG_FIELDS(tv_uid, current_game_level, coin, cash, avgPayPrice)
};

class UserInfo : public UserBasicInfo {
public:
    std::vector<MyItemInfo> myItemList;
    int pay_count = 0;
    std::vector<MyLifeInfo> myLifeList;
    std::string lastSavedTimeString;
    float lastRemainSecond = 0;

    // The pointer leads into myItemList and is null for an unknown iid. Do not keep it across a
    // change of the list, which may move the rows.
    MyItemInfo* GetMyItemInfo(int iid);
    void UpdateItemCount(int iid, int count);
    bool UpdateReward(int iid, int addCount);
    void SetItemCount(int iid, int totalCount);
    void SetStartItemCount(const std::vector<int>& remainItems);
    void SetIngameItemCount(const std::vector<int>& remainItems);
    int GetUnlimitedLifeFromServer() const;
    void AddPayCount() { ++pay_count; }
    int GetPayCount() const { return pay_count; }
    bool IsPaymentUser() const { return pay_count > 0; }
    const std::vector<MyItemInfo>& GetMyItemList() const { return myItemList; }
    // Names the base so that the coin, cash and level fields are stored along with these.
    ENG_FIELDS_BASE(UserBasicInfo, myItemList, pay_count, myLifeList, lastSavedTimeString, lastRemainSecond)
};

struct Statistic_PurchaseInfo {
    int totlaPurchaseCount = 0;
    int totlaPurchaseJewelCount = 0;
    void UpdatePurchaseInfo(int jewelCount);
    ENG_FIELDS(totlaPurchaseCount, totlaPurchaseJewelCount)
};

// Counters and flags about play and purchases. The two streak counts are also written to the
// preferences at every fail or clear, and Init takes them from there, so setting them directly
// does not last past the next Init.
class UserStatisticInfo {
public:
    int current_level_fail_count = 0;
    int current_level_success_count = 0;
    int current_level_try_count = 0;
    int boughtMove = 0;
    int boughtStartPack = 0;
    int starter_back_last_close_day = 0;
    int level_fail_continue_count = 0; // not saved
    int boosterRecommendLastLevel = 0; // not saved
    // Listed in ENG_FIELDS, yet UserInfoToSave sets it to 0 before each save.
    int level_try_all_count_this_session = 0;
    bool clickedReviewButton = false;
    bool didOpenStarterPackPopup = false;   // not saved
    bool forceOpenStarterPackPopup = false; // not saved
    Statistic_PurchaseInfo purchase;

    void Init();
    void LevelFail();
    void LevelClear();
    // Counted at every level start: the hard-item recommendation reads the try count.
    void LevelStart();
    // `payCountOwner` is the account record whose pay count rises with the purchase.
    void UpdatePurchaseInfo(int jewelCount, UserInfo& payCountOwner);
    // Static because this count lives only in the preferences, not in the record.
    static void IncreaseSoundStateChangeCount();
    static int GetSoundStateChangeCount();
    bool ClickedReviewButton() const { return clickedReviewButton; }
    void ClickedReviewButton(bool value) { clickedReviewButton = value; }
    ENG_FIELDS(current_level_fail_count, current_level_success_count, current_level_try_count, boughtMove,
               boughtStartPack, starter_back_last_close_day, level_try_all_count_this_session,
               clickedReviewButton, purchase)
};

// The part of the account that is stored. It clears the session count on saving; the time stamp is
// added by the derived container.
class UserInfoToSave : public DataContainerBase {
public:
    UserInfoToSave();
    bool is_new = false;
    UserInfo myInfo;
    UserStatisticInfo statisticInfo;
    // Created in the constructor, so it is non-null from the start. Replacing the pointer, instead
    // of the contents, leaves any other holder with the old record.
    std::shared_ptr<LifeInfo> lifeData; // shared with the life system, which binds it
    std::vector<int> tutorialProgressList;
    std::vector<int> tutorialIngameProgressList;

    eng::Status SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain = nullptr) override;
    std::string ToJsonText() const override;
    ENG_FIELDS(is_new, myInfo, statisticInfo, lifeData, tutorialProgressList, tutorialIngameProgressList)
};

// Adds rules but no stored fields of its own, so it is written with the field list inherited from
// UserInfoToSave.
class UserInfoContainer : public UserInfoToSave {
public:
    const std::string& GetTVUID() const { return myInfo.tv_uid; }
    void SetTVUID(std::string id) { myInfo.tv_uid = std::move(id); }
    // Capped at MaxLevel for choosing a level to play; myInfo.GetCurrentGameLevel returns the raw
    // value, which can be one higher.
    int GetCurrentGameLevel() const;
    bool IsMaxLevelCleared() const;
    int MoveToNextGameLevel();
    void UpdateTutorialProgress(Enum_TutorialCode code);
    bool TutorialAvailibilityCheck(Enum_TutorialCode code) const;
    // A container with a player record: its id, or at least a level reached.
    bool HasPlayerRecord() const { return myInfo.current_game_level > 0 || !myInfo.tv_uid.empty(); }
    eng::Status SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain = nullptr) override;
    std::string ToJsonText() const override;
};

} // namespace game
