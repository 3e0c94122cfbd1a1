/*
 * Gives a scene a dim background that can be switched, and a table of popup template names.
 * OnCreated makes a library the current one and OnDestroyed gives that place up, so Instance finds
 * it only between the two. The background has two parts of state: a flag that changes at once on a
 * show or hide, and a tween that brings the image after it. The name fields can be changed per
 * scene, while the static names stay fixed.
 */
#pragma once
// The scene's popup library: the dim background behind popups and the names of the popup
// templates (registered with the world by other modules). Popups are made as its children. Each
// scene that shows popups carries one; Instance names the current scene's.
#include "engine/scene/object.h"
#include "engine/time/tween.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
class Sprite;
}

namespace game {

class PopupLibrary : public eng::Component {
public:
    static constexpr std::string_view kFullName = "VeskFramework.Popup.PopupLibrary";
    // Null while no library is current, so callers need to test it.
    static PopupLibrary* Instance();

    // The background's alpha when dark and when lighter.
    static constexpr float kDarkAlpha = 0.8f;
    static constexpr float kLighterAlpha = 0.2f;

    // Does nothing while the background is active, so a second call cannot turn a dark background
    // into a lighter one; it has to be hidden first. By default it reaches alpha 0.8 after 0.3 s,
    // and a delay comes before that. Called during a hide fade, it starts from the alpha reached
    // so far, such as 0.4, instead of 0.
    void ShowPopupBackground(bool lighter = false, float duration = 0.3f, float delay = 0.0f);
    // Goes to the dark alpha at once, killing a fade still under way, and also does nothing when
    // already active.
    void ShowPopupBackgroundFast();
    // Fades to 0 over 0.25 s and then disables the image; does nothing when not active.
    void HidePopupBackground();
    // Tells the wanted state, not what is seen: it is false from the start of the hide fade, and
    // true after a show even when no image is set.
    bool IsBackgroundActive() const { return _isBackgroundActive; }

    // The full-screen black image; its component is disabled while hidden.
    eng::Ref<eng::Sprite> PopupBackground;

    // Template names, in declaration order; a scene may point a field at another template.
    std::string ExitPopup = "ExitPopup";
    // This field and the one above share their names with popup classes. Inside PopupLibrary the
    // bare name means the string, so the class has to be written game::ErrorPopup there.
    std::string ErrorPopup = "ErrorPopup";
    std::string EpisodeRewardPopup = "EpisodeRewardPopup";
    std::string LevelStartPopup = "LevelStartPopup";
    std::string OptionPopup = "OptionPopup";
    std::string BonusLifePopup = "BonusLifePopup";
    std::string LevelStartSlidePopUp = "LevelStartSlidePopUp";
    std::string IngameOptionPopUp = "IngameOptionPopUp";
    std::string LevelFailSlidePopup = "LevelFailSlidePopup";
    std::string IngameQuitPopUp = "IngameQuitPopUp";
    std::string LevelSuccessSlidePopUp = "LevelSuccessSlidePopUp";
    std::string PopUpJewelStore = "PopUpJewelStore";
    std::string PopUpItemStore = "PopUpItemStore";
    // The string is spelled like the field, and the same spelling stands in kTemplateNames, so a
    // change has to be made in both.
    std::string PopUpStaterPack = "PopUpStaterPack";
    std::string PopUpIngameItemRewardAD = "PopUpIngameItemRewardAD";
    std::string PopUpIngameMoveRewardAD = "PopUpIngameMoveRewardAD";
    std::string PopUpConnectionLost = "PopUpConnectionLost";
    std::string ReviewPopup = "ReviewPopup";
    std::string BuyLifePopup = "BuyLifePopup";
    std::string PopUpLevelRestart = "PopUpLevelRestart";
    std::string ForceUpdatePopup = "ForceUpdatePopup";
    std::string PopUpBoosterShop = "PopUpBoosterShop";
    std::string PopUpPiggyBank = "PopUpPiggyBank";
    std::string PopUpRandomLevelStart = "PopUpRandomLevelStart";
    std::string PopUpMaxLevelAlert = "PopUpMaxLevelAlert";
    std::string PopUpNewEpisodeAlert = "PopUpNewEpisodeAlert";
    std::string PopUpBlackFriday = "PopUpBlackFriday";
    std::string PopUpEpisodehare = "PopUpEpisodehare";
    std::string CrossPromotionPopup = "CrossPromotionPopup";
    std::string PopUpPartyTime = "PopUpPartyTime";
    std::string PopUpPartyTimeBuyMove = "PopUpPartyTimeBuyMove";
    std::string PopupRewardADWait = "PopupRewardADWait";
    // The names ending in Hard are separate templates; nothing in this class chooses between one
    // and its plain partner.
    std::string PopUpLevelStartHard = "PopUpLevelStartHard";
    std::string PopUpLevelRestartHard = "PopUpLevelRestartHard";
    std::string LevelFailSlidePopupHard = "LevelFailSlidePopupHard";
    std::string PopUpPartyTimeBuyMoveHard = "PopUpPartyTimeBuyMoveHard";
    std::string PopUpIngameMoveRewardADHard = "PopUpIngameMoveRewardADHard";
    std::string LevelStartSlidePopUpHard = "LevelStartSlidePopUpHard";
    std::string PopUpBoosterRecommend = "PopUpBoosterRecommend";
    std::string RentalFeePopup = "RentalFeePopup";
    std::string CoinShopPopup = "CoinShopPopup";

