#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

using namespace game;

namespace {

// Records what the game asks of the audio.
class RecordingToolkit final : public SoundToolkit {
public:
    std::vector<std::string>& asked;
    std::set<std::string> playing;
    std::map<std::string, float> volumes;
    explicit RecordingToolkit(std::vector<std::string>& log)
        : asked(log) {}
    void Play(std::string_view id) override {
        asked.push_back("play " + std::string(id));
        playing.insert(std::string(id));
    }
    void Stop(std::string_view id) override { asked.push_back("stop " + std::string(id)); }
    bool IsPlaying(std::string_view id) const override { return playing.contains(std::string(id)); }
    void StopAll() override { asked.push_back("stop all"); }
    void SetCategoryVolume(std::string_view category, float volume) override {
        volumes[std::string(category)] = volume;
    }
    float CategoryVolume(std::string_view category) const override {
        auto it = volumes.find(std::string(category));
        return it == volumes.end() ? 1.0f : it->second;
    }
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        auto toolkit = std::make_unique<RecordingToolkit>(asked);
        recorder = toolkit.get();
        SoundToolkit::Replace(std::move(toolkit));
        eng::World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override {
        eng::World::SetErrorSink({});
        eng::World::ResetAll();
    }
    std::vector<std::string> asked;
    std::vector<std::string> errors;
    RecordingToolkit* recorder = nullptr;
};

TEST_F(AudioManagerTest, AnIdAlreadyPlayingIsLeftAloneOnlyWhenAskedTo) {
    AudioManager::PlayBGM(SoundCommon::INGAME_BGM);
    AudioManager::PlayBGM(SoundCommon::INGAME_BGM, true);
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP, true);
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP);
    EXPECT_EQ(asked, (std::vector<std::string>{"play bgm_ingame", "play sfx_ingame_block_drop",
                                               "play sfx_ingame_block_drop"}));
}

TEST_F(AudioManagerTest, StopEffectOnlyWhileEffectsAreOnAndAnEmptyIdIsAnError) {
    GameGlobalData::isEffect = false;
    AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    EXPECT_TRUE(asked.empty());
    GameGlobalData::isEffect = true;
    AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    AudioManager::StopAll();
    EXPECT_EQ(asked, (std::vector<std::string>{"stop sfx_ingame_block_W_lazer_loop", "stop all"}));

    AudioManager::PlayEffect(SoundCommon::COMBO3); // a field with no sound behind it
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AudioManagerTest, CategoryVolumesAreClampedPercentages) {
    const std::pair<int, float> cases[] = {{-20, 0.0f}, {0, 0.0f}, {50, 0.5f}, {100, 1.0f}, {250, 1.0f}};
    for (auto [percent, volume] : cases) {
        AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, percent);
        EXPECT_FLOAT_EQ(recorder->volumes["SFX"], volume) << percent;
        EXPECT_EQ(AudioManager::CategoryVolume("SFX"), static_cast<int>(volume * 100)) << percent;
    }
    AudioManager::SetCategoryVolume("Voice", 100);
    EXPECT_FALSE(recorder->volumes.contains("Voice"));
    EXPECT_EQ(errors.size(), 1u);
}

// Every id the game can play must have a sound in the content.
TEST_F(AudioManagerTest, EveryNamedIdIsInTheSoundList) {
    auto list =
        eng::ReadFile(std::filesystem::path(__FILE__).parent_path() / "../../../../assets/sound/ids.txt");
    ASSERT_TRUE(list);
    std::set<std::string> ids;
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') ids.insert(line);
    EXPECT_EQ(std::size(SoundCommon::kAll), 137u);
    int named = 0;
    for (const char* id : SoundCommon::kAll) {
        if (!*id) continue;
        ++named;
        EXPECT_TRUE(ids.contains(id)) << id;
    }
    EXPECT_EQ(named, 66);
}

} // namespace
