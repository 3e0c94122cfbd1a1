#include "game/board/live/destroy_manager_link.h"

#include "engine/scene/world.h"
#include "game/destroy/destroy_manager.h"

namespace game {

void DestroyManagerLink::DeleteImmediately(HexaObject& block) {
    DestroyManager::Instance()->DeleteImmediately(block);
}

void DestroyManagerLink::ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect) {
    DestroyManager::Instance()->ShowDestroyEffectAndDespawnBlock(block, isEffect);
}

void DestroyManagerLink::DestroyBlock(HexaObject* block) { DestroyManager::Instance()->DestroyBlock(block); }

bool DestroyManagerLink::InDeleteList(const HexaObject& block) {
    if (!DestroyManager::HasInstance() && !eng::World::FindActive<DestroyManager>()) return false;
    return DestroyManager::Instance()->InDeleteList(block);
}

} // namespace game
