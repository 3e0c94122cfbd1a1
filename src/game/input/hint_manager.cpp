/*
 * Finds a move to suggest to an idle player and shows it by rocking one block and marking the
 * others. initHintManager counts idle time and calls ShowHint, which uses the hint cached in
 * HintManagerLink::nowHintList or lets CheckAllHint search for one. The search takes the kinds of
 * move in hintOrderList one after another over the shuffled cells; for line matches it exchanges
 * two blocks in the board data, asks MatchManager and exchanges them back. StopHint ends the
 * motion but keeps the cached hint, while ResetHintList drops it.
 */
#include "game/input/hint_manager.h"

#include "engine/time/random.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/input/input_manager.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>

namespace game {

namespace {
using GGD = GameGlobalData;

GlobalDataManager* Board() { return GlobalDataManager::Instance(); }

void ShowBlocker(bool shown) {
    if (InputManager* input = InScene<InputManager>()) input->ShowBlocker(shown);
}

// The step a block rocks towards a neighbour. Directions that are not listed give zero, which
// leaves the block in place.
glm::vec2 RockOffset(PositionType direction) {
    switch (direction) {
    case PositionType::LeftTop:
        return {-0.1f, 0.1f};
    case PositionType::RightTop:
        return {0.1f, 0.1f};
    case PositionType::Top:
        return {0.0f, 0.1f};
    case PositionType::Down:
        return {0.0f, -0.1f};
    case PositionType::LeftDown:
        return {-0.1f, -0.1f};
    case PositionType::RightDown:
        return {0.1f, -0.1f};
    default:
        return {0.0f, 0.0f};
    }
}

// Turns a direction into the side index that isFence uses; -1 when the direction is not one of the
// sides.
int SideOf(PositionType direction) {
    for (int side = 0; side < kSideCount; ++side)
        if (kSideNeighbour[side] == direction) return side;
    return -1;
}
} // namespace

// --- HintList --------------------------------------------------------------------------------

void HintList::setHintAbleBlock(HexaObject& block) { hintAbleList.emplace_back(block); }

// More than two blocks means a line match, where one block of the swapped pair completes the line
// and the other only makes room. Two blocks are a pair that works by being swapped, so both are
// marked and the mover rocks.
void HintList::ShowHintMotion(bool isForce) {
    HexaObject* rocking = moveBlock.Get();
    if (hintAbleList.size() > 2) {
        // The swapped pair is taken out so the loop marks only the blocks that stay put, and is
        // appended again afterwards. With A, B and the mover in the list and a target outside it,
        // A and B are marked and the list ends as A, B, target, mover. A second call removes and
        // appends the same two, so the list does not grow.
        std::erase_if(hintAbleList,
                      [this](const eng::Ref<HexaObject>& b) { return b == moveBlock || b == targetBlock; });
        for (auto& b : hintAbleList)
            if (b) b->ShowHintMotion();
        // The block that carries the match's colour is the one that completes the line. In a red
        // match with a blue mover and a red target, the target rocks.
        bool moverFills = moveBlock && moveBlock->hexaObjectAttribute.colorType == color;
        rocking = moverFills ? moveBlock.Get() : targetBlock.Get();
        HexaObject* outlined = moverFills ? targetBlock.Get() : moveBlock.Get();
        if (outlined) outlined->ShowHintMotion();
        // The rocking block is moved by the tween below, so its own hint motion is switched off.
        if (rocking) rocking->StopHintMotion();
        hintAbleList.push_back(targetBlock);
        hintAbleList.push_back(moveBlock);
    } else {
        for (auto& b : hintAbleList)
            if (b) b->ShowHintMotion();
    }
    // A forced hint also blocks input and lifts the blocks and their tiles as a tutorial does;
    // StopHintMotion undoes the lift and StopHint the blocker.
    if (isForce) {
        ShowBlocker(true);
        auto lift = [](const eng::Ref<HexaObject>& b) {
            if (!b) return;
            b->SetTutorialBlock();
            if (TileObject* t = b->Tile()) t->SetTutorialTile();
        };
        for (auto& b : hintAbleList)
            lift(b);
        lift(moveBlock);
        lift(targetBlock);
    }
    if (!rocking) return;
    glm::vec2 offset = RockOffset(swipeDirection);
    // The swipe direction runs from mover to target, so a rocking target has to go the other way:
    // RightTop's {0.1, 0.1} becomes {-0.1, -0.1}.
    if (rocking == targetBlock.Get()) offset = -offset;
    // A tween still running is restarted, as a second one would pull at the same block.
    if (tr1.IsSet() && tr1.IsActive())
        tr1.Restart();
    else
        tr1 = TweenManager::Instance()->MoveLoop(rocking->GetObject(), offset.x, offset.y, 0.5f);
}

void HintList::StopHintMotion() {
    if (tr1.IsSet()) tr1.Kill();
    // Cleared so that the next show builds a new tween.
    tr1 = {};
    // Resets the tutorial state as well, whether or not the hint was forced, so callers need not
    // know how it was shown.
    auto rest = [](const eng::Ref<HexaObject>& b) {
        if (!b) return;
        b->StopHintMotion();
        b->SetTutorialBlockInit();
        if (TileObject* t = b->Tile()) t->initTutorialTile();
    };
    for (auto& b : hintAbleList)
        rest(b);
    // The pair is put to rest by name too, because a line match's list may lack one of the two
    // until ShowHintMotion has appended both.
    rest(targetBlock);
    rest(moveBlock);
}

// --- the manager -------------------------------------------------------------------------------

void HintManager::OnCreated() {
    // The cache names blocks of the board it was found on: a new scene starts without one.
    HintManagerLink::nowHintList = HintList{};
}

void HintManager::OnStart() {
    hintOrderList.clear();
    // Gives 7, 6, 5, 4, 3, 2, 1, the order in which CheckAllHint tries the kinds of move: a pair
    // of specials first, the plain three-line match last. Try holds the meaning of each number.
    for (int entry = 7; entry >= 1; --entry)
        hintOrderList.push_back(entry);
    isFirstSpecialXSpecail = !hintOrderList.empty() && hintOrderList.front() == 7;
}

void HintManager::OnDestroyed() {
    // The motion is stopped before the cache is cleared, since the tween's handle is stored in the
    // cached hint.
    if (HintManagerLink::HasHint()) HintManagerLink::nowHintList.StopHintMotion();
    HintManagerLink::nowHintList = HintList{};
    Singleton<HintManager>::OnDestroyed();
}

bool HintManager::HasHint() { return HintManagerLink::HasHint(); }

// Expects the time since its last call. Idle time grows only while input is open and no item,
// tutorial or popup is active; a pause here does not reset it, so seconds gathered before a popup
// still count after it closes.
void HintManager::initHintManager(float deltaSeconds) {
    if (!GGD::isHint || !isHint || !TimelineManager::Is(EventType::ReadyInput)) return;
    if (GGD::isUseInGameItem || GGD::isTutorial || POPUP_DEFINE::POPUP_STATE != 0) return;
    HINT_TIME += deltaSeconds;
    if (HINT_TIME > HintTime) ShowHint(false);
}

void HintManager::ShowHint(bool isForce) {
    HINT_TIME = 0.0f;
    isForceHint = isForce;
    // Cleared even if the search below finds nothing, so a board without a move is not searched
    // again on each tick. StopHint and ResetHintList set it again.
    isHint = false;
    if (isForce) GGD::missMatchHintCount = 0;
    // A cached hint is shown again as it is; the search runs only when there is none, and may
    // itself find nothing.
    if (!HasHint()) CheckAllHint();
    if (!HasHint()) return;
    HintManagerLink::nowHintList.ShowHintMotion(isForce);
}

void HintManager::StopHint() {
    isForceHint = false;
    if (HasHint()) {
        // The hint stays cached, so the next ShowHint repeats the same move without a search.
        HintManagerLink::nowHintList.StopHintMotion();
        ShowBlocker(false);
    }
    HINT_TIME = 0.0f;
    isHint = true;
}

// Forgets the hint without stopping its motion. While a hint is showing, StopHint has to come
// first, because the tween's handle is lost with the cache.
void HintManager::ResetHintList() {
    HintManagerLink::nowHintList = HintList{};
    isHint = true;
    isForceHint = false;
    HINT_TIME = 0.0f;
    if (GameManager* flow = InScene<GameManager>()) {
        flow->resetJackIdle();
        flow->resetPogoFX();
    }
}

// Shows the cached hint at once, without the idle wait and without searching, so
// CheckSpecialXSpecial or another search must have filled the cache. With an empty cache it only
// lets the idle timer run again.
void HintManager::ShowSpecialHint() {
    if (!HasHint()) {
        isHint = true;
        return;
    }
    isHint = false;
    HINT_TIME = 0.0f;
    HintManagerLink::nowHintList.ShowHintMotion(false);
}

// Reads whole numbers split by the first character of SEPARATOR_OF_DROPBLOCKTYPE. If that were a
// comma, "7,,-3" would give {7, -3}: empty pieces are skipped.
std::vector<int> HintManager::ParseHintOrder(std::string_view text) {
    std::vector<int> out;
    std::size_t start = 0;
    // The bound includes the text's end, where substr is still valid and gives an empty piece.
    // After the last piece end equals the size, so start moves one past it and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(SEPARATOR_OF_DROPBLOCKTYPE[0], start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            int value = 0;
            bool negative = !piece.empty() && piece.front() == '-';
            // Characters other than digits are passed over, so "1a2" reads as 12, and a piece
            // without digits still adds a 0.
            for (char c : piece.substr(negative ? 1 : 0))
                if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
            out.push_back(negative ? -value : value);
        }
        start = end + 1;
    }
    return out;
}

