/*
 * Puts the game's sound rules in front of the engine's audio calls. Play requests first pass a
 * shared check for empty ids and, on request, for sounds already running; music then goes to a
 * separate engine call. Volumes are whole percentages per category, and an unknown category is
 * reported and ignored when set.
 */
#include "game/framework/sound/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

bool IsCategory(std::string_view category) {
    return category == AudioManager::kCategorySfx || category == AudioManager::kCategoryBgm;
}

// False (and reported) for an empty id: a named sound field that has no sound behind it.
bool Playable(std::string_view id, bool ignoreAlreadyPlaying) {
    // Tested first, so an empty id never reaches the engine. A wrong but non-empty id passes.
    if (id.empty()) {
        eng::World::ReportException("a sound was asked for without an id");
        return false;
    }
    // With the flag off, a running sound doesn't block a new request.
    return !(ignoreAlreadyPlaying && eng::Audio::IsPlaying(id));
}

} // namespace

void AudioManager::PlayEffect(std::string_view audioID, bool ignoreAlreadyPlaying) {
    if (Playable(audioID, ignoreAlreadyPlaying)) eng::Audio::Play(audioID);
}

void AudioManager::PlayBGM(std::string_view audioID, bool ignoreAlreadyPlaying) {
    if (!Playable(audioID, ignoreAlreadyPlaying)) return;
    const eng::SoundInfo* info = eng::Audio::Info(audioID);
    // Just a looping sound of the music category takes the music call; a one-shot jingle, or an id
    // without info, goes to plain Play.
    if (info && info->loop && info->category == kCategoryBgm)
        eng::Audio::PlayMusic(audioID);
    else
        eng::Audio::Play(audioID); // reports a missing id
}

void AudioManager::StopEffect(std::string_view audioID) {
    // Does nothing while effects are switched off; StopAll has no such condition.
    if (GameGlobalData::isEffect) eng::Audio::Stop(audioID);
}

void AudioManager::StopAll() { eng::Audio::StopAll(); }

void AudioManager::SetCategoryVolume(std::string_view category, int percent) {
    if (!IsCategory(category)) {
        eng::World::ReportException("unknown sound category \"" + std::string(category) + "\"");
        return;
    }
    // Out-of-range values are pulled in: 130 becomes 100, -5 becomes 0.
    eng::Audio::SetCategoryVolume(category, static_cast<float>(std::clamp(percent, 0, 100)));
}

int AudioManager::CategoryVolume(std::string_view category) {
    // Rounds to the nearest percent, where a bare cast would turn 49.9 into 49.
    return static_cast<int>(std::lround(eng::Audio::CategoryVolume(category)));
}

} // namespace game
