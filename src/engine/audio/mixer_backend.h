#pragma once
// The sound device through SDL_mixer. Open() fails without a usable device.
#include "engine/audio/audio.h"

#include <map>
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

private:
    static constexpr int kChannels = 32;
    bool Current(int voice, int& channel) const;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> generation_; // per channel, so an old handle cannot touch a reused channel
    bool open_ = false;
};

} // namespace eng