// --- the search ---------------------------------------------------------------------------------

std::vector<int> HintManager::ShuffleList(std::vector<int> list) {
    std::vector<int> out;
    while (!list.empty()) {
        // Relies on the upper bound being excluded: with three entries left the pick has to be 0,
        // 1 or 2. Each pick is then removed, so each value comes out exactly once.
        int pick = eng::Random::Range(0, static_cast<int>(list.size()));
        out.push_back(list[static_cast<std::size_t>(pick)]);
        list.erase(list.begin() + pick);
    }
    return out;
}

// Gives the neighbouring cell in that direction, or nothing when the board has no such cell or a
// fence stands between the two.
std::optional<DataPos> HintManager::Usable(const HexaObject& block, PositionType direction) const {
    GlobalDataManager* board = Board();
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    auto cell = board->Utils().GetPositionType(a.x, a.y, direction);
    if (!cell) return std::nullopt;
    int side = SideOf(direction);
    if (side < 0) return std::nullopt;
    const TileObject* own = board->SelectTile(a.x, a.y);
    const TileObject* other = board->SelectTile(cell->x, cell->y);
    if (own && own->isFence[static_cast<std::size_t>(side)]) return std::nullopt;
    // A fence may be recorded on either tile, so the neighbour's facing side is checked as well. A
    // cell without a tile adds no fence.
    if (other && other->isFence[static_cast<std::size_t>(FacingSide(side))]) return std::nullopt;
    return cell;
}

