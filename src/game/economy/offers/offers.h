#pragma once
// The bundle offers of the lobby: the starter pack (from level 24, for players who never paid)
// and the event offer (while the server runs the event). Buying grants at once: jewels, hammers
// and unlimited lives, with the jewel fly; no payment exists.
#include "game/framework/popup/pop_up_for_ingame.h"

namespace eng {
class Label;
}

namespace game {

class PopUpStaterPack : public PopUpForIngame {
public:
    static constexpr const char* STATER_PACK_TIMER = "stater_pack_timer";
    eng::Ref<eng::Label> txtTime, txtPrice;
    void Buy();
    void GetReward(int purchasedJewel);

protected:
    void OnEnable() override;
};

class PopUpBlackFriday : public DefaultPopup {
public:
    eng::Ref<eng::Label> txtPrice;
    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void Buy();
    void GetReward(int purchasedJewel);

protected:
    void OnStart() override;
};

void RegisterOfferTemplates();

} // namespace game
