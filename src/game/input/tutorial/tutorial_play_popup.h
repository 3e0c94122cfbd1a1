#pragma once
// The picture explanation of one board element (the jack, the rockets, the toy top, the cushion or
// the colour paper), opened from the puzzle scene's explanation button. It opens and closes with
// the older popups' staged motion, outside the popup stack, and marks itself open through the
// popup state; closing one of the first three explanations also moves the scripted tutorial on.
#include "engine/scene/object.h"
#include "engine/time/timer.h"
#include "game/framework/singleton.h"

#include <string>

namespace eng {
class Label;
}

namespace game {

struct LevelData;

class TutorialPlayPopup final : public PopupSingleton<TutorialPlayPopup> {
public:
    eng::Ref<eng::Object> Switch, Main, Blocker;
    eng::Ref<eng::Object> tuto1, tuto2, tuto3, tuto4, tuto5;
    bool isTween = false;
    eng::Ref<eng::Label> descriptionText, titleText;
    int tutoIDX = 0;
    eng::Ref<eng::Object> NextButton, RightButton, LeftButton;
    std::string strID_Airplanes_title, strID_Airplanes_desc, strID_jack_title, strID_jack_desc,
        strID_toytop_title, strID_toytop_desc, strID_colorpaper_title, strID_colorpaper_desc,
        strID_shield_title, strID_shield_desc;
    bool isShowButton = false;
    bool isShowButtonAni = false;
    bool isTutoMove = false;

    // How far a page slides off to the side, and how long it takes.
    static constexpr float kSlide = 450.0f;
    static constexpr float kSlideSeconds = 1.0f;

    // The explanation for a board: the jack (1), the toy top (3), the colour paper with the
    // cushion page beside it (6), the colour paper (5) or the cushion (4) alone, else the rockets
    // (2); 0 for a board with none of them.
    static int ExplanationFor(const LevelData& level);

    void ShowPopup();
    void Close();
    void CLickNextTutoButton();
    void ClickPrevTutoButton();
    void InitPopup();
    void TweenComp();
    void TweenCompClose();

protected:
    void OnDestroyed() override;

private:
    void SetTexts(const std::string& title, const std::string& description);
    void Slide(eng::Ref<eng::Object> out, float outX, eng::Ref<eng::Object> in, bool toShield);
    eng::TimerHandle nextTimer_;
};

// Builds the popup, hidden, under `canvas`, showing explanation `tutoIDX`, and lets the item
// bar's explanation button open it.
TutorialPlayPopup* PlaceTutorialPlayPopup(eng::Object& canvas, int tutoIDX);

} // namespace game
