/*
 * Interpolates keyframe tracks and drives the objects they name. Keys and events are kept sorted
 * by time as a clip is built, and sampling and event firing rely on that order. On each update an
 * animator first turns pending triggers into plays, then moves the play head: events in the
 * stretch just passed fire, and after them the pose at the new time is applied. A clip that ends
 * without looping may hand over to its next one.
 */
#include "engine/time/clip.h"

#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace eng {

namespace {

// The factor is not clamped, so an ease that returns more than 1 carries the value past the later
// key.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float u) { return a + (b - a) * u; }
float Lerp(float a, float b, float u) { return a + (b - a) * u; }
Color Lerp(Color a, Color b, float u) {
    return {Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u), Lerp(a.a, b.a, u)};
}

// Needs at least one key, which callers check, and keys in time order. Outside the keyed range the
// first or last value holds.
template <class V> V SampleKeys(const std::vector<Keyframe<V>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. The two returns above ensure it has a key before
    // it. With keys at 0, 0.25 and 0.5 and t = 0.3, b is the key at 0.5, a the one at 0.25, and u
    // = 0.05 / 0.25 = 0.2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe<V>& k) { return x < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, Evaluate(b.ease, u));
}

// The index of the key in force at t (the first before any key).
template <class V> std::size_t StepIndex(const std::vector<Keyframe<V>>& keys, float t) {
    std::size_t i = 0;
    // A key takes hold exactly at its own time, and of several keys at one time the last wins. An
    // empty list also gives 0, so callers check for that before indexing.
    while (i + 1 < keys.size() && keys[i + 1].time <= t)
        ++i;
    return i;
}

// The strict comparison leaves keys of equal time in the order given, so two keys at one time
// between others make a jump from the first value to the second.
template <class V> void SortKeys(std::vector<Keyframe<V>>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        for (std::size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j)
            std::swap(keys[j], keys[j - 1]);
}

template <class V> float LastTime(const std::vector<Keyframe<V>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

} // namespace

// --- clips -----------------------------------------------------------------------------------------

Clip& Clip::AddTrack(ClipTrack t) {
    SortKeys(t.vectors);
    SortKeys(t.floats);
    SortKeys(t.colors);
    SortKeys(t.flags);
    SortKeys(t.names);
    tracks_.push_back(std::move(t));
    return *this;
}

Clip& Clip::Position(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = ClipProperty::Position;
    t.vectors = std::move(keys);
    return AddTrack(std::move(t));
}
Clip& Clip::Scale(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = ClipProperty::Scale;
    t.vectors = std::move(keys);
    return AddTrack(std::move(t));
}
Clip& Clip::Rotation(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = ClipProperty::Rotation;
    t.vectors = std::move(keys);
    return AddTrack(std::move(t));
}
Clip& Clip::Active(std::string path, std::vector<Keyframe<bool>> keys) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = ClipProperty::Active;
    t.flags = std::move(keys);
    return AddTrack(std::move(t));
}

Clip& Clip::Event(float time, std::function<void()> fn) {
    // Inserting after events of equal time makes them fire in the order they were added.
    auto pos = std::upper_bound(events_.begin(), events_.end(), time,
                                [](float t, const EventAt& e) { return t < e.time; });
    events_.insert(pos, EventAt{time, std::move(fn)});
    return *this;
}

float Clip::Length() const {
    // A positive length given to the clip wins even over later keys: with length 0.5 and a last
    // key at 0.8, play ends at 0.5.
    if (length_ > 0.0f) return length_;
    float end = events_.empty() ? 0.0f : events_.back().time;
    for (auto& t : tracks_)
        end = std::max({end, LastTime(t.vectors), LastTime(t.floats), LastTime(t.colors), LastTime(t.flags),
                        LastTime(t.names)});
    return end;
}

// --- the animator -----------------------------------------------------------------------------------

