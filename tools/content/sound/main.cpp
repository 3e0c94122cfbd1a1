// Build-time sound maker.
//   gablemoor_sound render RECIPE OUT_DIR         writes OUT_DIR/<id>.wav for every id of the recipe
//   gablemoor_sound index IDS OUT_JSON RECIPE...  checks that every id of IDS has exactly one recipe and
//                                                 writes the sound table the game loads
#include "dsp.h"
#include "recipe.h"
#include "render.h"
#include "table.h"
#include "wav.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace soundgen;

namespace {

// Each variant is rendered and written before the next one starts, so an error at the third id
// leaves the first two files on disk.
int renderRecipe(const std::string& recipePath, const std::string& outDir) {
    Recipe r = loadRecipe(recipePath);
    for (const Variant& v : r.variants) {
        Audio a = render(r, v);
        writeWav(outDir + "/" + v.id + ".wav", a);
        Level l = measure(a);
        std::string seam;
        if (a.loop) {
            // The log line shows the seam of channel 0 only; render() has by then tested every
            // channel of a loop and thrown if one jumped.
            Seam s = loopSeam(a, 0);
            seam = "  seam " + std::to_string(s.jump) + " (steps to " + std::to_string(s.typicalStep) + ")";
        }
        std::printf("%-40s %6.2f s  peak %6.1f dB  rms %6.1f dB%s\n", v.id.c_str(),
                    static_cast<double>(a.frames()) / kSampleRate, l.peakDb, l.rmsDb, seam.c_str());
    }
    return 0;
}

int writeIndex(const std::string& idsPath, const std::string& outPath,
               const std::vector<std::string>& paths) {
    // All recipes are parsed before any output is opened, so a bad one ends the run with the
    // existing table untouched.
    std::vector<Recipe> recipes;
    for (const std::string& p : paths)
        recipes.push_back(loadRecipe(p));
    std::string json = soundTable(loadIdList(idsPath), recipes);
    // The table is built beside its target and renamed over it, so the target keeps its old
    // contents until the new text has been written.
    std::string tmp = outPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << json;
        if (!out) throw RecipeError("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) throw RecipeError("cannot write " + outPath);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "render") return renderRecipe(args[1], args[2]);
        if (args.size() >= 3 && args[0] == "index") {
            return writeIndex(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
        }
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    // Reached when no command matches, including `render` with a wrong argument count. The exit
    // code 2 tells bad usage apart from a recipe error, which returns 1.
    std::fprintf(stderr, "usage: gablemoor_sound render RECIPE OUT_DIR | index IDS OUT_JSON RECIPE...\n");
    return 2;
}
