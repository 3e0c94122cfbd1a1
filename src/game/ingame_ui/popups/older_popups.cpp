/*
 * Runs the older in-game popups and the clear banner. Most popups share one motion: it refuses
 * overlapping tweens, records the popup in POPUP_STATE, plays the owner's PopupTween if there is
 * one, and then runs a callback that decides what follows, such as the lobby, a replay or more
 * moves. A close is complete only when that callback has called BaseClose, as the tween flag stays
 * set until then. The cover and the coin display are shared, so the callbacks also decide when
 * those go. Goals and level numbers come from the global level data.
 */
#include "game/ingame_ui/popups/older_popups.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/level/level_records.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/goods/goods_earn.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/locale_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/game_utils.h"
#include "game/goals/goal_icons.h"
#include "game/goals/goal_manager.h"
#include "game/goals/score_manager.h"
#include "game/ingame_ui/slides/slide_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/move_manager.h"

namespace game {

namespace {

using GGD = GameGlobalData;

// Parts are optional: an empty Ref is skipped, so callers can switch whole groups without testing
// each one.
void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The older popups named scenes of an earlier build for "to the lobby" and "play again"; these
// are the scenes that do that now.
void ToLobby() { SceneController::SwitchScene(EnumSceneNames::_2_Lobby); }
void PlayAgain() { eng::World::LoadScene(SceneName(EnumSceneNames::Ingame_LandScape)); }

// Null when the owner has no tween. Open and Close then run their callback at once instead of
// waiting.
PopupTween* TweenOf(eng::Component& owner) { return owner.GetObject().Get<PopupTween>(); }

} // namespace

// --- the shared motion --------------------------------------------------------------------------

void OlderPopupMotion::ShowBlocker(bool shown) { Show(popUpBlocker, shown); }
void OlderPopupMotion::ShowCoinUI(bool shown) { Show(CoinUI, shown); }

// Leaves the cover up while another popup still counts as open. Callers run BaseClose first, so
// their own mark in POPUP_STATE is gone before the question is asked.
void OlderPopupMotion::ReleaseBlocker() {
    if (POPUP_DEFINE::IsEmpty()) ShowBlocker(false);
}

// False means a tween is under way: nothing changes and opened is never called. Otherwise opened
// runs when the tween ends, or before this returns if the owner has no tween.
bool OlderPopupMotion::Open(eng::Component& owner, int state, std::function<void()> opened) {
    if (isTween) return false;
    isTween = true;
    POPUP_DEFINE::POPUP_STATE = state;
    Show(Switch, true);
    // The tween may end after the popup is gone. The motion is a member of its owner, so testing
    // the owner also guards the use of this in the callback.
    eng::Ref<eng::Component> self(owner);
    auto done = [this, self, opened = std::move(opened)] {
        if (!self) return;
        isTween = false;
        if (opened) opened();
    };
    if (PopupTween* tween = TweenOf(owner))
        tween->ShowPopup(done);
    else
        done();
    return true;
}

// Sets the tween flag but does not clear it: closed has to call BaseClose, or later calls to Open
// are refused. With evenWhileTweening a close may start during the opening. If the owner is gone
// by the end, closed is not called.
bool OlderPopupMotion::Close(eng::Component& owner, std::function<void()> closed, bool evenWhileTweening) {
    if (isTween && !evenWhileTweening) return false;
    isTween = true;
    eng::Ref<eng::Component> self(owner);
    auto done = [self, closed = std::move(closed)] {
        if (self && closed) closed();
    };
    if (PopupTween* tween = TweenOf(owner))
        tween->ClosePopup(done);
    else
        done();
    return true;
}

// The second half of a close, run from the closed callback. It zeroes POPUP_STATE outright,
// whichever popup had set it.
void OlderPopupMotion::BaseClose() {
    isTween = false;
    Show(Switch, false);
    POPUP_DEFINE::POPUP_STATE = 0;
}

std::string OlderLevelText(const std::string& strID_Level) {
    return eng::Format(LocalizationText::GetText(strID_Level), GGD::NowPlayLevel);
}

// The amount is read once per enabling, so coins that change while the display is up are not
// followed here. Without a user it shows 0.
void IngameCoinUI::OnEnable() {
    UserInfo* me = DataManager::MyInfo();
    if (coinText) coinText->SetText(GameUtils::SetCommaText(me ? me->GetCoin() : 0));
}

// --- the goal-start popup -----------------------------------------------------------------------

void InGameStartPopup::ShowPopup() {
    // The goals are read when the callback runs, not when this is called. The list goes in by
    // reference and its entries are shared, so a count that FillGoal corrects stays corrected in
    // GGD::collectList.
    OpenAs([this] { InitPopup(GGD::collectList); });
}

// The block type is tried first, the obstacle only when no block picture fits. Special blocks lie
// in rows of eight: a type code of 2 with colour 3 gives index 3 + 8 * 2 = 19. An empty name means
// no picture, and Fill then hides the icon.
std::string InGameStartPopup::GetImageName(int blockType, int color, int obstacleType) {
    if (blockType == Code(BlockType::Normal)) return ImageManager::Name("NormalBlock", color);
    if (blockType >= Code(BlockType::Fly) && blockType <= Code(BlockType::Triangle))
        return ImageManager::Name("SpecialBlock", color + 8 * blockType);
    if (blockType == Code(BlockType::Rainbow)) return ImageManager::Name("SpecialBlock", 48);
    switch (static_cast<ObstacleType>(obstacleType)) {
    case ObstacleType::Lego:
        return GoalIcons::Entry(GoalIcons::kLego);
    case ObstacleType::PocketBall:
        return GoalIcons::Entry(GoalIcons::kPocketBall);
    case ObstacleType::Pierrot:
        return GoalIcons::Entry(GoalIcons::kPierrot);
    case ObstacleType::TopSpin:
        return ImageManager::Name("SpinBlock", 0);
    case ObstacleType::Tick:
        return GoalIcons::Entry(GoalIcons::kTick);
    case ObstacleType::Pack:
        return ImageManager::Name("packImage", 5);
    case ObstacleType::Cushion:
        return ImageManager::Name("cushionBlockImage", 0);
    case ObstacleType::Bubble:
        return GoalIcons::Entry(GoalIcons::kBubble);
    case ObstacleType::Bunny:
        return ImageManager::Name("BunnyImage", 0);
    default:
        return {};
    }
}

// Walks the rows up to and including maxPositionY. Tiles of type 105, 110 and 112 count as 2, and
// the 112 also sets isColorTile for the choice of icon. Without an active board the result is 0.
int InGameStartPopup::GetSandTileCount() {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    if (!board) return 0;
    int count = 0;
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            const TileCell* tile = board->SelectTileData(x, y);
            if (!tile) continue;
            int type = Code(tile->attribute.tileType);
            // The pogo path's white paper (109, 110) is not a goal.
            if (type >= 105 && type <= 108) ++count;
            if (type >= 111 && type <= 124) {
                ++count;
                isColorTile = true;
            }
        }
    return count;
}

