/*
 * Each frame OnLateUpdate asks the desktop ad service whether an ad is showing and makes the card
 * follow it. ShowPictures holds the card back until its art is decoded. The close button only
 * tells the service; the card hides once the service reports no ad.
 */
#include "game/services/ads/rewarded_ad_screen.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "platform/ads.h"

#include <cmath>

namespace game {

namespace {
eng::Static<eng::Ref<RewardedAdScreen>> instance;
} // namespace

RewardedAdScreen* RewardedAdScreen::Ensure() {
    if (!Enabled) return nullptr;
    if (!instance) {
        eng::Object* canvas = eng::ui::Canvas({.name = "RewardedAdScreen", .sortingOrder = 1000});
        canvas->DontDestroyOnLoad();
        instance = canvas->Add<RewardedAdScreen>();
        BuildRewardedAdCard(*canvas, *instance);
        // Hidden from the start; OnLateUpdate turns it on when an ad is showing.
        instance->card->SetActive(false);
    }
    return instance.Get();
}

bool RewardedAdScreen::IsShown() const { return card && card->ActiveSelf(); }

void RewardedAdScreen::OnCloseAd() { platform::DesktopAdMediation::Current().Close(); }

namespace {
constexpr const char* kPicture = "ui_title_picture_heart";
constexpr const char* kLogo = "ui_logo";
} // namespace

bool RewardedAdScreen::ShowPictures(bool showing) {
    // Also covers an ad that ends while its page is still loading: the hold is released and the
    // card stays hidden.
    if (!showing) {
        if (picture) picture->Clear();
        if (logo) logo->Clear();
        pictures_.Release();
        return false;
    }
    // A sprite name already set means an earlier frame finished the work, so nothing is fetched
    // again.
    if (!picture || !picture->SpriteName().empty()) return true;
    if (pictures_.Empty()) pictures_ = eng::SpriteAtlas::Prefetch({kPicture, kLogo});
    if (pictures_.Empty()) return true; // no such art here: the card goes without
    if (!pictures_.Ready()) return false;
    picture->SetSprite(kPicture);
    if (logo) logo->SetSprite(kLogo);
    pictures_.Release(); // the sprites hold the page now
    return true;
}

void RewardedAdScreen::OnLateUpdate() {
    if (!card) return;
    auto& ads = platform::DesktopAdMediation::Current();
    const bool showing = ads.Showing().has_value();
    // The card waits the few frames its pictures take to decode, and shows whole.
    const bool whole = ShowPictures(showing);
    // SetActive is called only when the state changes, not on each frame.
    if (card->ActiveSelf() != whole) card->SetActive(whole);
    if (!whole) return;
    const bool rewarded = ads.Showing()->format == platform::AdFormat::Rewarded;
    const double left = ads.SecondsToReward();
    // Rounding up keeps the count from reading 0 before the reward: 4.2 seconds left shows 5, 0.3
    // shows 1, and 0.0 shows the earned text.
    if (countdown) {
        if (!rewarded)
            countdown->SetText("Thanks for watching!");
        else if (left > 0.0)
            countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
        else
            countdown->SetText("Reward earned!");
    }
    if (closeLabel) closeLabel->SetText(rewarded && left > 0.0 ? "Skip" : "Finish");
}

} // namespace game
