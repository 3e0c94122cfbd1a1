/*
 * Runs the registration function of each economy area in a fixed sequence; an area with templates
 * of its own needs its call here to be registered along with the others.
 */
#include "game/economy/economy_templates.h"

#include "game/economy/goods/goods_earn.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/offers/offers.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/economy/partytime/party_time.h"
#include "game/economy/shop/coin_shop.h"
#include "game/economy/shop/stores.h"

namespace game {
void RegisterEconomyTemplates() {
    RegisterStoreTemplates();
    RegisterLifePopupTemplates();
    RegisterPiggyBankTemplates();
    RegisterOfferTemplates();
    RegisterCoinAndItemShopTemplates();
    RegisterGoodsTemplates();
    RegisterPartyTimeTemplates();
}
} // namespace game
