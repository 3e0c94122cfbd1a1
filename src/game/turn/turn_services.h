#pragma once
// What the turn flow asks of the subsystems around it: the live board and its cells, the
// refill and shuffle, destruction and goals, input, hints and tutorials, and the in-game
// screens. The puzzle scene fills these when it places the managers; tests fill them with
// fakes. A hook left empty is reported when the flow needs it, and the flow goes on as the
// hook's comment says.
#include "engine/scene/hook.h"
#include "engine/scene/world.h"
#include "game/board/cells/cell_attributes.h"
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_records.h"
#include "game/match/data_special_match.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

namespace game {

// A grass cell as the bunny turn reads it.
struct GrassState {
    int jandiIndex = 0;
    bool isBunny = false;
    bool isAbleMoveBunny = false;
    bool isAbleToReady = false;
};

struct TurnServices {
    // --- the live board (GlobalDataManager, HexaObject, TileObject) ------------------------
    // The board in play; none while no board is built.
    eng::Hook<const BoardView*()> board{"TurnServices::board"};
    // The object of a cell's block or tile; none for an empty cell.
    eng::Hook<eng::Object*(int x, int y)> blockObject{"TurnServices::blockObject"};
    eng::Hook<eng::Object*(int x, int y)> tileObject{"TurnServices::tileObject"};
    // Every block and tile object of the board in play (map entries holding none skipped).
    eng::Hook<std::vector<eng::Object*>()> allBlockObjects{"TurnServices::allBlockObjects"};
    eng::Hook<std::vector<eng::Object*>()> allTileObjects{"TurnServices::allTileObjects"};
    // The block of a cell becomes a special of that type (isUfo: marked for removal).
    eng::Hook<eng::Object*(int x, int y, BlockType type, bool isUfo, bool isNoRandom)> changeBlock{
        "TurnServices::changeBlock"};
    // Shows or hides a cell's block (its idle look and layer).
    eng::Hook<void(int x, int y, bool active)> setBlockActive{"TurnServices::setBlockActive"};
    // A cell's block switches to its ready look.
    eng::Hook<void(int x, int y, bool isEffect)> startWildAni{"TurnServices::startWildAni"};
    // The sprite of a cell's block shown on an effect's child.
    eng::Hook<void(eng::Object& child, int x, int y)> copyBlockSprite{"TurnServices::copyBlockSprite"};
    // Tile looks.
    eng::Hook<void(int x, int y)> initTile{"TurnServices::initTile"};
    // Keeps the direction code on a tile and, for a sprite of the path table (not -1), gives it
    // that path picture.
    eng::Hook<void(int x, int y, int pogoBeforIdx, int pathSprite)> setPogoTileImage{
        "TurnServices::setPogoTileImage"};
    eng::Hook<void(int x, int y, int side)> setPogoStartTile{"TurnServices::setPogoStartTile"};
    // Obstacles: grass and bunnies, pocket balls, jack-in-the-box, pogo stick and goal.
    eng::Hook<std::optional<GrassState>(int x, int y)> grass{"TurnServices::grass"};
    eng::Hook<void(int x, int y)> setBunnyReady{"TurnServices::setBunnyReady"};
    eng::Hook<void(int x, int y)> showBunnyOut{"TurnServices::showBunnyOut"};
    eng::Hook<void(int x, int y)> showBunnyIn{"TurnServices::showBunnyIn"};
    eng::Hook<void(int x, int y)> setPocketActive{"TurnServices::setPocketActive"};
    eng::Hook<void(int x, int y)> showJackIdle{"TurnServices::showJackIdle"};
    eng::Hook<void(eng::Object& stick, int pose)> movePogo{
        "TurnServices::movePogo"}; // 0 idle, 1..3 hop looks
    eng::Hook<void(eng::Object& stick)> startPogo{"TurnServices::startPogo"};
    eng::Hook<void(eng::Object& goal)> pogoGoalSuccess{"TurnServices::pogoGoalSuccess"};
    // A block lifted above the board's mask, as a tutorial lifts it.
    eng::Hook<void(eng::Object& block)> setTutorialBlock{"TurnServices::setTutorialBlock"};
    // The board's own lists, shared with the obstacles that keep them up to date.
    eng::Hook<std::vector<DataPos>()> bunnyCells{"TurnServices::bunnyCells"};
    eng::Hook<std::vector<DataPos>()> jackCells{"TurnServices::jackCells"};
    eng::Hook<void()> clearJackList{"TurnServices::clearJackList"};
    // Rebuilds the bunny, bubble-fish and pocket-ball registrations from the board in play.
    eng::Hook<void()> rebuildLiveLists{"TurnServices::rebuildLiveLists"};
    eng::Hook<void()> checkBubbleFish{"TurnServices::checkBubbleFish"};
    eng::Hook<void()> sleepBubbleFish{"TurnServices::sleepBubbleFish"};

