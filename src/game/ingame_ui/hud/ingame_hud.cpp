/*
 * Feeds the top and bottom bars of a running level from IngameDataStorage. LevelStart on the top
 * controller fills the level number, subscribes to the move count, and starts the goal and score
 * parts; after that a change of moveCount goes through ChangeMoveCount to the labels. Two timers,
 * one counting added moves up and one counting the remaining moves down, change only what is
 * displayed. The goal part is finished when the timeline reaches GameSuccessEnd or, failing that,
 * when the controller is destroyed.
 */
#include "game/ingame_ui/hud/ingame_hud.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"
#include "engine/ui/slider.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/ui_localization.h"
#include "game/framework/util/math_util.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"

namespace game {

namespace {
void Show(eng::Label* l, bool on) {
    if (l) l->GetObject().SetActive(on);
}
} // namespace

// --- the score slider (kept out of sight) -------------------------------------------------------

void UIIngameTopScore::LevelStart() {
    IngameDataStorage* s = IngameDataStorage::Instance();
    _ids = s;
    if (!s || !s->loadedLevelData) return;
    _score1 = s->loadedLevelData->star_point_1;
    _score2 = s->loadedLevelData->star_point_2;
    _score3 = s->loadedLevelData->star_point_3;
    if (scoreSlider) {
        scoreSlider->minValue = 0.0f;
        // Leaves room past the third star: with star_point_3 at 1000 the slider ends at 1200, so
        // that star sits at five sixths.
        scoreSlider->maxValue = static_cast<float>(_score3) * 1.2f;
    }
}

void UIIngameTopScore::UpdateDisplay(int value) {
    _currentScore = value;
    if (txtScore) txtScore->SetText(DalmUtil::StringUtil::FormatNumber(value));
    if (scoreSlider) scoreSlider->SetValue(static_cast<float>(value));
}

// --- the top bar ------------------------------------------------------------------------------------

UIIngameTopController* UIIngameTopController::Find() {
    return eng::World::FindActive<UIIngameTopController>();
}

void UIIngameTopController::OnStart() {
    if (txtMove) txtMoveDest = &txtMove->GetObject();
    if (goal) goalDest = &goal->GetObject();
    eng::Ref<UIIngameTopController> self(*this);
    TimelineManager::Instance()->currentEventTypeRxProp.Subscribe(*this, [self](const EventType& phase) {
        if (self && phase == EventType::GameSuccessEnd) self->LevelFinish();
    });
}

void UIIngameTopController::OnDestroyed() {
    // Covers a level left without GameSuccessEnd; finished_ keeps the goal part from being
    // finished a second time here.
    if (!finished_) LevelFinish();
}

// Sets txtLevel, without which SetLevel returns early, so bind the label before LevelStart. A
// label that already has the component keeps it, and only its key is changed.
void UIIngameTopController::BindLevelLabel(eng::Label& label) {
    auto* term = label.GetObject().Get<UILocalization>();
    if (!term) term = label.GetObject().Add<UILocalization>();
    term->key = kLevelKey;
    txtLevel = term;
}

void UIIngameTopController::LevelStart() {
    _ingameDataStorage = IngameDataStorage::Instance();
    SetLevel();
    SetMove();
    if (goal) goal->LevelStart();
    if (score) score->LevelStart();
    SetHardLevel();
}

void UIIngameTopController::LevelFinish() {
    finished_ = true;
    if (goal) goal->LevelFinish();
}

void UIIngameTopController::SetLevel() {
    IngameDataStorage* s = IngameDataStorage::Instance();
    if (!txtLevel || !s || !s->loadedLevelData) return;
    txtLevel->SetText({std::to_string(s->loadedLevelData->gid)});
    UserInfoContainer* user = DataManager::UserInfo();
    if (user && user->IsMaxLevelCleared()) txtLevel->SetNewText(kExtraLevelKey);
}

void UIIngameTopController::SetMove() {
    Show(txt5MoveForEffect.Get(), false);
    Show(NumMoves_MovesUp.Get(), false);
    if (FX_MovesUp_Stars) FX_MovesUp_Stars->SetActive(false);
    IngameDataStorage* s = IngameDataStorage::Instance();
    if (!s) return;
    eng::Ref<UIIngameTopController> self(*this);
    s->moveCount.Subscribe(*this, [self](const int&) {
        if (self) self->ChangeMoveCount();
    });
}

void UIIngameTopController::ChangeMoveCount() {
    IngameDataStorage* s = IngameDataStorage::Instance();
    const int v = s ? s->moveCount.Value() : 0;
    // Written even when the label is about to be hidden, because DeCreaseMoveCountPerform parses
    // its text as the starting number.
    if (txtMove) txtMove->SetText(std::to_string(v));
    if (v <= 5) {
        Show(txtMove.Get(), false);
        Show(txt5MoveForEffect.Get(), true);
        if (txt5MoveForEffect) txt5MoveForEffect->SetText(std::to_string(v));
    } else {
        Show(txtMove.Get(), true);
        Show(txt5MoveForEffect.Get(), false);
    }
}

void UIIngameTopController::PlayAddMoveEffect(int addMove) {
    Show(txtMove.Get(), false);
    Show(txt5MoveForEffect.Get(), false);
    if (FX_MovesUp_Stars) FX_MovesUp_Stars->SetActive(true);
    IngameDataStorage* s = IngameDataStorage::Instance();
    // Expects moveCount to include the added moves already: with 8 now and 5 added, old is 3 and
    // the ticks show 4 to 8. The sixth tick, allowed by repeatLimit, hides this label and brings
    // back the normal one.
    const int old = (s ? s->moveCount.Value() : 0) - addMove;
    auto step = std::make_shared<int>(0);
    eng::Ref<UIIngameTopController> self(*this);
    addTimer_.Cancel();
    addTimer_ = eng::Timers::Every(0.25,
                                   [self, step, old, addMove] {
                                       if (!self) return;
                                       if (*step < addMove) {
                                           ++*step;
                                           Show(self->NumMoves_MovesUp.Get(), true);
                                           if (self->NumMoves_MovesUp)
                                               self->NumMoves_MovesUp->SetText(std::to_string(old + *step));
                                           return;
                                       }
                                       Show(self->NumMoves_MovesUp.Get(), false);
                                       self->ChangeMoveCount();
                                   },
                                   {.owner = this, .repeatLimit = addMove + 1});
    eng::Ref<eng::Object> stars = FX_MovesUp_Stars;
    // This timer has no owner, so it holds the stars object itself and tests it, not the
    // controller.
    eng::Timers::After(0.8, [stars] {
        if (stars) stars->SetActive(false);
    });
}

void UIIngameTopController::DeCreaseMoveCountPerform() {
    // Starts from the text on the label, not from moveCount; text that is no integer, or a number
    // below 1, ends the call.
    std::optional<int> shown = txtMove ? eng::ParseInt(txtMove->Text()) : std::nullopt;
    if (!shown || *shown < 1) return;
    auto n = std::make_shared<int>(*shown);
    eng::Ref<UIIngameTopController> self(*this);
    countdown_.Cancel();
    // The interval shrinks with the count, so the countdown takes about 0.75 s in all: 15 moves
    // tick every 0.05 s.
    countdown_ = eng::Timers::Every(0.75 / *n,
                                    [self, n] {
                                        if (!self) return;
                                        --*n;
                                        if (self->txtMove) self->txtMove->SetText(std::to_string(*n));
                                        // No repeat limit is set, so the timer has to cancel
                                        // itself at zero.
                                        if (*n < 1) self->countdown_.Cancel();
                                    },
                                    {.owner = this});
}

void UIIngameTopController::SetHardLevel() {
    IngameDataStorage* s = IngameDataStorage::Instance();
    if (bgHardLevel) bgHardLevel->SetActive(s && s->loadedLevelData && s->loadedLevelData->isHardLevel);
}

void UIIngameTopController::ShowTween() {
    // Ends at scale 1, so the bounce can be seen only if the bar starts from another scale.
    eng::Tween::Scale(GetObject(), 1.0f, 1.0f).SetEase(eng::Ease::OutBounce);
}

// --- the bottom bar and the root -----------------------------------------------------------------

void UIIngameBottomController::LevelStart() {
    for (const auto& item : uIHardItems)
        if (item) item->LevelStart();
}

void UIIngameBottomController::ShowTween() {
    eng::Tween::Scale(GetObject(), 1.0f, 1.0f).SetEase(eng::Ease::OutBounce);
}

UIIngameMain* UIIngameMain::Find() { return eng::World::FindActive<UIIngameMain>(); }

void UIIngameMain::LevelStart() {
    // The top controller is not started from here; its LevelStart needs a call of its own.
    if (_uiBottomController) _uiBottomController->LevelStart();
}

void UIIngameMain::ShowAni() {
    if (_uiTopController) _uiTopController->ShowTween();
    if (_uiBottomController) _uiBottomController->ShowTween();
}

// Maps an item id to its title and description text keys. Ids outside 2 to 5 have no entry, so a
// lookup must allow for a miss. The keys follow no single pattern, so they are listed and not
// composed from the id.
const std::map<int, std::pair<const char*, const char*>>& UIIngameItemDescription::Keys() {
    static const std::map<int, std::pair<const char*, const char*>> keys{
        {2, {"Ingame_Item_Punch_Gun_Title", "Ingame_Item_Punch_Gun_Explain"}},
        {3, {"Ingame_Item_Cross_Dart_Title", "Ingame_Description_Cross_Dart"}},
        {4, {"Ingame_Item_Net_Gun_Title", "Ingame_Description_Net_Gun"}},
        {5, {"Ingame_Item_Dice_Title", "Ingame_Item_Dice_Explain"}}};
    return keys;
}

} // namespace game
