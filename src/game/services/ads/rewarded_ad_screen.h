#pragma once
// Our own ad screen for the desktop ad service: while the service has an ad on screen, a
// full-window card drawn by the game shows it, counts down to the reward and offers the close
// button that ends the ad (skip before the reward, finish after it).
#include "engine/render/sprite_atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"

namespace eng {
class Label;
class Button;
class Sprite;
} // namespace eng

namespace game {

class RewardedAdScreen : public eng::Component {
public:
    // Made once, kept across scenes, drawn above everything.
    static RewardedAdScreen* Ensure();
    // Off in tests that drive the service alone.
    static inline eng::Static<bool> Enabled{true};

    void OnCloseAd();
    bool IsShown() const;

    eng::Ref<eng::Object> card;
    eng::Ref<eng::Label> countdown;
    eng::Ref<eng::Label> closeLabel;
    // The ad's pictures: their page is decoded off the main thread when an ad starts, the card
    // shown once it is ready, and the page let go when the ad ends: no art is kept between ads.
    eng::Ref<eng::Sprite> picture;
    eng::Ref<eng::Sprite> logo;

protected:
    void OnLateUpdate() override;

private:
    // Whether the card can show: its pictures are on it (set, or not in this build's art).
    bool ShowPictures(bool showing);
    eng::PageHold pictures_;
};

// The card's widgets under `root` (a canvas).
void BuildRewardedAdCard(eng::Object& root, RewardedAdScreen& screen);

} // namespace game
