/*
 * Holds numbered balls grey until they go live, then lets them play in their colour and flies them
 * to the goal. SetColor and SetActive both branch on isActive, which is only read here and must be
 * set before the call. HoldWaiting parks the colour in nowColor, and SetActive gives it back to
 * the block once the ball is live. DeleteEffectPocketBall reports the ball and sends a copy of its
 * picture to the goal. PipeEntranceOnOff stands apart and only switches pipe openings.
 */
#include "game/board/obstacles/pocket_block.h"

#include "engine/time/tween.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/match_manager_link.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include <string>

namespace game {

namespace {

// Entry of the PoketBlock pictures that waiting balls show in place of their colour.
constexpr int kGreyBall = 8;

// The number's tint and the going-live effect for one colour.
struct Counter {
    eng::Color color;
    const char* effect;
};
// Indexed by Code(color) - 1, so the rows must keep the order of the colour codes: code 1 reads
// the first row, code 7 the last.
constexpr Counter kCounters[] = {
    {{0.663f, 0.082f, 0.082f, 1.0f}, "FX_PocketballAR"}, {{0.875f, 0.286f, 0.055f, 1.0f}, "FX_PocketballAO"},
    {{0.831f, 0.541f, 0.0f, 1.0f}, "FX_PocketballAY"},   {{0.396f, 0.58f, 0.008f, 1.0f}, "FX_PocketballAG"},
    {{0.118f, 0.459f, 0.824f, 1.0f}, "FX_PocketballAB"}, {{0.576f, 0.161f, 0.749f, 1.0f}, "FX_PocketballAV"},
    {{0.784f, 0.333f, 0.576f, 1.0f}, "FX_PocketballAP"},
};

void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}

void SetChildPicture(eng::Object* effect, const eng::Ref<eng::Sprite>& from) {
    if (!effect || !from) return;
    if (eng::Object* part = effect->Require("Pocketball"))
        if (auto* drawer = part->Get<eng::Sprite>()) drawer->SetSprite(from->SpriteName());
}

} // namespace

// Borrows the drawers of the block's idle, drop and ready looks, so SetPictures can change all
// three. Any that the block lacks stay empty and are skipped.
void Pocket_Block::OnCreated() {
    if (HexaObject* b = Block()) {
        if (b->IdleObj) spriteRenderer = b->IdleObj->GetInChildren<eng::Sprite>(true);
        dropRenderer = b->objImg;
        ReadyRenderer = b->readyObjImg;
    }
}

double Pocket_Block::CalculateDistanceDestination() const {
    const eng::Ref<eng::Object>& goal = GameGlobalData::PocketBallDestinationPosition;
    if (!goal) return 0.0;
    glm::vec3 a = GetObject().Position(), b = goal->Position();
    return HexaObject::CalculateDistanceDestination(a.x, a.y, b.x, b.y);
}

// Only the main picture turns grey; the drop and ready pictures keep the colour. If either name is
// empty, all three stay as they were.
void Pocket_Block::SetPictures(ColorType color, bool grey) {
    if (!IsRealColor(color) && color != ColorType::Random) return; // no picture for it
    std::string coloured = ImageManager::Name("PoketBlock", Code(color));
    std::string main = grey ? ImageManager::Name("PoketBlock", kGreyBall) : coloured;
    if (coloured.empty() || main.empty()) return;
    if (spriteRenderer) spriteRenderer->SetSprite(main);
    if (dropRenderer) dropRenderer->SetSprite(coloured);
    if (ReadyRenderer) ReadyRenderer->SetSprite(coloured);
}

void Pocket_Block::SetTexts(int number) {
    for (auto* label : {indexText.Get(), indexText1.Get(), indexText2.Get()})
        if (label) label->SetText(std::to_string(number));
}

