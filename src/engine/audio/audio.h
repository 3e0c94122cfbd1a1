#pragma once
// Sounds by id, from the catalogue `<content>/sound/sounds.json`:
//   {"sounds":{"<id>":{"file":"<id>.wav","category":"SFX"|"BGM","loop":false,"volume":0..1}}}
//
// A sound plays at its own volume times its category's volume (0..100, where 100 is full: values
// are clamped, never amplified), times nothing when muted. Each id has a voice limit: a new voice
// past it cuts the oldest voice of that id. Music is one looping voice at a time, changed with a
// cross-fade. A missing id is a reported error. Without a sound device (no driver, or it fails to
// open) everything runs silent and raises no errors.
#include "engine/scene/lifetime.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SoundInfo {
    std::string file;
    std::string category = "SFX";
    bool loop = false;
    float volume = 1.0f;
};

// The mixer under the audio calls: the device, or a recorder for tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the file cannot be read.
    virtual bool Load(const std::string& id, const std::string& path) = 0;
    // The sound may give its memory back once no voice plays it; a later Start brings it back.
    virtual void Release(const std::string& /*id*/) {}
    // Once a frame: gives back what Release asked for and nothing plays any more.
    virtual void Tidy() {}
    // A voice handle, or -1 when no voice is free.
    virtual int Start(const std::string& id, bool loop, float volume, float fadeInSeconds) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice, float fadeOutSeconds) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void Reset() {}
};

// Plays nothing and remembers everything, for game tests.
class RecordingAudio : public AudioBackend {
public:
    struct Voice {
        int handle;
        std::string id;
        bool loop;
        float volume;
        float fadeIn;
        bool playing = true;
        float fadeOut = 0.0f; // when stopped
    };
    explicit RecordingAudio(int maxVoices = 32)
        : maxVoices_(maxVoices) {}
    bool Load(const std::string& id, const std::string& path) override;
    int Start(const std::string& id, bool loop, float volume, float fadeInSeconds) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice, float fadeOutSeconds) override;
    bool IsPlaying(int voice) const override;
    void Reset() override { voices_.clear(); }
    void Release(const std::string& id) override { released_.push_back(id); }
    const std::vector<std::string>& Released() const { return released_; }

    // Every voice started, in order (stopped ones included).
    const std::vector<Voice>& Voices() const { return voices_; }
    std::vector<std::string> PlayedIds() const;
    const Voice* Last(std::string_view id) const;
    int PlayingCount(std::string_view id) const;
    // A one-shot sound reaching its end.
    void Finish(int voice);

private:
    Voice* Find(int voice);
    std::vector<Voice> voices_;
    std::vector<std::string> released_;
    int maxVoices_;
};

class Audio {
public:
    // Opens the device (silent when there is none) and reads `<content>/sound/sounds.json`.
    static bool Init(const std::string& contentDir);
    // For tests: sounds run through this backend (null: silent).
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* Backend();
    static bool IsSilent() { return Backend() == nullptr; }
    // Reads a catalogue; files are relative to `folder`. Errors are reported; false on any.
    static bool LoadCatalog(std::string_view jsonText, const std::string& folder);
    static bool Has(std::string_view id);
    static const SoundInfo* Info(std::string_view id);

    static void Play(std::string_view id);
    // Loops until stopped, or until `owner` (when given) is destroyed.
    static void PlayLoop(std::string_view id, const Lifetime* owner = nullptr);
    static void Stop(std::string_view id, float fadeOutSeconds = 0.0f);
    static void StopAll();
    static bool IsPlaying(std::string_view id);

    // One piece of music at a time; a new one cross-fades with the old.
    static void PlayMusic(std::string_view id, float fadeSeconds = 0.5f);
    static void StopMusic(float fadeOutSeconds = 0.5f);
    static const std::string& CurrentMusic();

    // 0..100, 100 is full; out-of-range values are clamped.
    static void SetCategoryVolume(std::string_view category, float volume);
    static float CategoryVolume(std::string_view category);
    static void SetMuted(bool muted);
    static bool IsMuted();
    static void SetCategoryMuted(std::string_view category, bool muted);
    // Voices of one id at once (default 4).
    static void SetVoiceLimit(int voices);
    // Writes a console line for every sound asked to play, also while silent: "[sound] <id> <category>".
    static void SetLogging(bool enabled);

    // Drops ended voices and stops loops whose owner is gone; the frame loop calls it.
    static void Update();
    // Stops every voice and restores the default volumes; keeps the device and the catalogue.
    static void Reset();
    // Closes the device.
    static void Shutdown();
};

} // namespace eng