// Icon and count are checked apart, so a layout may lack either. The group is not checked and must
// be a valid index.
void InGameStartPopup::Fill(int group, int slot, const std::string& sprite, int count) {
    auto g = static_cast<std::size_t>(group), s = static_cast<std::size_t>(slot);
    if (s < icons[g].size() && icons[g][s]) {
        // A goal with no picture shows an empty plate rather than the last one's picture.
        icons[g][s]->GetObject().SetActive(!sprite.empty());
        if (!sprite.empty()) icons[g][s]->SetSprite(sprite);
    }
    if (s < counts[g].size() && counts[g][s]) counts[g][s]->SetText(std::to_string(count));
}

void InGameStartPopup::FillGoal(int group, int slot, CollectObject& goal) {
    const ObjectType& t = goal.collectObjectType;
    // The pocket balls on the board are the goal, whatever the level text says.
    if (t.obstacleType == ObstacleType::PocketBall)
        goal.collectCount = static_cast<std::int16_t>(GGD::pocketBallCount);
    Fill(group, slot, GetImageName(Code(t.blockType), Code(t.colorType), Code(t.obstacleType)),
         goal.collectCount);
}

// All groups are hidden first, so an unknown mode or a goal count without a layout leaves no goal
// on show. In collect mode the group index is one less than the goal count: three goals use
// Collect[2], slots 0 to 2.
void InGameStartPopup::InitPopup(std::vector<std::shared_ptr<CollectObject>>& list) {
    for (auto& group : Collect)
        Show(group, false);
    Show(ScoreObj, false);
    const int n = static_cast<int>(list.size());
    switch (GGD::GAME_MODE) {
    case GGD::GAME_COLLECT:
        if (n < 1 || n > 4) return;
        Show(Collect[static_cast<std::size_t>(n - 1)], true);
        for (int i = 0; i < n; ++i)
            if (list[static_cast<std::size_t>(i)]) FillGoal(n - 1, i, *list[static_cast<std::size_t>(i)]);
        return;
    case GGD::GAME_SCORE:
        Show(ScoreObj, true);
        if (ScoreGoalText) ScoreGoalText->SetText("Get " + std::to_string(GGD::star_point_1) + " Score!");
        return;
    case GGD::GAME_POGOSTIC:
        Show(Collect[0], true);
        Fill(0, 0, GoalIcons::Entry(GoalIcons::kPogo), 1);
        return;
    case GGD::GAME_TILE: {
        // Has to run before the icon is chosen, since the count is what sets isColorTile. The
        // paper takes slot 0 and moves the goals up by one: two goals use Collect[2], with the
        // paper in 0 and the goals in 1 and 2.
        const int paper = GetSandTileCount();
        const std::string icon =
            GoalIcons::Entry(isColorTile ? GoalIcons::kColorPaper : GoalIcons::kWhitePaper);
        if (n > 3) return;
        Show(Collect[static_cast<std::size_t>(n)], true);
        Fill(n, 0, icon, paper);
        for (int i = 0; i < n; ++i)
            if (list[static_cast<std::size_t>(i)]) FillGoal(n, i + 1, *list[static_cast<std::size_t>(i)]);
        return;
    }
    default:
        return;
    }
}

