#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int Millis(float s) { return static_cast<int>(std::lround(std::max(0.0f, s) * 1000.0f)); }
} // namespace

MixerBackend::~MixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    generation_.assign(kChannels, 0);
    open_ = true;
    return true;
}

bool MixerBackend::Load(const std::string& id, const std::string& path) {
    // The reader is closed here: the mixer leaks its own when the file is not a sound it knows.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) return false;
    if (auto it = chunks_.find(id); it != chunks_.end()) Mix_FreeChunk(it->second);
    chunks_[id] = chunk;
    return true;
}

int MixerBackend::Start(const std::string& id, bool loop, float volume, float fadeIn) {
    auto it = chunks_.find(id);
    if (it == chunks_.end()) return -1;
    int loops = loop ? -1 : 0;
    int ch = fadeIn > 0.0f ? Mix_FadeInChannel(-1, it->second, loops, Millis(fadeIn))
                           : Mix_PlayChannel(-1, it->second, loops);
    if (ch < 0 || ch >= static_cast<int>(generation_.size())) return -1;
    Mix_Volume(ch, MixVolume(volume));
    int gen = ++generation_[ch];
    return (gen << 8) | ch;
}

bool MixerBackend::Current(int voice, int& channel) const {
    if (voice < 0) return false;
    channel = voice & 0xff;
    return channel < static_cast<int>(generation_.size()) && generation_[channel] == (voice >> 8);
}

void MixerBackend::SetVolume(int voice, float volume) {
    int ch;
    if (Current(voice, ch)) Mix_Volume(ch, MixVolume(volume));
}

void MixerBackend::Stop(int voice, float fadeOut) {
    int ch;
    if (!Current(voice, ch)) return;
    if (fadeOut > 0.0f)
        Mix_FadeOutChannel(ch, Millis(fadeOut));
    else
        Mix_HaltChannel(ch);
}

bool MixerBackend::IsPlaying(int voice) const {
    int ch;
    return Current(voice, ch) && Mix_Playing(ch) != 0;
}

void MixerBackend::Reset() {
    if (open_) Mix_HaltChannel(-1);
}

} // namespace eng
