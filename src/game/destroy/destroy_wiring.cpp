/*
 * Creates the destruction manager and connects it to the match and turn code through callbacks.
 * PlaceDestroyManager makes the manager with a hidden blocker, and WireDestroyServices then fills
 * hooks in both directions. The hooks look their manager up in the scene when they run, so they
 * keep no pointer to it and do nothing while it is absent. Cells and match entries are turned into
 * a block list before DestoryBlocks_re gets them.
 */
#include "game/destroy/destroy_wiring.h"

#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/destroy/destroy_manager.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

HexaObject* BlockAt(int x, int y) { return GlobalDataManager::Instance()->SelectBlock(x, y); }

} // namespace

DestroyManager* PlaceDestroyManager(eng::Object& managers) {
    DestroyManager* dm = eng::Object::Create("DestroyManager", &managers)->Add<DestroyManager>();
    // RegisterDestroyTemplates has to run before this; without the template the manager is still
    // returned, but with no blocker set.
    if (eng::World::HasTemplate("BlockBlocker")) {
        eng::Object* blocker = eng::Object::Instantiate("BlockBlocker");
        if (blocker) {
            blocker->SetActive(false);
            dm->BlockBlocker = eng::Ref<eng::Object>(*blocker);
        }
    } else {
        eng::World::ReportException("template BlockBlocker is not registered");
    }
    return dm;
}

void WireDestroyServices() {
    DestroyManager* dm = InScene<DestroyManager>();
    if (!dm) return;
    DestroyServices& s = dm->services;
    s.addCombo = [] {
        if (GameManager* flow = InScene<GameManager>()) ++flow->ComboCount;
    };
    s.endOfWave = [] {
        if (GameManager* flow = InScene<GameManager>()) {
            // Capped before InitTile runs, so a count of 12 goes on as 9.
            if (flow->ComboCount > 9) flow->ComboCount = 9;
            flow->InitTile();
        }
    };
    s.setPogoObject = [](DataPos cell) {
        if (GameManager* flow = InScene<GameManager>()) flow->SetPogoObject(cell);
    };

    // The turn flow names cells; the blocks standing there are the entries.
    Turn().destroyBlocks = [](std::vector<DataPos> cells, std::vector<Data_SpecialMatch> results,
                              bool isAround, std::optional<DataPos> pogo) {
        DestroyManager* d = InScene<DestroyManager>();
        if (!d) return;
        BlockList list;
        for (DataPos c : cells)
            if (HexaObject* b = BlockAt(c.x, c.y)) list.emplace_back(*b);
        HexaObject* pogoBlock = pogo ? BlockAt(pogo->x, pogo->y) : nullptr;
        // The pointer is to the lambda's own copy, so it is good only during the call; an empty
        // vector goes in as null.
        d->DestoryBlocks_re(list, results.empty() ? nullptr : &results, isAround, pogoBlock);
    };
    // The match manager hands its own list: the pass edits it in place.
    if (MatchManager* match = InScene<MatchManager>())
        match->services.destroyBlocks = [](std::vector<MatchBlock>& blocks,
                                           std::vector<Data_SpecialMatch> results, bool isAround) {
            DestroyManager* d = InScene<DestroyManager>();
            if (!d) return;
            BlockList list;
            for (MatchBlock m : blocks) {
                HexaObject* b = m ? BlockAt(m->x, m->y) : nullptr;
                // The block now at the cell must own this very attribute object; an entry whose
                // cell has since emptied or changed hands is dropped.
                if (b && &b->hexaObjectAttribute == m) list.emplace_back(*b);
            }
            d->DestoryBlocks_re(list, results.empty() ? nullptr : &results, isAround, nullptr);
            // Refilled from what the pass left in the list, skipping refs that have become empty.
            blocks.clear();
            for (auto& b : list)
                if (b) blocks.push_back(&b->hexaObjectAttribute);
        };
}

} // namespace game