void Animator::AddClip(Clip clip) {
    // A clip of the same name is replaced in its slot, so names stay unique and the first clip,
    // which is the fallback default, keeps its place.
    for (auto& c : clips_)
        if (c.Name() == clip.Name()) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

// The pointer refers into the clip list, so it must not be kept across an AddClip.
const Clip* Animator::FindClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.Name() == name) return &c;
    return nullptr;
}

float Animator::ClipLength(std::string_view name) const {
    const Clip* c = FindClip(name);
    return c ? c->Length() : 0.0f;
}

const Clip* Animator::Resolve(std::string_view trigger) const {
    // A mapping is final: if the mapped clip does not exist, the fallbacks by name are not tried.
    if (auto it = triggerMap_.find(trigger); it != triggerMap_.end()) return FindClip(it->second);
    if (const Clip* c = FindClip(trigger)) return c;
    return FindClip("FX_" + std::string(trigger));
}

bool Animator::Play(std::string_view name, float time) {
    const Clip* clip = FindClip(name);
    // A failed play leaves the current clip and its time untouched.
    if (!clip) {
        World::ReportException("animator on \"" + Name() + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    current_ = clip->Name();
    time_ = std::clamp(time, 0.0f, clip->Length());
    playing_ = true;
    // No event fires here; the mark makes the next advance include events lying exactly at the
    // start time.
    freshPlay_ = true;
    // This value matches no key index, so the sample below applies every active and sprite track
    // afresh.
    stepKeys_.assign(clip->Tracks().size(), static_cast<std::size_t>(-1));
    Sample(*clip, time_);
    return true;
}

void Animator::SetTrigger(std::string name) {
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end())
        triggers_.push_back(std::move(name));
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, name); }

// The current clip's name stays set, so the next update does not start the default clip again.
void Animator::Stop() { playing_ = false; }

void Animator::OnEnable() {
    if (!playOnEnable || clips_.empty()) return;
    Play(default_.empty() ? clips_.front().Name() : default_);
}

void Animator::OnUpdate() {
    // Covers clips added after the enable hook ran with none to play. A pending trigger takes
    // precedence over the default.
    if (current_.empty() && playOnEnable && !clips_.empty() && triggers_.empty())
        Play(default_.empty() ? clips_.front().Name() : default_);
    // The list is taken out first, so a trigger set while these are played waits for the next
    // update. Several pending triggers play in order, each applying its first pose, and the last
    // one that resolves keeps running.
    auto pending = std::move(triggers_);
    triggers_.clear();
    for (auto& trigger : pending) {
        const Clip* clip = Resolve(trigger);
        if (!clip) {
            World::ReportException("animator on \"" + Name() + "\" has no clip for trigger \"" + trigger +
                                   "\"");
            continue;
        }
        Play(clip->Name());
    }
    Advance((unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * speed);
}

void Animator::FireEvents(const Clip& clip, float from, float to, bool inclusiveFrom) {
    // By index over a copy: an event may play another clip or add clips.
    auto events = clip.Events();
    for (auto& e : events) {
        // The window excludes its start unless the play is fresh, so an event on the boundary of
        // two updates fires once: for steps 0 to 0.1 to 0.2, an event at 0.1 fires in the first
        // only.
        bool after = inclusiveFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) {
            try {
                e.fn();
            } catch (...) {
                World::ReportException("clip event");
            }
        }
    }
}

