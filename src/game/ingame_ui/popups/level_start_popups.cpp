/*
 * Drives the popups that lead into a level, from filling in the title and goal slots to spending a
 * life and entering the puzzle scene. Opening reads or draws a level record, fills the slots,
 * keeps the buttons off while the tween runs and picks which ad button shows. A start press or an
 * answered ad ends in the subclass's OnStartLevel, which goes through SpendLifeAndSend: life
 * first, then the message, then the scene change in the message's completion. The LobbyToLevel()
 * store is the shared state: the lobby popups write the level record there and the restart popup
 * reads it back. Callbacks that touch a popup hold an eng::Ref and test it, because the popup may
 * be gone when they run.
 */
#include "game/ingame_ui/popups/level_start_popups.h"

#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/timer.h"
#include "engine/ui/button.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/partytime/party_time.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/goals/goal_icons.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/popups/goal_layout.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/user_ad_limit_info.h"

namespace game {

namespace {

constexpr const char* kNoLife = "라이프 부족";
constexpr const char* kAdFailed = "광고 보상 획득 실패.";

void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

// Reshapes the chosen boosters for the level-start message: the key is the booster id as an
// integer, the value its iid with the party-time and tutorial flags. With no boosters chosen the
// map is empty.
std::map<int, StartBoosterChoice> ReportedBoosters() {
    std::map<int, StartBoosterChoice> out;
    for (const auto& [id, b] : LobbyToLevel().NormalBoosters())
        out[static_cast<int>(id)] = {static_cast<int>(b.iid), b.IsPartyTime, b.IsTutorial};
    return out;
}

// Borrows the pointers in the same order as the refs, so a slot index still matches its place in
// goalObjects. The refs keep the ownership.
std::vector<eng::Object*> Raw(const std::vector<eng::Ref<eng::Object>>& refs) {
    std::vector<eng::Object*> out;
    for (const auto& r : refs)
        out.push_back(r.Get());
    return out;
}

// An older goal text ("code_count/...") up to its first empty entry, into code -> count. An
// entry of three or more parts has the code "part0_part1" and the count part 2, unless
// `codeIsFirstPart`: then the code is part 0 and the count part 1 whatever follows.
void ReadOlderGoalData(const TLog& log, const std::string& goalData, const BlockCodeTable& table,
                       bool codeIsFirstPart, std::map<std::string, std::string>& into) {
    std::size_t start = 0;
    // The test is <= so that a text ending in '/' gets one more pass, which finds an empty entry
    // and stops. For "a_1/" start becomes 4, equal to the size; for "a_1" it also becomes 4, but
    // the size is 3 and the loop ends by itself. An empty text stops on its first pass.
    while (start <= goalData.size()) {
        std::size_t end = goalData.find('/', start);
        if (end == std::string::npos) end = goalData.size();
        const std::string entry = goalData.substr(start, end - start);
        if (entry.empty()) break;
        start = end + 1;
        std::vector<std::string> parts;
        for (std::size_t a = 0;;) {
            std::size_t b = entry.find('_', a);
            parts.push_back(entry.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        // An entry with no '_' has no count and is skipped, while an empty entry ends the reading.
        // start has already moved on, so the skip cannot loop forever.
        if (parts.size() < 2) continue;
        // "box_2_15" gives code "box_2" and count "15" by default, but code "box" and count "2"
        // when codeIsFirstPart is set. "box_15" gives "box" and "15" either way.
        const bool twoParts = codeIsFirstPart || parts.size() == 2;
        std::string code = twoParts ? parts[0] : parts[0] + "_" + parts[1];
        const std::string& count = twoParts ? parts[1] : parts[2];
        // The table comes before the sofa test, so a code the table has just replaced is folded
        // too: "tsf3r" ends as "tsf3g", whether it stood in the text or came from the table.
        if (std::string fromTable = table.GetDefaultCode(code); !fromTable.empty()) code = fromTable;
        if (LevelStartPopup::CheckSofa(code)) code = code.substr(0, 4) + "g";
        log.Log(eng::Format("block:{0}, count:{1}", code, count));
        into.try_emplace(code, count); // a repeated code keeps its first entry
    }
}

} // namespace

// --- the shared parts ---------------------------------------------------------------------------

void LevelStartPopupBase::OnEnable() {
    DefaultPopup::OnEnable();
    // The view limit is read again on each enable, so an offer used up earlier is hidden the next
    // time the popup shows.
    Show(ADButtonPanel.Get(), !UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::START_3_MOVE));
}

void LevelStartPopupBase::OpenStaged() {
    EnableButtons(false);
    eng::Ref<LevelStartPopupBase> self(*this);
    // Runs when the tween ends, or at once when there is no tween, so a popup without one does not
    // stay with dead buttons.
    auto done = [self] {
        if (self) self->EnableButtons(true);
    };
    if (tween)
        tween->ShowPopup(done);
    else
        done();
}

void LevelStartPopupBase::SetTitle(int gid) {
    if (uiTitleLocal) uiTitleLocal->SetText(eng::Format(titleFormat, gid));
}

void LevelStartPopupBase::SetLevelInfo(const LevelData& level) {
    SetTitle(level.gid);
    // collectData and GAME_MODE must both be set before UISetGoalIcons: it reads them from there
    // and takes just the paper count from the record.
    collectData = LevelGoals(level);
    GameGlobalData::GAME_MODE = level.game_mode;
    UISetGoalIcons(level);
}

void LevelStartPopupBase::UISetGoalIcons(const LevelData& level) {
    // The paper count also covers the sub-levels in the store, so these must belong to the same
    // level as the record passed in.
    PaperCensus paper = CountPaper(level, LobbyToLevel().loadSubLevelData, ingame_ui::CurrentLevel());
    ApplyGoalSlots(Raw(goalObjects), StartPopupGoalSlots(GameGlobalData::GAME_MODE, collectData, paper));
}

void LevelStartPopupBase::CheckNetworkForAd() {
    // Both buttons go off first, so at most one is left showing: the active one online, the
    // disabled one offline, which is visible but cannot be pressed.
    if (btnAdActive) btnAdActive->GetObject().SetActive(false);
    if (btnAdDisable) btnAdDisable->GetObject().SetActive(false);
    if (!GlobalFunctions::IsOffline()) {
        if (btnAdActive) btnAdActive->GetObject().SetActive(true);
    } else if (btnAdDisable) {
        btnAdDisable->GetObject().SetActive(true);
        btnAdDisable->SetEnabled(false);
    }
}

void LevelStartPopupBase::ShowRewardAD() {
    // BeforeAd comes ahead of the connection and limit tests, so a subclass can stop the press
    // with its own popup before anything about the ad is said.
    if (IsClosing() || !BeforeAd()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        return;
    }
    // The panel was tested on enable, so the limit is tested again at the press in case it has
    // been reached since.
    if (UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::START_3_MOVE)) return;
    if (LogsAdPress()) Logger().Log("OnADRewardButton button");
    eng::Ref<LevelStartPopupBase> self(*this);
    links::RequestRewardAd(AdType(), [self](bool result) {
        if (self) self->RewardADResult(result);
    });
}

void LevelStartPopupBase::RewardADResult(bool result) {
    // A failed ad costs the player just the bonus: both branches go on to start the level. The
    // reward flag has to be set before OnStartLevel, because SpendLifeAndSend reads it for the
    // message.
    if (result) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
        UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
        LobbyToLevel().ShownAdd3moveRewardAD = true;
    } else {
        Logger().LogError(kAdFailed);
    }
    eng::Ref<LevelStartPopupBase> self(*this);
    // A zero delay starts within this call, as the restart popup asks for; the default 0.01 goes
    // through the timer, so the start happens after this callback has returned.
    if (StartDelayAfterAd() <= 0.0f) return OnStartLevel();
    eng::Timers::After(StartDelayAfterAd(),
                       [self] {
                           if (self && !self->IsClosing()) self->OnStartLevel();
                       },
                       {.owner = this});
}

