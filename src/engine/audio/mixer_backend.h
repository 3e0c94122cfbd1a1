#pragma once
// The sound device through SDL_mixer. Open() fails without a usable device. A sound is decoded when
// first played, not when loaded (Load only proves it decodes): most are never heard in a session,
// and the music alone is tens of megabytes.
#include "engine/audio/audio.h"

#include <map>
#include <set>
#include <vector>

struct Mix_Chunk;

namespace eng {

class MixerBackend : public AudioBackend {
public:
    MixerBackend() = default;
    ~MixerBackend() override;
    bool Open();
    bool Load(const std::string& id, const std::string& path) override;
    int Start(const std::string& id, bool loop, float volume, float fadeInSeconds) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice, float fadeOutSeconds) override;
    bool IsPlaying(int voice) const override;
    void Reset() override;
    void Release(const std::string& id) override;
    void Tidy() override;
    // Sounds held decoded now.
    std::size_t DecodedCount() const { return chunks_.size(); }

private:
    static constexpr int kChannels = 32;
    bool Current(int voice, int& channel) const;
    Mix_Chunk* Decoded(const std::string& id);
    bool InUse(const Mix_Chunk* chunk) const;
    std::map<std::string, std::string> paths_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> released_;
    std::vector<int> generation_; // per channel, so an old handle cannot touch a reused channel
    bool open_ = false;
};

} // namespace eng
