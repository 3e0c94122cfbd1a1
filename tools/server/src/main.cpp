// gablemoor-server: the local game server. Serves the game API, the content
// files and the cross-promotion answer on 127.0.0.1 until it is stopped.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "game_server.h"

namespace {

// ./play tells this exit from other failures.
constexpr int kExitPortInUse = 3;

void Usage() {
    std::printf("usage: gablemoor-server [--content DIR] [--assets DIR] [--db FILE] [--port N] [--journal]\n"
                "       gablemoor-server [--assets DIR] --pack DIR\n"
                "  --content DIR  folder whose files are served under /content (default: content)\n"
                "  --assets DIR   the game's assets folder with tables/, levels/, episodes/\n"
                "  --levels DIR   the level records the build made (default: <content>/levels)\n"
                "                 (default: " GABLEMOOR_ASSETS_DIR ")\n"
                "  --db FILE      the accounts database (default: $XDG_DATA_HOME/gablemoor/server.sqlite)\n"
                "  --port N       port on 127.0.0.1 (default 8931; 0 picks a free one); a port\n"
                "                 another program holds is refused with exit status 3\n"
                "  --journal      journal every applied must-send message in the database's\n"
                "                 deliveries table (for the delivery soak; it is never pruned)\n"
                "  --pack DIR     write the packaged cacheUserInfo.dat and cacheGameInfo.dat and exit\n");
}

// An unset variable and an empty one count alike, so the choice falls through in steps.
// XDG_DATA_HOME=/data gives /data/gablemoor/server.sqlite, only HOME=/home/u gives
// /home/u/.local/share/gablemoor/server.sqlite, and with neither the path is relative to the
// working directory. Only the path is made here, no folder.
std::filesystem::path DefaultDatabase() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = (xdg && *xdg)     ? std::filesystem::path(xdg)
                                 : (home && *home) ? std::filesystem::path(home) / ".local/share"
                                                   : std::filesystem::path(".");
    return base / "gablemoor" / "server.sqlite";
}

} // namespace

int main(int argc, char** argv) {
    srv::ServerConfig config;
    config.contentDir = "content";
    config.assetsDir = GABLEMOOR_ASSETS_DIR;
    config.dbPath = DefaultDatabase();
    std::string packDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the branches below, so it
        // ends as an unknown argument with status 2 instead of reading past argv.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--content" && hasValue) {
            config.contentDir = argv[++i];
        } else if (arg == "--levels" && hasValue) {
            config.levelsDir = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            config.assetsDir = argv[++i];
        } else if (arg == "--db" && hasValue) {
            config.dbPath = argv[++i];
        } else if (arg == "--journal") {
            config.keepJournal = true;
        } else if (arg == "--pack" && hasValue) {
            packDir = argv[++i];
        } else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            long port = std::strtol(argv[++i], &end, 10);
            // The whole text must be a number: "89x" stops strtol at the x and is refused, as are
            // -1 and 70000 by the range.
            if (!end || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "gablemoor-server: bad port %s\n", argv[i]);
                return 2;
            }
            config.port = static_cast<int>(port);
        } else {
            std::fprintf(stderr, "gablemoor-server: unknown argument %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }

    // Worked out after the loop so that it follows --content wherever that stood on the line. When
    // packing it stays empty unless --levels was given, and Load then takes levels from the assets
    // folder alone.
    if (config.levelsDir.empty() && packDir.empty()) config.levelsDir = config.contentDir / "levels";
    std::string error;
    if (!packDir.empty()) {
        srv::Tables tables;
        if (!tables.Load(config.assetsDir, error, config.levelsDir) ||
            !tables.WritePackagedFiles(packDir, error)) {
            std::fprintf(stderr, "gablemoor-server: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    // Signals are taken by this thread alone, so that stopping happens outside a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread is started, because a new thread inherits the mask. A thread
    // without it could be handed SIGTERM, whose default action ends the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    srv::GameServer server;
    if (!server.Init(config, error)) {
        std::fprintf(stderr, "gablemoor-server: %s\n", error.c_str());
        return 1;
    }
    int port = server.Bind();
    if (port <= 0) {
        std::fprintf(stderr, "gablemoor-server: %s%s\n", server.BindError().c_str(),
                     server.PortInUse() ? "; not starting a second server on it" : "");
        return server.PortInUse() ? kExitPortInUse : 1;
    }
    std::fprintf(stderr, "gablemoor-server: listening on http://127.0.0.1:%d (database %s)\n", port,
                 config.dbPath.c_str());
    std::atomic<bool> stopping = false;
    std::thread listener([&server, &stopping] {
        server.Listen();
        // If Listen returns by itself, the main thread would otherwise sit in sigwait for good.
        // The signal is blocked, so it stays pending even when it is sent before sigwait is
        // reached.
        if (!stopping) kill(getpid(), SIGTERM); // wake the main thread
    });
    int received = 0;
    sigwait(&signals, &received);
    // Set before Stop, so that the listener, once Stop makes Listen return, doesn't send a signal
    // nobody waits for.
    stopping = true;
    server.Stop();
    // The thread uses `server` and `stopping` by reference, so it must end before they are
    // destroyed; destroying a std::thread still unjoined would also terminate the process.
    listener.join();
    return 0;
}
