// Build-time art tool: renders SVG sources with palette tokens, packs the results into
// atlas pages with a sprite index, and composes a contact sheet of every sprite.
//
//   gablemoor_art render --rsvg P --palettes F --assets DIR --out-dir DIR --list F -- <manifest fields>
//   gablemoor_art pack --out DIR --manifest F LIST...
//   gablemoor_art sheet --out FILE [--cell N] LIST...
#include "art_common.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace art {
int RunRender(const Args& args);
int RunPack(const Args& args);
int RunSheet(const Args& args);
} // namespace art

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gablemoor_art render|pack|sheet ...\n");
        return 2;
    }
    art::Args args;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            for (++i; i < argc; ++i)
                args.rest.emplace_back(argv[i]);
            break;
        }
        if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            args.options[a.substr(2)] = argv[++i];
        } else {
            args.rest.push_back(a);
        }
    }
    const std::string cmd = argv[1];
    int rc = 2;
    try {
        if (cmd == "render")
            rc = art::RunRender(args);
        else if (cmd == "pack")
            rc = art::RunPack(args);
        else if (cmd == "sheet")
            rc = art::RunSheet(args);
        else
            std::fprintf(stderr, "unknown command %s\n", cmd.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    IMG_Quit();
    SDL_Quit();
    return rc;
}
