#pragma once
// The jewel gate: every jewel spend of the game asks CheckJewel first, which opens the jewel
// store when the player is short.
#include "game/framework/singleton.h"

namespace game {

class PaymentManager : public Singleton<PaymentManager> {
public:
    bool CheckJewel(int jewels);
    // The store, or the starter pack first with the store queued behind it; offline the
    // connection-lost notice instead.
    void PopUpJewelShop();
    // Takes the jewels and answers the new balance; too small a balance stays as it is.
    int SpendJewel(int jewels);
};

} // namespace game
