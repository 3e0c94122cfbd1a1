#pragma once
// The puzzle scene of a packaged level, opened as the lobby's start popup hands it over, for the
// tests of the real scenes. Call the steps inside ASSERT_NO_FATAL_FAILURE.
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

} // namespace app_test
