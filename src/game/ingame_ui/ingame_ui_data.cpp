/*
 * Gives the in-game screens one place to read player and item data from DataManager, with a
 * neutral result (0, null, false or no value) when a container is missing. Item texts are looked
 * up by the table row's key and fall back to the English lines kept here. BuyBundle is the writing
 * side: it checks the jewels, sends the purchase and, when the answer comes, books the items
 * through AddOwned.
 */
#include "game/ingame_ui/ingame_ui_data.h"

#include "game/economy/shop/shop_info.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"

namespace game::ingame_ui {

int OwnedCount(int iid) {
    UserInfo* me = DataManager::MyInfo();
    MyItemInfo* item = me ? me->GetMyItemInfo(iid) : nullptr;
    return item ? item->item_cnt : 0;
}

// Does nothing without player info. A new record goes in with just its id, and the count then goes
// through UpdateItemCount, the same path as for an existing record.
void AddOwned(int iid, int count) {
    UserInfo* me = DataManager::MyInfo();
    if (!me) return;
    if (!me->GetMyItemInfo(iid)) {
        MyItemInfo made;
        made.iid = iid;
        me->myItemList.push_back(made);
    }
    me->UpdateItemCount(iid, count);
}

const ItemInfoDesc* ItemRow(int iid) {
    GameInfoContainer* info = DataManager::GameInfo();
    return info ? info->GetItemInfoDesc(iid) : nullptr;
}

const ShopItemInfo* ShopRow(int iid) {
    GameInfoContainer* info = DataManager::GameInfo();
    return info ? info->shopInfo.GetShopItemInfo(iid) : nullptr;
}

// No row gives no value rather than 0, since 0 would read as unlocked from the start. The
// recommendation shake treats the missing value as locked.
std::optional<int> UnlockLevel(int iid) {
    const ItemInfoDesc* row = ItemRow(iid);
    if (!row) return std::nullopt;
    return row->unlock_level;
}

int CurrentLevel() {
    UserInfoContainer* user = DataManager::UserInfo();
    return user ? user->GetCurrentGameLevel() : 0;
}

int StoredLevel() {
    UserInfo* me = DataManager::MyInfo();
    return me ? me->GetCurrentGameLevel() : 0;
}

int Jewels() {
    UserInfo* me = DataManager::MyInfo();
    return me ? me->GetCash() : 0;
}

// Judged by the stored level, so the cap in CurrentLevel plays no part here.
bool PartyTimeOn() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    return contents && contents->IsPartyTimeAvailable(StoredLevel());
}

// Step 0 also stands for missing contents data or missing login data.
int PartyTimeStep() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    return contents && contents->PartyTimeDataOnLogin ? contents->PartyTimeDataOnLogin->oneClearStep : 0;
}

std::string Text(std::string_view key, std::string_view english) {
    return LocalizationText::GetTextOr(key, english);
}

namespace {
struct ItemLines {
    int iid;
    const char* name;
    const char* desc;
};
constexpr ItemLines kItemLines[] = {
    {2, "Hammer", "Knocks out one block of your choice."},
    {3, "Shovel", "Swaps two neighbouring blocks without a move."},
    {4, "Dart", "Clears a whole line of blocks."},
    {5, "Bomb", "Blasts the blocks around the one you pick."},
    {6, "Scissors", "Cuts away one layer of paper."},
    {7, "Rocket", "Starts the level with a rocket on the board."},
    {8, "TNT", "Starts the level with TNT on the board."},
    {9, "UFO", "Starts the level with a UFO on the board."},
};
const ItemLines* Lines(int iid) {
    for (const ItemLines& l : kItemLines)
        if (l.iid == iid) return &l;
    return nullptr;
}
} // namespace

// Id 3 with a key the term table lacks gives "Shovel". An id outside 2 to 9 without a row, such as
// 12, gives "Item".
std::string ItemName(int iid) {
    const ItemInfoDesc* row = ItemRow(iid);
    const ItemLines* l = Lines(iid);
    const std::string_view english = l ? l->name : "Item";
    // A row without a text key has nothing to look up: its own line is the text.
    return row && !row->name.empty() ? Text(row->name, english) : std::string(english);
}

// Works like ItemName, except that an id without an English line falls back to an empty text
// instead of a placeholder.
std::string ItemDescription(int iid) {
    const ItemInfoDesc* row = ItemRow(iid);
    const ItemLines* l = Lines(iid);
    const std::string_view english = l ? l->desc : "";
    return row && !row->item_desc.empty() ? Text(row->item_desc, english) : std::string(english);
}

} // namespace game::ingame_ui

#include "game/economy/economy_links.h"
#include "game/economy/shop/payment_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/network_message_functions.h"
#include "game/services/analytics/app_event_manager.h"

namespace game::ingame_ui {

// True means the purchase was sent, not that it has finished; the outcome arrives through done. On
// false nothing was sent and done is never called.
bool BuyBundle(int iid, int price, int count, Enum_JewelUseType category, TopBarRefresh refresh,
               std::function<void()> done) {
    PaymentManager* payment = PaymentManager::Instance();
    if (!payment || !payment->CheckJewel(price)) return false;
    // Raised before the message goes out, so that the completion, however soon it runs, finds it
    // up and can close it.
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker(false);
    NetworkMessageFunctions::Net_IngameItemPurchase(
        iid, 1, price, [iid, price, count, category, refresh, done](bool, int, int) {
            if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
            // Booked before the refresh and done, so that both already see the new count. Of the
            // two refresh tests exactly one holds, so the top bar is refreshed once.
            AddOwned(iid, count);
            if (refresh == TopBarRefresh::BeforeReport) links::UpdateTopUIInfo();
            AppEventManager::AppEvent_JEWEL_CONSUMED(category, price);
            if (refresh == TopBarRefresh::AfterReport) links::UpdateTopUIInfo();
            if (done) done();
        });
    return true;
}

} // namespace game::ingame_ui
