#pragma once
// The puzzle scene's banners around the finale and the older fail flow: a level-start hook that
// shows nothing, the finale banner that runs before the cannon finale, and the fail animation
// that ends in the older fail popup.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"
#include "game/framework/singleton.h"

#include <functional>

namespace game {

class SlideManager final : public Singleton<SlideManager> {
public:
    eng::Ref<eng::Object> FailSkipObject;
    eng::Ref<eng::Object> failSpawn; // a fail effect of the game-UI pool, when one was spawned
    static constexpr float kFinaleSeconds = 3.5f;
    static constexpr float kFailDelay = 0.1f;

    void ShowSlide_GameStart() {}
    // The banner, then `showFinaleReal` (the cannon finale) 3.5 s later.
    void ShowFinaleEffect(std::function<void()> showFinaleReal);
    void ShowFailEffect();
    void SkipFailAnimation();

private:
    eng::Routine startFailAnimation();
    void EndFailAnimation();
    eng::RoutineHandle failRoutine_;
};

// The finale banner's two effects of the game-UI pool.
void RegisterSlideTemplates();
// Places the manager, with its skip control under `canvas`.
SlideManager* PlaceSlideManager(eng::Object& managers, eng::Object& canvas);

} // namespace game