bool LevelStartPopupBase::SpendLifeAndSend(int gid, std::function<void()> entered,
                                           std::function<void()> spent) {
    LifeSystem* lives = LifeSystem::Instance();
    // UseLife both tests and takes the life, so there is no separate check that could disagree
    // with it. A missing life system counts as having no life.
    if (!lives || !lives->UseLife()) {
        Logger().LogError(kNoLife);
        return false;
    }
    if (spent) spent();
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowGameEnterEffect();
    const bool ad = LobbyToLevel().ShownAdd3moveRewardAD;
    // The completion's bool is ignored, so `entered` runs whatever the answer was. `entered` must
    // hold a function, since calling an empty std::function throws; `spent` may be left empty.
    NetworkMessageFunctions::Net_LevelStart(gid, ReportedBoosters(), ad,
                                            [entered = std::move(entered)](bool) { entered(); });
    return true;
}

// --- the lobby's start popup -------------------------------------------------------------------

void LevelStartPopup::PlayPopupInAnimation() {
    GetObject().SetActive(true);
    GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    GameLevelDataContainer* levels = DataManager::LevelData();
    std::shared_ptr<LevelData> record = levels ? levels->GetLevelData(ingame_ui::CurrentLevel()) : nullptr;
    // The store keeps its own copy of the record. The restart popup later takes the level number
    // and the goals from it.
    if (record) store.loadLevelData = *record;
    EnableButtons(false);
    if (store.loadLevelData) {
        SetLevelInfo(*store.loadLevelData);
        if (GameGlobalData::GAME_MODE == GameGlobalData::GAME_TILE)
            Logger().LogError("goal count " + std::to_string(collectData.size()));
    } else {
        Logger().LogError("no level record for level " + std::to_string(ingame_ui::CurrentLevel()));
    }
    OpenStaged();
    // The gain is tried first, and a false result falls back to the loss, so the figure is not
    // asked for both when a gain plays.
    if (partyCharacter && !partyCharacter->PlayOnHasBooster()) partyCharacter->PlayOnLossBooster();
    CheckNetworkForAd();
}

