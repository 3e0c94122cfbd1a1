#pragma once
// A reduced lobby for playing levels in a row during development: no episode, no interstitial,
// no popup sequence; the current level's record comes from a development level server. It is
// started directly (--first-scene), standing in for the start-up scene and the login, and then
// stands for the lobby: every level left comes back to it.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"

#include <string>

namespace eng {
class Label;
}

namespace game {

class UIEpisodeDataContainer;
class UISlotItemSelectWindow;
class UIEpisodeSelectWindow;

class LobbySceneAutoTest : public eng::Component {
public:
    // The development level server's API address; a setting, empty until configured.
    static inline eng::Static<std::string> DevLevelServerAddress;

    eng::Ref<UIEpisodeDataContainer> episodeDataContainer;
    eng::Ref<UISlotItemSelectWindow> uiSlotItemSelectWindow;
    std::string prefEpisodeSelectWindow = "UIEpisodeSelectWindow";
    eng::Ref<UIEpisodeSelectWindow> uiEpisodeSelectWindow;
    eng::Ref<eng::Label> playLevelNo;
    // The process opened this scene first, with no start-up scene or login before it.
    bool startedDirectly = false;

    void OnLevelStart();
    void OnOpenEpisodeSelect();
    void SwitchEpisode(int, int, bool) {}
    void OnEpisodeLoadDone();
    // The form body asking for the record of a level.
    static std::string LevelCommand(int level);

protected:
    void OnStart() override;

private:
    void RequestLevel(int level);
    eng::Routine StartNetworkPump();
    TLog myLog{"LobbySceneAutoTest", true};
};

// The scene `_2_Lobby_AutoTest`: a start button, the level number, the episode select button.
void BuildLobbyAutoTestScene();

} // namespace game
