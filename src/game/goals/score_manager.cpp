/*
 * Counts the score label up in ten timed steps and holds a check gated by score, connection, level
 * and plays in the session.
 */
#include "game/goals/score_manager.h"

#include "engine/render/label.h"
#include "engine/time/random.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/util/game_utils.h"
#include "game/net/data/user_info.h"

#include <cmath>

namespace game {

std::string ScoreManager::ScoreStepText(int tmpScore, int score, int step) {
    // Single precision, as the counter always was: large scores lose their last digits.
    float part = std::floor(static_cast<float>(score) / 10.0f);
    // With score 1234 each step adds 123, so step 3 from 1000 shows 1369.
    float value = static_cast<float>(tmpScore) + part * static_cast<float>(step);
    return GameUtils::SetCommaText(static_cast<long long>(value));
}

eng::Routine ScoreManager::ShowScore(int tmpScore, int score) {
    eng::Ref<ScoreManager> self(this);
    co_await eng::Seconds(0.05f);
    for (int step = 1; step <= 10; ++step) {
        // The object can be gone after a wait, so the reference is tested before each use.
        if (!self) co_return;
        if (self->scoreText) self->scoreText->SetText(ScoreStepText(tmpScore, score, step));
        // Nine short waits and the closing 0.6 s hold, plus the opening 0.05 s, come to about 1.1
        // s.
        co_await eng::Seconds(step < 10 ? 0.05f : 0.6f);
    }
}

void ScoreManager::CheckTamselMission() {
    if (currentScore < GameGlobalData::star_point_1 || isCheckMission || GlobalFunctions::IsOffline()) return;
    // Set before the level and play tests, so a call that fails them is not retried while the flag
    // stays set.
    isCheckMission = true;
    UserInfo* me = DataManager::MyInfo();
    int level = me ? me->GetCurrentGameLevel() : 0;
    if (level < 6) return;
    const int sessionPlays = GameGlobalData::sessionPlayCount;
    if (sessionPlays < 3) return;
    int r = eng::Random::Range(0, 2);
    if (sessionPlays >= 5 || r == 0) SetMission3ForTamsel();
}

void ScoreManager::SetMission3ForTamsel() {
    UserInfo* me = DataManager::MyInfo();
    (void)(me ? me->GetCurrentGameLevel() : 0);
}

} // namespace game
