#pragma once
// The player data the in-game screens read: owned counts (a missing record counts as 0), unlock
// levels (none without an item-table row), the player's levels and texts with an English line
// for a key the term table lacks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ItemInfoDesc;
struct ShopItemInfo;

namespace ingame_ui {

int OwnedCount(int iid);
// Creates the record when the player has none, so a purchase always lands.
void AddOwned(int iid, int count);
std::optional<int> UnlockLevel(int iid);
const ItemInfoDesc* ItemRow(int iid);
const ShopItemInfo* ShopRow(int iid);
// The stored level capped at the server's maximum level.
int CurrentLevel();
// The stored level, not capped.
int StoredLevel();
int Jewels();
bool PartyTimeOn();
int PartyTimeStep();
std::string Text(std::string_view key, std::string_view english);
// An item's name and description from its table row's keys, with English lines for ids 2 to 9.
std::string ItemName(int iid);
std::string ItemDescription(int iid);

} // namespace ingame_ui
} // namespace game

namespace game {
enum class Enum_JewelUseType;
namespace ingame_ui {
// Whether a purchase refreshes the top bar's counters before or after it reports the spend.
enum class TopBarRefresh { BeforeReport, AfterReport };
// Bundle 1 of an item for jewels: the jewel gate (the jewel shop when short: false), the input
// blocker, the purchase message; its completion (whatever the server said) adds the bundle,
// reports the spend under `category`, refreshes the top bar as `refresh` says and runs `done`.
bool BuyBundle(int iid, int price, int count, Enum_JewelUseType category, TopBarRefresh refresh,
               std::function<void()> done);
} // namespace ingame_ui
} // namespace game