void Pocket_Block::TintTexts(ColorType color) {
    // None and Random have no row in the table, so they must leave before the index is worked out.
    if (!IsRealColor(color)) return;
    for (auto* label : {indexText.Get(), indexText1.Get(), indexText2.Get(), indexText3.Get()})
        if (label) label->color = kCounters[Code(color) - 1].color;
}

// A live ball's flags by its covering layer. A bubble holds nothing, like no layer at all.
void Pocket_Block::ApplyLayerFlags() {
    HexaObjectAttribute* a = Attribute();
    if (!a) return;
    // Rope pins the ball but lets it be removed; slime pins it and blocks removal too. Layers not
    // named in these branches leave the flags untouched.
    if (IsRopeLayer(a->obstacleLayerType)) {
        a->isSwapAble = a->isDropAble = false;
        a->isRemoveAble = true;
    } else if (IsSlimeLayer(a->obstacleLayerType)) {
        a->isSwapAble = a->isDropAble = a->isRemoveAble = false;
        Show(IdleEffect, false);
    } else if (IsUncovered(a->obstacleLayerType) || a->obstacleLayerType == ObstacleLayerType::Bubble) {
        a->isSwapAble = a->isDropAble = a->isRemoveAble = true;
    }
}

// A waiting ball keeps its colour aside, shows grey with its number, and is held in place.
void Pocket_Block::HoldWaiting(HexaObjectAttribute& a, ColorType color) {
    // The colour is parked before colorType becomes None below. With no colour on the block,
    // SetActive depends on nowColor to bring it back.
    nowColor = color;
    Show(IdleEffect, false);
    pocketballIndex = a.modeIndex;
    SetTexts(a.modeIndex);
    a.colorType = ColorType::None;
    SetPictures(nowColor, true);
    a.isSwapAble = a.isDropAble = a.isRemoveAble = false;
}

// Brings the ball in line with isActive. A Random ball only gets its number in black, a waiting
// one is held, and a live one regains its colour, its flags and, unless quiet, an effect.
void Pocket_Block::SetActive() {
    HexaObject* block = Block();
    if (!block) return;
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    if (a.colorType == ColorType::Random) {
        Show(IdleEffect, false);
        pocketballIndex = a.modeIndex;
        for (auto* label : {indexText.Get(), indexText1.Get(), indexText2.Get(), indexText3.Get()})
            if (label) {
                label->SetText(std::to_string(a.modeIndex));
                label->color = {0.0f, 0.0f, 0.0f, 1.0f};
            }
        return;
    }
    if (!isActive) {
        HoldWaiting(a, a.colorType);
        return;
    }
    if (a.modeIndex == 1) Show(IdleEffect, false);
    SetPictures(nowColor, false);
    ApplyLayerFlags();
    // Must come before the position is passed to the match manager, so the block already carries
    // its colour by then.
    a.colorType = nowColor;
    // Ball 1, or one under slime, goes live without an effect or a changed position. Ball 3 with
    // no layer gets both.
    const bool quiet = a.modeIndex == 1 || IsSlimeLayer(a.obstacleLayerType);
    if (!quiet) MatchManagerLink::AddChangedPosition(a.x, a.y);
    TintTexts(nowColor);
    if (quiet) return;
    const char* effectName = IsRealColor(nowColor) ? kCounters[Code(nowColor) - 1].effect : "FX_PocketballAR";
    eng::Ref<eng::Object> fx(BoardPools::SpawnEffect(BoardPools::kCollectEffect, effectName,
                                                     {0.0f, 0.0f, 0.0f}, 0.0f, &GetObject()));
    // The three looks are hidden while the effect plays in their place. Half a second later only
    // the idle look returns and the block is reset.
    Show(block->IdleObj, false);
    Show(block->DropAnimationObj, false);
    Show(block->ReadyAnimationObj, false);
    After(0.5, [fx](Pocket_Block& p) {
        Show(p.IdleEffect, false);
        BoardPools::ReturnEffect(fx.Get());
        if (HexaObject* b = p.Block()) {
            Show(b->IdleObj, true);
            Show(b->DropAnimationObj, false);
            Show(b->ReadyAnimationObj, false);
            b->InitBlock();
        }
    });
}

