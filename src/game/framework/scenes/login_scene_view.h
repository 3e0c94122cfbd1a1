#pragma once
// The title screen: the picture and logo, the start and social buttons (hidden until the game is
// ready), the version, player id and download texts, the event banners, the top bar group, the
// popup library and the loading blocker.
namespace game {

class LoginScene;

LoginScene* BuildLoginScene();

} // namespace game
