#pragma once
// Playing sounds by id. The game talks to the audio through SoundToolkit, one seam that tests
// replace with a recorder; the content decides which id is music and which loops.
#include <memory>
#include <string>
#include <string_view>

namespace game {

class SoundToolkit {
public:
    virtual ~SoundToolkit() = default;
    virtual void Play(std::string_view id) = 0;
    virtual void Stop(std::string_view id) = 0;
    virtual bool IsPlaying(std::string_view id) const = 0;
    virtual void StopAll() = 0;
    // 0 (silent) to 1 (full).
    virtual void SetCategoryVolume(std::string_view category, float volume) = 0;
    virtual float CategoryVolume(std::string_view category) const = 0;

    // The toolkit in use: the engine's audio unless a test has put its own.
    static SoundToolkit& Current();
    static void Replace(std::unique_ptr<SoundToolkit> toolkit);
};

struct AudioManager {
    static constexpr const char* kCategorySfx = "SFX";
    static constexpr const char* kCategoryBgm = "BGM";

    // With `ignoreAlreadyPlaying`, an id that is playing is left alone.
    static void PlayEffect(std::string_view audioID, bool ignoreAlreadyPlaying = false);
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
