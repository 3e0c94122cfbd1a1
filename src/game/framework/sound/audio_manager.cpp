#include "game/framework/sound/audio_manager.h"

#include "engine/scene/world.h"
#include "game/framework/game_state.h"
#include "game/framework/statics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace game {

namespace {

// TODO: route to the engine's audio (src/engine/audio) once it lands; until then this toolkit
// keeps the volumes and the ids asked for, and makes no sound.
class EngineSoundToolkit final : public SoundToolkit {
public:
    void Play(std::string_view id) override { playing_.insert(std::string(id)); }
    void Stop(std::string_view id) override { playing_.erase(std::string(id)); }
    bool IsPlaying(std::string_view id) const override { return playing_.contains(std::string(id)); }
    void StopAll() override { playing_.clear(); }
    void SetCategoryVolume(std::string_view category, float volume) override {
        volumes_[std::string(category)] = volume;
    }
    float CategoryVolume(std::string_view category) const override {
        auto it = volumes_.find(std::string(category));
        return it == volumes_.end() ? 1.0f : it->second;
    }

private:
    std::set<std::string> playing_;
    std::map<std::string, float> volumes_;
};

std::unique_ptr<SoundToolkit>& Slot() {
    static std::unique_ptr<SoundToolkit> toolkit;
    static bool registered = false;
    OnWorldReset(registered, [] { Slot().reset(); });
    return toolkit;
}

bool IsCategory(std::string_view category) {
    return category == AudioManager::kCategorySfx || category == AudioManager::kCategoryBgm;
}

void Play(std::string_view id, bool ignoreAlreadyPlaying) {
    if (id.empty()) {
        eng::World::ReportException("a sound was asked for without an id");
        return;
    }
    auto& toolkit = SoundToolkit::Current();
    if (ignoreAlreadyPlaying && toolkit.IsPlaying(id)) return;
    toolkit.Play(id);
}

} // namespace

SoundToolkit& SoundToolkit::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<EngineSoundToolkit>();
    return *slot;
}

void SoundToolkit::Replace(std::unique_ptr<SoundToolkit> toolkit) { Slot() = std::move(toolkit); }

void AudioManager::PlayEffect(std::string_view audioID, bool ignoreAlreadyPlaying) {
    Play(audioID, ignoreAlreadyPlaying);
}

void AudioManager::PlayBGM(std::string_view audioID, bool ignoreAlreadyPlaying) {
    Play(audioID, ignoreAlreadyPlaying);
}

void AudioManager::StopEffect(std::string_view audioID) {
    if (GameGlobalData::isEffect) SoundToolkit::Current().Stop(audioID);
}

void AudioManager::StopAll() { SoundToolkit::Current().StopAll(); }

void AudioManager::SetCategoryVolume(std::string_view category, int percent) {
    if (!IsCategory(category)) {
        eng::World::ReportException("unknown sound category \"" + std::string(category) + "\"");
        return;
    }
    SoundToolkit::Current().SetCategoryVolume(category, std::clamp(percent, 0, 100) / 100.0f);
}

int AudioManager::CategoryVolume(std::string_view category) {
    float volume = SoundToolkit::Current().CategoryVolume(category);
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

} // namespace game
