#pragma once
// The in-game screens' view builders.
namespace eng {
class Object;
}

namespace game {

class UIIngameMain;
class PopUpLevelSuccess;

// Registers the in-game screens' popup templates (and the start booster's flying icon).
void RegisterIngameUiTemplates();
// The status bar's moves panel and the bottom bar (item buttons, pause) under the HUD canvas.
UIIngameMain* BuildIngameHud(eng::Object& canvas);
// The success popup's contents on its (hidden) object.
PopUpLevelSuccess* BuildSuccessPopup(eng::Object& root);

} // namespace game
