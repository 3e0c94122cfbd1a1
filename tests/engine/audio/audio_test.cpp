/*
 * Checks the static Audio interface in two ways: against a RecordingAudio that keeps started
 * voices for inspection, and through Audio::Init with SDL driver names set in the environment.
 * Audio, World and the error sink are shared by the whole process, so each test sets them up and
 * puts them back. Calls go in through Audio by sound id, and the results are read from the
 * recorder, from Audio's own queries or from the collected error texts.
 */
#include "engine/audio/audio.h"
#include "engine/scene/world.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace eng;

namespace {

// The volumes differ so that a result shows where it came from: click is halved by its own entry,
// level plays at 0.8, and wind at 1.0 shows the category share alone.
constexpr const char* kCatalog = R"({"sounds":{
  "click":{"file":"click.wav","category":"SFX","loop":false,"volume":0.5},
  "lobby":{"file":"lobby.wav","category":"BGM","loop":true,"volume":1.0},
  "level":{"file":"level.wav","category":"BGM","loop":true,"volume":0.8},
  "wind":{"file":"wind.wav","category":"SFX","loop":true,"volume":1.0}}})";

// Gives each test an empty world, a fresh recorder and the catalogue above. A failed catalogue
// load is fatal in SetUp, so the test body is then skipped.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        auto rec = std::make_unique<RecordingAudio>();
        // The plain pointer is taken before the move, which leaves rec null. Audio holds the
        // recorder from then on, so tests must not use the pointer after Audio::Shutdown.
        recorder = rec.get();
        Audio::UseBackend(std::move(rec));
        ASSERT_TRUE(Audio::LoadCatalog(kCatalog, "/none"));
    }
    void TearDown() override {
        Audio::Shutdown();
        // The sink captures this fixture, so it has to be cleared before the fixture is destroyed.
        World::SetErrorSink(nullptr);
        World::ResetAll();
    }
    RecordingAudio* recorder = nullptr;
    std::vector<std::string> errors;
};

TEST_F(AudioTest, CategoryVolumeIsClampedNeverAmplified) {
    struct Row {
        float category;
        float expected; // the click's 0.5 times the category share
    } rows[] = {{100.0f, 0.5f}, {50.0f, 0.25f}, {150.0f, 0.5f}, {-10.0f, 0.0f}, {0.0f, 0.0f}};
    // A category runs from 0 to 100 and is clamped before it scales the sound: 50 gives 0.5 * 0.5
    // = 0.25, 150 counts as 100 and gives 0.5, and -10 counts as 0.
    for (auto& r : rows) {
        Audio::SetCategoryVolume("SFX", r.category);
        Audio::Play("click");
        EXPECT_FLOAT_EQ(recorder->Last("click")->volume, r.expected) << r.category;
    }
    // The last row left SFX at zero, while BGM was not set at all.
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("SFX"), 0.0f);
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 100.0f); // untouched categories are full

    // Changes reach voices already playing; mute silences without stopping.
    Audio::SetCategoryVolume("SFX", 100.0f);
    Audio::PlayLoop("wind");
    Audio::SetCategoryVolume("SFX", 40.0f);
    EXPECT_FLOAT_EQ(recorder->Last("wind")->volume, 0.4f);
    Audio::SetMuted(true);
    EXPECT_FLOAT_EQ(recorder->Last("wind")->volume, 0.0f);
    EXPECT_TRUE(Audio::IsPlaying("wind"));
    Audio::SetMuted(false);
    EXPECT_FLOAT_EQ(recorder->Last("wind")->volume, 0.4f);
}

TEST_F(AudioTest, VoiceLimitCutsTheOldestVoiceOfTheSameId) {
    Audio::SetVoiceLimit(2);
    Audio::PlayLoop("wind");
    Audio::Play("click");
    Audio::Play("click");
    Audio::Play("click");
    auto& v = recorder->Voices();
    // Voices are listed in start order, ended ones included: wind is 0 and the clicks are 1 to 3.
    // With a limit of 2, the third click cut the first.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FALSE(v[1].playing); // the first click
    EXPECT_TRUE(v[2].playing);
    EXPECT_TRUE(v[3].playing);
    EXPECT_TRUE(v[0].playing); // another id is left alone
    // A voice that ended by itself no longer counts.
    recorder->Finish(v[2].handle);
    // Only v[3] still counts here, so this click makes two and nothing is cut.
    Audio::Play("click");
    EXPECT_TRUE(recorder->Voices()[3].playing);
    EXPECT_EQ(recorder->PlayingCount("click"), 2);
}

