#pragma once
// The five in-game items: their id range (shared by the player's item records, the item table and
// the item-use message) and the codes their tutorial rows use.
#include "engine/scene/static.h"
#include "game/net/data/user_info.h"

namespace game {

// Enum_ItemIID (the player data's): Hammer 2, Rocket_V 3 the shovel, Rocket_H 4 the dart,
// Bomb 5, Scissor 6.

inline constexpr int kFirstItemId = 2;
inline constexpr int kLastItemId = 6;
inline constexpr int kItemSlotCount = 5;

// The tutorial code of an item: its id, but 15 for the scissors; 0 for any other id.
constexpr int ItemTutorialCode(int iid) {
    if (iid == static_cast<int>(Enum_ItemIID::Scissor)) return 15;
    return iid >= kFirstItemId && iid < kLastItemId ? iid : 0;
}

// The use counters of the items (+1 per use). Plain numbers for quests; nothing else reads them.
struct ItemUseCounters {
    static inline eng::Static<int> quest_punchgun_use{0};
    static inline eng::Static<int> quest_sandshovel_use{0};
    static inline eng::Static<int> quest_crossdart_use{0};
    static inline eng::Static<int> quest_netgun_use{0};
    static inline eng::Static<int> quest_scissors_use{0};
    static void QuestIncreasePunchGun() { ++quest_punchgun_use; }
    static void QuestIncreaseShovel() { ++quest_sandshovel_use; }
    static void QuestIncreaseDart() { ++quest_crossdart_use; }
    static void QuestIncreaseNetGun() { ++quest_netgun_use; }
    static void QuestIncreaseScissors() { ++quest_scissors_use; }
};

} // namespace game
