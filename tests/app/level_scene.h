#pragma once
// The puzzle scene of a packaged level, opened as the lobby's start popup hands it over, and the
// lobby it is started from, for the tests of the real scenes. Call the steps inside
// ASSERT_NO_FATAL_FAILURE.
namespace eng {
class Harness;
}

namespace app_test {

// The scenes registered and the packaged data and option table loaded, with the player at `gid`.
void LoadPlayer(int gid);
// The level's record handed over, the enter effect shown and the scene loading.
void OpenLevel(int gid);
// OpenLevel, and the scene run to its first ready input with no popup open.
void EnterLevel(eng::Harness& h, int gid);
// The level's tutorial overlay, which closes the item buttons, skipped when it shows.
void SkipLevelTutorial(eng::Harness& h);
// LoadPlayer, and the lobby entered as the login leaves it: `lives` lives, the loading blocker and
// the scene controller, and no server (a level's start message fails, and the start goes on). The
// popups the lobby opened on entry are cleared.
void EnterLobby(eng::Harness& h, int gid, int lives);

} // namespace app_test