TEST_F(AudioTest, LoopsStopByIdOrWithTheirOwnerAndMusicCrossFades) {
    Object* lobby = Object::Create("lobby");
    Audio::PlayLoop("wind", lobby);
    Audio::PlayMusic("lobby", 1.0f);
    Audio::PlayMusic("lobby", 1.0f); // already playing: nothing new
    Audio::PlayMusic("level", 0.5f);
    auto& v = recorder->Voices();
    // Wind, lobby and level make three voices; the repeated lobby request added none. The 0.5
    // seconds given with level serve both as lobby's fade-out and as level's fade-in.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(v[0].loop);
    EXPECT_FALSE(v[1].playing);
    EXPECT_FLOAT_EQ(v[1].fadeOut, 0.5f);
    EXPECT_FLOAT_EQ(v[2].fadeIn, 0.5f);
    EXPECT_FLOAT_EQ(v[2].volume, 0.8f);
    EXPECT_EQ(Audio::CurrentMusic(), "level");
    lobby->Destroy();
    // The wind loop was started with lobby as its owner, so nothing stops it by id here. A full
    // frame runs after Destroy before the loop is expected to be gone.
    World::Frame(0.1f);
    World::EndFrame();
    EXPECT_FALSE(Audio::IsPlaying("wind"));
    Audio::Stop("level", 0.25f);
    EXPECT_FALSE(Audio::IsPlaying("level"));
    EXPECT_TRUE(Audio::CurrentMusic().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, MusicIsReleasedWhenItStopsOtherSoundsAreKept) {
    using Ids = std::vector<std::string>;
    Audio::PlayLoop("wind");
    Audio::Play("click");
    Audio::PlayMusic("lobby");
    Audio::PlayMusic("lobby"); // already playing: kept
    EXPECT_EQ(recorder->Released(), Ids{});
    Audio::PlayMusic("level");
    EXPECT_EQ(recorder->Released(), Ids{"lobby"});
    Audio::Stop("wind");
    Audio::Stop("level");
    // Wind was stopped too but is not in the list: only music is released on stopping, in the
    // order it stopped.
    EXPECT_EQ(recorder->Released(), (Ids{"lobby", "level"}));
}

TEST_F(AudioTest, MissingIdsAndBadCataloguesAreReported) {
    Audio::Play("nope");
    Audio::PlayMusic("nada");
    EXPECT_EQ(recorder->Voices().size(), 0u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("nope"), std::string::npos);
    // One entry points outside its folder and the other has no file and a text volume. The load
    // fails and neither id is registered.
    EXPECT_FALSE(
        Audio::LoadCatalog("{\"sounds\":{\"x\":{\"file\":\"../x.wav\"},\"y\":{\"volume\":\"loud\"}}}", "/d"));
    EXPECT_FALSE(Audio::Has("x"));
    EXPECT_FALSE(Audio::Has("y"));
    EXPECT_FALSE(Audio::LoadCatalog("[1,2]", "/d"));
    // Two errors came from the unknown ids above, and three more from the two refused catalogues.
    EXPECT_EQ(errors.size(), 5u);
}

// A short silent PCM file.
void WriteWav(const std::filesystem::path& path) {
    std::ofstream f(path, std::ios::binary);
    // Both helpers write in the machine's own byte order, which matches WAV's on a little-endian
    // host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // 2205 samples at 22050 per second last 0.1 seconds. At two bytes each they take 4410 bytes,
    // so the RIFF size field holds 36 + 4410 = 4446.
    const std::uint32_t samples = 2205, bytes = samples * 2;
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    std::vector<char> zeros(bytes, 0);
    f.write(zeros.data(), bytes);
}

TEST(AudioDevice, RunsSilentWithoutADeviceAndPlaysOnTheDummyOne) {
    World::ResetAll();
    std::vector<std::string> errors;
    World::SetErrorSink([&](std::string_view e) { errors.emplace_back(e); });
    // The process id keeps test processes running at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("gablemoor_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sound");
    WriteWav(dir / "sound" / "click.wav");
    std::ofstream(dir / "sound" / "sounds.json")
        << R"({"sounds":{"click":{"file":"click.wav","category":"SFX","loop":false,"volume":1}}})";

    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // only tells whether the variable was set at all.
    std::string keep = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::Shutdown();
    // A device that cannot be opened is not a failure: Init still returns true, and the calls
    // below run without reporting an error.
    EXPECT_TRUE(Audio::Init(dir.string()));
    EXPECT_TRUE(Audio::IsSilent());
    Audio::Play("click");
    Audio::PlayMusic("click");
    Audio::SetCategoryVolume("SFX", 100.0f);
    World::Frame(0.1f);
    World::EndFrame();
    EXPECT_TRUE(errors.empty());

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Shutdown comes before Init so that the device is opened anew under the changed driver name.
    Audio::Shutdown();
    EXPECT_TRUE(Audio::Init(dir.string()));
    EXPECT_FALSE(Audio::IsSilent());
    Audio::Play("click");
    EXPECT_TRUE(Audio::IsPlaying("click"));
    Audio::Stop("click");
    EXPECT_FALSE(Audio::IsPlaying("click"));
    EXPECT_TRUE(errors.empty()) << errors.front();

    Audio::Shutdown();
    if (old)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir);
    // The sink refers to the local errors list, so it must be gone before this function returns.
    World::SetErrorSink(nullptr);
    World::ResetAll();
}

} // namespace
