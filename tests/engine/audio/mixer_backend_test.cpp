// The real sound device, on SDL's dummy driver: it mixes in real time with no speaker, so voices
// start, end and stop as they would on a machine.
#include "engine/audio/mixer_backend.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM tone of the given length.
void WriteWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // The cast drops any fraction of a sample: 0.05 seconds gives 1102.5, so 1102 samples are
    // written.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The sign flips every 25 samples, so a full wave takes 50 and the tone is a 441 Hz square
    // wave. The cast to unsigned keeps the bit pattern of -4000, which is what signed 16-bit PCM
    // expects.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 25) % 2 ? 4000 : -4000));
}

// Polls every 10 ms until done() holds or the time is up. The last call after the loop catches a
// condition that came true during the final sleep, so a slow machine does not fail a test by one
// interval.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Opens a mixer with two sounds: blip, short enough to end during a test, and hum, long enough to
// be caught playing. The driver name must be in the environment before Open, which is when the
// device is chosen.
class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("gablemoor-mixer-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteWav(dir / "blip.wav", 0.05);
        WriteWav(dir / "hum.wav", 2.0);
        ASSERT_TRUE(mixer.Open());
        ASSERT_TRUE(mixer.Load("blip", (dir / "blip.wav").string()));
        ASSERT_TRUE(mixer.Load("hum", (dir / "hum.wav").string()));
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    MixerBackend mixer;
};

TEST_F(MixerBackendTest, UnreadableFilesAndUnknownSoundsGiveNoVoice) {
    EXPECT_FALSE(mixer.Load("none", (dir / "missing.wav").string()));
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "junk.wav") << "not a sound";
    EXPECT_FALSE(mixer.Load("junk", (dir / "junk.wav").string()));
    EXPECT_EQ(mixer.Start("none", false, 1.0f, 0.0f), -1);
    EXPECT_EQ(mixer.Start("junk", false, 1.0f, 0.0f), -1);
    EXPECT_FALSE(mixer.IsPlaying(-1));
    mixer.Stop(-1, 0.0f); // harmless
    mixer.SetVolume(-1, 0.5f);
}

TEST_F(MixerBackendTest, AOneShotEndsByItselfWhileALoopKeepsPlaying) {
    int blip = mixer.Start("blip", false, 1.0f, 0.0f);
    int hum = mixer.Start("hum", true, 0.5f, 0.0f);
    ASSERT_GE(blip, 0);
    ASSERT_GE(hum, 0);
    EXPECT_NE(blip, hum);
    EXPECT_TRUE(mixer.IsPlaying(hum));
    // The blip lasts 0.05 seconds; the two-second limit only leaves room for a busy machine and is
    // not waited out.
    EXPECT_TRUE(WaitFor([&] { return !mixer.IsPlaying(blip); }, 2.0));
    EXPECT_TRUE(mixer.IsPlaying(hum));
    mixer.Stop(hum, 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(hum));
}

TEST_F(MixerBackendTest, AFadeOutEndsTheVoiceAfterItsTime) {
    int hum = mixer.Start("hum", true, 1.0f, 0.1f);
    ASSERT_GE(hum, 0);
    // With a fade time the voice goes on playing until the fade is over, whereas a time of zero
    // ends it at once, as the other tests rely on.
    mixer.Stop(hum, 0.2f);
    EXPECT_TRUE(mixer.IsPlaying(hum)); // still fading
    EXPECT_TRUE(WaitFor([&] { return !mixer.IsPlaying(hum); }, 2.0));
}

TEST_F(MixerBackendTest, AnOldHandleCannotTouchTheVoiceThatReusedItsChannel) {
    int first = mixer.Start("hum", true, 1.0f, 0.0f);
    ASSERT_GE(first, 0);
    mixer.Stop(first, 0.0f);
    int second = mixer.Start("hum", true, 1.0f, 0.0f);
    ASSERT_GE(second, 0);
    // The low byte of a handle is its channel. Equal low bytes with different handles show that
    // the higher bits tell one use of a channel from the next, which is how a stale handle is
    // recognised.
    ASSERT_EQ(first & 0xff, second & 0xff) << "the freed channel is taken again";
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsPlaying(first));
    // Must do nothing: the handle is out of date, though its channel is busy with the second
    // voice.
    mixer.Stop(first, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(second));
    mixer.Reset();
    EXPECT_FALSE(mixer.IsPlaying(second));
}

TEST_F(MixerBackendTest, SoundsAreDecodedWhenPlayedAndReleasedOnlyOnceTheyEnd) {
    // SetUp has already loaded both sounds, so a count of zero shows that Load alone decodes
    // nothing.
    EXPECT_EQ(mixer.DecodedCount(), 0u);
    int hum = mixer.Start("hum", true, 1.0f, 0.0f);
    ASSERT_GE(hum, 0);
    EXPECT_TRUE(mixer.IsPlaying(hum));
    EXPECT_EQ(mixer.DecodedCount(), 1u);
    mixer.Stop(hum, 0.2f);
    // Release during the fade only marks the intent: the samples stay decoded while the voice
    // needs them, and Tidy drops them once it has ended.
    mixer.Release("hum");
    EXPECT_TRUE(mixer.IsPlaying(hum)) << "the fade-out is not cut";
    EXPECT_EQ(mixer.DecodedCount(), 1u);
    ASSERT_TRUE(WaitFor([&] { return !mixer.IsPlaying(hum); }, 2.0));
    mixer.Tidy();
    EXPECT_EQ(mixer.DecodedCount(), 0u);
    int again = mixer.Start("hum", true, 1.0f, 0.0f);
    ASSERT_GE(again, 0) << "a released sound plays again";
    EXPECT_TRUE(mixer.IsPlaying(again));
    mixer.Release("hum"); // playing: kept
    EXPECT_TRUE(mixer.IsPlaying(again));
    EXPECT_EQ(mixer.DecodedCount(), 1u);
}

TEST_F(MixerBackendTest, ThirtyTwoVoicesAtOnceThenNoneFree) {
    // Loops are used so that no voice ends by itself and frees a channel before the 33rd start is
    // tried.
    for (int i = 0; i < 32; ++i)
        ASSERT_GE(mixer.Start("hum", true, 1.0f, 0.0f), 0) << i;
    EXPECT_EQ(mixer.Start("hum", true, 1.0f, 0.0f), -1);
}

} // namespace
