#include "level_play.h"

#include "app/app_setup.h"
#include "board_checks.h"
#include "engine/app/harness.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "item_player.h"
#include "swap_bot.h"

#include <fmt/format.h>
#include <utility>

namespace playtest {

namespace {

using namespace game;
using GGD = GameGlobalData;

constexpr double kHangSeconds = 60.0;
// A turn may go on matching for a long while (a chain of blasts on a board full of specials),
// and the board changing is progress; but a turn that never hands the board back is stuck.
constexpr double kLongestTurnSeconds = 300.0;
// How long the goal texts and the move counter may take to catch up with their counts at rest.
constexpr double kSettleSeconds = 5.0;
// Swaps in a row that the board refuses (a miss) before the play counts as stuck.
constexpr int kMissLimit = 30;
// Game time after the end, so that the result flow's first steps run too.
constexpr double kAfterEnd = 1.0;

void Mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

// The board as it rests: kind, colour, obstacle and layer of every cell.
std::uint64_t BoardDigest() {
    std::uint64_t h = 0;
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    if (!board) return h;
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (const HexaObjectAttribute* a = board->SelectBlockData(x, y)) {
                Mix(h, static_cast<std::uint64_t>(x * 64 + y));
                Mix(h, static_cast<std::uint64_t>(Code(a->blockType) + 16) << 24 |
                           static_cast<std::uint64_t>(Code(a->colorType) + 2) << 16 |
                           static_cast<std::uint64_t>(Code(a->obstacleType) + 2) << 8 |
                           static_cast<std::uint64_t>(Code(a->obstacleLayerType) + 2));
            }
    return h;
}

int GoalsLeft() {
    int sum = 0;
    for (std::size_t i = 0; i < GGD::collectList.size(); ++i)
        sum += std::max(0, GoalManagerLink::RemainCount(static_cast<int>(i)));
    return sum;
}

int MovesLeft() {
    MoveManager* moves = eng::World::FindActive<MoveManager>();
    return moves ? moves->moveCount : 0;
}

class Player {
public:
    explicit Player(const PlayOptions& o)
        : options_(o)
        , step_(o.frameMs / 1000.0f)
        , harness_({.seed = o.seed}) {}

    PlayResult Play() {
        if (!Start()) return result_;
        EventType last = EventType::None;
        double restSince = -1.0;
        int movesSeen = -1, goalsSeen = -1;
        std::uint64_t boardSeen = 0;
        double lastProgress = 0.0, turnSince = 0.0;
        while (true) {
            EventType now = TimelineManager::Phase();
            if (now != last) {
                Mix(result_.trace, static_cast<std::uint64_t>(now));
                if (now == EventType::ReadyInput) lastProgress = turnSince = clock_;
                last = now;
            }
            if (now == EventType::GameSuccessEnd || now == EventType::GameFailEnd ||
                now == EventType::Shuffle_Fail) {
                result_.outcome = now == EventType::GameSuccessEnd ? Outcome::Won : Outcome::Lost;
                // The moves left when the goals were met; the finale may spend them after.
                if (result_.outcome == Outcome::Lost || !finale_) result_.movesLeft = MovesLeft();
                Run(kAfterEnd);
                break;
            }
            if (GGD::INGAME_STATE == GGD::FINALE && !finale_) {
                finale_ = true;
                result_.movesLeft = MovesLeft();
            }
            int moves = MovesLeft(), goals = GoalsLeft();
            if (moves != movesSeen || goals != goalsSeen) {
                movesSeen = moves;
                goalsSeen = goals;
                lastProgress = clock_;
            }
            if (std::uint64_t board = BoardDigest(); board != boardSeen) {
                boardSeen = board;
                lastProgress = clock_;
            }
            if (clock_ - lastProgress > kHangSeconds) {
                Fail(Outcome::Hung,
                     fmt::format("no progress for {:.0f} s, in phase {}", kHangSeconds, EventTypeName(now)));
                break;
            }
            if (now != EventType::ReadyInput && clock_ - turnSince > kLongestTurnSeconds) {
                Fail(Outcome::Hung, fmt::format("a turn has gone on for {:.0f} s, in phase {}",
                                                kLongestTurnSeconds, EventTypeName(now)));
                break;
            }
            if (AtRest()) {
                if (restSince < 0.0) restSince = clock_;
                if (!Rest(clock_ - restSince)) break;
            } else {
                restSince = -1.0;
            }
            Step();
        }
        result_.seconds = clock_;
        if (options_.items) result_.itemUses = items_.Spent();
        Mix(result_.trace, static_cast<std::uint64_t>(result_.outcome));
        Mix(result_.trace, static_cast<std::uint64_t>(result_.movesLeft));
        return result_;
    }

private:
    bool Start() {
        // Thousands of plays: the game's own log lines would bury the report, and cost time.
        eng::Log::SetConsoleEnabled(false);
        eng::Log::SetInfoEnabled(false);
        eng::HttpClient::Shared().SetOffline(true);
        if (std::string why = OpenLevelScene(options_.level,
                                             [&] {
                                                 if (options_.items) items_.Prepare(options_.seed);
                                             });
            !why.empty()) {
            Fail(Outcome::Broken, why);
            return false;
        }
        Step();
        return true;
    }

    static bool AtRest() {
        return TimelineManager::Is(EventType::ReadyInput) && !GGD::isCheckingTurn && !GGD::isUseInGameItem &&
               !POPUP_DEFINE::IsDisplayed();
    }

