#pragma once
// Keyframe clips and the component that plays them.
//
//   Clip pop("FX_LevelSuccessA_Down", 0.5f);
//   pop.Scale("", {{0.0f, glm::vec3(1.0f)}, {0.25f, glm::vec3(1.2f), Ease::OutBack}, {0.5f,
//   glm::vec3(1.0f)}})
//      .Alpha("Glow", {{0.0f, 0.0f}, {0.5f, 1.0f}})
//      .Event(0.5f, [] { ... });
//   animator->AddClip(std::move(pop));
//   animator->SetTrigger("LevelSuccessA_Down"); // plays "LevelSuccessA_Down", else "FX_LevelSuccessA_Down"
//
// A track names its object by a child path from the animator's object ("" is the object itself).
// Between two keys the value follows the ease of the later key (linear unless given); active
// and sprite tracks hold each key's value until the next. Clips run on scaled game time while
// the animator is active and enabled. Showing the animator plays its default clip from the start;
// a trigger set before that (in the same frame, or while hidden) is kept and played at its next
// update. Events fire when the play head reaches their time, in time order.
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/time/tween_ease.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

template <class V> struct Keyframe {
    float time = 0.0f;
    V value{};
    Ease ease = Ease::Linear; // from the previous key to this one
};

enum class ClipProperty { Position, Scale, Rotation, Alpha, Color, Active, Sprite };

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::vector<Keyframe<glm::vec3>> vectors; // position, scale, Euler rotation
    std::vector<Keyframe<float>> floats;      // alpha
    std::vector<Keyframe<Color>> colors;
    std::vector<Keyframe<bool>> flags;        // active
    std::vector<Keyframe<std::string>> names; // sprite names
    // Finds the tinted thing on an object (alpha, colour tracks) / swaps its sprite.
    std::function<Color*(Object&)> findColor;
    std::function<void(Object&, const std::string&)> setSprite;
};

class Clip {
public:
    Clip() = default;
    // `length` 0 takes the time of the last key or event.
    explicit Clip(std::string name, float length = 0.0f, bool loop = false)
        : name_(std::move(name))
        , length_(length)
        , loop_(loop) {}

    Clip& Position(std::string path, std::vector<Keyframe<glm::vec3>> keys); // local
    Clip& Scale(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    Clip& Rotation(std::string path, std::vector<Keyframe<glm::vec3>> keys); // local Euler degrees
    Clip& Active(std::string path, std::vector<Keyframe<bool>> keys);
    // Alpha and colour of a graphic: by default the object's Graphic; G is any component with a
    // `Color color` member.
    template <class G = Graphic> Clip& Alpha(std::string path, std::vector<Keyframe<float>> keys) {
        ClipTrack t;
        t.path = std::move(path);
        t.property = ClipProperty::Alpha;
        t.floats = std::move(keys);
        t.findColor = &FindColor<G>;
        return AddTrack(std::move(t));
    }
    template <class G = Graphic> Clip& Tint(std::string path, std::vector<Keyframe<Color>> keys) {
        ClipTrack t;
        t.path = std::move(path);
        t.property = ClipProperty::Color;
        t.colors = std::move(keys);
        t.findColor = &FindColor<G>;
        return AddTrack(std::move(t));
    }
    // Sprite swaps: by default on the object's Sprite; S is any component with SetSprite(name).
    template <class S = Sprite> Clip& SpriteSwap(std::string path, std::vector<Keyframe<std::string>> keys) {
        ClipTrack t;
        t.path = std::move(path);
        t.property = ClipProperty::Sprite;
        t.names = std::move(keys);
        t.setSprite = [](Object& o, const std::string& name) {
            if (auto* s = o.Get<S>()) s->SetSprite(name);
        };
        return AddTrack(std::move(t));
    }
    Clip& Event(float time, std::function<void()> fn);
    // A clip played when this one (played once) ends.
    Clip& Then(std::string next) {
        next_ = std::move(next);
        return *this;
    }
    Clip& SetLoop(bool loop) {
        loop_ = loop;
        return *this;
    }

    const std::string& Name() const { return name_; }
    float Length() const;
    bool Loops() const { return loop_; }
    const std::string& Next() const { return next_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }
    struct EventAt {
        float time;
        std::function<void()> fn;
    };
    const std::vector<EventAt>& Events() const { return events_; }

private:
    template <class G> static Color* FindColor(Object& o) {
        auto* g = o.Get<G>();
        return g ? &g->color : nullptr;
    }
    Clip& AddTrack(ClipTrack track);

    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::string next_;
    std::vector<ClipTrack> tracks_;
    std::vector<EventAt> events_; // sorted by time
};

class Animator : public Component {
public:
    void AddClip(Clip clip);
    const Clip* FindClip(std::string_view name) const;
    float ClipLength(std::string_view name) const; // 0 when absent
    // Played on every activation; the first clip added unless set.
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    // A trigger plays the clip mapped to it, else the clip of the same name, else "FX_" + name.
    void MapTrigger(std::string trigger, std::string clip) {
        triggerMap_[std::move(trigger)] = std::move(clip);
    }

    // Plays a clip from `time` seconds; a missing clip is an error (false).
    bool Play(std::string_view name, float time = 0.0f);
    void SetTrigger(std::string name);
    void ResetTrigger(std::string_view name);
    void Stop(); // holds the current pose

    const std::string& CurrentClip() const { return current_; }
    float CurrentTime() const { return time_; }
    bool IsPlaying() const { return playing_; }
    float speed = 1.0f;
    bool unscaledTime = false;
    bool playOnEnable = true;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    const Clip* Resolve(std::string_view trigger) const;
    void Sample(const Clip& clip, float t);
    void FireEvents(const Clip& clip, float from, float to, bool inclusiveFrom);
    void Advance(float dt);

    std::vector<Clip> clips_;
    std::map<std::string, std::string, std::less<>> triggerMap_;
    std::vector<std::string> triggers_; // pending, in the order set
    std::string default_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool freshPlay_ = false;            // events at the very start still to fire
    std::vector<std::size_t> stepKeys_; // per track: the held key last applied
    std::set<std::string> reported_;    // missing children already reported
};

} // namespace eng
