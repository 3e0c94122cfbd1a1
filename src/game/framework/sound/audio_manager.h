#pragma once
// The game's four ways of playing sounds by id, over the engine's audio, and the category volumes
// the option popups switch. The content decides which id is music and which loops.
#include <string_view>

namespace game {

struct AudioManager {
    static constexpr const char* kCategorySfx = "SFX";
    static constexpr const char* kCategoryBgm = "BGM";

    // With `ignoreAlreadyPlaying`, an id that is playing is left alone.
    static void PlayEffect(std::string_view audioID, bool ignoreAlreadyPlaying = false);
    // A looping id of the music category becomes the one piece of music; any other plays as is.
    static void PlayBGM(std::string_view audioID, bool ignoreAlreadyPlaying = false);
    // Only while sound effects are on.
    static void StopEffect(std::string_view audioID);
    static void StopAll();

    // Category volumes in percent: 100 is full, 0 is off; other values are clamped to that range.
    // A category other than "SFX" and "BGM" is reported and ignored.
    static void SetCategoryVolume(std::string_view category, int percent);
    static int CategoryVolume(std::string_view category);
};

} // namespace game
