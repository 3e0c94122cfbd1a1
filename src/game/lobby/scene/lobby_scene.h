#pragma once
// The lobby between levels: it shows the episode the player is in, tells the server, prepares
// the next level's record, refreshes lives, may show an interstitial and runs the lobby popup
// sequence; then it answers the start button and the lobby's side buttons.
#include "engine/scene/object.h"
#include "engine/scene/ref_slot.h"
#include "game/framework/log.h"

#include <functional>
#include <string>

namespace eng {
class Label;
}

namespace game {

class UIEpisodeDataContainer;
class UISpecialEpisodeDataContainer;
class EpisodeScreenShotCapture;
class UISlotItemSelectWindow;
class UIEpisodeSelectWindow;
class UIEpisodeWindowBroker;
class InitialPopUpSequenceController;

class LobbyScene : public eng::Component {
public:
    eng::RefSlot<UIEpisodeDataContainer> episodeDataContainer{"LobbyScene::episodeDataContainer"};
    eng::RefSlot<UISpecialEpisodeDataContainer> specialEpisodeDataContainer{
        "LobbyScene::specialEpisodeDataContainer"};
    eng::RefSlot<EpisodeScreenShotCapture> screenShotCapture{"LobbyScene::screenShotCapture"};
    eng::RefSlot<UISlotItemSelectWindow> uiSlotItemSelectWindow{"LobbyScene::uiSlotItemSelectWindow"};
    std::string prefEpisodeSelectWindow;
    eng::RefSlot<UIEpisodeSelectWindow> uiEpisodeSelectWindow{"LobbyScene::uiEpisodeSelectWindow"};
    eng::RefSlot<eng::Label> playLevelNo{"LobbyScene::playLevelNo"};
    eng::RefSlot<UIEpisodeWindowBroker> UiEpisodeWindowBroker{"LobbyScene::UiEpisodeWindowBroker"};
    eng::RefSlot<InitialPopUpSequenceController> initialPopUpSequence{"LobbyScene::initialPopUpSequence"};

    void SwitchEpisode();
    void PrepareLevelData();
    void ShowInterstitialAD(std::function<void(eng::Object* sender)> completion);
    void OnEpisodeLoadDone();
    void AllInitialPopUpClosed();
    void CheckMyMaxEpisode();
    void OnLevelStart();
    void OnRandomLevelStart();
    void CheckHardLevelAndShowPopUp();
    void ShowLifePopup();
    void onWhenLifeGets();
    void RequestAllLevel();
    void OnClickPiggyBankIcon();
    void RequestPiggyInfo();
    void PopUpPiggyBank();
    void ScreenShotShare();
    static bool HasLives();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void AfterInterstitial(eng::Object* sender);
    TLog myLog{"LobbyScene", true};
};

// Builds the lobby scene: the house, its windows, the bars and the popups.
void BuildLobbyScene();
// The lobby's own templates (slot items, episode windows, rental fee, episode reward).
void RegisterLobbyTemplates();
// Sets the slot icons' boundary for the icon groups as drawn at this many screen pixels per unit.
void FitSlotBoundary(eng::Object& boundary, float pixelsPerUnit);
// The top bar of the puzzle scene: parked above the screen, raised by the shops over the board.
void BuildParkedTopBar();

} // namespace game
