// The real scenes at 1280 x 720 on the software renderer: the busiest moment of play (two UFOs
// swapped together clear the whole board) and the lobby at rest. Each frame's logic and the
// whole frame (logic, drawing, end of frame) are timed apart; the counters give the 99th
// percentile in milliseconds, of wall time and of the frame's own processor time. Memory is
// read as the resident size of the process and as the bytes live on the heap.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/app/headless.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/live/global_data_manager.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;
using GGD = GameGlobalData;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double P99(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(v.size() * 0.99))];
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The bytes the program holds on the heap right now, large blocks (pictures) included: unlike the
// resident size, this does not count pages the allocator keeps back after they were freed.
double LiveHeapMb() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

std::size_t ObjectsUnder(const eng::Object& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        n += ObjectsUnder(*o.Child(i));
    return n;
}

std::size_t LiveObjects() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < eng::World::RootCount(); ++i)
        n += ObjectsUnder(*eng::World::Root(i));
    return n;
}

// How far the engine's own pixel loops stray from SDL's blitters on the frame as it stands:
// the share of pixels that differ at all, and the largest difference in any channel. With
// GABLEMOOR_BENCH_SHOTS set to a folder, both pictures are written there too.
void CompareWithSdl(eng::Headless& screen, benchmark::State& state, const std::string& name) {
    screen.Draw();
    eng::Image own = screen.Pixels();
    screen.Render().SetOwnPixelLoops(false);
    screen.Draw();
    eng::Image sdl = screen.Pixels();
    screen.Render().SetOwnPixelLoops(true);
    if (own.rgba.size() != sdl.rgba.size() || own.Empty()) return state.SkipWithError("no frame to compare");
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < own.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(own.rgba[i + k]) - int(sdl.rgba[i + k])));
        differing += d > 0;
        worst = std::max(worst, d);
    }
    state.counters["sdl_diff_pct"] =
        100.0 * static_cast<double>(differing) / static_cast<double>(own.rgba.size() / 4);
    state.counters["sdl_max_diff"] = worst;
    if (const char* dir = std::getenv("GABLEMOOR_BENCH_SHOTS")) {
        eng::SavePng(own, std::string(dir) + "/" + name + "_own.png");
        eng::SavePng(sdl, std::string(dir) + "/" + name + "_sdl.png");
    }
}

// This thread's processor time: on a busy machine, wall time also counts the waits for a core.
double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct FrameTimes {
    std::vector<double> logic, whole, cpu;
    // One frame as the app runs it, timed in two parts.
    void Frame(eng::Headless& screen) {
        auto start = Clock::now();
        double cpuStart = CpuMs();
        eng::World::Frame(1.0f / 60.0f);
        auto thought = Clock::now();
        screen.Draw();
        eng::World::EndFrame();
        auto end = Clock::now();
        logic.push_back(Ms(thought - start));
        whole.push_back(Ms(end - start));
        cpu.push_back(CpuMs() - cpuStart);
    }
    void Report(benchmark::State& state) const {
        state.counters["logic_p99_ms"] = P99(logic);
        state.counters["frame_p99_ms"] = P99(whole);
        state.counters["frame_cpu_p99_ms"] = P99(cpu);
        state.counters["frames"] = static_cast<double>(whole.size());
    }
};

void QuietOffline() {
    eng::Log::SetConsoleEnabled(false);
    eng::Log::SetInfoEnabled(false);
    eng::HttpClient::Shared().SetOffline(true);
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
}

bool AtRest() {
    return TimelineManager::Is(EventType::ReadyInput) && !GGD::isCheckingTurn &&
           !PopupManager::Instance().GetActivePopup();
}

void LoadLevel(int level) {
    DataManager::UserInfo()->myInfo.current_game_level = level;
    // Built once and kept across scenes, as the game does.
    if (!eng::World::FindActive<UILoadingBlocker>()) BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
}

