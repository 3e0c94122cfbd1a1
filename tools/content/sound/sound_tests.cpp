#include "dsp.h"
#include "recipe.h"
#include "render.h"
#include "table.h"
#include "wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

std::vector<Recipe> shippedRecipes() {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(SOUND_RECIPE_DIR)) {
        if (e.path().extension() == ".snd") paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Recipe> out;
    for (const fs::path& p : paths)
        out.push_back(loadRecipe(p.string()));
    return out;
}

Audio sineLoop(double cycles, size_t frames) {
    Audio a;
    a.loop = true;
    for (size_t i = 0; i < frames; ++i) {
        double x = std::sin(2 * kPi * cycles * static_cast<double>(i) / static_cast<double>(frames));
        a.samples.push_back(static_cast<int16_t>(std::lround(x * 20000)));
    }
    return a;
}

} // namespace

// The whole shipped set: each id renders, nothing clips, one-shots start and end at rest, loops join cleanly.
TEST(Sound, EveryShippedRecipeRendersCleanly) {
    std::vector<Recipe> recipes = shippedRecipes();
    ASSERT_FALSE(recipes.empty());
    for (const Recipe& r : recipes) {
        for (const Variant& v : r.variants) {
            SCOPED_TRACE(v.id);
            Audio a;
            ASSERT_NO_THROW(a = render(r, v));
            EXPECT_EQ(problems(a), std::vector<std::string>{});
            EXPECT_EQ(a.channels, r.stereo ? 2 : 1);
            double seconds = static_cast<double>(a.frames()) / kSampleRate;
            if (!r.music && !r.loop) EXPECT_LT(seconds, 4.0) << "effects stay short";
            if (r.loop) EXPECT_NEAR(seconds, r.loopSeconds() / v.speed, 0.001);
            for (int c = 0; c < a.channels; ++c) {
                if (!r.loop) continue;
                Seam s = loopSeam(a, c);
                EXPECT_LE(s.jump, std::max(s.typicalStep, 48));
            }
        }
    }
}

TEST(Sound, EveryListedIdHasExactlyOneRecipe) {
    std::set<std::string> ids = loadIdList(std::string(SOUND_RECIPE_DIR) + "/ids.txt");
    EXPECT_EQ(ids.size(), 92u);
    std::string table;
    ASSERT_NO_THROW(table = soundTable(ids, shippedRecipes()));
    for (const std::string& id : ids) {
        EXPECT_NE(table.find("\"" + id + "\": {\"file\": \"" + id + ".wav\""), std::string::npos) << id;
    }
    EXPECT_NE(
        table.find("\"BGM_Title\": {\"file\": \"BGM_Title.wav\", \"category\": \"BGM\", \"loop\": true"),
        std::string::npos);
    EXPECT_NE(
        table.find("\"kestranylifel_ambience\": {\"file\": \"kestranylifel_ambience.wav\", \"category\": "
                   "\"SFX\", \"loop\": true"),
        std::string::npos);
}

TEST(Sound, TableRejectsGapsDuplicatesAndStrays) {
    Recipe a = parseRecipe("kind sfx\nid one\nid two\nvoice v\nhit v dur=0.1\n", "a.snd");
    Recipe b = parseRecipe("kind sfx\nid two\nvoice v\nhit v dur=0.1\n", "b.snd");
    EXPECT_THROW(soundTable({"one", "two", "three"}, {a}), RecipeError); // "three" has no recipe
    EXPECT_THROW(soundTable({"one", "two"}, {a, b}), RecipeError);       // "two" made twice
    EXPECT_THROW(soundTable({"one"}, {a}), RecipeError);                 // "two" wanted by no one
    EXPECT_NO_THROW(soundTable({"one", "two"}, {a}));
}

TEST(Sound, SeamCheckFindsAJumpAndPassesAWholeCycle) {
    EXPECT_EQ(problems(sineLoop(20.0, 44100)), std::vector<std::string>{});
    std::vector<std::string> p = problems(sineLoop(20.37, 44100));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("loop seam"), std::string::npos);

    Audio oneShot = sineLoop(20.25, 44100); // ends at the top of a wave
    oneShot.loop = false;
    oneShot.samples[0] = 0;
    EXPECT_EQ(problems(oneShot), std::vector<std::string>{"ends with a click"});
}

// A note whose release runs past the end of a loop must come back at its start, or the loop clicks.
TEST(Sound, LoopTailsWrapToTheStart) {
    Recipe r = parseRecipe("kind music\nloop yes\ntempo 120\nbars 1\nid t\n"
                           "voice pad wave=saw a=0.01 r=0.8 lp=2000\n"
                           "track pad : r/3 C4+G4/1\n",
                           "t.snd");
    Audio a = render(r, r.variants[0]);
    ASSERT_EQ(a.frames(), 88200u);
    EXPECT_EQ(problems(a), std::vector<std::string>{});
    int early = 0;
    for (size_t i = 0; i < 2000; ++i)
        early = std::max(early, std::abs(static_cast<int>(a.at(i, 0))));
    EXPECT_GT(early, 1000) << "the release should sound at the start of the loop";
}

