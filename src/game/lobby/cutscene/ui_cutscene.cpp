/*
 * Plays a cutscene as a chain of tweens and taps. UIOpen slides the bars in and then shows the
 * first line; each accepted tap shows the next one, and a tap after the last line closes the
 * overlay. BarsOut runs when the bars have left, and only there does the cutscene count as
 * finished and one queued action run. The flags isPlaying, isClosing and isAbleToSkip decide which
 * taps count. Callbacks hold a Ref and test it, because the component may be gone when they fire.
 */
#include "game/lobby/cutscene/ui_cutscene.h"

#include "engine/render/label.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/sound/audio_manager.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/services/analytics/app_event_manager.h"
#include <cmath>

namespace game {

// --- speech panel -----------------------------------------------------------------------------

namespace {
// The balloon's half turn about the vertical axis. Its picture is symmetric, so the turn shows
// only in the tail, which is moved to the mirrored side rather than drawn turned: the software
// renderer does not survive a turned or flipped picture at some sizes.
void Mirror(eng::Object* balloon, bool mirrored) {
    if (!balloon) return;
    if (eng::Object* tail = balloon->Find("Tail")) {
        auto& r = tail->Rect();
        // Taking the absolute value first makes repeated calls harmless: 380 becomes -380 when
        // mirrored, stays there if mirrored again, and returns to 380 when not.
        r.anchoredPosition.x = (mirrored ? -1.0f : 1.0f) * std::abs(r.anchoredPosition.x);
        return;
    }
    balloon->SetLocalEuler({0.0f, mirrored ? 180.0f : 0.0f, 0.0f});
}
} // namespace

void UICharacterSpeaking::OnCreated() {
    if (tweenTextBaloon) defaultTextBaloonScale = tweenTextBaloon->LocalScale();
    if (tweenCharacter) defaultCharacterScale = tweenCharacter->LocalScale();
    SetCharacterAtlas();
    UIObjectWithEffectBase::OnCreated();
}

// The atlas arrives through a callback, possibly after lines are already showing. Until it is
// registered, SetInfo may not find a speaker's picture.
void UICharacterSpeaking::SetCharacterAtlas() {
    auto* registry = AssetBundleDataManager::Instance();
    if (!registry) return;
    eng::Ref<UICharacterSpeaking> self(this);
    registry->GetAssetBundle(
        AssetBundleDataManager::kCharacterAtlasBundle,
        [self](float p) {
            if (self && self->myLog) self->myLog->LogError(std::to_string(p));
        },
        [self](const AssetBundleDataManager::BundleRef& bundle) {
            if (!self || !bundle) return;
            if (bundle->LoadSpriteAtlas(AssetBundleDataManager::kCharacterAtlasBundle))
                self->characterAtlas = AssetBundleDataManager::kCharacterAtlasBundle;
        },
        0);
}

// Shows one line and blocks tapping on until the sequence below has ended: 0.2 s for the balloon,
// then 0.2 s for the speaker. From the second line on both are already at full scale, but the same
// 0.4 s still passes.
void UICharacterSpeaking::SetInfo(const CutsceneScript& line) {
    isAbleToSkip = false;
    if (panel) panel->SetActive(true);
    if (speakerName) speakerName->SetText(LocalizationText::GetText(line.characterName));
    if (messageText) messageText->SetText(LocalizationText::GetText(line.textKey));
    // Position 2 is the right side: the negated left offset of -700 puts the picture at x 700.
    // Every other value means left, with the tail mirrored to match.
    if (line.pos == 2) {
        Mirror(messageBG.Get(), false);
        if (characterImage) characterImage->GetObject().SetLocalPosition(-characterLeftPos);
    } else {
        Mirror(messageBG.Get(), true);
        if (characterImage) characterImage->GetObject().SetLocalPosition(characterLeftPos);
    }
    std::string picture = "character_" + line.characterType;
    // If the sprite is not found, the picture of the previous speaker stays. The native size is
    // set after the sprite because pictures may differ in size.
    if (characterImage && eng::SpriteAtlas::TryFind(picture)) {
        characterImage->SetSprite(picture);
        characterImage->SetNativeSize();
    }
    inSequence.Kill();
    inSequence = eng::Sequence::Create();
    if (tweenTextBaloon) inSequence.Append(eng::Tween::Scale(*tweenTextBaloon, glm::vec3(1.0f), 0.2f));
    if (tweenCharacter) inSequence.Append(eng::Tween::Scale(*tweenCharacter, 1.0f, 0.2f));
    eng::Ref<UICharacterSpeaking> self(this);
    inSequence.AppendCallback([self] {
        if (self) self->isAbleToSkip = true;
    });
    inSequence.SetTarget(*this);
}

void UICharacterSpeaking::UIClose() {
    UIObjectWithEffectBase::UIClose();
    isAbleToSkip = false;
}

// Shrinks the balloon, then the speaker, back to their rest scales. The panel is hidden only after
// both, and before `end` runs; hiding it earlier would cut the animation off.
void UICharacterSpeaking::PlayCloseAnimation(std::function<void()> end) {
    if (inSequence.IsActive()) inSequence.Kill();
    inSequence = eng::Sequence::Create();
    if (tweenTextBaloon) inSequence.Append(eng::Tween::Scale(*tweenTextBaloon, defaultTextBaloonScale, 0.2f));
    if (tweenCharacter) inSequence.Append(eng::Tween::Scale(*tweenCharacter, defaultCharacterScale, 0.2f));
    eng::Ref<UICharacterSpeaking> self(this);
    inSequence.AppendCallback([self, end] {
        if (self && self->panel) self->panel->SetActive(false);
        if (end) end();
    });
    inSequence.SetTarget(*this);
}

// --- overlay ------------------------------------------------------------------------------------

void UICutscene::UIOpen() {
    UILobbyMain::HideBars();
    AudioManager::PlayEffect("kd_sfx_ui_common_tutorial_in");
    isPlaying = true;
    nCurrentCutsceneIdx = 0;
    if (overlay) overlay->SetActive(true);
    if (blocker) blocker->SetActive(true);
    inSequence.Kill();
    inSequence = eng::Sequence::Create();
    float cover = static_cast<float>(CoverMoveSize);
    // Append followed by Join makes both bars move together within the same second, so the
    // callback comes after one second, not two.
    if (bottomBlocker) inSequence.Append(eng::Tween::AnchorPosY(*bottomBlocker, cover, 1.0f));
    if (topBlocker) inSequence.Join(eng::Tween::AnchorPosY(*topBlocker, -cover, 1.0f));
    eng::Ref<UICutscene> self(this);
    inSequence.AppendCallback([self] {
        if (!self) return;
        if (self->tapAnywhereText) eng::Tween::Scale(*self->tapAnywhereText, 1.0f, 0.2f);
        self->ShowNextLine();
    });
    inSequence.SetTarget(*this);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
}

// The index names the next line to show, not the one on screen, so it equals the number of lines
// once the last is up.
void UICutscene::ShowNextLine() {
    if (nCurrentCutsceneIdx >= static_cast<int>(cutsceneInfo.cutsceneScripts.size())) {
        if (myLog) myLog->LogError("Error");
        return;
    }
    if (uiCharacterSpeaking)
        uiCharacterSpeaking->SetInfo(cutsceneInfo.cutsceneScripts[static_cast<size_t>(nCurrentCutsceneIdx)]);
    ++nCurrentCutsceneIdx;
}

// Taps are ignored while the bars slide in. With three lines, the first shows by itself, two taps
// bring the others and leave the index at 3, and the third tap closes. That closing tap does not
// wait for the last line's animation. With no lines at all, the first tap closes.
void UICutscene::OnClick() {
    if (inSequence.IsActive()) return;
    if (!isPlaying) return;
    if (nCurrentCutsceneIdx >= static_cast<int>(cutsceneInfo.cutsceneScripts.size())) {
        if (!isClosing) UIClose();
        return;
    }
    if (uiCharacterSpeaking && uiCharacterSpeaking->IsAbleToMoveNext()) ShowNextLine();
}

void UICutscene::UIClose() {
    // OnClick tests only the opening sequence, so during the closing one this flag is what keeps
    // further taps from closing again.
    isClosing = true;
    if (tapAnywhereText) eng::Tween::Scale(*tapAnywhereText, 0.0f, 0.1f);
    AudioManager::PlayEffect("kd_sfx_ui_common_tutorial_out");
    if (inSequence.IsActive()) inSequence.Kill();
    outSequence_ = eng::Sequence::Create();
    float cover = static_cast<float>(CoverMoveSize);
    if (bottomBlocker) outSequence_.Append(eng::Tween::AnchorPosY(*bottomBlocker, -cover, 1.0f));
    if (topBlocker) outSequence_.Join(eng::Tween::AnchorPosY(*topBlocker, cover, 1.0f));
    eng::Ref<UICutscene> self(this);
    outSequence_.AppendCallback([self] {
        if (self) self->BarsOut();
    });
    outSequence_.SetTarget(*this);
    // The speech panel closes while the bars are still sliding out; BarsOut does not wait for it.
    if (uiCharacterSpeaking) uiCharacterSpeaking->UIClose();
    UILobbyMain::ShowBars(false);
}

void UICutscene::BarsOut() {
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Ended");
    isClosing = false;
    if (blocker) blocker->SetActive(false);
    if (overlay) overlay->SetActive(false);
    // Cleared before the queued action runs: if that action opens another cutscene, the value
    // UIOpen sets has to stand.
    isPlaying = false;
    if (nextActionQueue.empty()) return;
    // One queued action per finished cutscene; the rest wait for the next one.
    eng::Callback<> next = nextActionQueue.front();
    nextActionQueue.pop_front();
    // The action has left the queue by now, so it may queue itself again without being refused as
    // a duplicate.
    next();
}

// True means the action ran at once because nothing was playing. False means it was queued or was
// already waiting, so the caller cannot tell these two apart.
bool UICutscene::AddNextOrPlay(eng::Callback<> action) {
    if (!isPlaying) {
        action();
        return true;
    }
    for (const auto& queued : nextActionQueue)
        if (queued == action) {
            if (myLog) myLog->LogError("중복 제거");
            return false;
        }
    nextActionQueue.push_back(std::move(action));
    return false;
}

} // namespace game
