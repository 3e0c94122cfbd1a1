/*
 * Runs the finale banner and the older fail flow, and builds the objects they use.
 * ShowFinaleEffect blocks the board, spawns two pooled effects and hands control to the caller's
 * callback when a timer fires. ShowFailEffect starts a routine that waits briefly and opens the
 * fail popup; the skip button reaches the same popup by stopping that routine first. Both ways out
 * of the fail flow pass through EndFailAnimation, which unblocks the board.
 */
#include "game/ingame_ui/slides/slide_manager.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/input/input_services.h"

namespace game {

namespace {

// Does nothing while the input side has not set its hook.
void BoardBlocker(bool shown) {
    if (InputServices& hooks = InputHooks(); hooks.blockBlocker) hooks.blockBlocker(shown);
}

// Returns null when the pool is not found or the spawn gives nothing; Despawn accepts the empty
// Ref that results.
eng::Object* SpawnUi(const char* name, glm::vec3 at, float scale) {
    eng::Pool* pool = eng::Pools::Require(PoolNames::GAME_UI);
    eng::Object* o = pool ? pool->Spawn(name, at) : nullptr;
    if (o) o->SetLocalScale(scale);
    return o;
}

// The IsSpawned test keeps an object that already went back from being returned twice.
void Despawn(const eng::Ref<eng::Object>& o) {
    if (o && eng::Pools::IsSpawned(o.Get())) eng::Pools::Despawn(o.Get());
}

// The banner grows from its spawn scale to full size as it shows.
class FinaleBannerGrow : public eng::Component {
protected:
    void OnEnable() override {
        // An earlier growth is killed first, so two tweens never drive the same scale.
        grow_.Kill();
        // OutBack runs slightly past full size before it settles at 1.
        grow_ = eng::Tween::Scale(GetObject(), 1.0f, 0.45f).SetEase(eng::Ease::OutBack).SetTarget(*this);
    }
    void OnDisable() override { grow_.Kill(); }

private:
    eng::Tween grow_;
};

void BuildFinale(eng::Object& root) {
    auto* ribbon = eng::Object::Create("Ribbon", &root)->Add<eng::Sprite>("ui_ribbon_normal");
    ribbon->size = {7.6f, 1.5f};
    eng::Object* text = eng::Object::Create("Text", &root);
    text->SetLocalPosition({0.0f, 0.12f, -0.1f});
    auto* label = text->Add<eng::Label>();
    label->SetText(ingame_ui::Text("Ingame_LevelClear", "Level complete!"));
    label->fontSize = 0.62f;
    label->outlineColor = eng::Color::Hex(0x8a4410);
    label->outlineWidth = 0.06f;
    label->wrap = false;
    root.Add<FinaleBannerGrow>();
}

void BuildFinaleGlow(eng::Object& root) {
    auto* glow = eng::Object::Create("Glow", &root)->Add<eng::Sprite>("fx_glow");
    glow->size = {12.0f, 12.0f};
    glow->color = eng::Color{1.0f, 0.86f, 0.45f, 0.55f};
}

} // namespace

void SlideManager::ShowFinaleEffect(std::function<void()> showFinaleReal) {
    // Must come before the finale sound, which it would otherwise cut off as well.
    AudioManager::StopAll();
    AudioManager::PlayEffect(SoundCommon::FINALE_PLUMTIDE);
    BoardBlocker(true);
    eng::Ref<eng::Object> glow = SpawnUi("FX_Finale_SA", {0.0f, 0.0f, -1300.0f}, 0.9f);
    // Starts almost invisible at 0.01; the growth takes 0.45 s, which leaves about 3 s at full
    // size before the timer removes the banner.
    eng::Ref<eng::Object> banner = SpawnUi("FX_Finale", {0.0f, 0.0f, -1000.0f}, 0.01f);
    eng::Ref<SlideManager> self(*this);
    eng::Timers::After(kFinaleSeconds, [self, glow, banner, showFinaleReal = std::move(showFinaleReal)] {
        AudioManager::PlayBGM(GameGlobalData::isTreauseLevel ? SoundCommon::INGAME_BGM_TREASURE
                                                             : SoundCommon::INGAME_BGM,
                              true);
        Despawn(glow);
        Despawn(banner);
        // Set before the callback, so the finale it starts already finds the flag on and the board
        // unblocked.
        GameGlobalData::isFinale = true;
        BoardBlocker(false);
        if (showFinaleReal) showFinaleReal();
    });
}

void SlideManager::ShowFailEffect() {
    AudioManager::PlayEffect(SoundCommon::FAIL_ANIMATION);
    // The handle is kept so that SkipFailAnimation can cancel the wait.
    failRoutine_ = eng::StartRoutine(*this, startFailAnimation());
}

eng::Routine SlideManager::startFailAnimation() {
    co_await eng::Seconds(kFailDelay);
    if (FailSkipObject) FailSkipObject->SetActive(false);
    EndFailAnimation();
    // Silences the fail sound too, and has to precede PlayBGM or the popup's music would stop with
    // it.
    AudioManager::StopAll();
    AudioManager::PlayBGM(SoundCommon::INGAME_FAIL_POPUP);
    if (LevelFailPopup* fail = LevelFailPopup::Instance()) fail->ShowPopup();
}

void SlideManager::SkipFailAnimation() {
    if (FailSkipObject) FailSkipObject->SetActive(false);
    // Without this the routine would resume after its wait and open the popup a second time.
    failRoutine_.Stop();
    EndFailAnimation();
    AudioManager::PlayBGM(SoundCommon::INGAME_FAIL_POPUP);
    if (LevelFailPopup* fail = LevelFailPopup::Instance()) fail->ShowPopup();
}

// Works with no effect spawned or with one already returned; the board is unblocked in each case.
void SlideManager::EndFailAnimation() {
    if (failSpawn && eng::Pools::IsSpawned(failSpawn.Get())) {
        eng::Pools::Despawn(failSpawn.Get());
        failSpawn.Reset();
    }
    BoardBlocker(false);
}

void RegisterSlideTemplates() {
    eng::World::RegisterTemplate("FX_Finale", &BuildFinale);
    eng::World::RegisterTemplate("FX_Finale_SA", &BuildFinaleGlow);
}

SlideManager* PlaceSlideManager(eng::Object& managers, eng::Object& canvas) {
    auto* slides = eng::Object::Create("SlideManager", &managers)->Add<SlideManager>();
    // Anchor and pivot share the same corner, so the offset of -40 and 40 keeps the button 40
    // units in from both edges at any canvas size.
    eng::Object* skip = eng::ui::Button(&canvas, ingame_ui::Text("Tutorial_Skip", "Skip"),
                                        {.name = "FailSkip",
                                         .sprite = "ui_button_grey_normal",
                                         .size = {220.0f, 100.0f},
                                         .pos = {-40.0f, 40.0f},
                                         .anchor = {1.0f, 0.0f},
                                         .pivot = {1.0f, 0.0f},
                                         .onClick = {slides, &SlideManager::SkipFailAnimation},
                                         .fontSize = 40.0f});
    // Starts hidden; the manager keeps the reference so that both fail endings can hide it again.
    skip->SetActive(false);
    slides->FailSkipObject = skip;
    return slides;
}

} // namespace game
