// playtest: plays the real game with no window, as a player would, to find the plays that hang
// or leave the board wrong.
#include "level_count.h"
#include "level_play.h"
#include "monkey.h"
#include "tour.h"
#include "workers.h"

#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace playtest;

// Printed through "%s" or fputs, so a percent sign in it stays plain text. The option names and
// limits are repeated by hand from the two parsers below, so change both together.
constexpr const char* kUsage =
    "usage: playtest levels [--levels A-B] [--seeds N] [--seed S] [--frame-ms M] [--items] [--jobs J]\n"
    "  Plays every level of the range with the greedy bot, seeds 1 to N (or only seed S), at frames\n"
    "  of M ms, and prints a row per level and the totals. Exits non-zero on any hung or broken play.\n"
    "       playtest monkey [--seeds N] [--seed S] [--minutes M] [--frame-ms F] [--jobs J]\n"
    "                       [--server URL] [--data DIR] [--speed X] [--idle] [--slow-disk-ms D]\n"
    "  Runs the whole app from its first scene for M game minutes per seed, touching it at random,\n"
    "  and prints the totals. Exits non-zero on any crashed or stuck run. For a soak: the game\n"
    "  server's base URL, a data folder kept across runs (with a line per delivered must-send\n"
    "  message in DIR/delivered.log; one seed only), game time at X times the wall clock, no touches,\n"
    "  and every durable write D ms slower, as on a slow disk.\n"
    "       playtest tour DIR\n"
    "  Writes a picture of every scene, popup, window and tutorial step into DIR, at 16:9 and 4:3,\n"
    "  as a new player meets them against the local server built beside it.\n";

// Defaults for a monkey run. An empty `seed` means seeds 1 to `seeds`; a given one replaces that
// whole range with a single run. `jobs` at 0 leaves the worker count to Workers().
struct MonkeyArgs {
    int seeds = 10;
    std::optional<std::uint64_t> seed;
    double minutes = 10.0;
    float frameMs = 16.0f;
    int jobs = 0;
    std::string server, folder;
    double speed = 0.0;
    bool idle = false;
    int slowDiskMs = 0;
};

// A given `seed` takes the place of the 1 to `seeds` range, so each level is then played once.
struct LevelsArgs {
    int first = 1, last = 0; // 0: the last level there is
    int seeds = 10;
    std::optional<std::uint64_t> seed;
    float frameMs = 16.0f;
    bool items = false;
    int jobs = 0; // 0: one per core
};

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12", "+12" and an
// empty text fail. On "12x" `out` already holds 12 when false comes back, so callers must drop the
// value on failure. An unsigned `T` refuses a minus sign.
template <class T> bool Number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads the options after the command word, hence the start at 2. The first bad one stops the
// parse with `error` set and `a` partly filled, so use `a` only on true. A repeated option
// overwrites its earlier value.
bool Parse(int argc, char** argv, LevelsArgs& a, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves `i` on to the value, so the loop's own increment then lands on the next option.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // Has to come before value() is called, because a flag without a value would otherwise
        // swallow the option after it.
        if (arg == "--items") {
            a.items = true;
            continue;
        }
        auto v = value();
        if (!v) {
            error = fmt::format("{} needs a value", arg);
            return false;
        }
        bool ok = false;
        if (arg == "--levels") {
            // "5" gives levels 5 to 5 and "3-7" gives 3 to 7. "5-" and "-5" fail because one half
            // is empty, and "7-3" fails the order check. A typed last level is therefore at least
            // 1, which leaves 0 free to mean that no range was given.
            auto dash = v->find('-');
            ok = dash == std::string_view::npos
                     ? Number(*v, a.first) && (a.last = a.first, true)
                     : Number(v->substr(0, dash), a.first) && Number(v->substr(dash + 1), a.last);
            ok = ok && a.first >= 1 && a.last >= a.first;
        } else if (arg == "--seeds") {
            ok = Number(*v, a.seeds) && a.seeds >= 1;
        } else if (arg == "--seed") {
            std::uint64_t s = 0;
            ok = Number(*v, s);
            a.seed = s;
        } else if (arg == "--frame-ms") {
            // A frame of 0 ms would never advance the clock of a play, and its hang limits are
            // measured on that clock. A "nan" also fails here, since its comparisons are false.
            ok = Number(*v, a.frameMs) && a.frameMs > 0.0f && a.frameMs <= 1000.0f;
        } else if (arg == "--jobs") {
            ok = Number(*v, a.jobs) && a.jobs >= 1;
        } else {
            error = fmt::format("unknown option {}", arg);
            return false;
        }
        if (!ok) {
            error = fmt::format("bad value for {}: {}", arg, *v);
            return false;
        }
    }
    return true;
}

