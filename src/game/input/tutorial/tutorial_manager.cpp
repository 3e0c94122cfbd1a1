/*
 * Runs the in-game tutorial from table rows: the rows of a level or sub level are gathered, and
 * the one whose order equals currentOrderId is shown as a step. Showing a step marks its cells,
 * places arrow, finger and item pointer, sets the item bar and moves currentOrderId on. Closing it
 * restores the cells, returns the icons to their pool and hides the overlay, and CLoseNextStep
 * then tries the next order. The turn flow and the item input reach the manager through hooks,
 * which WireTutorialHooks must fill first. The cells in coordiPos link the two halves: a step has
 * to be restored before another one replaces them.
 */
#include "game/input/tutorial/tutorial_manager.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/ui/button.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/log.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/input/input_services.h"
#include "game/input/ui_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/turn_services.h"

#include <array>
#include <charconv>

namespace game {

namespace {

using GGD = GameGlobalData;

void Write(LogLevel level, const std::string& line) { SharedLog::Write(level, "TutorialManager", line); }

// Empty parts are dropped, so with a comma as separator "1,,2," gives just "1" and "2", and an
// empty text gives no parts.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // When no separator is left, end becomes text.size() and start goes one past it, which ends
    // the loop after the last part.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The whole part must be a number: "-2" gives -2, while "3a", " 3", an empty part or a value too
// large for int gives nothing.
std::optional<int> Integer(const std::string& part) {
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// Where the move arrow stands beside its cell, and how it is turned, for arrows 1 to 13.
struct ArrowPlace {
    float x, y;
    glm::vec3 euler;
};
constexpr std::array<ArrowPlace, 13> kArrowPlaces = {{
    {-0.474f, 0.0f, {0, 0, 0}},
    {-0.25f, 0.433f, {0, 0, -60}},
    {0.268f, 0.464f, {0, 0, -120}},
    {0.503f, 0.0f, {0, 0, 180}},
    {0.264f, -0.457f, {0, 0, 120}},
    {-0.253f, -0.438f, {0, 0, 60}},
    {0.474f, 0.0f, {0, 180, 0}},
    {0.264f, 0.456f, {0, 180, -60}},
    {-0.292f, 0.505f, {0, 180, -120}},
    {-0.524f, 0.0f, {0, 180, 180}},
    {-0.243f, -0.422f, {0, 180, 120}},
    {0.256f, -0.443f, {0, 180, 60}},
    {-0.02f, 0.0f, {0, 0, 0}},
}};

// The item a tutorial row teaches: the flag that names it and its button on the item bar.
struct ItemStep {
    // The code is the one ItemTutorialCode yields, so the scissors appear as 15. The button is an
    // index into the item bar's slots, 0 to 4.
    int code;
    bool* flag;
    int button;
};
const std::array<ItemStep, 5>& ItemSteps() {
    static const std::array<ItemStep, 5> steps = {{
        {2, &GGD::isPunchGunTutorial, 0},
        {3, &GGD::isSandShovelGunTutorial, 1},
        {4, &GGD::isCrossDartTutorial, 2},
        {5, &GGD::isNetGunTutorial, 3},
        {15, &GGD::isScissorsTutorial, 4},
    }};
    return steps;
}
// The pointer stands over the item's button wherever the bar's row has put it (the row centres
// the slots it shows under the board).
float PointerX(const UIManager* bar, int button) {
    // Without a bar or a button the pointer falls back to x = 0.
    const auto& b =
        bar ? bar->slots[static_cast<std::size_t>(button)].ItemButton : eng::Ref<eng::Selectable>();
    return b ? b->GetObject().Position().x : 0.0f;
}
constexpr float kItemPointerY = -4.704f;
// Over the item bar, nearer than anything on the board.
constexpr float kItemPointerDepth = -1400.0f;

void BoardBlocker(bool shown) {
    if (InputServices& hooks = InputHooks(); hooks.blockBlocker) hooks.blockBlocker(shown);
}

// Gives null when the pool is missing or does not deliver the icon, so callers test the result
// before they place it.
eng::Object* SpawnIcon(const char* name) {
    eng::Pool* pool = eng::Pools::Require(PoolNames::GAME_UI);
    return pool ? pool->Spawn(name) : nullptr;
}

void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The third parameter is unused; it is there so that both tests fit the function pointer that
// Check takes.
bool SameLevel(const TutorialInfo_Json& row, int level, int) { return row.location == 0 && row.gid == level; }
bool SameSubLevel(const TutorialInfo_Json& row, int level, int sub) {
    // The gid holds the level above its last five digits and the sub level in the last one. For
    // 1200003 the level is 1200003 / 100000 = 12 and the sub level 3; the digits between are not
    // compared.
    return row.location == 0 && row.gid / 100000 == level && row.gid % 10 == sub;
}

} // namespace

// Null means that the game data is not loaded; the callers then act as if there were no tutorial
// rows. The pointer leads into the shared data and is not a copy.
const std::vector<TutorialInfo_Json>* TutorialManager::Rows() {
    GameInfoContainer* info = DataManager::GameInfo();
    return info ? &info->tutorialIngameList : nullptr;
}

// Reads a list of cells. An entry without exactly two parts is skipped silently, one with two
// parts that are not integers is logged and skipped, and the remaining entries are still used.
std::vector<DataPos> TutorialManager::ParseBlockPosition(std::string_view text) {
    std::vector<DataPos> cells;
    for (const std::string& entry : Split(text, SEPARATOR_OF_DROPBLOCKTYPE)) {
        std::vector<std::string> parts = Split(entry, SEPARATOR_WITH_DROPBLOCKS);
        if (parts.size() != 2) continue;
        auto x = Integer(parts[0]), y = Integer(parts[1]);
        if (!x || !y) {
            Write(LogLevel::Error, "a tutorial cell is not two integers: \"" + entry + "\"");
            continue;
        }
        cells.push_back({*x, *y});
    }
    return cells;
}

std::vector<std::string> TutorialManager::ParsePlayTutoText(std::string_view text) {
    return Split(text, SEPARATOR_OF_DROPBLOCKTYPE);
}

// The timer and the finger's tween are stopped before the base class lets go of the instance.
void TutorialManager::OnDestroyed() {
    nextTimer_.Cancel();
    fingerTween_.Kill();
    Singleton<TutorialManager>::OnDestroyed();
}

// --- the checks -----------------------------------------------------------------------------------

void TutorialManager::firstCheckTutorial(int level) {
    // Only raises the tutorial flags ahead of the first step; it shows nothing and leaves them
    // alone when no row fits the level.
    const auto* rows = Rows();
    if (!rows) return;
    for (const auto& row : *rows)
        if (SameLevel(row, level, 0)) {
            GGD::isTutorial = true;
            GGD::isTutorialFinished = false;
            return;
        }
}

void TutorialManager::firstCheckTutorialSubLevel(int level, int subLevel) {
    const auto* rows = Rows();
    if (!rows) return;
    for (const auto& row : *rows)
        if (SameSubLevel(row, level, subLevel)) {
            GGD::isTutorial = true;
            GGD::isTutorialFinished = false;
            // The steps of a sub level are counted from 1 again. The check for a plain level does
            // not touch currentOrderId.
            currentOrderId = 1;
            return;
        }
}

bool TutorialManager::CheckInGameTutotrial(int level) { return Check(&SameLevel, level, 0); }

bool TutorialManager::CheckInGameTutotrialSubLevel(int level, int subLevel) {
    return Check(&SameSubLevel, level, subLevel);
}

// Gathers the rows that match and shows the step that is due. It returns true only when a step has
// come on screen; after a skip it returns false at once.
bool TutorialManager::Check(bool (*matches)(const TutorialInfo_Json&, int, int), int level, int subLevel) {
    if (isSkip) return false;
    nowTutorialList.clear();
    if (const auto* rows = Rows())
        for (const auto& row : *rows)
            if (matches(row, level, subLevel)) nowTutorialList.push_back(row);
    if (nowTutorialList.empty()) return false;
    // When no row has the due order, or the step refused to show, whatever an earlier step left on
    // screen is taken down.
    if (ShowTutorial(currentOrderId)) return true;
    RestoreCells();
    DespawnIcons();
    HideOverlay();
    return false;
}

// --- a step -----------------------------------------------------------------------------------------

bool TutorialManager::ShowTutorial(int order) {
    // Shows the step with this order and returns whether it did. With two rows of the same order
    // the first one counts. If there is none, it returns before it touches the screen or the
    // flags.
    currentTutorial.reset();
    for (const auto& row : nowTutorialList)
        if (row.order == order) {
            currentTutorial = row;
            break;
        }
    if (!currentTutorial) return false;
    // This refers into currentTutorial, so nothing below may reset that member while the row is
    // still being read.
    const TutorialInfo_Json& row = *currentTutorial;

    GGD::isTutorial = true;
    GGD::isTutorialFinished = false;
    Show(Switch, true);
    // RestoreCells works from coordiPos. Once it is cleared, the cells of an earlier step can no
    // longer be restored from here, so they have to be restored before this method is called.
    coordiPos.clear();
    movePos.clear();
    startPos.clear();
    Show(Blocker, false);
    Show(moveBlocker, false);
    Show(goalBlocker, false);
    BoardBlocker(true);

    coordiPos = ParseBlockPosition(row.coordination);
    if (!row.boomerang_coord.empty()) {
        isBoomerang = true;
        std::vector<std::string> parts = Split(row.boomerang_coord, SEPARATOR_WITH_DROPBLOCKS);
        if (parts.size() == 2) {
            auto x = Integer(parts[0]), y = Integer(parts[1]);
            if (x && y)
                bmData = {*x, *y};
            else
                Write(LogLevel::Error,
                      "the boomerang cell is not two integers: \"" + row.boomerang_coord + "\"");
        }
    } else {
        isBoomerang = false;
    }
    movePos = ParseBlockPosition(row.move_position);
    startPos = ParseBlockPosition(row.start_block_point);
    if (desText) desText->SetText(LocalizationText::GetText(row.text_key));

    // With 0 the player goes on by the Next button, whose picture appears only after
    // kNextButtonDelay; with 1 the button is hidden and a move is awaited. Any other value leaves
    // the button and isSwapAction as they were.
    if (row.is_action == 0) {
        Show(NextButtonObj, true);
        Show(NextButtonImage, false);
        // Stops the timer of an earlier step, which could otherwise show the picture before this
        // step's delay is over.
        nextTimer_.Cancel();
        eng::Ref<eng::Object> image = NextButtonImage;
        nextTimer_ = eng::Timers::After(kNextButtonDelay, [image] { Show(image, true); }, {.owner = this});
        isSwapAction = false;
    } else if (row.is_action == 1) {
        Show(NextButtonObj, false);
        isSwapAction = true;
    }

    GlobalDataManager* board = GlobalDataManager::Instance();
    // Blocks on the step's cells are marked in each case, their tiles only when tile_mode is 1. A
    // cell without a block or tile is passed over.
    for (DataPos cell : coordiPos) {
        if (HexaObject* b = board->SelectBlock(cell.x, cell.y)) b->SetTutorialBlock();
        if (row.tile_mode == 1)
            if (TileObject* t = board->SelectTile(cell.x, cell.y)) t->SetTutorialTile();
    }

    // Arrows 1 to 12 use the move icon and 13 the plain arrow. The table counts from 0, so arrow 4
    // takes entry 3: 0.503 to the right of the start cell, turned by 180 degrees. With 0 neither
    // arrow nor finger appears.
    if (row.arrow_index > 0) {
        if (!startPos.empty()) {
            IconMove = SpawnIcon(row.arrow_index <= 12 ? "Icon_Move1" : "Icon_Arrow");
            if (IconMove && row.arrow_index <= 13) {
                const ArrowPlace& place = kArrowPlaces[static_cast<std::size_t>(row.arrow_index - 1)];
                IconMove->SetLocalPosition(
                    ObjectUtils::GetPosFXTuto(startPos[0].x, startPos[0].y, place.x, place.y));
                IconMove->SetLocalEuler(place.euler);
            }
        }
        // The finger needs a start and an end, so it is shown only when at least two move cells
        // are given; further cells do not affect it.
        if (movePos.size() >= 2) {
            IconFinger = SpawnIcon("Icon_Finger");
            fingerMove1 = ObjectUtils::GetPosFXTutoFinger(movePos[0].x, movePos[0].y, -0.3f);
            fingerMove2 = ObjectUtils::GetPosFXTutoFinger(movePos[1].x, movePos[1].y, -0.3f);
            if (IconFinger) {
                IconFinger->SetLocalPosition(fingerMove1);
                FingerMove1();
            }
        }
    }

    UIManager* bar = InScene<UIManager>();
    if (row.item_index < 1) {
        if (bar) bar->SetUIButtonClose();
    } else {
        UserInfo* me = DataManager::MyInfo();
        // An item step is valid only on the player's current level. Otherwise the whole tutorial
        // is skipped, not just this step, and currentOrderId does not move on.
        if (!me || row.gid != me->GetCurrentGameLevel()) {
            SkipButton();
            return false;
        }
        if (bar) bar->SetUIButtonClose();
        // The step's own arrow stays beside the pointer and goes with the step, not left behind.
        if (IconMove) stepArrow_ = IconMove;
        IconMove = SpawnIcon("Icon_Arrow");
        if (IconMove) IconMove->SetLocalEuler(glm::vec3(0.0f));
        for (const ItemStep& step : ItemSteps()) {
            if (step.code != row.item_index) continue;
            // The item input reads these two through the hooks to recognise the taught use and not
            // charge for it. Closing the step does not reset them, so a hit that lands after the
            // close is still recognised.
            itemTutorialLevel = row.gid;
            itemTutoIndex = row.item_index;
            if (IconMove)
                IconMove->SetLocalPosition({PointerX(bar, step.button), kItemPointerY, kItemPointerDepth});
            // Sets the flag of the taught item and clears the other four, so one left on by an
            // earlier item step does not remain.
            for (const ItemStep& other : ItemSteps())
                *other.flag = other.code == step.code;
            // The whole bar was closed above; now just the taught item's button is opened again.
            if (bar) {
                bar->InitFreeCheck();
                bar->SetUIButtonOpenIdx(step.button);
            }
        }
    }

    AudioManager::PlayEffect(SoundCommon::TUTORIAL);
    // While a step is on screen, currentOrderId already names the following one: showing step 1
    // leaves 2. CLoseNextStep passes it on as it is.
    ++currentOrderId;
    return true;
}

// --- ending a step ------------------------------------------------------------------------------------

bool TutorialManager::IsOverlayShown() const { return Switch && Switch->ActiveSelf(); }

// Takes the step down completely before the next one is shown, since ShowTutorial overwrites
// coordiPos. isTutorial is cleared first and set again by the next step; if there is none, it
// stays false.
void TutorialManager::CLoseNextStep() {
    RestoreCells();
    if (UIManager* bar = InScene<UIManager>()) bar->SetUIButtonOpen();
    DespawnIcons();
    HideOverlay();
    GGD::isTutorial = false;
    // A skipped tutorial stays skipped: the taught item's button still calls here when pressed.
    if (!isSkip) ShowTutorial(currentOrderId);
}

// Ends the step without showing the next, and does nothing when no overlay is up. currentOrderId
// keeps its value, so a later check can go on from there.
void TutorialManager::CloseTutorial() {
    if (!IsOverlayShown()) return;
    RestoreCells();
    DespawnIcons();
    HideOverlay();
    GGD::isTutorial = false;
    if (UIManager* bar = InScene<UIManager>()) bar->SetUIButtonOpen();
}

void TutorialManager::SkipButton() {
    // From here on Check refuses to show steps and CLoseNextStep only cleans up.
    isSkip = true;
    if (UIManager* bar = InScene<UIManager>()) bar->SetUIButtonOpen();
    RestoreCells();
    DespawnIcons();
    HideOverlay();
    GGD::isTutorial = false;
}

// Resets the tiles whatever the step's tile_mode was. The list is kept, so a repeated call visits
// the same cells.
void TutorialManager::RestoreCells() {
    GlobalDataManager* board = GlobalDataManager::Instance();
    for (DataPos cell : coordiPos) {
        if (HexaObject* b = board->SelectBlock(cell.x, cell.y)) b->SetTutorialBlockInit();
        if (TileObject* t = board->SelectTile(cell.x, cell.y)) t->initTutorialTile();
    }
}

void TutorialManager::DespawnIcons() {
    for (eng::Ref<eng::Object>* icon : {&stepArrow_, &IconMove}) {
        // An icon may already be back in its pool; it is despawned only while it still counts as
        // spawned, but the reference is dropped either way.
        if (*icon && eng::Pools::IsSpawned(icon->Get())) eng::Pools::Despawn(icon->Get());
        icon->Reset();
    }
    if (IconFinger) {
        // The tweens are stopped before the finger goes back to the pool. Otherwise its completion
        // call could start the loop again, or the tween could move an object that is in use
        // elsewhere.
        fingerTween_.Kill();
        eng::Tween::KillTarget(*IconFinger);
        if (eng::Pools::IsSpawned(IconFinger.Get())) eng::Pools::Despawn(IconFinger.Get());
        IconFinger.Reset();
    }
}

void TutorialManager::HideOverlay() {
    // Without this the Next button's picture could still be switched on after the overlay has
    // gone.
    nextTimer_.Cancel();
    Show(Switch, false);
    BoardBlocker(false);
}

// --- the finger loop ------------------------------------------------------------------------------

void TutorialManager::FingerMove1() {
    // First half of the finger's loop: it glides from the first move cell to the second in 1
    // second, then FingerMove2 fades it out in 0.3 and calls back here. One round takes 1.3
    // seconds and goes on until the icon is despawned.
    if (!IconFinger) return;
    eng::Object& finger = *IconFinger;
    finger.SetLocalPosition(fingerMove1);
    auto* sprite = finger.GetInChildren<eng::Sprite>(true);
    // The fade of the previous round left the sprite transparent, so full opacity is restored
    // before the finger sets out.
    if (sprite) sprite->color = eng::Color{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Ref<TutorialManager> self(this);
    fingerTween_ = eng::Tween::LocalMove(finger, fingerMove2, 1.0f).SetTarget(finger).OnComplete([self] {
        if (self) self->FingerMove2();
    });
}

void TutorialManager::FingerMove2() {
    if (!IconFinger) return;
    auto* sprite = IconFinger->GetInChildren<eng::Sprite>(true);
    eng::Ref<TutorialManager> self(this);
    auto next = [self] {
        if (self) self->FingerMove1();
    };
    // Without a sprite there is nothing to fade; a delay of the same 0.3 seconds keeps the rhythm.
    if (!sprite) {
        fingerTween_ = eng::Tween::Delay(0.3f, this).OnComplete(next);
        return;
    }
    fingerTween_ = eng::Tween::Fade(*sprite, 0.0f, 0.3f).SetTarget(*IconFinger).OnComplete(next);
}

// --- the scene's hooks ------------------------------------------------------------------------------

namespace {
TutorialManager* Manager() { return InScene<TutorialManager>(); }
} // namespace

// The hooks look the manager up on each call and hold no pointer to it. Without one, the checks
// answer false, the item values are 0 and the closing calls do nothing.
void WireTutorialHooks() {
    TurnServices& turn = Turn();
    turn.firstCheckTutorial = [](int level) {
        if (TutorialManager* m = Manager()) m->firstCheckTutorial(level);
    };
    turn.checkInGameTutorial = [](int level) {
        TutorialManager* m = Manager();
        return m && m->CheckInGameTutotrial(level);
    };
    turn.checkInGameTutorialSubLevel = [](int level, int sub) {
        TutorialManager* m = Manager();
        return m && m->CheckInGameTutotrialSubLevel(level, sub);
    };
    InputServices& input = InputHooks();
    // No value means that there is no manager; an empty list means that the step names no move
    // cells. Closing a step does not clear the list, so it can still hold the cells of the last
    // step shown.
    input.movePos = []() -> std::optional<std::vector<DataPos>> {
        TutorialManager* m = Manager();
        if (!m) return std::nullopt;
        return m->movePos;
    };
    input.itemTutorialLevel = [] {
        TutorialManager* m = Manager();
        return m ? m->itemTutorialLevel : 0;
    };
    input.itemTutoIndex = [] {
        TutorialManager* m = Manager();
        return m ? m->itemTutoIndex : 0;
    };
    input.closeTutorial = [] {
        if (TutorialManager* m = Manager()) m->CloseTutorial();
    };
    input.closeNextStep = [] {
        if (TutorialManager* m = Manager()) m->CLoseNextStep();
    };
}

// Gives the cell only while isBoomerang is set, which is decided anew for each step shown and not
// changed when a step closes.
std::optional<DataPos> TutorialBoomerangCell() {
    TutorialManager* m = Manager();
    if (!m || !m->isBoomerang) return std::nullopt;
    return m->bmData;
}

} // namespace game
