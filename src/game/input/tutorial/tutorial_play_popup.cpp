/*
 * Picks, opens and closes the picture explanation for one kind of board element. ExplanationFor
 * turns level data into an index, and InitPopup turns that index into a page, its texts and a
 * delay for the closing button. ShowPopup and Close share isTween, so neither starts while an
 * opening or closing motion is running, and each finishes in its own completion step. Slide moves
 * between the two pages of explanation 6 under a separate guard, isTutoMove.
 */
#include "game/input/tutorial/tutorial_play_popup.h"

#include "engine/render/label.h"
#include "engine/time/tween.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_data.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/popup_define.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Place(const eng::Ref<eng::Object>& page, float x, float y) {
    if (page) page->Rect().anchoredPosition = {x, y};
}

} // namespace

int TutorialPlayPopup::ExplanationFor(const LevelData& level) {
    bool jack = false, top = false, cushion = false, rocket = false, colourPaper = false;
    // The whole board is scanned before anything is chosen, so the order of cells has no effect. A
    // list that yields nothing leaves its flags false.
    if (auto blocks = DataParsingManager::ConvertTextToBlockDataObjectList(level.block_data))
        for (const BlockDataObject& b : *blocks) {
            jack |= b.obstacleType == ObstacleType::Pierrot;
            top |= b.obstacleType == ObstacleType::TopSpin;
            cushion |= b.obstacleType == ObstacleType::Cushion;
            rocket |= b.blockType == BlockType::Stripe1 || b.blockType == BlockType::Stripe2 ||
                      b.blockType == BlockType::Stripe3;
        }
    if (auto tiles = DataParsingManager::ConvertTextToTileDataObjectList(level.tile_data))
        for (const TileDataObject& t : *tiles)
            colourPaper |= IsColorTile(t.tileType);
    // The first match wins: a board with a jack and a toy top gives 1, one with rockets and
    // cushions gives 4, and cushions together with colour paper give 6.
    if (jack) return 1;
    if (top) return 3;
    if (colourPaper) return cushion ? 6 : 5;
    if (cushion) return 4;
    return rocket ? 2 : 0;
}

void TutorialPlayPopup::OnDestroyed() { nextTimer_.Cancel(); }

void TutorialPlayPopup::ShowPopup() {
    if (isTween) return;
    Show(Blocker, true);
    InitPopup();
    // Set before the motion starts, because without a PopupTween done() runs at once and TweenComp
    // must be the last to write the flag.
    isTween = true;
    Show(Switch, true);
    eng::Ref<TutorialPlayPopup> self(this);
    auto done = [self] {
        if (self) self->TweenComp();
    };
    if (auto* tween = Switch ? Switch->Get<PopupTween>() : nullptr)
        tween->ShowPopup(done);
    else
        done();
}

