/*
 * Plays, stops and re-volumes sounds through the game's static audio calls and reads the outcome
 * from a recording backend, so what is compared is lists of started ids. The fixture swaps that
 * backend in, loads a small catalog and gathers engine errors, and the tests then check both what
 * started and how many errors were raised. Backend, error sink and the effects switch are global
 * state, so they have to be put back after use.
 */
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/sound/ui_click_sound.h"

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/framework/game_state.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

using namespace game;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        auto backend = std::make_unique<eng::RecordingAudio>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The engine owns the backend from then on, so recorder must not be used once TearDown has
        // replaced it.
        recorder = backend.get();
        eng::Audio::UseBackend(std::move(backend));
        ASSERT_TRUE(eng::Audio::LoadCatalog(R"({"sounds":{
            "bgm_ingame":{"file":"a.wav","category":"BGM","loop":true},
            "BGM_Title":{"file":"t.wav","category":"BGM","loop":true},
            "kd_in_popup_clear_jingle":{"file":"j.wav","category":"BGM","loop":false},
            "sfx_ingame_block_drop":{"file":"b.wav","category":"SFX"},
            "sfx_ingame_block_W_lazer_loop":{"file":"c.wav","category":"SFX","loop":true}}})",
                                            "/nowhere"));
        eng::World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is cleared before the fixture goes away.
        eng::World::SetErrorSink({});
        eng::Audio::UseBackend(nullptr);
        eng::World::ResetAll();
    }
    std::vector<std::string> Started() const { return recorder->PlayedIds(); }
    std::vector<std::string> errors;
    eng::RecordingAudio* recorder = nullptr;
};

// Five calls give three starts: the second music call and the second effect call pass true and
// find their id playing, while the third effect call has no flag and starts another voice.
TEST_F(AudioManagerTest, AnIdAlreadyPlayingIsLeftAloneOnlyWhenAskedTo) {
    AudioManager::PlayBGM(SoundCommon::INGAME_BGM);
    AudioManager::PlayBGM(SoundCommon::INGAME_BGM, true);
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP, true);
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP, true);
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP);
    EXPECT_EQ(Started(),
              (std::vector<std::string>{"bgm_ingame", "sfx_ingame_block_drop", "sfx_ingame_block_drop"}));
    // Looping music is the one piece of music; a jingle of the music category plays beside it.
    AudioManager::PlayBGM(DefineValues::BGM_Title);
    // The jingle has loop false in the catalog, so it leaves the title music as the current music.
    AudioManager::PlayBGM(DefineValues::BGM_PopUp_Level_Clear);
    EXPECT_EQ(eng::Audio::CurrentMusic(), "BGM_Title");
    EXPECT_FALSE(eng::Audio::IsPlaying("bgm_ingame"));
    EXPECT_TRUE(eng::Audio::IsPlaying("kd_in_popup_clear_jingle"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioManagerTest, StopEffectOnlyWhileEffectsAreOnAndAnEmptyOrUnknownIdIsAnError) {
    AudioManager::PlayEffect(SoundCommon::WILD_RAISER);
    // With effects off the stop request is ignored and the sound plays on. The switch is global,
    // so it is turned on again below.
    GameGlobalData::isEffect = false;
    AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    EXPECT_TRUE(eng::Audio::IsPlaying(SoundCommon::WILD_RAISER));
    GameGlobalData::isEffect = true;
    AudioManager::StopEffect(SoundCommon::WILD_RAISER);
    EXPECT_FALSE(eng::Audio::IsPlaying(SoundCommon::WILD_RAISER));

    AudioManager::PlayEffect(SoundCommon::COMBO3); // a field with no sound behind it
    AudioManager::PlayBGM("no_such_tune");
    EXPECT_EQ(Started().size(), 1u);
    // One error for each of the two bad ids; the ignored stop above reports nothing.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AudioManagerTest, CategoryVolumesAreClampedPercentages) {
    const std::pair<int, int> cases[] = {{-20, 0}, {0, 0}, {50, 50}, {100, 100}, {250, 100}};
    // A voice has to exist before the volume checks, since the last one reads its volume from the
    // recorder.
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP);
    for (auto [percent, applied] : cases) {
        AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, percent);
        EXPECT_EQ(AudioManager::CategoryVolume("SFX"), applied) << percent;
    }
    AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, 100);
    EXPECT_FLOAT_EQ(recorder->Voices().back().volume, 1.0f); // 100 is full, not louder
    AudioManager::SetCategoryVolume("Voice", 100);
    // The single error comes from the unknown category, so clamping -20 or 250 is silent.
    EXPECT_EQ(errors.size(), 1u);
}

// Every id the game can play must have a sound in the content.
TEST_F(AudioManagerTest, EveryNamedIdIsInTheSoundList) {
    auto list = eng::ReadFile(std::filesystem::path(GABLEMOOR_ASSETS_DIR) / "sound/ids.txt");
    ASSERT_TRUE(list);
    std::set<std::string> ids;
    std::istringstream lines(*list);
    // Blank lines and # lines are skipped. Other lines are kept whole, so a trailing space would
    // make an id differ.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') ids.insert(line);
    EXPECT_EQ(std::size(SoundCommon::kAll), 137u);
    int named = 0;
    for (const char* id : SoundCommon::kAll) {
        // Empty entries have no sound to look up. With 137 entries and 66 named ones, 71 are
        // skipped here, and a new id changes the counts expected.
        if (!*id) continue;
        ++named;
        EXPECT_TRUE(ids.contains(id)) << id;
    }
    EXPECT_EQ(named, 66);
}

TEST_F(AudioManagerTest, AClickSoundPlaysForTheButtonOnItsObjectUntilItIsRemoved) {
    ASSERT_TRUE(eng::Audio::LoadCatalog(R"({"sounds":{
        "kd_sfx_ui_common_click":{"file":"k.wav","category":"SFX"},
        "sfx_ui_button_click":{"file":"s.wav","category":"SFX"}}})",
                                        "/nowhere"));
    eng::Object* plain = eng::Object::Create("Plain");
    auto* plainButton = plain->Add<eng::Button>();
    // Keeps its default ClickSoundName, which has to lead to the common click.
    auto* plainClick = plain->Add<UIClickSound>();
    eng::Object* named = eng::Object::Create("Named");
    auto* namedButton = named->Add<eng::Button>();
    named->Add<UIClickSound>()->ClickSoundName = SoundCommon::BUTTON_CLICK;
    // A click sound without a button must start without raising an error, which the last check
    // confirms.
    eng::Object::Create("NoButton")->Add<UIClickSound>();
    eng::World::Frame(1.0f / 60.0f); // the components start
    plainButton->onClick.Invoke();
    namedButton->onClick.Invoke();
    EXPECT_EQ(Started(), (std::vector<std::string>{"kd_sfx_ui_common_click", "sfx_ui_button_click"}));
    plain->RemoveComponent(plainClick);
    EXPECT_EQ(plainButton->onClick.Count(), 0u) << "the click handler stayed after its component went";
    plainButton->onClick.Invoke();
    EXPECT_EQ(Started().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

} // namespace
