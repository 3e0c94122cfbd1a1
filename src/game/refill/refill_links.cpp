#include "game/refill/refill_links.h"

#include "engine/scene/pool.h"
#include "engine/time/clip.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/match_manager_link.h"
#include "game/match/match_manager.h"
#include "game/refill/create_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

void RefillLinks::AddChangedPosition(int x, int y) {
    if (MatchManager* match = InScene<MatchManager>())
        match->AddChangedPosition(x, y);
    else
        MatchManagerLink::AddChangedPosition(x, y);
}

int RefillLinks::ShowedSubLevelCount() {
    if (GameManager* flow = InScene<GameManager>()) return flow->showedSubLevelCount;
    return GameManagerLink::showedSubLevelCount;
}

void RefillLinks::Trigger(eng::Object& object, std::string_view trigger) {
    if (auto* animator = object.Get<eng::Animator>()) animator->SetTrigger(std::string(trigger));
}

void RefillLinks::DeleteImmediately1(HexaObject& block) {
    if (deleteImmediately1) {
        deleteImmediately1(block);
        return;
    }
    eng::Object& object = block.GetObject();
    if (eng::Pools::IsSpawned(&object)) eng::Pools::Despawn(&object);
    if (CreateManager* create = CreateManager::Instance()) create->DeleteBlockData(block);
}

void RefillLinks::ShowSpecialEffectMatch(HexaObject& source, HexaObject& special) {
    if (showSpecialEffectMatch) {
        showSpecialEffectMatch(source, special);
        return;
    }
    constexpr float kFlightSeconds = 0.5f;
    eng::Object* container = special.GetObject().Parent();
    const HexaObjectAttribute& from = source.hexaObjectAttribute;
    glm::vec3 start = ObjectUtils::GetPosFX(from.x, from.y, 0.0f);
    eng::Object* copy =
        BoardPools::SpawnEffect(BoardPools::kGameEffect, "DummyBlock", start, 0.0f, container);
    if (!copy) return;
    if (auto* picture = copy->Get<eng::Sprite>()) {
        std::string name = source.objImg ? source.objImg->SpriteName() : std::string();
        if (name.empty())
            picture->Clear();
        else
            picture->SetSprite(name);
    }
    eng::Tween::KillTarget(*copy);
    glm::vec3 to = special.GetObject().LocalPosition();
    eng::Ref<eng::Object> self(copy);
    eng::Tween::LocalMove(*copy, {to.x, to.y, start.z}, kFlightSeconds).OnComplete([self] {
        if (self) BoardPools::ReturnEffect(self.Get());
    });
}

} // namespace game