// Follows the same contract as Parse: false comes with `error` set, and `a` may be half filled by
// then.
bool ParseMonkey(int argc, char** argv, MonkeyArgs& a, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--idle") {
            a.idle = true;
            continue;
        }
        // Past this point an option needs a value, so a missing one is reported before the name is
        // looked at: an unknown word at the very end gets "needs a value".
        if (i + 1 >= argc) {
            error = fmt::format("{} needs a value", arg);
            return false;
        }
        std::string_view v = argv[++i];
        bool ok = false;
        if (arg == "--server" || arg == "--data") {
            (arg == "--server" ? a.server : a.folder) = v;
            ok = !v.empty();
        } else if (arg == "--speed") {
            ok = Number(v, a.speed) && a.speed > 0.0;
        } else if (arg == "--slow-disk-ms") {
            ok = Number(v, a.slowDiskMs) && a.slowDiskMs >= 0;
        } else if (arg == "--seeds") {
            ok = Number(v, a.seeds) && a.seeds >= 1;
        } else if (arg == "--seed") {
            std::uint64_t s = 0;
            ok = Number(v, s);
            a.seed = s;
        } else if (arg == "--minutes") {
            ok = Number(v, a.minutes) && a.minutes > 0.0;
        } else if (arg == "--frame-ms") {
            ok = Number(v, a.frameMs) && a.frameMs > 0.0f && a.frameMs <= 1000.0f;
        } else if (arg == "--jobs") {
            ok = Number(v, a.jobs) && a.jobs >= 1;
        } else {
            error = fmt::format("unknown option {}", arg);
            return false;
        }
        if (!ok) {
            error = fmt::format("bad value for {}: {}", arg, v);
            return false;
        }
    }
    return true;
}

