#pragma once
// What the turn flow asks of the subsystems around it: the live board and its cells, the
// refill and shuffle, destruction and goals, input, hints and tutorials, and the in-game
// screens. The puzzle scene fills these when it places the managers; tests fill them with
// fakes. A hook left empty is reported when the flow needs it, and the flow goes on as the
// hook's comment says.
#include "engine/scene/world.h"
#include "game/board/cells/cell_attributes.h"
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_records.h"
#include "game/match/data_special_match.h"

#include <functional>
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
    std::function<const BoardView*()> board;
    // The object of a cell's block or tile; none for an empty cell.
    std::function<eng::Object*(int x, int y)> blockObject;
    std::function<eng::Object*(int x, int y)> tileObject;
    // Every block and tile object of the board in play (map entries holding none skipped).
    std::function<std::vector<eng::Object*>()> allBlockObjects;
    std::function<std::vector<eng::Object*>()> allTileObjects;
    // The block of a cell becomes a special of that type (isUfo: marked for removal).
    std::function<eng::Object*(int x, int y, BlockType type, bool isUfo, bool isNoRandom)> changeBlock;
    // Shows or hides a cell's block (its idle look and layer).
    std::function<void(int x, int y, bool active)> setBlockActive;
    // A cell's block switches to its ready look.
    std::function<void(int x, int y, bool isEffect)> startWildAni;
    // The sprite of a cell's block shown on an effect's child.
    std::function<void(eng::Object& child, int x, int y)> copyBlockSprite;
    // Tile looks.
    std::function<void(int x, int y)> initTile;
    std::function<void(int x, int y, int pogoBeforIdx, int pathSprite)> setPogoTileImage;
    std::function<void(int x, int y, int side)> setPogoStartTile;
    // Obstacles: grass and bunnies, pocket balls, jack-in-the-box, pogo stick and goal.
    std::function<std::optional<GrassState>(int x, int y)> grass;
    std::function<void(int x, int y)> setBunnyReady;
    std::function<void(int x, int y)> showBunnyOut;
    std::function<void(int x, int y)> showBunnyIn;
    std::function<void(int x, int y)> setPocketActive;
    std::function<void(int x, int y)> showJackIdle;
    std::function<void(eng::Object& stick, int pose)> movePogo; // 0 idle, 1..3 hop looks
    std::function<void(eng::Object& stick)> startPogo;
    std::function<void(eng::Object& goal)> pogoGoalSuccess;
    // The board's own lists, shared with the obstacles that keep them up to date.
    std::function<std::vector<DataPos>()> bunnyCells;
    std::function<std::vector<DataPos>()> jackCells;
    std::function<void()> clearJackList;
    // Rebuilds the bunny, bubble-fish and pocket-ball registrations from the board in play.
    std::function<void()> rebuildLiveLists;
    std::function<void()> checkBubbleFish;
    std::function<void()> sleepBubbleFish;
    std::function<void()> setPoketIndex;

    // --- board building, refill, move test and shuffle (CreateManager, DropManager,
    // SwapAbleManager, ShuffleManager) ------------------------------------------------------------
    // Exchanges two cells' blocks in the board data (each block takes its new cell), and back.
    std::function<void(DataPos a, DataPos b)> convertBlockData;
    std::function<void(DataPos a, DataPos b)> revertBlockData;
    // Takes a cell's block out of the board data (the key stays).
    std::function<void(int x, int y)> deleteBlockData;
    // Builds the main board from its records: tiles, drop points, blocks.
    std::function<void(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles)>
        buildBoard;
    // Builds sub-board `order - 2` into its own containers and maps.
    std::function<void(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles,
                       int order)>
        buildSubBoard;
    // Sub-board `index` becomes the board in play; its generators and bottom row come from its tiles.
    std::function<void(int index, const std::vector<TileDataObject>& tiles)> showSubBoard;
    // The level's generator settings: drop rates, random boxes, the do-not-match colouring, fences.
    std::function<void(const std::string& dropRate, const std::optional<std::string>& randomData,
                       const std::optional<std::string>& fenceData)>
        settingGenerators;
    // A sub-board's drop rates and colours, then its Random blocks coloured.
    std::function<void(const std::string& dropRate)> settingDropRate;
    // The generators' queues, one per visual column.
    std::function<void(std::vector<std::vector<DropObjectType>> queues)> setDropQueues;
    std::function<void()> settingFinaleDropMode;
    std::function<void()> dropStart;
    std::function<bool()> checkRemoveAble;
    std::function<void()> initShuffle;
    std::function<bool()> isShuffle;
    // The banner shared by the shuffle and the no-more-match message.
    std::function<eng::Object*()> shuffleText;
    // Process-wide board state a level start must clear: the warp entries (once, before any
    // board is built) and the refill's running flags.
    std::function<void()> clearRefillState;

    // --- destruction, goals and the level result (DestroyManager, GoalManager,
    // LevelResultChecker) -------------------------------------------------------------------------
    // A destruction pass over the cells' blocks, making the earned specials; with a pogo block
    // the stick is made again in the cell of the last block.
    std::function<void(std::vector<DataPos> cells, std::vector<Data_SpecialMatch> results, bool isAround,
                       std::optional<DataPos> pogoBlock)>
        destroyBlocks;
    // The combination effects: two specials swapped, and a UFO swapped with a block.
    std::function<void()> checkSpecial;
    std::function<void()> checkRainBowMatch;
    std::function<bool()> isMissionSuccess;
    std::function<void(const std::vector<std::shared_ptr<CollectObject>>& goals)> initGoals;
    std::function<bool()> hasJackCollect;
    // The goal display's texts: the counter text of a slot ("colT2_1") and whether a slot group
    // ("Collect_3") is shown.
    std::function<std::optional<std::string>(std::string_view name)> goalText;
    std::function<bool(std::string_view group)> isGoalGroupShown;
    std::function<void()> checkPogoMode;
    std::function<void()> levelFinale;
    std::function<void()> levelFail;

    // --- input, items, hints and tutorials (HintManager, TutorialManager) --------------------
    std::function<void()> stopHint;
    std::function<void()> resetHintList;
    std::function<bool()> isFirstSpecialXSpecial;
    std::function<void()> checkSpecialXSpecial;
    std::function<void(int level)> firstCheckTutorial;
    std::function<bool(int level)> checkInGameTutorial;
    std::function<bool(int level, int subLevel)> checkInGameTutorialSubLevel;
    std::function<void()> hideFirstFastHint;
    // The level-start slide popup; runs `onClosed` when it has closed.
    std::function<void(bool hard, std::function<void()> onClosed)> showLevelStartSlide;
    // The icon of a start booster (by queue slot) on its flying effect.
    std::function<void(eng::Object& icon, int boosterType)> setBoosterIcon;
    // A sprite of the special-block table shown on an effect's child.
    std::function<void(eng::Object& child, int tableIndex)> setSpecialSprite;
    // --- the lobby ----------------------------------------------------------------------------------
    // Shows the current episode's in-game background on the scene's image.
    std::function<void(eng::Object& background)> showIngameBackground;

    // A popup is open (the framework's popup state).
    std::function<bool()> isPopupShown;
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