eng::Sequence LevelStartPopup::PlayPopupOutAnimation() {
    // Emptied on the way out because parsing keeps the first entry for a code: counts left here
    // would win over those of the next level.
    dicGoalData.clear();
    return SimplePopup::PlayPopupOutAnimation();
}

std::string BlockCodeTable::GetDefaultCode(const std::string& code) const {
    auto it = codes.find(code);
    return it == codes.end() ? std::string() : it->second;
}

bool LevelStartPopup::CheckSofa(const std::string& code) {
    // Four characters are required because the caller keeps the first four and replaces the rest
    // with "g". "tsf2" passes; "tsf" does not, though the prefix matches.
    return code.size() >= 4 && code.rfind("tsf", 0) == 0;
}

void LevelStartPopup::ParseGoalData(const std::string& goalData) {
    ReadOlderGoalData(Logger(), goalData, goalCodeTable, false, dicGoalData);
}

void LevelStartPopup::OnStartLevel() {
    // A second press during the closing stops here, so one opening cannot spend two lives.
    if (IsClosing()) return;
    Close();
    if (IngameUiLinks::lobbyTutorialNextStep) IngameUiLinks::lobbyTutorialNextStep();
    StartLevel(ingame_ui::CurrentLevel());
}

void LevelStartPopup::StartLevel(int level) {
    // The callback captures nothing of the popup, which is already closing when the message
    // completes.
    SpendLifeAndSend(level, [] {
        if (IngameUiLinks::hideLobbyBars) IngameUiLinks::hideLobbyBars();
        SceneController::SwitchScene(EnumSceneNames::Ingame_LandScape);
    });
}