// --- the clear popup ----------------------------------------------------------------------------

void LevelClearPopup::ShowPopup() {
    // Open makes the same test, but by then the cover would be up and the text changed for a call
    // that is refused.
    if (motion.isTween) return;
    OlderPopupMotion::ShowBlocker(true);
    if (levelText) levelText->SetText(OlderLevelText(strID_Level));
    motion.Open(*this, POPUP_DEFINE::POPUP_LEVELCLEAR);
}

eng::Routine LevelClearPopup::ShowScore() {
    co_await eng::Seconds(kScoreStep);
    const long long score = ScoreManager::Instance() ? ScoreManager::Instance()->currentScore : 0;
    // Counts up in equal parts: a score of 1000 in four steps would show 250, 500, 750 and 1000.
    // The score was read once, so later points are not shown. The last step skips the short wait,
    // as the hold follows it.
    for (int step = 1; step <= kScoreSteps; ++step) {
        if (socreText)
            socreText->SetText(GameUtils::SetCommaText(static_cast<long long>(
                static_cast<double>(score) / kScoreSteps * static_cast<double>(step))));
        if (step < kScoreSteps) co_await eng::Seconds(kScoreStep);
    }
    co_await eng::Seconds(kScoreHold);
}

void LevelClearPopup::Close() {
    motion.Close(*this, [this] {
        TweenCompClose1();
        ToLobby();
    });
}

void LevelClearPopup::NextButton() {
    motion.Close(*this, [this] { TweenCompClose1(); });
}