    // One frame of a rest: the checks, then the bot's turn. False ends the play.
    bool Rest(double resting) {
        if (options_.atFirstRest) std::exchange(options_.atFirstRest, {})();
        if (auto fault = CheckBlocks()) {
            Fail(Outcome::Broken, *fault);
            return false;
        }
        if (auto fault = CheckCounts()) {
            if (resting < kSettleSeconds) return true;
            Fail(Outcome::Broken, *fault);
            return false;
        }
        Mix(result_.trace, BoardDigest());
        if (TutorialManager* tutorial = InScene<TutorialManager>(); tutorial && tutorial->IsOverlayShown())
            return FollowTutorial(*tutorial);
        if (options_.items && items_.Use(result_.trace, [this] { Step(); })) return true;
        std::optional<SwapChoice> swap = ChooseSwap();
        if (!swap) swap = AnySwap();
        if (!swap) {
            // The game waits for a swap the board cannot give: the hang check reports it.
            return true;
        }
        int before = MovesLeft();
        Mix(result_.trace, static_cast<std::uint64_t>(swap->from.x * 1000 + swap->from.y * 10));
        Mix(result_.trace, static_cast<std::uint64_t>(swap->to.x * 1000 + swap->to.y * 10));
        if (!Drag(*swap)) return false;
        ++result_.swaps;
        // A swap that leaves the moves as they were either missed or was refused.
        misses_ = MovesLeft() == before && TimelineManager::Is(EventType::ReadyInput) ? misses_ + 1 : 0;
        if (misses_ >= kMissLimit) {
            Fail(Outcome::Hung, fmt::format("{} swaps in a row were not taken; last {},{} to {},{}", misses_,
                                            swap->from.x, swap->from.y, swap->to.x, swap->to.y));
            return false;
        }
        return true;
    }

    // A tutorial step takes the board: as a player would, make its swap, or press Next once it
    // shows; an item step (or anything else the bot cannot do) is skipped.
    bool FollowTutorial(TutorialManager& tutorial) {
        Mix(result_.trace, static_cast<std::uint64_t>(tutorial.currentOrderId));
        if (tutorial.isSwapAction && tutorial.movePos.size() >= 2 && tutorial.itemTutoIndex < 1) {
            if (!Drag({tutorial.movePos[0], tutorial.movePos[1]})) return false;
            ++result_.swaps;
            return true;
        }
        if (!tutorial.isSwapAction && tutorial.itemTutoIndex < 1) {
            eng::Object* next = tutorial.NextButtonImage.Get();
            if (next && next->ActiveInHierarchy()) Tap(*next);
            return true; // the button shows after a moment
        }
        if (eng::Object* skip = tutorial.SkipBtn.Get(); skip && skip->ActiveInHierarchy())
            Tap(*skip);
        else
            tutorial.SkipButton();
        return true;
    }

    void Tap(const eng::Object& target) {
        glm::vec2 at = eng::Harness::ScreenPointOf(target);
        eng::Input::InjectDown(at);
        Step();
        eng::Input::InjectUp(at);
        Step();
    }

    // The swipe a player makes: down on one block, across to its neighbour, up.
    bool Drag(const SwapChoice& swap) {
        GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
        HexaObject* a = board ? board->SelectBlock(swap.from.x, swap.from.y) : nullptr;
        HexaObject* b = board ? board->SelectBlock(swap.to.x, swap.to.y) : nullptr;
        if (!a || !b) {
            Fail(Outcome::Broken, "the chosen blocks left the board");
            return false;
        }
        glm::vec2 from = eng::Harness::ScreenPointOf(a->GetObject());
        glm::vec2 to = eng::Harness::ScreenPointOf(b->GetObject());
        eng::Input::InjectDown(from);
        Step();
        eng::Input::InjectMove((from + to) * 0.5f);
        Step();
        eng::Input::InjectMove(to);
        Step();
        eng::Input::InjectUp(to);
        Step();
        // A swap taken leaves the rest at once; a refused one stays in it.
        return true;
    }

    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += step_)
            Step();
    }

    void Step() {
        harness_.Step(1, step_);
        clock_ += step_;
    }

    void Fail(Outcome outcome, std::string reason) {
        result_.outcome = outcome;
        result_.reason = std::move(reason);
        result_.movesLeft = MovesLeft();
    }

    PlayOptions options_;
    float step_;
    eng::Harness harness_;
    ItemPlayer items_;
    PlayResult result_;
    double clock_ = 0.0;
    int misses_ = 0;
    bool finale_ = false;
};

} // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Hung:
        return "hung";
    case Outcome::Broken:
        return "broken";
    }
    return "?";
}

std::string OpenLevelScene(int level, const std::function<void()>& beforeLoad) {
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameInfoContainer* info = DataManager::GameInfo();
    UserInfoContainer* user = DataManager::UserInfo();
    if (!info || !user) return "the packaged data did not load";
    GameOptionInfo::InitGameOption(info->optionList);
    user->myInfo.current_game_level = level;
    // The lobby hands the scene the level's records, sub-levels included.
    if (GameLevelDataContainer* levels = DataManager::LevelData()) {
        std::shared_ptr<LevelData> record = levels->GetLevelData(level);
        if (!record) return "no record for this level";
        LobbyToLevel().loadLevelData = *record;
        LobbyToLevel().loadSubLevelData = levels->GetSubLevelData(level);
    }
    if (beforeLoad) beforeLoad();
    BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
    return {};
}

PlayResult PlayLevel(const PlayOptions& options) { return Player(options).Play(); }

std::string ReplayCommand(const PlayOptions& o) {
    return fmt::format("playtest levels --levels {}-{} --seed {} --frame-ms {:g}{}", o.level, o.level, o.seed,
                       o.frameMs, o.items ? " --items" : "");
}

} // namespace playtest