// --- the random level ---------------------------------------------------------------------------

void PopUpRandomLevelStart::PlayPopupInAnimation() {
    GetObject().SetActive(true);
    GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The draw comes before the opening tween, so the title and goals are in place when the popup
    // appears.
    SetRandomLevel();
    OpenStaged();
    // Only the gain shows here: a lost step is shown by the popups of the level that lost it.
    if (partyCharacter) partyCharacter->PlayOnHasBooster();
    CheckNetworkForAd();
}

void PopUpRandomLevelStart::SetRandomLevel() {
    // Cleared first so that each early return below leaves no target, which OnStartLevel takes as
    // nothing to play.
    targetLevel.reset();
    GameLevelDataContainer* levels = DataManager::LevelData();
    if (!levels) return;
    const int lo = levels->minLevelStored(), hi = levels->maxLevelStored();
    if (lo < 0 || hi < lo) return;
    // hi + 1 lets the highest stored level be drawn too: with levels 5 to 8 stored the call is
    // Range(5, 9).
    const int gid = eng::Random::Range(lo, hi + 1);
    std::shared_ptr<LevelData> record = levels->GetLevelData(gid);
    // A number inside the range may still have no record. The target is set after this test, so it
    // always names a level whose record was found.
    if (!record) return;
    targetLevel = gid;
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    store.loadLevelData = *record;
    // The scene plays this record; its sub-levels must be the drawn level's too.
    store.loadSubLevelData = levels->GetSubLevelData(gid);
    SetTitle(gid);
    std::vector<GoalSlotFill> fills;
    int slot = 0;
    auto logEntry = [this](const GoalDataEntry& g) {
        Logger().Log(eng::Format("block:{0}, count:{1}", g.code, g.count));
    };
    for (const GoalDataEntry& g : RandomPopupGoals(record->goal_data, logEntry)) {
        // There are four goal slots. slot is both the next index and the number filled, so a fifth
        // goal is dropped.
        if (slot >= 4) break;
        fills.push_back({slot++, LegacyGoalSprite(g.code), g.count});
    }
    ApplyGoalSlots(Raw(goalObjects), fills);
}

void PopUpRandomLevelStart::OnStartLevel() {
    if (IsClosing()) return;
    Close();
    // With nothing drawn there is no level to play: no life is spent.
    if (!targetLevel) return;
    SpendLifeAndSend(*targetLevel, [] {
        if (IngameUiLinks::hideLobbyBars) IngameUiLinks::hideLobbyBars();
        SceneController::SwitchScene(EnumSceneNames::Ingame_LandScape);
    });
}

// --- the max-level alert ------------------------------------------------------------------------

void PopUpMaxLevelAlert::OnCreated() {
    DefaultPopup::OnCreated();
    // One and a half screen heights up puts the start position above the view, from where the
    // popup drops to the centre.
    startPos = {0.0f, 1.5f * kPopupScreenHeight, 0.0f};
}