    // The 41 default names in the order of the fields above. The list is fixed at compile time, so
    // it does not show a field that a scene has pointed elsewhere. The size is written out: a 42nd
    // name fails to compile unless it is raised, and a missing one leaves an empty view at the
    // end.
    static constexpr std::array<std::string_view, 41> kTemplateNames{"ExitPopup",
                                                                     "ErrorPopup",
                                                                     "EpisodeRewardPopup",
                                                                     "LevelStartPopup",
                                                                     "OptionPopup",
                                                                     "BonusLifePopup",
                                                                     "LevelStartSlidePopUp",
                                                                     "IngameOptionPopUp",
                                                                     "LevelFailSlidePopup",
                                                                     "IngameQuitPopUp",
                                                                     "LevelSuccessSlidePopUp",
                                                                     "PopUpJewelStore",
                                                                     "PopUpItemStore",
                                                                     "PopUpStaterPack",
                                                                     "PopUpIngameItemRewardAD",
                                                                     "PopUpIngameMoveRewardAD",
                                                                     "PopUpConnectionLost",
                                                                     "ReviewPopup",
                                                                     "BuyLifePopup",
                                                                     "PopUpLevelRestart",
                                                                     "ForceUpdatePopup",
                                                                     "PopUpBoosterShop",
                                                                     "PopUpPiggyBank",
                                                                     "PopUpRandomLevelStart",
                                                                     "PopUpMaxLevelAlert",
                                                                     "PopUpNewEpisodeAlert",
                                                                     "PopUpBlackFriday",
                                                                     "PopUpEpisodehare",
                                                                     "CrossPromotionPopup",
                                                                     "PopUpPartyTime",
                                                                     "PopUpPartyTimeBuyMove",
                                                                     "PopupRewardADWait",
                                                                     "PopUpLevelStartHard",
                                                                     "PopUpLevelRestartHard",
                                                                     "LevelFailSlidePopupHard",
                                                                     "PopUpPartyTimeBuyMoveHard",
                                                                     "PopUpIngameMoveRewardADHard",
                                                                     "LevelStartSlidePopUpHard",
                                                                     "PopUpBoosterRecommend",
                                                                     "RentalFeePopup",
                                                                     "CoinShopPopup"};
    // These three constants repeat defaults from above and can be used without a library; they do
    // not follow a change to the fields.
    static constexpr const char* kOptionPopup = "OptionPopup";
    static constexpr const char* kIngameOptionPopUp = "IngameOptionPopUp";
    static constexpr std::string_view kForceUpdatePopup = "ForceUpdatePopup";

protected:
    // Takes the current place at once, even from a library that still exists.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The one fade under way, in or out; emptied when it completes.
    eng::Tween _backgroundFadeTween;
    bool _isBackgroundActive = false;
};

} // namespace game