void LevelClearPopup::TweenCompClose1() {
    motion.BaseClose();
    OlderPopupMotion::ReleaseBlocker();
}

void LevelClearPopup::TweenCompCloseToPlay() {
    motion.BaseClose();
    OlderPopupMotion::ShowCoinUI(false);
    OlderPopupMotion::ReleaseBlocker();
}

// --- the fail popup -----------------------------------------------------------------------------

void LevelFailPopup::ShowPopup() {
    if (motion.isTween) return;
    OlderPopupMotion::ShowBlocker(true);
    // The language may have changed since the scene was built.
    if (LocaleManager* locale = LocaleManager::Instance()) locale->UpdateFont(levelText.Get());
    if (levelText) levelText->SetText(OlderLevelText(strID_Level));
    motion.Open(*this, POPUP_DEFINE::POPUP_LEVELFAIL);
}

void LevelFailPopup::Close() {
    // Tested before the earn effect is cancelled, so a tap during a tween leaves that effect
    // running.
    if (motion.isTween) return;
    if (GoodsEarnManager* earn = GoodsEarnManager::Instance()) earn->CancelEarnEffect();
    motion.Close(*this, [this] {
        motion.BaseClose();
        OlderPopupMotion::ShowBlocker(false);
        ToLobby();
    });
}

void LevelFailPopup::RetryButton() {
    if (motion.isTween) return;
    AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
    Close1();
}

void LevelFailPopup::Close1() {
    // POPUP_STATE is global and outlives the scene, so it is cleared before the level is loaded
    // again.
    motion.Close(*this, [this] {
        motion.BaseClose();
        OlderPopupMotion::ReleaseBlocker();
        PlayAgain();
    });
}

// --- the continue offer -------------------------------------------------------------------------

void ComtinuePopup::ShowPopup() {
    if (motion.isTween) return;
    OlderPopupMotion::ShowBlocker(true);
    // The coin display stays hidden while the popup moves in; the opened callback brings it back.
    OlderPopupMotion::ShowCoinUI(false);
    if (coinText) coinText->SetText("30");
    FillSummary();
    motion.Open(*this, POPUP_DEFINE::POPUP_CONTINUE, [] { OlderPopupMotion::ShowCoinUI(true); });
}

// Gives the number of slots, 0 for no summary. On paper levels each kind of paper takes a slot
// beside the goals: one goal with both papers needs 3, and three goals with both would need 5 but
// are held to the 4 there are.
int ComtinuePopup::SummarySlots(int gameMode, int goalCount, bool bothPapers) {
    switch (gameMode) {
    case GameGlobalData::GAME_COLLECT:
        return goalCount >= 1 && goalCount <= 4 ? goalCount : 0;
    case GameGlobalData::GAME_POGOSTIC:
        return 1;
    case GameGlobalData::GAME_TILE:
        if (goalCount > 3) return 0;
        return std::min(4, goalCount + (bothPapers ? 2 : 1));
    default:
        return 0;
    }
}

void ComtinuePopup::FillSummary() {
    for (auto& group : Collect)
        Show(group, false);
    Show(ScoreObj, false);
    GoalManager* goals = eng::World::FindActive<GoalManager>();
    const int n = SummarySlots(GGD::GAME_MODE, static_cast<int>(GGD::collectList.size()),
                               goals && goals->whitePaperCount >= 1 && goals->colorPaperCount >= 1);
    if (n < 1) return;
    const auto g = static_cast<std::size_t>(n - 1);
    Show(Collect[g], true);
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const GoalSlot* from = nullptr;
        // The goal bar names its slots by layout: "col1" for a single goal, "col3_2" for the
        // second of three. The summary has to use the same slot count as the bar, or the names
        // find the wrong slot or none.
        if (goals)
            from =
                goals->SlotByName(n == 1 ? "col1" : "col" + std::to_string(n) + "_" + std::to_string(i + 1));
        if (s < icons[g].size() && icons[g][s]) {
            // The bar's own picture, or none: never the template's stand-in.
            const bool has = from && from->icon && !from->icon->SpriteName().empty();
            icons[g][s]->GetObject().SetActive(has);
            if (has) icons[g][s]->SetSprite(from->icon->SpriteName());
        }
        // A goal is met when its remaining count is 0. Without a goal manager each slot gets the
        // fail mark.
        const bool done = goals && goals->colCount[s] == 0;
        if (s < checks[g].size()) Show(checks[g][s], done);
        if (s < fails[g].size()) Show(fails[g][s], !done);
    }
}