    // --- board building, refill, move test and shuffle (CreateManager, DropManager,
    // SwapAbleManager, ShuffleManager) ------------------------------------------------------------
    // Exchanges two cells' blocks in the board data (each block takes its new cell), and back.
    eng::Hook<void(DataPos a, DataPos b)> convertBlockData{"TurnServices::convertBlockData"};
    eng::Hook<void(DataPos a, DataPos b)> revertBlockData{"TurnServices::revertBlockData"};
    // Takes a cell's block out of the board data (the key stays).
    eng::Hook<void(int x, int y)> deleteBlockData{"TurnServices::deleteBlockData"};
    // Builds the main board from its records: tiles, drop points, blocks.
    eng::Hook<void(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles)>
        buildBoard{"TurnServices::buildBoard"};
    // Builds sub-board `order - 2` into its own containers and maps.
    eng::Hook<void(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles,
                   int order)>
        buildSubBoard{"TurnServices::buildSubBoard"};
    // Sub-board `index` becomes the board in play; its generators and bottom row come from its tiles.
    eng::Hook<void(int index, const std::vector<TileDataObject>& tiles)> showSubBoard{
        "TurnServices::showSubBoard"};
    // The level's generator settings: drop rates, random boxes, the do-not-match colouring, fences.
    eng::Hook<void(const std::string& dropRate, const std::optional<std::string>& randomData,
                   const std::optional<std::string>& fenceData)>
        settingGenerators{"TurnServices::settingGenerators"};
    // A sub-board's drop rates and colours, then its Random blocks coloured.
    eng::Hook<void(const std::string& dropRate)> settingDropRate{"TurnServices::settingDropRate"};
    // The generators' queues, one per visual column.
    eng::Hook<void(std::vector<std::vector<DropObjectType>> queues)> setDropQueues{
        "TurnServices::setDropQueues"};
    eng::Hook<void()> settingFinaleDropMode{"TurnServices::settingFinaleDropMode"};
    eng::Hook<void()> dropStart{"TurnServices::dropStart"};
    eng::Hook<bool()> checkRemoveAble{"TurnServices::checkRemoveAble"};
    eng::Hook<void()> initShuffle{"TurnServices::initShuffle"};
    eng::Hook<bool()> isShuffle{"TurnServices::isShuffle"};
    // The banner shared by the shuffle and the no-more-match message.
    eng::Hook<eng::Object*()> shuffleText{"TurnServices::shuffleText"};
    // Process-wide board state a level start must clear: the warp entries (once, before any
    // board is built) and the refill's running flags.
    eng::Hook<void()> clearRefillState{"TurnServices::clearRefillState"};

