/*
 * Bodies of independent components that act from their lifecycle calls or, for
 * AnimationEventCallback, when an animation's end is reported.
 */
#include "game/framework/ui/small_components.h"

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "game/framework/log.h"

#include <cmath>

namespace game {

int DragThresholder::Widened(float thresholdPixels, float dpi) {
    int t = static_cast<int>(thresholdPixels);
    // At 320 dpi a threshold of 10 becomes 20; at 96 dpi it would be 6, so 10 is kept.
    int scaled = static_cast<int>(dpi * thresholdPixels / 160.0f);
    return scaled > t ? scaled : t;
}

void DragThresholder::OnStart() {
    eng::EventSystem::SetDragThreshold(
        static_cast<float>(Widened(eng::EventSystem::DragThreshold(), screenDpi)));
}

void ImageRayIgnoreAlpha::OnStart() {
    if (auto* s = Get<eng::Sprite>()) {
        s->alphaHitTest = true;
        s->alphaHitMinimum = threshold;
    }
}

void AnimationEventCallback::OnAnimationFinished() {
    SharedLog::WriteUntagged(LogLevel::Info, "Animation finished");
    if (onAnimationFinished) onAnimationFinished();
}

void OnlyWorksOnDevCondition::OnCreated() { eng::Object::Destroy(&GetObject()); }

void NowPositionPrinter::OnUpdate() {
    worldPos = GetObject().Position();
    // Without a main camera screenPos keeps its last value while worldPos still follows the
    // object.
    if (auto* cam = eng::Camera::Main()) {
        glm::vec2 s = cam->WorldToScreen(glm::vec2(worldPos));
        screenPos = {s.x, s.y, 0.0f};
    }
}

} // namespace game
