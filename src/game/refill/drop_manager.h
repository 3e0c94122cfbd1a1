#pragma once
// The refill: while it is on, one pass a frame over the empty cells fills each from its
// generator, kicks the blocks above it into falling, or brings a block through a warp hole;
// it ends in the first frame in which no droppable block is in motion, with `Drop_End`.
//
// The same manager keeps the level's generator settings: the drop-rate bags and queues of the
// nine visual columns, the random-box bags and the fence entries, parsed from the level record.
#include "game/board/level/level_records.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"
#include "game/turn/timeline_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class HexaObject;
class TileObject;

class DropManager final : public Singleton<DropManager> {
public:
    // Entries are shared: a bag holds one object once per unit of its rate.
    using DropEntry = std::shared_ptr<DropObjectType>;
    using Bag = std::vector<DropEntry>;

    // How often the start recolouring redraws one block before it keeps its last draw.
    static constexpr int kRecolourLimit = 40;

    // --- generator settings ------------------------------------------------------------------
    std::vector<std::vector<DropRateObject>> dropPointList;
    std::vector<Bag> GetRandomBlockList; // one bag per drop point
    // Per visual column, entries that must come next; none when the level has no queues.
    std::optional<std::vector<std::vector<DropObjectType>>> dropAddList;
    std::vector<std::shared_ptr<RandomObject>> randomBlockList;
    std::vector<ObstacleLayerType> randomLayerList;
    std::vector<std::string> fenceDataList;

    void SettingDropRate(const std::string& dropRateData);
    void SettingRandomRate(const std::optional<std::string>& rateString);
    void SettingDoNotMatch();
    void SettingFenceData(const std::optional<std::string>& fenceData);
    void SettingFendeDataDetail();
    void SettingFinaleDropMode();
    static Bag CheckObastacleDrop(const Bag& bag);

    // --- the refill ----------------------------------------------------------------------------
    void DropStart();
    void CheckTileList();
    void ChangeBlockState(int x, int y, TileObject& tile);
    bool ChecjWarpStart(int warpIndex, int x, int y);
    void CheckBlockState();
    void CreateImitationBlock(int x, int y, HexaObject* block);
    // The pass and the end test, while the refill is on; the scene runs it after every poll.
    void RefillFrame();

    // Its poll comes after the level flow's.
    int UpdateOrder() const override { return -20; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Kick(int x, int y);
    PhasePoll poll_;
    bool warpReported_ = false;
    TLog log_{"DropManager"};
};

// Runs the refill's pass after all the polls of the frame.
class DropPass final : public eng::Component {
public:
    int UpdateOrder() const override { return -10; }

protected:
    void OnUpdate() override;
};

} // namespace game
