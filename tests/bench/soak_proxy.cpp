// The fault proxy of the delivery soak: in front of a local server, it passes most requests on and
// does one of these to the rest, at random from a seed: passes it on late (past the client's
// time-out now and then, so that the server applies what the client gave up on), drops it after a
// while (the server never sees it), or answers a 5xx itself. SIGUSR1 calms it (every request
// passed on, for the final drain); SIGTERM or SIGINT ends it. It rewrites a JSON file of its
// counts twice a second, and prints its port.
#include "support/fault_proxy.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <thread>

namespace {

using test_support::FaultProxy;
using Rule = FaultProxy::Rule;

std::atomic<bool> calm{false};
std::atomic<bool> stop{false};

struct Counts {
    struct Path {
        int requests = 0, replays = 0;
    };
    std::map<std::string, Path> paths;
    int passed = 0, late = 0, lateBeyondTimeout = 0, dropped = 0, answered5xx = 0;
};

// 5xx bodies a server in trouble or a gateway may give: none, not JSON, JSON without `result`,
// and JSON that says false; none of them is the server's refusal.
const char* const kBodies[] = {"", "Service Unavailable", R"({"error":503,"error_name":"Busy"})",
                               R"({"result":false,"error":1})"};
const int kStatuses[] = {500, 502, 503, 504};

void Write(const Counts& c, const std::string& file, int port) {
    nlohmann::ordered_json j;
    j["port"] = port;
    j["calm"] = calm.load();
    j["passed"] = c.passed;
    j["late"] = c.late;
    j["late_beyond_timeout"] = c.lateBeyondTimeout;
    j["dropped"] = c.dropped;
    j["answered_5xx"] = c.answered5xx;
    for (const auto& [path, p] : c.paths)
        j["paths"][path] = {{"requests", p.requests}, {"replays", p.replays}};
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(1) << '\n';
    }
    std::rename(temp.c_str(), file.c_str());
}

} // namespace

int main(int argc, char** argv) {
    int upstream = 0;
    unsigned long long seed = 1;
    std::string stats;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        if (arg == "--upstream")
            upstream = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--stats")
            stats = argv[i + 1];
    }
    if (upstream <= 0 || upstream > 65535 || stats.empty()) {
        std::fprintf(stderr, "usage: soak_proxy --upstream PORT --stats FILE [--seed S]\n");
        return 2;
    }
    std::signal(SIGUSR1, [](int) { calm = true; });
    std::signal(SIGTERM, [](int) { stop = true; });
    std::signal(SIGINT, [](int) { stop = true; });

    std::mt19937_64 dice(seed);
    std::mutex countsMutex;
    Counts counts;
    FaultProxy proxy(upstream);
    proxy.SetChooser([&](const std::string& path, const std::string& body) -> std::optional<Rule> {
        auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(dice); };
        std::lock_guard lock(countsMutex);
        auto& p = counts.paths[path];
        ++p.requests;
        auto json = nlohmann::json::parse(body, nullptr, false);
        if (json.is_object() && json.value("isFromFailedCache", false)) ++p.replays;
        const double roll = calm ? 1.0 : uniform(0.0, 1.0);
        if (roll < 0.06) { // late, and past the client's 5 s: the answer comes to no one
            ++counts.late;
            ++counts.lateBeyondTimeout;
            return Rule::Late(uniform(5.5, 8.0));
        }
        if (roll < 0.14) {
            ++counts.late;
            return Rule::Late(uniform(0.1, 3.0));
        }
        if (roll < 0.20) {
            ++counts.dropped;
            Rule r = Rule::Answered(504, "");
            r.seconds = uniform(0.0, 6.0);
            return r;
        }
        if (roll < 0.28) {
            ++counts.answered5xx;
            return Rule::Answered(kStatuses[dice() % std::size(kStatuses)],
                                  kBodies[dice() % std::size(kBodies)]);
        }
        ++counts.passed;
        return std::nullopt;
    });
    if (proxy.Port() <= 0) {
        std::fprintf(stderr, "soak_proxy: cannot listen\n");
        return 1;
    }
    std::printf("%d\n", proxy.Port());
    std::fflush(stdout);
    while (!stop) {
        {
            std::lock_guard lock(countsMutex);
            Write(counts, stats, proxy.Port());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::lock_guard lock(countsMutex);
    Write(counts, stats, proxy.Port());
    return 0;
}