// Tests only the partner; the caller must already know that the block itself is swappable, special
// and uncovered.
std::optional<HintList> HintManager::CheckUseSpecialXSpecial(HexaObject& block) {
    // Three directions are enough because both blocks are special: a partner to the LeftTop finds
    // this block to its own RightDown when its turn comes.
    for (PositionType dir : {PositionType::RightTop, PositionType::RightDown, PositionType::Down}) {
        auto cell = Usable(block, dir);
        if (!cell) continue;
        HexaObject* partner = Board()->SelectBlock(cell->x, cell->y);
        if (!partner) continue;
        const HexaObjectAttribute& p = partner->hexaObjectAttribute;
        if (!p.isSwapAble || !p.isSpecialBlock || !IsUncovered(p.obstacleLayerType)) continue;
        HintList hint;
        hint.setHintAbleBlock(block);
        hint.setHintAbleBlock(*partner);
        hint.moveBlock = block;
        hint.targetBlock = *partner;
        hint.swipeDirection = dir;
        hint.color = ColorType::None;
        hint.isSet = true;
        return hint;
    }
    return std::nullopt;
}

std::optional<HintList> HintManager::CheckUseRainBow(HexaObject& block) {
    // All six sides are needed here, since the partner is usually a plain block that would not
    // look for the rainbow from its side.
    for (PositionType dir : {PositionType::Top, PositionType::RightTop, PositionType::RightDown,
                             PositionType::Down, PositionType::LeftDown, PositionType::LeftTop}) {
        auto cell = Usable(block, dir);
        if (!cell) continue;
        HexaObject* partner = Board()->SelectBlock(cell->x, cell->y);
        if (!partner || !partner->hexaObjectAttribute.isSwapAble) continue;
        const HexaObjectAttribute& p = partner->hexaObjectAttribute;
        // An active pocket ball counts as a partner although its block type need not be Normal.
        bool ball = p.obstacleType == ObstacleType::PocketBall && partner->Get<Pocket_Block>() &&
                    partner->Get<Pocket_Block>()->isActive;
        if (p.blockType != BlockType::Normal && !ball) continue;
        HintList hint;
        hint.setHintAbleBlock(block);
        hint.setHintAbleBlock(*partner);
        hint.moveBlock = block;
        hint.targetBlock = *partner;
        hint.swipeDirection = dir;
        hint.isSet = true;
        return hint;
    }
    return std::nullopt;
}

