#pragma once
// Numbered pocket balls: only the live number is coloured and plays like a block; later
// numbers wait grey, fixed and deaf to hits.
#include "engine/render/label.h"
#include "engine/time/tween_ease.h"
#include "game/board/obstacles/obstacle_base.h"

#include <array>

namespace game {

class Pocket_Block : public ObstacleParts<Pocket_Block> {
public:
    int pocketballIndex = 0;
    bool isActive = false;
    eng::Ref<eng::Object> IdleEffect;
    eng::Ref<eng::Label> indexText, indexText1, indexText2, indexText3;
    eng::Ref<eng::Sprite> spriteRenderer, dropRenderer, ReadyRenderer;
    ColorType nowColor = ColorType::None;
    eng::Curve anim1, anim2;
    bool isDelete = false;

    void SetActive();
    void DeleteEffectPocketBall();
    void SetColor(ColorType color);
    double CalculateDistanceDestination() const;

protected:
    void OnCreated() override;

private:
    void SetPictures(ColorType color, bool grey);
    void SetTexts(int number);
    void TintTexts(ColorType color);
    void ApplyLayerFlags();
    void HoldWaiting(HexaObjectAttribute& a, ColorType color);
};

// Switches the openings of a pipe picture. Nothing places it yet.
class PipeEntranceOnOff : public eng::Component {
public:
    enum class TILE_PIPE_POS { ONLY = 0, TOP = 1, MID = 2, BOT = 3 };
    eng::Ref<eng::Object> topEntrance, botEntrance;
    void SetType(TILE_PIPE_POS pos);
};

} // namespace game