void ComtinuePopup::Close() {
    // Giving up: the cover goes whatever else is open, and only then does the fail effect start.
    motion.Close(*this, [this] {
        OlderPopupMotion::ShowCoinUI(false);
        motion.BaseClose();
        OlderPopupMotion::ShowBlocker(false);
        if (SlideManager* slides = SlideManager::Instance()) slides->ShowFailEffect();
    });
}

// Going on: the moves are added after the popup has closed. The final true lets this close begin
// even during a tween, where Close would be refused.
void ComtinuePopup::Close1() {
    motion.Close(
        *this,
        [this] {
            motion.BaseClose();
            OlderPopupMotion::ShowCoinUI(false);
            OlderPopupMotion::ShowBlocker(false);
            if (MoveManager* moves = eng::World::FindActive<MoveManager>()) moves->Add5MoveCount();
        },
        true);
}

void ComtinuePopup::Close2() {
    motion.Close(
        *this,
        [this] {
            motion.BaseClose();
            // The starter pack popup keeps the coin display if it is open, just as ReleaseBlocker
            // keeps the cover for any open popup.
            if (!POPUP_DEFINE::IsContain(POPUP_DEFINE::POPUP_STARTERPACK))
                OlderPopupMotion::ShowCoinUI(false);
            OlderPopupMotion::ReleaseBlocker();
        },
        true);
}

void ComtinuePopup::ContinueButton() {
    if (!motion.isTween) AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
}

// --- the clear banner ---------------------------------------------------------------------------

void LevelClearTextEffect::OnCreated() {
    Show(NormalClear, false);
    Show(SuperClear, false);
}

void LevelClearTextEffect::OnDestroyed() {
    slide_.Kill();
    hold_.Cancel();
    EventDispatcher::OnDestroyed();
}

// With no moves left the super banner stands still in the middle for kSuperSeconds; otherwise, or
// without a storage, the normal one slides through. Both ways finish in End.
void LevelClearTextEffect::Play() {
    GetObject().SetActive(true);
    eng::Ref<LevelClearTextEffect> self(*this);
    IngameDataStorage* storage = IngameDataStorage::Instance();
    if (storage && storage->moveCount < 1) {
        Show(Blocker, true);
        Show(SuperClear, true);
        GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
        hold_ = eng::Timers::After(kSuperSeconds,
                                   [self] {
                                       if (self) self->End();
                                   },
                                   {.owner = this});
        return;
    }
    Show(NormalClear, true);
    GetObject().SetLocalPosition({0.0f, 800.0f, 0.0f});
    // Half a second in from above, one second in the middle and half a second out below, so
    // COMPLETE follows after 2 seconds.
    slide_ = eng::Sequence::Create()
                 .Append(eng::Tween::LocalMoveY(GetObject(), 0.0f, 0.5f))
                 .AppendInterval(1.0f)
                 .Append(eng::Tween::LocalMoveY(GetObject(), -800.0f, 0.5f));
    slide_.OnComplete([self] {
        if (self) self->End();
    });
}

// Puts back both forms, whichever was played, so the banner can be used again. The event goes out
// last, so listeners find the banner and its blocker already hidden.
void LevelClearTextEffect::End() {
    GetObject().SetActive(false);
    Show(NormalClear, false);
    Show(SuperClear, false);
    Show(Blocker, false);
    DispatchEvent(COMPLETE);
}

} // namespace game