// Exchanges the block with a neighbour in the board data, runs the family's match check on both
// cells and puts the data back, for each of three directions until one gives a hint. Returns
// nothing while the match manager or the exchange hooks are not there.
std::optional<HintList> HintManager::LineTry(HexaObject& block, Family family) {
    MatchManager* match = InScene<MatchManager>();
    TurnServices& s = Turn();
    if (!match || !s.convertBlockData || !s.revertBlockData) return std::nullopt;
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // A block without a colour is tried only if it is a TopSpin or a Cushion, and then only in the
    // three-line pass.
    if (a.colorType == ColorType::None) {
        bool spinner = a.obstacleType == ObstacleType::TopSpin || a.obstacleType == ObstacleType::Cushion;
        if (family != Family::ThreeLine || !spinner) return std::nullopt;
    }
    GlobalDataManager* board = Board();
    for (PositionType dir : {PositionType::RightTop, PositionType::RightDown, PositionType::Down}) {
        auto cell = Usable(block, dir);
        if (!cell) continue;
        HexaObject* partner = board->SelectBlock(cell->x, cell->y);
        if (!partner || !partner->hexaObjectAttribute.isSwapAble ||
            partner->hexaObjectAttribute.colorType == a.colorType)
            continue;
        const DataPos from{a.x, a.y}, to = *cell;
        // From here the real board data is changed, so each path has to reach revertBlockData
        // below. That is why the cell loop uses break and continue and does not return.
        s.convertBlockData(from, to);
        ResetChangerdPosition();
        // The cell the block moves into is added first, ahead of the one its partner lands in.
        AddChangedPosition(to.x, to.y);
        AddChangedPosition(from.x, from.y);
        std::vector<MatchBlock> list;
        std::optional<HintList> found;
        for (DataPos c : changedPositionList) {
            MatchManager::Slot slot;
            switch (family) {
            case Family::FiveLine:
                match->CheckMatch_5LineMatch_re(list, c, slot);
                break;
            case Family::YShape:
                match->CheckMatchYType(list, c, slot);
                break;
            case Family::TXV:
                match->CheckMatchXType(list, c, slot);
                match->CheckMatchVType_re(list, c, slot);
                match->CheckMatchTType(list, c, slot);
                break;
            case Family::FourLine:
                match->Check4Line_re(list, c, slot);
                break;
            case Family::Rhombus:
                match->CheckMatchTwoByTwo(list, c, slot);
                break;
            case Family::ThreeLine:
                match->CheckMatch_3LineMatch(list, c);
                break;
            }
            // The three-line check fills no slot, so the flag alone decides there; the other
            // families also need a slot that says which special would be made.
            bool hit = match->allMatched && (family == Family::ThreeLine || slot.has_value());
            if (!hit) continue;
            match->allMatched = false;
            // A check may report a special of another kind than this family stands for. Such a hit
            // is refused, so a hint found in one pass belongs to that pass's rank.
            bool kind = true;
            if (family != Family::ThreeLine) {
                BlockType t = slot->specialMatchType;
                switch (family) {
                case Family::FiveLine:
                    kind = t == BlockType::Rainbow;
                    break;
                case Family::YShape:
                    kind = t == BlockType::Star;
                    break;
                case Family::TXV:
                    kind = t == BlockType::Triangle;
                    break;
                case Family::FourLine:
                    kind = t == BlockType::Stripe1 || t == BlockType::Stripe2 || t == BlockType::Stripe3;
                    break;
                default:
                    kind = t == BlockType::Fly;
                    break;
                }
            }
            if (!kind || list.size() <= 2) continue;
            // The list names the blocks by their records in the exchanged board: read their
            // blocks now, before the exchange is undone.
            HintList hint;
            for (MatchBlock m : list)
                if (m)
                    if (HexaObject* b = board->SelectBlock(m->x, m->y)) hint.setHintAbleBlock(*b);
            hint.moveBlock = block;
            hint.targetBlock = *partner;
            hint.swipeDirection = dir;
            hint.color = list.front() ? list.front()->colorType : ColorType::None;
            hint.isSet = true;
            found = std::move(hint);
            // Leaves only the loop over the two cells, so the exchange is still undone before the
            // hint is returned.
            break;
        }
        s.revertBlockData(from, to);
        ResetChangerdPosition();
        // Also clears a flag left by a check that matched without filling a slot, which would
        // otherwise carry over to the next direction.
        match->allMatched = false;
        if (found) return found;
    }
    return std::nullopt;
}