void TutorialPlayPopup::InitPopup() {
    for (auto* page : {&tuto1, &tuto2, &tuto3, &tuto4, &tuto5})
        Show(*page, false);
    Show(NextButton, false);
    Show(RightButton, false);
    Show(LeftButton, false);
    POPUP_DEFINE::POPUP_STATE = POPUP_DEFINE::POPUP_PLAYTUTORIAL;
    isShowButtonAni = false;
    float delay = 1.0f;
    // Index 0 matches no case: no page is shown, the texts stay as they were and the delay remains
    // one second.
    switch (tutoIDX) {
    case 1:
        Show(tuto1, true);
        SetTexts(strID_jack_title, strID_jack_desc);
        delay = 2.5f;
        break;
    case 2:
        Show(tuto2, true);
        SetTexts(strID_Airplanes_title, strID_Airplanes_desc);
        delay = 1.5f;
        break;
    case 3:
        Show(tuto3, true);
        SetTexts(strID_toytop_title, strID_toytop_desc);
        delay = 3.0f;
        break;
    case 4:
        Show(tuto4, true);
        Place(tuto4, 0.0f, -593.3f);
        SetTexts(strID_shield_title, strID_shield_desc);
        delay = 3.0f;
        break;
    case 5:
        Show(tuto5, true);
        Place(tuto5, 0.0f, -589.3f);
        SetTexts(strID_colorpaper_title, strID_colorpaper_desc);
        delay = 3.0f;
        break;
    case 6:
        Show(tuto5, true);
        Place(tuto5, 0.0f, -593.3f);
        // The cushion page waits hidden at x = 450 until Slide activates it. Both pages are placed
        // anew because an earlier slide may have left them off centre.
        Place(tuto4, kSlide, -589.3f);
        Show(RightButton, true);
        SetTexts(strID_colorpaper_title, strID_colorpaper_desc);
        delay = 3.0f;
        break;
    default:
        break;
    }
    // A one-time request from the explanation button: the closing button appears at once for this
    // opening only, and the next opening waits for the delay unless asked again.
    if (isShowButton) {
        isShowButton = false;
        Show(NextButton, true);
    }
    eng::Ref<eng::Object> next = NextButton;
    nextTimer_ = eng::Timers::After(delay, [next] { Show(next, true); }, {.owner = this});
}

void TutorialPlayPopup::TweenComp() { isTween = false; }

void TutorialPlayPopup::SetTexts(const std::string& title, const std::string& description) {
    if (titleText) titleText->SetText(LocalizationText::GetText(title));
    if (descriptionText) descriptionText->SetText(LocalizationText::GetText(description));
}

void TutorialPlayPopup::Slide(eng::Ref<eng::Object> out, float outX, eng::Ref<eng::Object> in,
                              bool toShield) {
    // Taps during a slide are dropped, so two tweens never pull the same page in opposite
    // directions.
    if (isTutoMove || !out || !in) return;
    isTutoMove = true;
    // Shown again so the slide starts from a fresh frame of the page.
    out->SetActive(false);
    out->SetActive(true);
    eng::Ref<TutorialPlayPopup> self(this);
    // The arrows and texts change only when the outgoing page has arrived, and the guard is
    // released in the same callback.
    eng::Tween::AnchorPosX(*out, outX, kSlideSeconds).OnComplete([self, out, toShield] {
        if (!self) return;
        Show(out, false);
        Show(self->RightButton, !toShield);
        Show(self->LeftButton, toShield);
        self->isTutoMove = false;
        if (toShield)
            self->SetTexts(self->strID_shield_title, self->strID_shield_desc);
        else
            self->SetTexts(self->strID_colorpaper_title, self->strID_colorpaper_desc);
    });
    // The incoming page starts from wherever it was last left. Going forward, tuto5 moves from 0
    // to -450 while tuto4 moves from 450 to 0; going back reverses both.
    in->SetActive(true);
    eng::Tween::AnchorPosX(*in, 0.0f, kSlideSeconds);
}

void TutorialPlayPopup::CLickNextTutoButton() { Slide(tuto5, -kSlide, tuto4, true); }

void TutorialPlayPopup::ClickPrevTutoButton() { Slide(tuto4, kSlide, tuto5, false); }

void TutorialPlayPopup::Close() {
    if (isTween) return;
    isTween = true;
    eng::Ref<TutorialPlayPopup> self(this);
    auto done = [self] {
        if (self) self->TweenCompClose();
    };
    if (auto* tween = Switch ? Switch->Get<PopupTween>() : nullptr)
        tween->ClosePopup(done);
    else
        done();
}

void TutorialPlayPopup::TweenCompClose() {
    isTween = false;
    Show(Switch, false);
    // The popup state and the blocker are cleared before the tutorial advances, so its next step
    // begins with this popup already closed.
    POPUP_DEFINE::POPUP_STATE = 0;
    Show(Blocker, false);
    if (tutoIDX <= 3)
        if (TutorialManager* tutorial = InScene<TutorialManager>()) tutorial->CLoseNextStep();
}

} // namespace game
