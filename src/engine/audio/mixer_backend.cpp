/*
 * Plays catalogue sounds through SDL_mixer, holding decoded data only for sounds that have been
 * started. Load checks a file and keeps its path; the first Start decodes it and caches the chunk.
 * Release marks a chunk to be freed, and Tidy frees it once no channel plays it. Handles join a
 * channel with a count of its starts, so a handle kept too long cannot touch the sound that took
 * the channel over.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The mixer's scale ends at 128, so 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int Millis(float s) { return static_cast<int>(std::lround(std::max(0.0f, s) * 1000.0f)); }

Mix_Chunk* DecodeFile(const std::string& path) {
    // The reader is closed here: the mixer leaks its own when the file is not a sound it knows.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return chunk;
}
} // namespace

MixerBackend::~MixerBackend() {
    if (!open_) return;
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the start above, so a failed Open leaves no audio subsystem held.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    generation_.assign(kChannels, 0);
    open_ = true;
    return true;
}

bool MixerBackend::Load(const std::string& id, const std::string& path) {
    // Decoded once to prove it is a sound, so a bad file is reported with the catalogue.
    Mix_Chunk* chunk = DecodeFile(path);
    if (!chunk) return false;
    Mix_FreeChunk(chunk);
    // A chunk cached under this id came from the earlier file. Dropping it makes the next Start
    // decode the new one.
    if (auto it = chunks_.find(id); it != chunks_.end()) {
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    paths_[id] = path;
    released_.erase(id);
    return true;
}

Mix_Chunk* MixerBackend::Decoded(const std::string& id) {
    // Starting a sound again cancels its pending release, or Tidy would free it after this voice
    // ends.
    released_.erase(id);
    if (auto it = chunks_.find(id); it != chunks_.end()) return it->second;
    auto path = paths_.find(id);
    if (path == paths_.end()) return nullptr;
    Mix_Chunk* chunk = DecodeFile(path->second);
    if (chunk) chunks_[id] = chunk;
    return chunk;
}

bool MixerBackend::InUse(const Mix_Chunk* chunk) const {
    // A channel still names its last chunk after it has finished, so it must also be playing to
    // count.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

void MixerBackend::Release(const std::string& id) {
    // A sound that was never decoded has nothing to free. The Tidy below frees an idle one at
    // once.
    if (chunks_.contains(id)) released_.insert(id);
    Tidy();
}

void MixerBackend::Tidy() {
    // Freeing a chunk halts its channels: a voice still fading out keeps it until it ends.
    for (auto it = released_.begin(); it != released_.end();) {
        auto chunk = chunks_.find(*it);
        if (chunk != chunks_.end() && InUse(chunk->second)) {
            ++it;
            continue;
        }
        if (chunk != chunks_.end()) {
            Mix_FreeChunk(chunk->second);
            chunks_.erase(chunk);
        }
        it = released_.erase(it);
    }
}

int MixerBackend::Start(const std::string& id, bool loop, float volume, float fadeIn) {
    Mix_Chunk* chunk = open_ ? Decoded(id) : nullptr;
    if (!chunk) return -1;
    int loops = loop ? -1 : 0;
    // Channel -1 asks for the first free one; loops of -1 repeat without end, and 0 plays once.
    int ch = fadeIn > 0.0f ? Mix_FadeInChannel(-1, chunk, loops, Millis(fadeIn))
                           : Mix_PlayChannel(-1, chunk, loops);
    if (ch < 0 || ch >= static_cast<int>(generation_.size())) return -1;
    Mix_Volume(ch, MixVolume(volume));
    int gen = ++generation_[ch];
    // The third start on channel 5 gives 3 * 256 + 5 = 773. The low 8 bits hold the channel, so
    // channel numbers must stay below 256.
    return (gen << 8) | ch;
}

bool MixerBackend::Current(int voice, int& channel) const {
    if (voice < 0) return false;
    channel = voice & 0xff;
    // After a fourth start on channel 5, handle 773 still yields 3 and no longer matches, so calls
    // with it do nothing.
    return channel < static_cast<int>(generation_.size()) && generation_[channel] == (voice >> 8);
}

void MixerBackend::SetVolume(int voice, float volume) {
    int ch;
    if (Current(voice, ch)) Mix_Volume(ch, MixVolume(volume));
}

void MixerBackend::Stop(int voice, float fadeOut) {
    int ch;
    if (!Current(voice, ch)) return;
    // A fading channel still counts as playing, so its chunk stays in use until the fade ends.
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
    // Cached chunks, paths and start counts stay, so sounds can start again without another Load.
    if (open_) Mix_HaltChannel(-1);
}

} // namespace eng