    // --- destruction, goals and the level result (DestroyManager, GoalManager,
    // LevelResultChecker) -------------------------------------------------------------------------
    // A destruction pass over the cells' blocks, making the earned specials; with a pogo block
    // the stick is made again in the cell of the last block.
    eng::Hook<void(std::vector<DataPos> cells, std::vector<Data_SpecialMatch> results, bool isAround,
                   std::optional<DataPos> pogoBlock)>
        destroyBlocks{"TurnServices::destroyBlocks"};
    // The combination effects: two specials swapped, and a UFO swapped with a block.
    eng::Hook<void()> checkSpecial{"TurnServices::checkSpecial"};
    eng::Hook<void()> checkRainBowMatch{"TurnServices::checkRainBowMatch"};
    eng::Hook<bool()> isMissionSuccess{"TurnServices::isMissionSuccess"};
    eng::Hook<void(const std::vector<std::shared_ptr<CollectObject>>& goals)> initGoals{
        "TurnServices::initGoals"};
    eng::Hook<bool()> hasJackCollect{"TurnServices::hasJackCollect"};
    // The goal display's texts: the counter text of a slot ("colT2_1") and whether a slot group
    // ("Collect_3") is shown.
    eng::Hook<std::optional<std::string>(std::string_view name)> goalText{"TurnServices::goalText"};
    eng::Hook<bool(std::string_view group)> isGoalGroupShown{"TurnServices::isGoalGroupShown"};
    eng::Hook<void()> checkPogoMode{"TurnServices::checkPogoMode"};
    eng::Hook<void()> levelFinale{"TurnServices::levelFinale"};
    eng::Hook<void()> levelFail{"TurnServices::levelFail"};

    // --- input, items, hints and tutorials (HintManager, TutorialManager) --------------------
    eng::Hook<void()> stopHint{"TurnServices::stopHint"};
    eng::Hook<void()> resetHintList{"TurnServices::resetHintList"};
    eng::Hook<bool()> isFirstSpecialXSpecial{"TurnServices::isFirstSpecialXSpecial"};
    eng::Hook<void()> checkSpecialXSpecial{"TurnServices::checkSpecialXSpecial"};
    eng::Hook<void(int level)> firstCheckTutorial{"TurnServices::firstCheckTutorial"};
    eng::Hook<bool(int level)> checkInGameTutorial{"TurnServices::checkInGameTutorial"};
    eng::Hook<bool(int level, int subLevel)> checkInGameTutorialSubLevel{
        "TurnServices::checkInGameTutorialSubLevel"};
    eng::Hook<void()> hideFirstFastHint{"TurnServices::hideFirstFastHint"};
    // The level-start slide popup; runs `onClosed` when it has closed.
    eng::Hook<void(bool hard, std::function<void()> onClosed)> showLevelStartSlide{
        "TurnServices::showLevelStartSlide"};
    // The icon of a start booster (by queue slot) on its flying effect.
    eng::Hook<void(eng::Object& icon, int boosterType)> setBoosterIcon{"TurnServices::setBoosterIcon"};
    // Flies that icon to a world point at `speed` units a second; `onArrive` runs as it lands,
    // then the icon goes back to its pool.
    eng::Hook<void(eng::Object& icon, glm::vec3 to, float speed, std::function<void()> onArrive)>
        flyBoosterIcon{"TurnServices::flyBoosterIcon"};
    // A sprite of the special-block table shown on an effect's child.
    eng::Hook<void(eng::Object& child, int tableIndex)> setSpecialSprite{"TurnServices::setSpecialSprite"};
    // --- the lobby ----------------------------------------------------------------------------------
    // Shows the current episode's in-game background on the scene's image.
    eng::Hook<void(eng::Object& background)> showIngameBackground{"TurnServices::showIngameBackground"};

    // A popup is open (the framework's popup state).
    eng::Hook<bool()> isPopupShown{"TurnServices::isPopupShown"};
};

// A manager of the puzzle scene, or none when the scene has none: never made on demand.
template <class T> T* InScene() {
    return T::HasInstance() || eng::World::FindActive<T>() ? T::Instance() : nullptr;
}

// Fills the match manager's hooks from the turn flow and these services.
void WireMatchServices();

// The scene's services; cleared by World::ResetAll and when the puzzle scene goes.
TurnServices& Turn();
// Reports a hook the scene left empty; true when it is present.
bool HasHook(bool present, std::string_view hook);

} // namespace game