std::optional<HintList> HintManager::CheckRemoveAbleFor5Line(HexaObject& b) {
    return LineTry(b, Family::FiveLine);
}
std::optional<HintList> HintManager::CheckRemoveAbleForYLine(HexaObject& b) {
    return LineTry(b, Family::YShape);
}
std::optional<HintList> HintManager::CheckRemoveAbleForTXVLine(HexaObject& b) {
    return LineTry(b, Family::TXV);
}
std::optional<HintList> HintManager::CheckRemoveAbleFor4Line(HexaObject& b) {
    return LineTry(b, Family::FourLine);
}
std::optional<HintList> HintManager::CheckRemoveAbleFor2X2Line(HexaObject& b) {
    return LineTry(b, Family::Rhombus);
}
std::optional<HintList> HintManager::CheckRemoveAbleByNormal(HexaObject& b) {
    return LineTry(b, Family::ThreeLine);
}

// Maps an entry of hintOrderList to its search; an unknown number finds nothing. Blocks that
// cannot be swapped are refused here for all entries.
std::optional<HintList> HintManager::Try(int entry, HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    if (!a.isSwapAble) return std::nullopt;
    switch (entry) {
    case 7:
        if (!a.isSpecialBlock || !IsUncovered(a.obstacleLayerType)) return std::nullopt;
        return CheckUseSpecialXSpecial(block);
    case 6:
        return CheckRemoveAbleFor5Line(block);
    case 5:
        return CheckRemoveAbleForYLine(block);
    case 4:
        return CheckRemoveAbleForTXVLine(block);
    case 3:
        return CheckRemoveAbleFor4Line(block);
    case 2:
        return CheckRemoveAbleFor2X2Line(block);
    case 1:
        // An uncovered rainbow needs only a neighbour to swap with; a covered one goes through the
        // plain three-line check like other blocks.
        if (a.blockType == BlockType::Rainbow && IsUncovered(a.obstacleLayerType))
            return CheckUseRainBow(block);
        return CheckRemoveAbleByNormal(block);
    default:
        return std::nullopt;
    }
}

void HintManager::CheckAllHint() {
    GlobalDataManager* board = Board();
    std::vector<int> columns, rows;
    for (int x = 0; x < kColumnCount; ++x)
        columns.push_back(x);
    // maxPositionY is itself a valid row, hence the inclusive bound.
    for (int y = 0; y <= board->maxPositionY; ++y)
        rows.push_back(y);
    // Shuffled so that repeated searches do not favour one corner of the board. The single row
    // order drawn here serves all columns.
    columns = ShuffleList(std::move(columns));
    rows = ShuffleList(std::move(rows));
    // The kind of move is the outer loop, so rank wins over position: a pair of specials anywhere
    // is taken before a five-line match next to the first cell. If no entry finds a move, the
    // cache is left as it was.
    for (int entry : hintOrderList)
        for (int x : columns)
            for (int y : rows) {
                HexaObject* b = board->SelectBlock(x, y);
                if (!b) continue;
                if (auto hint = Try(entry, *b)) {
                    HintManagerLink::nowHintList = std::move(*hint);
                    return;
                }
            }
}

void HintManager::CheckSpecialXSpecial() {
    GlobalDataManager* board = Board();
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= board->maxPositionY; ++y) {
            HexaObject* b = board->SelectBlock(x, y);
            if (!b) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            // The same conditions as entry 7 in Try, repeated because CheckUseSpecialXSpecial does
            // not test the block it is given.
            if (!a.isSwapAble || !a.isSpecialBlock || !IsUncovered(a.obstacleLayerType)) continue;
            if (auto hint = CheckUseSpecialXSpecial(*b)) {
                HintManagerLink::nowHintList = std::move(*hint);
                break;
            }
        }
}

void HintManager::CheckHint() {
    GlobalDataManager* board = Board();
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= board->maxPositionY; ++y) {
            HexaObject* b = board->SelectBlock(x, y);
            if (!b || !b->hexaObjectAttribute.isSwapAble) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            if (a.blockType == BlockType::Rainbow && IsUncovered(a.obstacleLayerType))
                (void)CheckUseRainBow(*b);
            else
                (void)CheckRemoveAbleByNormal(*b);
            if (!isFirstSpecialXSpecail && a.isSpecialBlock && IsUncovered(a.obstacleLayerType))
                (void)CheckUseSpecialXSpecial(*b);
        }
}

} // namespace game
