/*
 * Compares what the live game holds with what it shows, and reduces the board to one number. The
 * two checks look up the active managers afresh on each call and return text for the first
 * mismatch they meet, or nullopt when all agree. The digest walks the same cells as the block
 * check but reads only block attributes, so it reflects the board's contents and not where objects
 * are drawn.
 */
#include "board_checks.h"

#include "engine/render/label.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/live/move_manager_link.h"
#include "game/goals/goal_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"

#include <cmath>
#include <fmt/format.h>
#include <map>

namespace playtest {

namespace {

using namespace game;

// Half a block: a block further than this from its cell's centre is not in it.
constexpr float kOffCell = 0.5f * GlobalDataManager::BlockHeight;

std::string Cell(int x, int y) { return fmt::format("{},{}", x, y); }

// Climbs from the parent upwards, so a block nested at any depth below the group counts. With no
// pool or no group the target is null, which the loop never compares equal to, and the answer is
// false.
bool UnderPoolGroup(const eng::Object& object) {
    eng::Pool* pool = eng::Pools::Find(GameManager::kGameBlockPool);
    eng::Object* group = pool ? pool->Group() : nullptr;
    for (const eng::Object* o = object.Parent(); o; o = o->Parent())
        if (o == group) return true;
    return false;
}

} // namespace

// Works in two passes: cells to blocks first, then shown blocks back to cells. The second relies
// on `seen` holding every block found by the first.
std::optional<std::string> CheckBlocks() {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    if (!board) return "no live board";
    std::map<const HexaObject*, std::string> seen;
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            const eng::Ref<HexaObject>* entry = board->BlockDataList.Find(x, y);
            if (!entry || !*entry) continue;
            const HexaObject& b = **entry;
            const eng::Object& o = b.GetObject();
            const HexaObjectAttribute& a = b.hexaObjectAttribute;
            // emplace leaves an existing entry alone, so on a repeat it->second is still the first
            // cell the scan met, and the message can name both.
            if (auto [it, fresh] = seen.emplace(&b, Cell(x, y)); !fresh)
                return fmt::format("block {} is in cells {} and {}", o.Name(), it->second, Cell(x, y));
            if (UnderPoolGroup(o) || !o.ActiveInHierarchy())
                return fmt::format("cell {} holds block {}, which is back in its pool", Cell(x, y), o.Name());
            if (a.x != x || a.y != y)
                return fmt::format("cell {} holds block {}, which says it is at {}", Cell(x, y), o.Name(),
                                   Cell(a.x, a.y));
            glm::vec2 want = ObjectUtils::GetPos(x, y);
            glm::vec3 at = o.LocalPosition();
            // Only x and y are compared, in the block's local space, and a distance of exactly
            // kOffCell still passes.
            if (std::hypot(at.x - want.x, at.y - want.y) > kOffCell)
                return fmt::format("block {} of cell {} rests at ({:.2f}, {:.2f}), not at ({:.2f}, {:.2f})",
                                   o.Name(), Cell(x, y), at.x, at.y, want.x, want.y);
        }
    // A block shown on the board that no cell names is a ghost the player can see.
    GameManager* flow = eng::World::FindActive<GameManager>();
    eng::Object* shown = flow ? flow->ShownBlocksContainer() : nullptr;
    if (shown) {
        std::vector<HexaObject*> all;
        shown->GetAllInChildren<HexaObject>(all, false);
        // Fake blocks are exempt: they may be shown without any cell holding them.
        for (HexaObject* b : all)
            if (b->hexaObjectAttribute.blockType != BlockType::Fake && !seen.contains(b))
                return fmt::format("block {} is shown at {} but no cell holds it", b->GetObject().Name(),
                                   Cell(b->hexaObjectAttribute.x, b->hexaObjectAttribute.y));
    }
    return std::nullopt;
}

// A missing goal manager just skips the goal half, while a missing move manager or storage is
// reported as a fault.
std::optional<std::string> CheckCounts() {
    if (GoalManager* goals = eng::World::FindActive<GoalManager>()) {
        int n = goals->ShownGroup();
        for (int s = 0; s < n; ++s) {
            // The group size picks the row as well as the number of slots: with n = 3 this reads
            // slots[2][0] to slots[2][2]. When n is 0 the loop never runs, so n - 1 is not used as
            // an index.
            const GoalSlot& slot = goals->slots[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(s)];
            int count = std::max(0, goals->colCount[static_cast<std::size_t>(s)]);
            std::string text = slot.text ? slot.text->Text() : std::string("(none)");
            std::optional<int> shownCount = CountOf(slot.text.Get());
            // A label that yields no number counts as 0, but a zero count also demands empty text.
            // So a colCount of -1 is clamped to 0 and passes with a blank label, while a label
            // reading "0" fails.
            if (shownCount.value_or(0) != count || (count == 0 && !text.empty()))
                return fmt::format("goal {} of {} shows \"{}\" but counts {}", s + 1, n, text, count);
        }
    }
    MoveManager* moves = eng::World::FindActive<MoveManager>();
    IngameDataStorage* storage = eng::World::FindActive<IngameDataStorage>();
    if (!moves || !storage) return "no move counter";
    int held = moves->moveCount, mirror = storage->moveCount.Value(), link = MoveManagerLink::MoveCount();
    std::string text = moves->MoveCountText ? moves->MoveCountText->Text() : std::string("(none)");
    // The manager's own count is the reference for the other three. The text must match its plain
    // decimal form, so "07" fails against 7, as does the "(none)" used when there is no label.
    if (held != mirror || held != link || text != std::to_string(held))
        return fmt::format("moves apart: counter {}, mirror {}, board {}, shown \"{}\"", held, mirror, link,
                           text);
    return std::nullopt;
}

// Equal boards give equal digests even if different objects fill the cells, as only the three
// types of each block are mixed in. 0 is returned when there is no live board.
std::uint64_t BoardDigest() {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    if (!board) return 0;
    std::uint64_t h = 1469598103934665603ull;
    // Each value is xored in before the multiply, so the order of cells matters; the unsigned
    // product simply wraps.
    auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            const eng::Ref<HexaObject>* entry = board->BlockDataList.Find(x, y);
            if (!entry || !*entry) {
                // Empty cells are mixed in too, so moving a block to another cell changes the
                // sequence being hashed.
                mix(-1);
                continue;
            }
            const HexaObjectAttribute& a = (*entry)->hexaObjectAttribute;
            mix(static_cast<int>(a.blockType));
            mix(static_cast<int>(a.colorType));
            mix(static_cast<int>(a.obstacleType));
        }
    return h;
}

} // namespace playtest