// Two neighbouring plain blocks in one column (vertical neighbours are two rows apart).
std::optional<std::pair<HexaObject*, HexaObject*>> PlainPair() {
    auto* board = eng::World::FindActive<GlobalDataManager>();
    auto plain = [](HexaObject* b) {
        return b && b->hexaObjectAttribute.blockType == BlockType::Normal &&
               b->hexaObjectAttribute.obstacleType == ObstacleType::None;
    };
    for (int y = board->maxPositionY / 2; y + 2 <= board->maxPositionY; ++y)
        for (int x = 0; x < 5; ++x)
            if (plain(board->SelectBlock(x, y)) && plain(board->SelectBlock(x, y + 2)))
                return std::pair{board->SelectBlock(x, y), board->SelectBlock(x, y + 2)};
    return std::nullopt;
}

// Level 53 has a full board and no tutorial. Each iteration turns two blocks into UFOs at rest,
// swaps them, and times every frame until the board rests again.
void BusiestCombination(benchmark::State& state) {
    eng::Harness h({.width = 1280, .height = 720, .seed = 7});
    eng::Headless screen(1280, 720);
    QuietOffline();
    LoadLevel(53);
    if (!h.RunUntil(AtRest, 30.0f)) return state.SkipWithError("the level never opened for input");
    FrameTimes times;
    for (auto _ : state) {
        // Three rounds, or fewer when one of them ends the level.
        for (int round = 0; round < 3 && AtRest(); ++round) {
            auto pair = PlainPair();
            if (!pair) break;
            HexaObject* a = ObjectUtils::ChangeBlock(*pair->first, BlockType::Rainbow, true, false);
            HexaObject* b = ObjectUtils::ChangeBlock(*pair->second, BlockType::Rainbow, true, false);
            if (!a || !b) return state.SkipWithError("the UFOs were not made");
            h.Step(2);
            h.Drag(eng::Harness::ScreenPointOf(a->GetObject()), eng::Harness::ScreenPointOf(b->GetObject()));
            // Until the board has rested for a few frames, or half a minute of play has passed.
            for (int frame = 0, rested = 0; frame < 60 * 30 && rested < 10; ++frame) {
                if (round == 0 && frame == 40) CompareWithSdl(screen, state, "busiest");
                times.Frame(screen);
                rested = AtRest() ? rested + 1 : 0;
            }
        }
    }
    if (times.whole.empty()) return state.SkipWithError("no combination was played");
    times.Report(state);
}

// The lobby of a first start, at rest, drawn every frame.
void LobbyAtRest(benchmark::State& state) {
    eng::Harness h({.width = 1280, .height = 720, .seed = 7});
    eng::Headless screen(1280, 720);
    QuietOffline();
    if (auto* user = DataManager::UserInfo()) {
        if (!user->lifeData) user->lifeData = std::make_shared<LifeInfo>();
        LifeSystem::Instance()->Init(user->lifeData);
    }
    AssetBundleDataManager::Instance()->InitAssetBundleLoader();
    if (!h.RunUntil([] { return AssetBundleDataManager::Instance()->IsReady(); }, 10.0f))
        return state.SkipWithError("the content bundles never loaded");
    eng::World::LoadScene("_2_Lobby");
    h.Run(5.0f);
    FrameTimes times;
    for (auto _ : state)
        times.Frame(screen);
    times.Report(state);
    CompareWithSdl(screen, state, "lobby");
}

// Memory: levels opened in turn, in a fresh process of their own (this program again), beside a
// bare window in another: a process that has already played other benchmarks keeps their pages.
// Both draw with the software renderer into memory. Levels 1 to 60 are played and then 1 to 40
// again, so a level's second opening is compared with its first (20 at the 20th and the 80th
// opening): what the live heap gains between the two is what piles up, free of the tables and art
// that a level's first opening reads once. The resident size also holds freed pages the allocator
// keeps. With GABLEMOOR_BENCH_MEMLOG set to a file, each level's figures are written there.
constexpr const char* kLevelsChild = "GABLEMOOR_BENCH_LEVELS_CHILD";

