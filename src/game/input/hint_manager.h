#pragma once
// The idle move hint: after 3 s of idleness in ReadyInput the board points at a swap that would
// score. The manager owns the idle timer, the cached hint (HintManagerLink::nowHintList, which
// the cells read) and its search: the richest moves first (a special pair, then the swaps that
// make a UFO, a turtle, a TNT, a rocket, a boomerang), a plain line of three or a UFO swap last.
// Each shape try exchanges two neighbours in the board data, asks the match families whether
// the exchange makes that shape, and puts them back.
#include "game/board/geometry/object_utils.h"
#include "game/framework/singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HexaObject;
struct HintList;

// A row of try orders for a range of levels; the built-in order is the one in force.
struct HintInfo {
    int hid = 0;
    int minLevel = 0, maxLevel = 0;
    std::string hintOrder; // try numbers separated by ','
};

class HintManager final : public Singleton<HintManager> {
public:
    static constexpr float HintTime = 3.0f;
    static constexpr char SEPARATOR_OF_DROPBLOCKTYPE[] = {','};

    float HINT_TIME = 0.0f; // idle time counted so far
    bool isHint = true;     // the idle timer runs
    bool isForceHint = false;
    std::vector<int> hintOrderList;
    bool isFirstSpecialXSpecail = false;
    std::vector<DataPos> changedPositionList;
    bool isShowFirstFastHintLevel = false;

    // --- the idle timer and display -----------------------------------------------------------
    void initHintManager(float deltaSeconds);
    void ShowHint(bool isForce);
    void StopHint();
    void ResetHintList();
    void ShowSpecialHint();
    static std::vector<int> ParseHintOrder(std::string_view text);
    static bool HasHint();

    // --- the search ---------------------------------------------------------------------------
    void CheckAllHint();
    static std::vector<int> ShuffleList(std::vector<int> list);
    std::optional<HintList> CheckUseSpecialXSpecial(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleFor5Line(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleForYLine(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleForTXVLine(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleFor4Line(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleFor2X2Line(HexaObject& block);
    std::optional<HintList> CheckRemoveAbleByNormal(HexaObject& block);
    std::optional<HintList> CheckUseRainBow(HexaObject& block);
    void AddChangedPosition(int x, int y) { changedPositionList.push_back({x, y}); }
    void ResetChangerdPosition() { changedPositionList.clear(); }
    // At each ReadyInput: the special pair of the highest column becomes the cached hint.
    void CheckSpecialXSpecial();
    void CheckHint();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    enum class Family { FiveLine, YShape, TXV, FourLine, Rhombus, ThreeLine };
    std::optional<HintList> LineTry(HexaObject& block, Family family);
    std::optional<HintList> Try(int entry, HexaObject& block);
    // The neighbour in that direction when no fence stands on either side of the shared edge.
    std::optional<DataPos> Usable(const HexaObject& block, PositionType direction) const;
};

} // namespace game
