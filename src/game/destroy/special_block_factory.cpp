// The specials a match earned, made at the end of the pass. TODO(issue 6): the board builder's
// factory (CreateManager::MakeSpecialBlock) takes this over through DestroyServices; until then
// this stand-in does what that factory does.
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/turn/timeline_manager.h"

namespace game {

void DestroyManager::MakeSpecialBlock(const Data_SpecialMatch& order, std::function<void()> onComplete) {
    // The match named its blocks by their records; each is the block standing at its cell now.
    BlockList sources;
    GlobalDataManager* board = GlobalDataManager::Instance();
    for (MatchBlock m : order.sourceBlocks) {
        if (!m) continue;
        HexaObject* b = board->SelectBlock(m->x, m->y);
        if (b && &b->hexaObjectAttribute == m) sources.emplace_back(*b);
    }
    if (services.makeSpecialBlock) {
        services.makeSpecialBlock(order.specialMatchColorType, order.specialMatchType, sources, order.posX,
                                  order.posY, std::move(onComplete));
        return;
    }
    StandInMakeSpecialBlock(order.specialMatchColorType, order.specialMatchType, sources, order.posX,
                            order.posY, std::move(onComplete));
}

void DestroyManager::StandInMakeSpecialBlock(ColorType color, BlockType type, const BlockList& sources, int x,
                                             int y, std::function<void()> onComplete) {
    auto later = [this, done = std::move(onComplete)] {
        if (done) After(0.5, done);
    };
    HexaObject* standing = CreateManagerLink::SelectBlockData(x, y);
    if (standing && !IsUncovered(standing->hexaObjectAttribute.obstacleLayerType)) {
        later();
        return;
    }
    if (standing) {
        const HexaObjectAttribute& a = standing->hexaObjectAttribute;
        if (a.isSpecialBlock || a.obstacleType == ObstacleType::PocketBall)
            DeleteImmediately(*standing);
        else
            DeleteImmediately1(*standing);
    }
    TimelineManager::Set(EventType::MakingSpecialBlock_Start);
    SpawnRequest r{
        .x = x, .y = y, .colorType = type == BlockType::Rainbow ? ColorType::None : color, .blockType = type};
    HexaObject* made = CreateManagerLink::SpawnBlocks(r, CreateManagerLink::ShownBlocksContainer());
    if (made) {
        RemoveFirst(_deleteList, made); // only the new block; the replaced one stays queued
        for (const auto& s : sources)
            ShowSpecialEffectMatch(s.Get(), made->GetObject());
    }
    later();
}

} // namespace game
