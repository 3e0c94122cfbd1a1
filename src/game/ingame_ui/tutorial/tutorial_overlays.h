#pragma once
// The overlays that introduce one item button or one start booster: the screen goes dark, the
// button is raised above the dark, a text explains it, and the tutorial is recorded as done for
// the player (the to-do list, a preference with the level, the server). The level flow shows
// neither; they stand ready, hidden, with the buttons they point at.
#include "engine/scene/object.h"
#include "game/input/tutorial/tutorial_records.h"

#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class UIHardItem;
class UIBooster;

// What both overlays share: the dark backdrop sized to the screen, the text and the record.
class IngameTutorialOverlay : public eng::Component {
public:
    eng::Ref<eng::Label> txtDescription;
    eng::Ref<eng::Object> Blocker;
    TutorialIngameData targetTutorialData;

    void EndTutorial();
    bool CheckTutorial() const { return false; }

protected:
    void Open();
    void ResizeFitGameScreen();
    void SetDescription();
    // Takes `code` off the player's to-do list, stores the level under `levelKey` and tells the
    // server.
    static void SaveTutorialHistory(int code, const char* levelKey);
};

class UIHardItemTutorialView : public IngameTutorialOverlay {
public:
    static constexpr const char* kLevelKey = "LastIngameItemTutorialShowLevelKey";
    eng::Ref<UIHardItem> Hammer, VRocket, HRocket, Bomb;
    std::vector<eng::Ref<UIHardItem>> uiHardItems;
    eng::Ref<UIHardItem> targetItem;

    void Init();
    bool Check();
    void ShowTutorial();
    void AddItemCount();
    void CompleteTutorial();
};

// Hidden from its creation, as the builder makes it: its first frame comes only when a tutorial
// opens it, so it does not hide itself when it starts.
class BoosterTutorialView : public IngameTutorialOverlay {
public:
    static constexpr const char* kLevelKey = "LastBoosterTutorialShowLevelKey";
    eng::Ref<UIBooster> Rocket, Tnt, Wild;
    std::vector<eng::Ref<UIBooster>> uiBoosters;
    eng::Ref<UIBooster> targetUiBooster;

    void ShowTutorial();
    void AddItemCount();
    void CompleteTutorial() { EndTutorial(); }

private:
    void ChangeBoosterLayer();
};

// A hidden overlay under `parent` (the full screen of its canvas).
UIHardItemTutorialView* AddItemTutorialView(eng::Object& parent, const std::vector<UIHardItem*>& buttons);
BoosterTutorialView* AddBoosterTutorialView(eng::Object& parent, const std::vector<UIBooster*>& buttons);

} // namespace game
