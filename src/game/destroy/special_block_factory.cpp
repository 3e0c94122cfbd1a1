// What the pass asks of the board's factory: the specials a match earned, and the contents of a
// random box that opened.
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/refill/create_manager.h"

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
    CreateManager::Instance()->MakeSpecialBlock(order.specialMatchColorType, order.specialMatchType, &sources,
                                                order.posX, order.posY, std::move(onComplete));
}

void DestroyManager::OpenRandomBox(int x, int y, ColorType color) {
    CreateManager::Instance()->CreateRandomBlock(x, y, color);
}

} // namespace game
