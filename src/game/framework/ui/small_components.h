#pragma once
// Small components with one job each, placed on interface and scene objects.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "game/framework/data/spec_table_base.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

namespace eng {
class Texture;
}

namespace game {

enum class Enum_ItemIID;
class UIHardItem;

// Widens the drag threshold on screens denser than 160 dpi, never below its pixel value.
class DragThresholder : public eng::Component {
public:
    // The screen's dpi; the platform sets it (desktop: 96).
    static inline eng::Static<float> screenDpi{96.0f};
    static int Widened(float thresholdPixels, float dpi);

protected:
    void OnStart() override;
};

// Lets touches pass through the parts of the image on the same object below `threshold` alpha.
class ImageRayIgnoreAlpha : public eng::Component {
public:
    float threshold = 0.5f;

protected:
    void OnStart() override;
};

class AnimEvtHandler : public eng::Component {
public:
    std::function<void(const std::string&)> OnPlaySoundEvent;
    std::function<void(int)> OnAnimEvtInt;
    void PlaySound(const std::string& id) {
        if (OnPlaySoundEvent) OnPlaySoundEvent(id);
    }
    void AnimEvtInt(int value) {
        if (OnAnimEvtInt) OnAnimEvtInt(value);
    }
};

// Relays the end of an animation to code.
class AnimationEventCallback : public eng::Component {
public:
    std::function<void()> onAnimationFinished;
    void OnAnimationFinished();
};

// Objects meant for development only: destroyed as soon as they are made.
class OnlyWorksOnDevCondition : public eng::Component {
protected:
    void OnCreated() override;
};

class NowPositionPrinter : public eng::Component {
public:
    glm::vec3 worldPos{0.0f};
    glm::vec3 screenPos{0.0f};

protected:
    void OnUpdate() override;
};

struct ToolTip {
    int toolId = 0;
    int type = 0;
    std::string tartgetLevel;
    int moreLevel = 0;
    int lessLevel = 0;
};

// Maps that scene data fills.
using StringFloatDictionary = std::map<std::string, float>;
using IntObjectDictionary = std::map<int, eng::Ref<eng::Object>>;
using HardItemDictionary = std::map<Enum_ItemIID, eng::Ref<UIHardItem>>;
using StringObjectDictionary = std::map<std::string, eng::Ref<eng::Object>>;
using StringSpriteDictionary = std::map<std::string, std::string>; // sprite names
using StringTexture2DDictionary = std::map<std::string, std::shared_ptr<eng::Texture>>;

} // namespace game