// The child's side: prints "name value" lines for the parent.
int LevelsMemory() {
    eng::Headless screen(1280, 720);
    screen.Draw();
    const double emptyHeap = LiveHeapMb();
    eng::Harness h({.width = 1280, .height = 720, .seed = 7});
    QuietOffline();
    std::ofstream log;
    if (const char* path = std::getenv("GABLEMOOR_BENCH_MEMLOG")) log.open(path);
    log << "opening,level,resident_mb,live_heap_mb,objects\n";
    double afterTen = 0.0, peak = 0.0, heapPeak = 0.0, heapFirst = 0.0, heapSecond = 0.0;
    double objectsFirst = 0.0, objectsSecond = 0.0;
    int opened = 0;
    for (int i = 0; i < 100; ++i) {
        LoadLevel(1 + i % 60);
        // The last level's rest still holds until this one's scene loads and its board shows.
        h.Run(3.0f);
        opened += h.RunUntil(AtRest, 30.0f) && eng::World::FindActive<GlobalDataManager>();
        screen.Draw();
        const double resident = ResidentMb(), heap = LiveHeapMb();
        peak = std::max(peak, resident);
        heapPeak = std::max(heapPeak, heap);
        if (i == 9) afterTen = resident;
        if (i == 19) heapFirst = heap, objectsFirst = static_cast<double>(LiveObjects());
        if (i == 79) heapSecond = heap, objectsSecond = static_cast<double>(LiveObjects());
        log << i + 1 << ',' << 1 + i % 60 << ',' << resident << ',' << heap << ',' << LiveObjects() << '\n';
    }
    std::printf("peak_mb %f\ngrowth_last90_mb %f\nheap_above_empty_mb %f\n", peak, ResidentMb() - afterTen,
                heapPeak - emptyHeap);
    std::printf("heap_growth_per_level_kb %f\nobjects_growth_per_level %f\nlevels_opened %d\n",
                (heapSecond - heapFirst) * 1024.0 / 60.0, (objectsSecond - objectsFirst) / 60.0, opened);
    return 0;
}

// Runs a command and reads its "name value" lines.
std::map<std::string, double> Figures(const std::string& command) {
    std::map<std::string, double> out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char name[128];
    double value = 0.0;
    for (char line[256]; std::fgets(line, sizeof line, pipe);)
        if (std::sscanf(line, "%127s %lf", name, &value) == 2) out[name] = value;
    ::pclose(pipe);
    return out;
}

void MemoryOverLevels(benchmark::State& state) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        auto bare = Figures("SDL_VIDEODRIVER=offscreen '" + (self.parent_path() / "bare_window").string() +
                            "' software 60 2>/dev/null");
        auto levels = Figures(std::string(kLevelsChild) + "=1 '" + self.string() + "' 2>/dev/null");
        if (!bare.count("resident_mb")) return state.SkipWithError("the bare window gave no figure");
        if (!levels.count("peak_mb")) return state.SkipWithError("the levels process gave no figure");
        state.counters["bare_window_mb"] = bare["resident_mb"];
        state.counters["peak_mb"] = levels["peak_mb"];
        state.counters["above_bare_window_mb"] = levels["peak_mb"] - bare["resident_mb"];
        for (const char* name : {"growth_last90_mb", "heap_above_empty_mb", "heap_growth_per_level_kb",
                                 "objects_growth_per_level", "levels_opened"})
            state.counters[name] = levels[name];
    }
}

} // namespace

// frame_bench runs itself as the levels process of MemoryOverLevels.
bool RunBenchChild() {
    if (!std::getenv(kLevelsChild)) return false;
    std::exit(LevelsMemory());
}

BENCHMARK(BusiestCombination)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LobbyAtRest)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryOverLevels)->Iterations(1)->Unit(benchmark::kSecond);
