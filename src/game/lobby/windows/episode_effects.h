#pragma once
// Two presentation pieces of the episode screen: the clear effect (a banner, then the designs pop
// back in one after another) and the blueprint page that peels back from a corner (its curl is
// the shared CurlEf).
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"
#include "game/framework/ui/ui_object.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {
class Animator;
class Sprite;
} // namespace eng

namespace game {

class UIEpisodeSlotItem;

class UIEpisodeClearEffect : public eng::Component {
public:
    eng::Ref<eng::Animator> clearEffectAnimator;
    std::function<void()> onComplete;

    void PlayEpisodeClearEffect(const std::vector<eng::Ref<UIEpisodeSlotItem>>& slots,
                                std::function<void()> done);
    static float Duration(int slotCount) {
        return 1.25f + 0.3f + (0.12f * float(slotCount) + 0.447f) + 2.33f;
    }

private:
    static eng::Routine CoEpisodeClearEffect(eng::Ref<UIEpisodeClearEffect> self,
                                             std::vector<eng::Ref<UIEpisodeSlotItem>> slots);
    static eng::Routine CoSlotEffect(std::vector<eng::Ref<UIEpisodeSlotItem>> slots);
};

class UIBluePrintEffect : public UIObjectBase {
public:
    eng::Ref<eng::Object> goBlocker;
    eng::Ref<eng::Object> _Front, _Back, _BackMask, _GradOutter;
    eng::Ref<eng::Sprite> imageBack, imageFront;
    // `_Front`'s resting place in its parent, taken when created: kept in the page's own units,
    // so a window resized since still finds it beyond the sheet's far corner.
    glm::vec3 _originPos{0.0f};
    float OpenTweenTime = 2.0f, CloseTweenTime = 1.0f, AutoCloseTime = 4.0f;

    void SetImage(const std::string& sprite);
    void UIOpen() override;
    void UIClose() override;
    bool IsOpen() const { return open_; }

protected:
    // The page curl itself is the CurlEf on `_Back`, pinned at the world origin.
    void OnCreated() override;

private:
    eng::TimerHandle autoClose_;
    bool open_ = false;
};

} // namespace game