void PopUpMaxLevelAlert::PlayPopupInAnimation() {
    GetObject().SetActive(true);
    eng::Ref<PopUpMaxLevelAlert> self(*this);
    _inAnimation = eng::Sequence::Create().Append(
        eng::Tween::LocalMove(GetObject(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(eng::Ease::OutExpo));
    _inAnimation.OnComplete([self] {
        if (self) self->EnableButtons(true);
    });
}

void PopUpMaxLevelAlert::Play() {
    if (IsClosing()) return;
    // Set before Close so that anything the closing runs can already tell a play press from a
    // plain close. OnEnable clears it for the next showing.
    IsPlay = true;
    Close();
}

// --- the restart popup --------------------------------------------------------------------------

void PopUpLevelRestart::OnEnable() {
    LevelStartPopupBase::OnEnable();
    // The back key stays blocked while this popup is up; PlayPopupOutAnimation lifts the block
    // again.
    if (auto* back = BackButtonHandler::Instance()) back->BlockBackButton(true);
}

void PopUpLevelRestart::PlayPopupInAnimation() {
    GetObject().SetActive(true);
    GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Pushed aside and back again, this runs with no new on-enable: block the back key again.
    if (auto* back = BackButtonHandler::Instance()) back->BlockBackButton(true);
    const auto& record = LobbyToLevel().loadLevelData;
    OpenStaged();
    // Without a record the title and goal slots are left as they were, and the rest of the opening
    // still runs.
    if (record) {
        SetTitle(record->gid);
        collectData = LevelGoals(*record);
        UISetGoalIcons(*record);
    }
    CheckPartyTimeLoss();
    CheckNetworkForAd();
}

void PopUpLevelRestart::CheckPartyTimeLoss() {
    // The lobby popup tries the gain first; here the level has just been lost, so the loss plays
    // directly.
    if (partyCharacter) partyCharacter->PlayOnLossBooster();
}

eng::Sequence PopUpLevelRestart::PlayPopupOutAnimation() {
    if (auto* back = BackButtonHandler::Instance()) back->BlockBackButton(false);
    dicGoalData.clear();
    return SimplePopup::PlayPopupOutAnimation();
}

void PopUpLevelRestart::OnStartLevel() {
    if (IsClosing()) return;
    const auto& record = LobbyToLevel().loadLevelData;
    // The record's own number wins, because that is the level the scene will load again;
    // NowPlayLevel stands in when the store is empty.
    const int gid = record ? record->gid : GameGlobalData::NowPlayLevel;
    // The spend itself decides: the life system's cached unlimited time can still be running for
    // up to a second after the spend already finds it over.
    eng::Ref<PopUpLevelRestart> self(*this);
    // The popup stays open until the message completes, unlike the lobby popups, which close
    // first. If no life could be spent it is therefore still there beneath the life popup.
    const bool spent = SpendLifeAndSend(
        gid,
        [self] {
            if (self && !self->IsClosing()) self->Close();
            // The puzzle scene reloads itself by name: the scene controller would not switch to
            // the scene it is in.
            eng::World::LoadScene(SceneName(EnumSceneNames::Ingame_LandScape));
        },
        [] {
            // Counts one more lost level for the promotion. It sits in `spent`, so a press that
            // found no life adds nothing.
            if (CrossPromotionLinks::UpdateAdditionalConditionValue)
                CrossPromotionLinks::UpdateAdditionalConditionValue(CrossPromotionType::FailLobby, 1);
        });
    if (!spent) ShowLifePopup();
}

bool PopUpLevelRestart::BeforeAd() {
    LifeSystem* lives = LifeSystem::Instance();
    // Looks at the count without taking a life, so nobody watches an ad for a start they cannot
    // pay for. The life itself goes later, in OnStartLevel.
    if (!lives || lives->CurrentLifeCount() < 1) {
        ShowLifePopup();
        return false;
    }
    return true;
}

void PopUpLevelRestart::ParseGoalData(const std::string& goalData) {
    ReadOlderGoalData(Logger(), goalData, goalCodeTable, true, dicGoalData);
}

void PopUpLevelRestart::BtnCloseClickHandler() {
    if (IsClosing()) return;
    // Marks the close as the player's own, which OnPopupClosed needs in order to keep the closed
    // action.
    IsCloseCliecked = true;
    Close();
}

void PopUpLevelRestart::ShowLifePopup() { game::ShowLifePopup(false); }

void PopUpLevelRestart::OnPopupClosed() {
    // Closed by a restart, the popup must not run the action meant for leaving, so it is dropped
    // before the base class handles the closing. The flag is reset last, for the next showing.
    if (!IsCloseCliecked) SetPopupClosedAction({});
    DefaultPopup::OnPopupClosed();
    IsCloseCliecked = false;
}

} // namespace game