void Animator::Advance(float dt) {
    if (!playing_) return;
    const Clip* clip = FindClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    std::string name = current_;
    float length = clip->Length();
    // With a negative speed the play head stands still; clips do not run backwards.
    float from = time_, to = time_ + std::max(0.0f, dt);
    bool fresh = std::exchange(freshPlay_, false);
    if (clip->Loops() && length > 0.0f) {
        // Each pass covers one stretch up to the clip's end. With length 0.5, from 0.4 and to 1.1,
        // events fire over 0.4 to 0.5, then 0 to 0.5, then 0 to 0.1, and the head stops at 0.1.
        // The cap bounds the work when the delta is huge beside the length.
        for (int guard = 0; guard < 1000; ++guard) {
            FireEvents(*clip, from, std::min(to, length), fresh);
            // Returning here keeps the time set by the new play from being overwritten.
            if (current_ != name || !playing_) return; // an event changed the play
            if (to < length) break;
            to -= length;
            from = 0.0f;
            fresh = true;
            // Step tracks are applied again on every loop, even where the held key is the same.
            stepKeys_.assign(clip->Tracks().size(), static_cast<std::size_t>(-1));
        }
        time_ = to;
        Sample(*clip, time_);
        return;
    }
    // Also reached by a looping clip of zero length, which therefore ends at once.
    to = std::min(to, length);
    FireEvents(*clip, from, to, fresh);
    if (current_ != name || !playing_) return;
    time_ = to;
    Sample(*clip, time_);
    if (time_ >= length) {
        // Cleared before the hand-over because Play sets it again. Time beyond the end is dropped:
        // the next clip starts at 0.
        playing_ = false;
        if (!clip->Next().empty()) Play(clip->Next());
    }
}

void Animator::Sample(const Clip& clip, float t) {
    const auto& tracks = clip.Tracks();
    // The counts differ if the playing clip was replaced by one with another number of tracks.
    if (stepKeys_.size() != tracks.size()) stepKeys_.assign(tracks.size(), static_cast<std::size_t>(-1));
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ClipTrack& track = tracks[i];
        Object* o = track.path.empty() ? &GetObject() : GetObject().Find(track.path);
        if (!o) {
            // Sampling runs every update, so each missing path is reported only once per animator.
            if (reported_.insert(track.path).second)
                World::ReportException("animator on \"" + Name() + "\": missing child \"" + track.path +
                                       "\"");
            continue;
        }
        switch (track.property) {
        case ClipProperty::Position:
            if (!track.vectors.empty()) o->SetLocalPosition(SampleKeys(track.vectors, t));
            break;
        case ClipProperty::Scale:
            if (!track.vectors.empty()) o->SetLocalScale(SampleKeys(track.vectors, t));
            break;
        case ClipProperty::Rotation:
            // Angles blend per axis as plain numbers: from 350 to 10 degrees the turn passes
            // through 180, not through 0.
            if (!track.vectors.empty()) o->SetLocalEuler(SampleKeys(track.vectors, t));
            break;
        case ClipProperty::Alpha:
        case ClipProperty::Color: {
            Color* c = track.findColor ? track.findColor(*o) : nullptr;
            if (!c) {
                if (reported_.insert(track.path + "#graphic").second)
                    World::ReportException("animator on \"" + Name() + "\": no graphic on \"" + o->Name() +
                                           "\"");
                break;
            }
            // Alpha leaves the other channels alone, but a colour track writes all four. Tracks
            // apply in the order added, so a later colour track on the same graphic overrides the
            // alpha.
            if (track.property == ClipProperty::Alpha && !track.floats.empty())
                c->a = SampleKeys(track.floats, t);
            if (track.property == ClipProperty::Color && !track.colors.empty())
                *c = SampleKeys(track.colors, t);
            break;
        }
        case ClipProperty::Active:
            if (!track.flags.empty()) {
                std::size_t k = StepIndex(track.flags, t);
                // Applied only when the held key changes, so a change made by other code between
                // two keys is left standing.
                if (k != stepKeys_[i]) {
                    stepKeys_[i] = k;
                    o->SetActive(track.flags[k].value);
                }
            }
            break;
        case ClipProperty::Sprite:
            if (!track.names.empty() && track.setSprite) {
                std::size_t k = StepIndex(track.names, t);
                if (k != stepKeys_[i]) {
                    stepKeys_[i] = k;
                    track.setSprite(*o, track.names[k].value);
                }
            }
            break;
        }
    }
}

} // namespace eng
