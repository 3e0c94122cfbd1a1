#pragma once
// Party time, a server event: each won level raises the streak step (up to 3), a loss clears it,
// and each step gives free start boosters. What the player sees of it: the party figure on the
// level-start popups, the step gauge, the guide popup, and five more moves for 50 jewels that
// keep a streak alive.
#include "engine/time/routine.h"
#include "engine/time/tween.h"
#include "game/framework/popup/pop_up_for_ingame.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
}

namespace game {

struct NetPartyTimeDataOnLogin;

struct PartyTime {
    static constexpr int kMoveJewels = 50;
    static constexpr int kMaxStep = 3;
    static constexpr const char* kGetItemSound = "kd_sfx_party_time_get_item";
    static constexpr const char* kLoseSound = "kd_sfx_party_time_get_lose";
    // Party time runs for the player's current level: the record, level above 30, time left.
    static bool IsAvailable();
    // The record, or none.
    static NetPartyTimeDataOnLogin* Record();
};

// The party figure on the level-start, random level-start and restart popups.
class FX_PartyTimeCharacter : public eng::Component {
public:
    static constexpr glm::vec3 kHiddenPosition{642.0f, -755.0f, 0.1f};
    static constexpr float kShownY = -19.0f;
    eng::Ref<eng::Animator> fx_character;
    eng::Ref<eng::Object> OldCharacter;

    void init();
    // The step-gained show; false (nothing shown) without party time or a step.
    bool PlayOnHasBooster();
    // The step-lost show of the step held before the loss, shown once.
    void PlayOnLossBooster();

private:
    void Show(const std::string& prefix, int step, const char* sound);
    eng::Routine IdleNextFrame(std::string trigger);
    eng::Tween move_;
};

// The three step marks.
class UIPartyTimeGage : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> iconComplete;
    void SetStep();
    void ShowPopUp();

protected:
    void OnStart() override;
};

// The guide popup (template PopUpPartyTime): drops in from above.
class PopUpPartyTimeGuide : public DefaultPopup {
public:
    void PopupCreated() override;
    void PlayPopupInAnimation() override;
};

// Five more moves for 50 jewels when a party-time level runs out of moves.
class PopUpPartyTimeBuyMove : public PopUpForIngame {
public:
    bool IsBuy = false;
    int price = PartyTime::kMoveJewels; // shown by the template; the spend is always 50
    void BuyMove();

private:
    bool buying_ = false;
};

void RegisterPartyTimeTemplates();
// The party figure under `parent`, wired to the popup's ordinary figure `oldCharacter`.
FX_PartyTimeCharacter* AddPartyTimeCharacter(eng::Object* parent, eng::Object* oldCharacter);

} // namespace game
