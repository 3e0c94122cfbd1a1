#include "game/services/ads/rewarded_ad_screen.h"

#include "engine/render/label.h"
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
        instance->card->SetActive(false);
    }
    return instance.Get();
}

bool RewardedAdScreen::IsShown() const { return card && card->ActiveSelf(); }

void RewardedAdScreen::OnCloseAd() { platform::DesktopAdMediation::Current().Close(); }

void RewardedAdScreen::OnLateUpdate() {
    if (!card) return;
    auto& ads = platform::DesktopAdMediation::Current();
    const bool showing = ads.Showing().has_value();
    if (card->ActiveSelf() != showing) card->SetActive(showing);
    if (!showing) return;
    const bool rewarded = ads.Showing()->format == platform::AdFormat::Rewarded;
    const double left = ads.SecondsToReward();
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
