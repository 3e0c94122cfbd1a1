#pragma once
// Levels are won by their goals alone: the score holder adds nothing, so the score stays 0, and
// the clear checker always answers None. Both keep the operations their callers use.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/singleton.h"

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

class HexaObject;
class TileObject;

class ScoreManager : public Singleton<ScoreManager> {
public:
    int currentScore = 0;
    eng::Ref<eng::Object> defaultFrame;
    eng::Ref<eng::Sprite> fillImage;
    eng::Ref<eng::Object> star1, star2, star3;
    eng::Ref<eng::Label> scoreText;
    eng::Ref<eng::Object> DefaultImage, BronzeImage, SilverImage, GoldImage, ThrophyFX;
    eng::Ref<eng::Sprite> bronzeMedal, silverMedal, goldMedal;
    int TrophyIndex = 0;
    bool isCheckMission = false;

    void Init() {}
    void AddScore(int, HexaObject*, bool, TileObject*, bool, int) {}
    // Counts the score text up from `tmpScore` by tenths of `score`.
    eng::Routine ShowScore(int tmpScore, int score);
    void CheckTamselMission();
    void SetMission3ForTamsel();
    // The text ShowScore shows at `step` (1 .. 10).
    static std::string ScoreStepText(int tmpScore, int score, int step);
};

class ClearManager : public Singleton<ClearManager> {
public:
    enum class ClearType { None = 0, Clear = 1, Fail_MoreMoves = 2 };
    ClearType CheckClear() const { return ClearType::None; }
};

} // namespace game