void Pocket_Block::SetColor(ColorType color) {
    HexaObject* block = Block();
    if (!block) return;
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    a.colorType = color;
    // For a waiting ball HoldWaiting takes the colour off the block again, so it ends with
    // colorType None and the colour in nowColor.
    if (!isActive) {
        HoldWaiting(a, color);
        return;
    }
    Show(IdleEffect, false);
    SetPictures(color, false);
    ApplyLayerFlags();
    TintTexts(color);
}

void Pocket_Block::DeleteEffectPocketBall() {
    if (isDelete) return;
    // Raised before the other checks, so repeated calls cannot report the ball or start its flight
    // twice.
    isDelete = true;
    const eng::Ref<eng::Object>& goal = GameGlobalData::PocketBallDestinationPosition;
    if (!goal) return;
    HexaObject* block = Block();
    if (!block) return;
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    GoalManagerLink::CollectCheck(a.blockType, a.colorType, ObstacleType::PocketBall, block);
    eng::Object* first = BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_PocketballB01",
                                                 ObjectUtils::GetPosFX(a.x, a.y, 0.0f), 0.0f);
    SetChildPicture(first, block->objImg);
    AudioManager::PlayEffect(SoundCommon::POCKET_BLOCK);
    eng::Ref<eng::Object> effect(first);
    // The picture's name is saved now because the block may show something else by the time the
    // flying copy is spawned.
    std::string picture = block->objImg ? block->objImg->SpriteName() : std::string();
    After(0.333, [effect, picture, x = a.x, y = a.y](Pocket_Block& p) {
        BoardPools::ReturnEffect(effect.Get());
        const eng::Ref<eng::Object>& target = GameGlobalData::PocketBallDestinationPosition;
        // Looked up again because the goal can go away during the 0.333 seconds since the first
        // check.
        if (!target) return;
        eng::Object* ball = BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_PocketballB02",
                                                    ObjectUtils::GetPosCollectFX(x, y, 0.0f), 0.0f);
        if (!ball) return;
        if (eng::Object* part = ball->Require("Pocketball"))
            if (auto* drawer = part->Get<eng::Sprite>(); drawer && !picture.empty())
                drawer->SetSprite(picture);
        ball->SetLocalScale(0.8f);
        glm::vec3 to = target->Position();
        // Measured from the ball on the board, not from where its flying copy appears.
        float d = static_cast<float>(p.CalculateDistanceDestination() * 0.125);
        // All three tweens share d, an eighth of the distance, so 4 gives half a second. The end
        // of the vertical one returns the copy and updates the goal text.
        eng::Tween::Scale(*ball, 0.6f, d).SetEase(p.anim2);
        eng::Tween::MoveX(*ball, to.x, d).SetEase(eng::Ease::InSine);
        eng::Ref<eng::Object> flying(ball);
        eng::Tween::MoveY(*ball, to.y, d).SetEase(eng::Ease::Linear).OnComplete([flying] {
            BoardPools::ReturnEffect(flying.Get());
            GoalManagerLink::ChangeGoalTextForPockeBall();
        });
    });
}

// Closes both openings first, so an earlier type leaves nothing behind. ONLY then opens both, TOP
// and BOT one each, and MID neither.
void PipeEntranceOnOff::SetType(TILE_PIPE_POS pos) {
    Show(topEntrance, false);
    Show(botEntrance, false);
    if (pos == TILE_PIPE_POS::ONLY || pos == TILE_PIPE_POS::TOP) Show(topEntrance, true);
    if (pos == TILE_PIPE_POS::ONLY || pos == TILE_PIPE_POS::BOT) Show(botEntrance, true);
}

} // namespace game