TEST(Sound, RecipeMistakesAreRefused) {
    const char* bad[] = {
        "kind sfx\nid x\nvoice v\nhit v dur=0.1 wobble=3\n",             // unknown key
        "kind sfx\nid ../x\nvoice v\nhit v dur=0.1\n",                   // id that is no file name
        "kind sfx\npeak -0.5\nid x\nvoice v\nhit v dur=0.1\n",           // would sit above -1 dBFS
        "kind sfx\nid x\nhit v dur=0.1\n",                               // unknown voice
        "kind sfx\nid x\nvoice v\n",                                     // plays nothing
        "kind music\nid x\nvoice v\ntrack v : C4/1 D4/1 E4/1 | F4/4\n",  // short bar
        "kind music\nloop yes\nbars 2\nid x\nvoice v\ntrack v : C4/4\n", // track shorter than loop
        "kind music\nid x\nvoice v\ntrack v : H4/4\n",                   // not a note
        "kind sfx\nloop yes\nid x\nvoice v\nhit v dur=0.1\n",            // loop without a length
        "id x\nvoice v\nhit v dur=0.1\n",                                // no kind
    };
    for (const char* text : bad)
        EXPECT_THROW(parseRecipe(text, "bad.snd"), RecipeError) << text;
}

TEST(Sound, NotesAndWavFilesRoundTrip) {
    EXPECT_NEAR(noteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(noteFrequency("Bb3"), noteFrequency("A#3"), 1e-9);

    Recipe r = parseRecipe("kind sfx\nstereo yes\nid x\nvoice v wave=tri\nhit v dur=0.05 note=E5\n", "x.snd");
    Audio a = render(r, r.variants[0]);
    fs::path path = fs::temp_directory_path() / "soundgen_roundtrip.wav";
    writeWav(path.string(), a);
    Audio b = readWav(path.string());
    fs::remove(path);
    EXPECT_EQ(b.channels, 2);
    EXPECT_EQ(b.samples, a.samples);
}

namespace {

// A coarse picture of how a sound is heard: loudness in 24 pitch bands (a third of an octave
// from 60 Hz up), every 46 ms over the first two seconds, in dB below the sound's own peak.
struct Print {
    std::vector<std::array<double, 24>> frames;
    double seconds = 0;
};

Print hearing(const Audio& a) {
    constexpr size_t kWin = 1024, kHop = 2048;
    Print p;
    p.seconds = static_cast<double>(a.frames()) / kSampleRate;
    std::vector<double> mono(a.frames());
    for (size_t i = 0; i < a.frames(); ++i)
        for (int c = 0; c < a.channels; ++c)
            mono[i] += a.at(i, c) / 32768.0 / a.channels;
    double top = -1e9;
    for (size_t at = 0; at + kWin <= mono.size() && at < 2 * static_cast<size_t>(kSampleRate); at += kHop) {
        std::array<double, 24> bands{};
        for (int b = 0; b < 24; ++b) {
            const double f = 60.0 * std::pow(2.0, b / 3.0);
            double re = 0, im = 0;
            for (size_t i = 0; i < kWin; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kWin);
                const double ph = 2 * kPi * f * static_cast<double>(i) / kSampleRate;
                re += w * mono[at + i] * std::cos(ph);
                im += w * mono[at + i] * std::sin(ph);
            }
            bands[b] = 10 * std::log10(re * re + im * im + 1e-12);
            top = std::max(top, bands[b]);
        }
        p.frames.push_back(bands);
    }
    for (auto& f : p.frames)
        for (double& v : f)
            v = std::max(v - top, -60.0);
    return p;
}

// Mean band difference in dB over the longer of the two, silence standing in past an end.
double apart(const Print& a, const Print& b) {
    const size_t n = std::max(a.frames.size(), b.frames.size());
    if (n == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 24; ++k) {
            const double x = i < a.frames.size() ? a.frames[i][k] : -60.0;
            const double y = i < b.frames.size() ? b.frames[i][k] : -60.0;
            sum += std::abs(x - y);
        }
    return sum / (n * 24.0);
}

} // namespace

// Ids a player hears for different things must not sound alike; ids that one recipe renders
// twice on purpose (a family's variants) are left out.
TEST(Sound, EachIdSoundsDistinct) {
    struct Heard {
        std::string id, recipe;
        Print print;
    };
    std::vector<Heard> all;
    for (const Recipe& r : shippedRecipes())
        for (const Variant& v : r.variants)
            all.push_back({v.id, r.name, hearing(render(r, v))});
    // Two pitches of one recipe lie about 2.7 apart; different recipes must stay nearly that far apart.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].recipe != all[j].recipe)
                EXPECT_GT(apart(all[i].print, all[j].print), 2.4)
                    << all[i].id << " sounds like " << all[j].id;
}
