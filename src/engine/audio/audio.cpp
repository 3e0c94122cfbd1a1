/*
 * Keeps the catalogue, the volumes and a list of sounding voices in one shared state, and drives
 * whichever backend is installed. A play call looks the id up, makes room under the voice limit,
 * starts a backend voice and records its handle. Volume and mute calls change the settings, then
 * push the new volumes to the voices in the list. Once hooked into the world, Update runs in the
 * draw phase to drop ended voices, and a world reset restores the defaults. With no backend, calls
 * still check ids but start nothing.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer_backend.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace {

// The handle belongs to the backend in use when the voice began. The base volume is the
// catalogue's, before category and mute, so the real volume can be worked out again whenever a
// setting changes. A null owner means that no object's end stops the voice.
struct Voice {
    int handle;
    std::string id;
    std::string category;
    float baseVolume;
    bool loop;
    bool music;
    std::shared_ptr<const Liveness> owner;
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::map<std::string, SoundInfo, std::less<>> sounds;
    std::map<std::string, float, std::less<>> categoryVolume;
    std::map<std::string, bool, std::less<>> categoryMuted;
    std::vector<Voice> voices; // oldest first
    std::string music;
    bool muted = false;
    int voiceLimit = 4;
    bool hooked = false;
    bool logging = false;
};

AudioState& S() {
    static AudioState s;
    return s;
}

// Runs its body once per process. The reset hook puts Update back itself, because the flag stays
// set and a later call here would return early.
void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    World::AddPhaseHook(FramePhase::Draw, &Audio::Update);
    World::AddResetHook([] {
        Audio::Reset();
        World::AddPhaseHook(FramePhase::Draw, &Audio::Update);
    });
}

// The volume handed to the backend, from 0 to 1. A base of 0.5 in a category at 40 gives 0.5 * 40
// / 100 = 0.2. Either mute gives 0 and leaves the stored volumes as they were.
float Effective(const Voice& v) {
    auto& s = S();
    if (s.muted) return 0.0f;
    if (auto it = s.categoryMuted.find(v.category); it != s.categoryMuted.end() && it->second) return 0.0f;
    return std::clamp(v.baseVolume, 0.0f, 1.0f) * Audio::CategoryVolume(v.category) / 100.0f;
}

// Forgets voices that ended by themselves, so they do not count towards the limit. Without a
// backend no handle means anything, so the list is emptied.
void Prune() {
    auto& s = S();
    if (!s.backend) {
        s.voices.clear();
        return;
    }
    std::erase_if(s.voices, [&](const Voice& v) { return !s.backend->IsPlaying(v.handle); });
}

// The pointer leads into the map's own entry. It stays good while other ids are added, and loading
// the same id again changes the entry in place.
const SoundInfo* Lookup(std::string_view id) {
    auto& s = S();
    auto it = s.sounds.find(id);
    if (it == s.sounds.end()) {
        World::ReportException("missing sound \"" + std::string(id) + "\"");
        return nullptr;
    }
    return &it->second;
}

// Shared by sounds, loops and music. The new voice goes to the back of the list, which keeps the
// list in order of age; both ways of making room below rely on that.
void Start(std::string_view id, const SoundInfo& info, bool loop, bool music, float fadeIn,
           const Lifetime* owner = nullptr) {
    auto& s = S();
    EnsureHooked();
    if (s.logging)
        std::fprintf(stderr, "[sound] %.*s %s\n", static_cast<int>(id.size()), id.data(),
                     info.category.c_str());
    if (!s.backend) return; // silent
    Prune();
    // Past the limit, the oldest voice of the same id gives way.
    int same = 0;
    for (auto& v : s.voices)
        same += v.id == id ? 1 : 0;
    // With a limit of 4 and 4 voices of this id sounding, the first match from the front is cut,
    // leaving 3 and room for the new one. Voices of other ids are stepped over.
    for (auto it = s.voices.begin(); same >= s.voiceLimit && it != s.voices.end();) {
        if (it->id == id) {
            s.backend->Stop(it->handle, 0.0f);
            it = s.voices.erase(it);
            --same;
        } else {
            ++it;
        }
    }
    Voice v{-1, std::string(id), info.category, info.volume, loop, music, owner ? owner->Token() : nullptr};
    std::string key(id);
    int handle = s.backend->Start(key, loop, Effective(v), fadeIn);
    if (handle < 0 && !s.voices.empty()) {
        // Every voice is busy: the oldest one makes room.
        s.backend->Stop(s.voices.front().handle, 0.0f);
        s.voices.erase(s.voices.begin());
        handle = s.backend->Start(key, loop, Effective(v), fadeIn);
    }
    // One retry only: a sound refused twice is dropped without a report, and no voice is recorded
    // for it.
    if (handle < 0) return;
    v.handle = handle;
    s.voices.push_back(std::move(v));
}

// Volumes are worked out when a voice starts, so a changed setting reaches running voices only
// through here.
void Refresh() {
    auto& s = S();
    if (!s.backend) return;
    for (auto& v : s.voices)
        s.backend->SetVolume(v.handle, Effective(v));
}

} // namespace

// --- set-up ------------------------------------------------------------------------------------------

bool Audio::Init(const std::string& contentDir) {
    auto& s = S();
    EnsureHooked();
    // A backend that is already installed stays, so a recorder set beforehand is not replaced by
    // the device.
    if (!s.backend) {
        auto mixer = std::make_unique<MixerBackend>();
        if (mixer->Open()) s.backend = std::move(mixer); // otherwise silent
    }
    std::string folder = contentDir + "/sound";
    std::ifstream in(folder + "/sounds.json");
    if (!in) {
        World::ReportException("missing sound catalogue \"" + folder + "/sounds.json\"");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadCatalog(text.str(), folder);
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    auto& s = S();
    EnsureHooked();
    // The old handles would mean nothing to the new backend, or could match one of its own voices.
    s.voices.clear();
    s.backend = std::move(backend);
}

AudioBackend* Audio::Backend() { return S().backend.get(); }

bool Audio::LoadCatalog(std::string_view jsonText, const std::string& folder) {
    auto& s = S();
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // tests.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_object()) {
        World::ReportException("sound catalogue is not valid: expected {\"sounds\":{...}}");
        return false;
    }
    bool ok = true;
    // Entries stand alone: a bad one is reported and makes the result false, and the loop goes on
    // with the rest.
    for (auto& [id, entry] : doc["sounds"].items()) {
        if (!entry.is_object()) {
            World::ReportException("sound \"" + id + "\": entry is not an object");
            ok = false;
            continue;
        }
        SoundInfo info;
        // A missing key takes its default, but a key of the wrong type, such as a text for the
        // volume, throws. Catching it here costs only this entry.
        try {
            info.file = entry.value("file", id + ".wav");
            info.category = entry.value("category", std::string("SFX"));
            info.loop = entry.value("loop", false);
            info.volume = std::clamp(entry.value("volume", 1.0f), 0.0f, 1.0f);
        } catch (const nlohmann::json::exception& e) {
            World::ReportException("sound \"" + id + "\": " + e.what());
            ok = false;
            continue;
        }
        // The file name comes from data: keep it inside the sound folder.
        if (info.file.empty() || info.file.find("..") != std::string::npos || info.file.front() == '/' ||
            info.file.find('\\') != std::string::npos) {
            World::ReportException("sound \"" + id + "\": bad file name \"" + info.file + "\"");
            ok = false;
            continue;
        }
        // An unreadable file makes the result false, yet the entry is still stored below, so Has
        // finds the id and playing it is not reported as missing.
        if (s.backend && !s.backend->Load(id, folder + "/" + info.file)) {
            World::ReportException("sound \"" + id + "\": cannot read \"" + info.file + "\"");
            ok = false;
        }
        s.sounds[id] = std::move(info);
    }
    return ok;
}

bool Audio::Has(std::string_view id) { return S().sounds.contains(id); }

const SoundInfo* Audio::Info(std::string_view id) {
    auto& s = S();
    auto it = s.sounds.find(id);
    return it == s.sounds.end() ? nullptr : &it->second;
}

// --- playing -----------------------------------------------------------------------------------------

void Audio::Play(std::string_view id) {
    if (const SoundInfo* info = Lookup(id)) Start(id, *info, info->loop, false, 0.0f);
}

void Audio::PlayLoop(std::string_view id, const Lifetime* owner) {
    if (const SoundInfo* info = Lookup(id)) Start(id, *info, true, false, 0.0f, owner);
}

void Audio::Stop(std::string_view id, float fadeOut) {
    auto& s = S();
    if (!s.backend) return;
    // A voice leaves the list at once, even when the backend is still fading it out. From then on
    // it counts neither as playing nor towards the limit, and volume changes no longer reach it.
    std::erase_if(s.voices, [&](const Voice& v) {
        if (v.id != id) return false;
        s.backend->Stop(v.handle, fadeOut);
        if (v.music) s.backend->Release(v.id);
        return true;
    });
    if (s.music == id) s.music.clear();
}

void Audio::StopAll() {
    auto& s = S();
    if (s.backend)
        for (auto& v : s.voices)
            s.backend->Stop(v.handle, 0.0f);
    s.voices.clear();
    s.music.clear();
}

bool Audio::IsPlaying(std::string_view id) {
    // Pruned first, so a sound that ended since the last Update is not taken for a playing one.
    Prune();
    for (auto& v : S().voices)
        if (v.id == id) return true;
    return false;
}

void Audio::PlayMusic(std::string_view id, float fade) {
    auto& s = S();
    // Asking for the piece already sounding lets it run on. The name alone is not enough: its
    // voice may have been cut to make room, and then the piece starts again.
    if (s.music == id && IsPlaying(id)) return;
    const SoundInfo* info = Lookup(id);
    // Checked before the old piece is stopped, so a missing id leaves the current music playing.
    if (!info) return;
    // The old voice fades out in the backend while the new one fades in over the same time, which
    // makes the cross-fade. It must come before the name is set, because StopMusic clears it.
    StopMusic(fade);
    s.music = std::string(id);
    Start(id, *info, true, true, fade);
}

void Audio::StopMusic(float fadeOut) {
    auto& s = S();
    if (s.backend)
        std::erase_if(s.voices, [&](const Voice& v) {
            if (!v.music) return false;
            // Stopped before it is released: with no fade, the mixer then finds the sound idle and
            // can free it right away.
            s.backend->Stop(v.handle, fadeOut);
            // Music is long and heard in one scene: hold it only while it plays.
            s.backend->Release(v.id);
            return true;
        });
    s.music.clear();
}

const std::string& Audio::CurrentMusic() { return S().music; }

// --- volumes -----------------------------------------------------------------------------------------

void Audio::SetCategoryVolume(std::string_view category, float volume) {
    S().categoryVolume[std::string(category)] =
        std::isfinite(volume) ? std::clamp(volume, 0.0f, 100.0f) : 0.0f;
    Refresh();
}

float Audio::CategoryVolume(std::string_view category) {
    auto& s = S();
    auto it = s.categoryVolume.find(category);
    // A category that was never set plays at full volume.
    return it == s.categoryVolume.end() ? 100.0f : it->second;
}

void Audio::SetMuted(bool muted) {
    // Muted voices run on at volume 0, so unmuting brings a loop back wherever it has got to.
    S().muted = muted;
    Refresh();
}

bool Audio::IsMuted() { return S().muted; }

void Audio::SetCategoryMuted(std::string_view category, bool muted) {
    S().categoryMuted[std::string(category)] = muted;
    Refresh();
}

// Takes effect at the next start of an id; voices already sounding are not cut.
void Audio::SetVoiceLimit(int voices) { S().voiceLimit = std::max(1, voices); }

void Audio::SetLogging(bool enabled) { S().logging = enabled; }

// --- frame and reset -----------------------------------------------------------------------------------

void Audio::Update() {
    auto& s = S();
    if (!s.backend) return;
    // Comes first and each frame, since released music can be freed only once its fade has ended.
    s.backend->Tidy();
    std::erase_if(s.voices, [&](const Voice& v) {
        // The token is shared, so it can still be read after the owner itself is destroyed.
        if (v.owner && !v.owner->alive) {
            s.backend->Stop(v.handle, 0.0f);
            return true;
        }
        return !s.backend->IsPlaying(v.handle);
    });
}

void Audio::Reset() {
    auto& s = S();
    // Voices are stopped while their handles still hold; the backend's own reset may forget them,
    // as the recorder's does.
    StopAll();
    if (s.backend) s.backend->Reset();
    s.categoryVolume.clear();
    s.categoryMuted.clear();
    s.muted = false;
    s.voiceLimit = 4;
    s.logging = false;
}

void Audio::Shutdown() {
    // The list is emptied before the backend goes, so no handle outlives it. The catalogue stays,
    // and later plays are silent.
    StopAll();
    S().backend.reset();
}

// --- the recorder ----------------------------------------------------------------------------------------

bool RecordingAudio::Load(const std::string&, const std::string&) { return true; }

int RecordingAudio::Start(const std::string& id, bool loop, float volume, float fadeIn) {
    if (PlayingCount("") >= maxVoices_) return -1;
    // Handles count up from 1, and stopped voices keep their place, so a handle is not used again
    // until Reset.
    int handle = static_cast<int>(voices_.size()) + 1;
    voices_.push_back(Voice{handle, id, loop, volume, fadeIn});
    return handle;
}

RecordingAudio::Voice* RecordingAudio::Find(int voice) {
    // Handle 3 is index 2. The pointer is good only until the next Start, which may move the list.
    return voice >= 1 && voice <= static_cast<int>(voices_.size()) ? &voices_[voice - 1] : nullptr;
}

void RecordingAudio::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void RecordingAudio::Stop(int voice, float fadeOut) {
    // A second stop changes nothing, so the fade kept is that of the first. No fading time is
    // simulated: the voice ends at once.
    if (Voice* v = Find(voice); v && v->playing) {
        v->playing = false;
        v->fadeOut = fadeOut;
    }
}

bool RecordingAudio::IsPlaying(int voice) const {
    return voice >= 1 && voice <= static_cast<int>(voices_.size()) && voices_[voice - 1].playing;
}

void RecordingAudio::Finish(int voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

std::vector<std::string> RecordingAudio::PlayedIds() const {
    std::vector<std::string> ids;
    for (auto& v : voices_)
        ids.push_back(v.id);
    return ids;
}

const RecordingAudio::Voice* RecordingAudio::Last(std::string_view id) const {
    // Searched from the newest back, stopped voices included.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

int RecordingAudio::PlayingCount(std::string_view id) const {
    int n = 0;
    // An empty id counts the playing voices of every id.
    for (auto& v : voices_)
        n += v.playing && (id.empty() || v.id == id) ? 1 : 0;
    return n;
}

} // namespace eng
