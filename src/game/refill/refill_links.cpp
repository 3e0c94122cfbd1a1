/*
 * Reads the shown sub-level from the scene's GameManager, or from GameManagerLink when the scene
 * has none, and passes triggers on to the object's own Animator.
 */
#include "game/refill/refill_links.h"

#include "engine/time/clip.h"
#include "game/board/live/game_manager_link.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

int RefillLinks::ShowedSubLevelCount() {
    if (GameManager* flow = InScene<GameManager>()) return flow->showedSubLevelCount;
    return GameManagerLink::showedSubLevelCount;
}

void RefillLinks::Trigger(eng::Object& object, std::string_view trigger) {
    if (auto* animator = object.Get<eng::Animator>()) animator->SetTrigger(std::string(trigger));
}

} // namespace game