// hardware_concurrency() may return 0 when the core count is unknown; the max keeps at least one
// worker.
int Workers(int asked) {
    return asked > 0 ? asked : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Turns the options into one MonkeyOptions per seed, runs them through RunJobs and reports.
// Returns 2 for bad options, 1 when a run crashed or got stuck, else 0.
int MonkeyCommand(int argc, char** argv) {
    MonkeyArgs a;
    std::string error;
    if (!ParseMonkey(argc, argv, a, error)) {
        std::fprintf(stderr, "playtest: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Without a seed the default is ten runs, and they would all be handed this same folder.
    if (!a.folder.empty() && !a.seed) {
        std::fprintf(stderr, "playtest: --data needs --seed: one run keeps one folder\n%s", kUsage);
        return 2;
    }
    MonkeyOptions base{.minutes = a.minutes,
                       .frameMs = a.frameMs,
                       .server = a.server,
                       .folder = a.folder,
                       .speed = a.speed,
                       .idle = a.idle,
                       .slowDiskMs = a.slowDiskMs};
    std::vector<MonkeyOptions> runs;
    // With `--seed 42` the loop goes round once and the run gets 42, not the loop counter.
    for (int s = 1; s <= (a.seed ? 1 : a.seeds); ++s) {
        runs.push_back(base);
        runs.back().seed = a.seed ? *a.seed : static_cast<std::uint64_t>(s);
    }
    // The callbacks know a run only by its index, so `runs` must keep its size and order until
    // RunJobs returns.
    Totals totals = RunJobs(
        runs.size(), Workers(a.jobs), [&](std::size_t i) { return RunMonkey(runs[i]); },
        [&](std::size_t i, const PlayResult& r) {
            // Won stands for a run that came through, so only the others print a line and the
            // command that repeats them.
            if (r.outcome == Outcome::Won) return;
            std::printf("%s: seed %llu: %s\n  replay: %s\n", r.outcome == Outcome::Hung ? "stuck" : "crashed",
                        static_cast<unsigned long long>(runs[i].seed), r.reason.c_str(),
                        MonkeyReplayCommand(runs[i]).c_str());
            // Shows the failure at once even when stdout is a pipe or a file, where it would
            // otherwise wait in the buffer.
            std::fflush(stdout);
        });
    int crashed = 0, stuck = 0;
    for (const PlayResult& r : totals.results) {
        crashed += r.outcome == Outcome::Broken;
        stuck += r.outcome == Outcome::Hung;
    }
    std::printf("runs=%zu crashed=%d stuck=%d\n", totals.results.size(), crashed, stuck);
    return crashed || stuck ? 1 : 0;
}

// Serves both for a single level and for the grand total. `movesLeftWon` sums won plays only, so
// divide it by `won`, not by `plays`.
struct LevelRow {
    int plays = 0, won = 0, lost = 0, hung = 0, broken = 0;
    long movesLeftWon = 0;
    long itemUses = 0;
};

// Builds a job for each level and seed, plays them through RunJobs, then folds the results into a
// table. Returns 2 when nothing could be played, 1 when a play hung or broke, else 0; lost plays
// do not fail the command.
int Levels(int argc, char** argv) {
    LevelsArgs a;
    std::string error;
    if (!Parse(argc, argv, a, error)) {
        std::fprintf(stderr, "playtest: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Asked after parsing, so a mistyped option is reported without loading the game data.
    int count = LevelCount();
    if (count <= 0) {
        std::fprintf(stderr, "playtest: no levels in the packaged content; build the game first\n");
        return 2;
    }
    if (a.last == 0) a.last = count;
    // Checking the last level is enough for a typed range, as Parse has already made sure the
    // first is not above it.
    if (a.last > count) {
        std::fprintf(stderr, "playtest: there are %d levels\n", count);
        return 2;
    }
    std::vector<PlayOptions> jobs;
    for (int level = a.first; level <= a.last; ++level) {
        if (a.seed) {
            jobs.push_back(
                {.level = level, .seed = *a.seed, .frameMs = a.frameMs, .items = a.items, .atFirstRest = {}});
            continue;
        }
        // Levels 3 to 4 with two seeds give the jobs (3,1), (3,2), (4,1), (4,2).
        for (int s = 1; s <= a.seeds; ++s)
            jobs.push_back({.level = level,
                            .seed = static_cast<std::uint64_t>(s),
                            .frameMs = a.frameMs,
                            .items = a.items,
                            .atFirstRest = {}});
    }
    int workers = Workers(a.jobs);
    Totals totals = RunJobs(
        jobs.size(), workers, [&](std::size_t i) { return PlayLevel(jobs[i]); },
        [&](std::size_t i, const PlayResult& r) {
            // Won and lost are both proper endings and stay silent; only the faults are worth a
            // replay line.
            if (r.outcome != Outcome::Hung && r.outcome != Outcome::Broken) return;
            std::printf("%s: level %d seed %llu: %s\n  replay: %s\n", OutcomeName(r.outcome), jobs[i].level,
                        static_cast<unsigned long long>(jobs[i].seed), r.reason.c_str(),
                        ReplayCommand(jobs[i]).c_str());
            std::fflush(stdout);
        });
    std::map<int, LevelRow> rows;
    LevelRow all;
    double seconds = 0.0;
    // Result `i` belongs to job `i`, which is how a result finds its level again.
    for (std::size_t i = 0; i < totals.results.size(); ++i) {
        const PlayResult& r = totals.results[i];
        // Counts the play twice, in its level's row and in the total. The map makes a zeroed row
        // the first time a level turns up.
        for (LevelRow* row : {&rows[jobs[i].level], &all}) {
            ++row->plays;
            row->itemUses += r.itemUses;
            switch (r.outcome) {
            case Outcome::Won:
                ++row->won;
                row->movesLeftWon += r.movesLeft;
                break;
            case Outcome::Lost:
                ++row->lost;
                break;
            case Outcome::Hung:
                ++row->hung;
                break;
            case Outcome::Broken:
                ++row->broken;
                break;
            }
        }
        seconds += r.seconds;
    }
    std::printf("level  plays  win%%  moves-left  lost  hung  broken%s\n", a.items ? "  items" : "");
    // The map is ordered, so rows print by rising level. A row exists only once a play was counted
    // in it, so `plays` is never 0 in the divisions below; `won` can be, and then a dash is
    // printed. Wins with 4, 5 and 9 moves left show 6.0.
    for (const auto& [level, r] : rows) {
        std::string movesLeft = r.won ? fmt::format("{:.1f}", double(r.movesLeftWon) / r.won) : "-";
        std::string items = a.items ? fmt::format("  {:5.1f}", double(r.itemUses) / r.plays) : "";
        std::printf("%5d  %5d  %3.0f%%  %10s  %4d  %4d  %6d%s\n", level, r.plays, 100.0 * r.won / r.plays,
                    movesLeft.c_str(), r.lost, r.hung, r.broken, items.c_str());
    }
    // Game seconds played per second of processor time: 1200 over 10 gives 120.
    double speed = totals.cpuSeconds > 0.0 ? seconds / totals.cpuSeconds : 0.0;
    std::printf("plays=%d won=%d lost=%d hung=%d broken=%d speed=%.0f\n", all.plays, all.won, all.lost,
                all.hung, all.broken, speed);
    return all.hung || all.broken ? 1 : 0;
}

// Takes exactly one folder. The picture count is printed even when the tour stopped early, and the
// error then makes the exit code 1.
int TourCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    TourResult r = RunTour(argv[2]);
    std::printf("pictures=%d\n", r.pictures);
    if (!r.error.empty()) std::printf("stopped: %s\n", r.error.c_str());
    return r.error.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "levels") return Levels(argc, argv);
    if (command == "monkey") return MonkeyCommand(argc, argv);
    if (command == "tour") return TourCommand(argc, argv);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An unknown or absent command is an error, so the usage goes to stderr with 2; asking for
    // help prints it to stdout with 0.
    std::fputs(kUsage, stderr);
    return 2;
}
