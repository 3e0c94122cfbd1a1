/*
 * Passes the cells' destroy requests on to the scene's DestroyManager. Most go straight through
 * Instance(), but the two that concern the delete list first check that a manager exists. A block
 * can therefore leave the list, or ask about it, in a scene that has none.
 */
#include "game/board/live/destroy_manager_link.h"

#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/destroy/destroy_manager.h"

namespace game {

void DestroyManagerLink::DeleteImmediately(HexaObject& block) {
    DestroyManager::Instance()->DeleteImmediately(block);
}

void DestroyManagerLink::DeleteImmediately1(HexaObject& block) {
    DestroyManager::Instance()->DeleteImmediately1(block);
}

void DestroyManagerLink::ShowSpecialEffectMatch(HexaObject& source, HexaObject& special) {
    DestroyManager::Instance()->ShowSpecialEffectMatch(&source, special.GetObject());
}

void DestroyManagerLink::LeaveDeleteList(HexaObject& block) {
    // Without a manager there is no list to leave, and Instance() is not called.
    if (!DestroyManager::HasInstance() && !eng::World::FindActive<DestroyManager>()) return;
    RemoveFirst(DestroyManager::Instance()->_deleteList, &block);
}

void DestroyManagerLink::ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect) {
    DestroyManager::Instance()->ShowDestroyEffectAndDespawnBlock(block, isEffect);
}

void DestroyManagerLink::DestroyBlock(HexaObject* block) { DestroyManager::Instance()->DestroyBlock(block); }

bool DestroyManagerLink::InDeleteList(const HexaObject& block) {
    // With no manager, no block is waiting for deletion, so the answer is false.
    if (!DestroyManager::HasInstance() && !eng::World::FindActive<DestroyManager>()) return false;
    return DestroyManager::Instance()->InDeleteList(block);
}

} // namespace game
