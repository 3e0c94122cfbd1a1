#pragma once
// The lobby's one cutscene overlay: letterbox bars slide in, the lines show one at a time beside
// the speaker, a tap goes on, the bars slide out. Callers queue what runs after a cutscene; the
// queue refuses an action it already holds (same receiver and operation).
#include "engine/scene/callback.h"
#include "engine/time/tween.h"
#include "game/framework/ui/ui_object.h"
#include "game/lobby/data/episode_data.h"

#include <deque>
#include <glm/vec3.hpp>

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

class UICharacterSpeaking : public UIObjectWithEffectBase {
public:
    eng::Ref<eng::Object> messageBG;
    eng::Ref<eng::Label> speakerName, messageText;
    eng::Ref<eng::Sprite> characterImage;
    eng::Ref<eng::Object> tweenTextBaloon, tweenCharacter;
    eng::Ref<eng::Object> panel; // what shows and hides
    eng::Sequence inSequence;
    glm::vec3 defaultTextBaloonScale{0.0f}, defaultCharacterScale{0.0f};
    std::string characterAtlas; // the atlas name once loaded; empty before
    glm::vec3 characterLeftPos{-700.0f, 0.0f, 0.0f};
    bool isAbleToSkip = false;

    void SetInfo(const CutsceneScript& line);
    bool IsAbleToMoveNext() const { return isAbleToSkip; }
    void UIOpen() override {}
    void UIClose() override;
    void PlayOpenAnimation(std::function<void()>) override {}
    void PlayCloseAnimation(std::function<void()> end) override;
    void SetCharacterAtlas();

protected:
    void OnCreated() override;
};

class UICutscene : public UIObjectBase {
public:
    int CoverMoveSize = 150;
    eng::Ref<eng::Object> overlay; // the visible parts
    eng::Ref<eng::Object> blocker, topBlocker, bottomBlocker, tapAnywhereText;
    eng::Ref<UICharacterSpeaking> uiCharacterSpeaking;
    eng::Sequence inSequence;
    CutsceneDataContainer cutsceneInfo;
    int nCurrentCutsceneIdx = 0;
    bool isPlaying = false;
    std::deque<eng::Callback<>> nextActionQueue;
    bool isClosing = false;

    void SetCutSceneInfo(const CutsceneDataContainer& info) { cutsceneInfo = info; }
    void UIOpen() override;
    void UIClose() override;
    bool AddNextOrPlay(eng::Callback<> action);
    void OnClick();

private:
    void ShowNextLine();
    void BarsOut();
    eng::Sequence outSequence_;
};

// Builds the overlay, hidden, under `parent`.
UICutscene* BuildCutsceneOverlay(eng::Object* parent);

} // namespace game
