/*
 * Builds a bare lobby screen and drives it: the current level number goes onto a label, that
 * level's record is fetched over HTTP into the shared level data, and the start button leads to
 * the popup that begins play. BuildLobbyAutoTestScene must create the start-up objects first when
 * no SceneController exists, then record that in startedDirectly, which OnStart reads to decide
 * whether to register this scene with the controller. The fetch ends in a callback that may run
 * after the scene is gone, so callbacks hold an eng::Ref and test it. A small log view shares one
 * label with the button that sends the log.
 */
#include "game/lobby/scene/lobby_scene_auto_test.h"

#include "engine/io/json_record.h"
#include "engine/net/http_client.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/scenes/init_scene.h"
#include "game/framework/scenes/init_scene_view.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/lobby/windows/episode_select.h"
#include "game/net/data/game_info.h"
#include "game/net/network_client.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/support/debug_log_send_to_messenger.h"

#include <ctime>
#include <deque>

namespace game {

namespace {
// Percent-encodes each byte outside letters, digits and "-_.~" as two upper-case hex digits, high
// half first: '{' is 0x7B, so it becomes "%7B", and a space becomes "%20". The loop variable must
// stay unsigned: a negative char is not a valid argument for isalnum, and its shift would index
// outside the digit table. A multi-byte UTF-8 character gives one triple per byte.
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
// Gives the local day of the month, 1 to 31. The UTC offset is added to the clock before gmtime_r,
// which applies no time zone itself; localtime_r here would count the offset twice. With an offset
// of 7200, 23:30 UTC on the 4th becomes 01:30 on the 5th, so the result is 5.
int Today() {
    std::time_t t =
        static_cast<std::time_t>(eng::Time::WallSeconds() + double(eng::Time::UtcOffsetSeconds()));
    std::tm day{};
    gmtime_r(&t, &day);
    return day.tm_mday;
}
} // namespace

// The inner braces make nested JSON objects, so level 12 asks for the game_spec entry where gid is
// 12. The JSON text is encoded as a whole because it travels as the value of one form field, where
// a raw '&' or '+' would be read as form syntax.
std::string LobbySceneAutoTest::LevelCommand(int level) {
    eng::Json command = {
        {"cmd", "get_data"}, {"id", 0}, {"params", {{"table", "game_spec"}, {"where", {{"gid", level}}}}}};
    return "commands=" + UrlEncode(eng::JsonText(command));
}

void LobbySceneAutoTest::OnStart() {
    // Started directly as the first scene, the start-up scene's controller believes itself
    // there, and no login has read the data cache, started the ad service, bound the lives, read
    // the ad rules or started the network pump: all of that happens here, and leaving a level
    // comes back here.
    if (startedDirectly) {
        SceneController::StartedIn(EnumSceneNames::_2_Lobby_AutoTest);
        SceneController::UseAsLobby(EnumSceneNames::_2_Lobby_AutoTest);
    }
    // Data that is already loaded skips this whole block, so coming back from a level does not
    // repeat the set-up. InitAllData has to run first, since the option list below is read from
    // the data it prepares.
    if (DataManager* data = DataManager::Instance(); data && !data->IsReady()) {
        data->InitAllData();
        if (GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance())
            ads->InitAD(MEDIATION_TYPE::SDK_MEDIATION);
        if (GameInfoContainer* info = DataManager::GameInfo())
            GameOptionInfo::InitGameOption(info->optionList);
        LoginScene::BindLifeRecord();
        UserADLimitInfo::userAdLimitInfo().Init();
    }
    // The wait is inside the routine, so the rest of OnStart does not hang on unsent messages.
    eng::StartRoutine(*this, StartNetworkPump());
    BackButtonHandler::Instance()->StartBackButtonEvent();
    auto* user = DataManager::UserInfo();
    // Without user data the level is 0, and that value is both shown and requested.
    int level = user ? user->GetCurrentGameLevel() : 0;
    if (playLevelNo) playLevelNo->SetText(std::to_string(level));
    RequestLevel(level);
    if (auto* lives = LifeSystem::Instance()) lives->UpdateLifeInfo();
    if (auto* option = DataManager::LocalOption(); option && option->Option_BGM)
        AudioManager::PlayBGM("BGM_Title", true);
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    UserInfo* me = DataManager::MyInfo();
    // All the conditions must hold: not closed today, not bought, fewer than two level tries this
    // session, and either a level above 23 or a recorded move purchase. At level 23 the popup
    // needs boughtMove to be 1; from level 24 the level alone is enough.
    if (stats && me && Today() != stats->starter_back_last_close_day && stats->boughtStartPack != 1 &&
        stats->level_try_all_count_this_session < 2 &&
        (me->GetCurrentGameLevel() > 23 || stats->boughtMove == 1))
        PopupManager::Instance().ShowPopup("PopUpStaterPack", false);
}

// As the login does: the unsent messages of an earlier run go first.
eng::Routine LobbySceneAutoTest::StartNetworkPump() {
    co_await eng::WaitWhile([] { return NetworkClient::IsSyncingOfflineData(); });
    NetworkClient::StartNetworkThread();
}

// Returns before the record arrives; the answer is handled in the callback. A missing address, a
// failed request or a malformed answer is logged and leaves the stored level data as it was.
void LobbySceneAutoTest::RequestLevel(int level) {
    if (DevLevelServerAddress.empty()) {
        myLog.LogError("no development level server is set");
        return;
    }
    eng::Ref<LobbySceneAutoTest> self(this);
    eng::HttpClient::Shared().Post(
        DevLevelServerAddress, LevelCommand(level), {{"Content-Type", "application/x-www-form-urlencoded"}},
        [self](const eng::HttpResponse& r) {
            // The scene may have been destroyed while the request was under way, so this test
            // comes before any use of self.
            if (!self) return;
            auto json = r.Ok() ? eng::ParseJson(r.body) : std::nullopt;
            // The expected answer is an array whose first element holds "result". The order
            // matters: the null, array and empty tests must pass before element 0 is touched, so
            // an answer of [] stops at empty().
            if (!json || !json->is_array() || json->empty() || !(*json)[0].contains("result")) {
                self->myLog.LogError("the development level server gave no level");
                return;
            }
            LevelData level;
            // Only a record that ReadJson accepts replaces anything in the shared level data.
            if (eng::ReadJson((*json)[0]["result"], level))
                if (auto* levels = DataManager::LevelData()) levels->UpdateLevelData(level);
        });
}

void LobbySceneAutoTest::OnLevelStart() {
    BackButtonHandler::Instance()->ExecuteAll();
    if (LobbyScene::HasLives()) {
        PopupManager::Instance().ShowPopup("LevelStartPopup", true);
        return;
    }
    // With no lives left, the start popup waits for the bonus popup to close. The closing action
    // does not ask for lives again, and it captures nothing, so it does not depend on this
    // component still existing.
    if (auto* bonus = PopupManager::Instance().ShowPopup<DefaultPopup>("BonusLifePopup", true))
        bonus->SetPopupClosedAction([] { PopupManager::Instance().ShowPopup("LevelStartPopup", true); });
}

void LobbySceneAutoTest::OnOpenEpisodeSelect() {
    // The window is made on the first tap and kept, so Init runs once per window. If creation
    // fails, the reference stays null and the next tap tries again.
    if (!uiEpisodeSelectWindow) {
        eng::Object* made = eng::Object::Instantiate(prefEpisodeSelectWindow, ObjectPtr());
        if (!made || !(uiEpisodeSelectWindow = made->Get<UIEpisodeSelectWindow>())) return;
        uiEpisodeSelectWindow->Init();
    }
    myLog.Log("OnOpenEpisodeSelect");
    auto* career = DataManager::EpisodeProgress();
    eng::Ref<LobbySceneAutoTest> self(this);
    uiEpisodeSelectWindow->OpenEpisodeSelectWindow(career ? career->episodeProgressInfo
                                                          : std::vector<EpisodeProgressInfo>{},
                                                   [self](int no, int sub, bool user) {
                                                       // SwitchEpisode has an empty body in this class, so
                                                       // choosing an episode here does not change the level
                                                       // being played.
                                                       if (self) self->SwitchEpisode(no, sub, user);
                                                   });
}

void LobbySceneAutoTest::OnEpisodeLoadDone() {
    // Finding the login object means this is the first load after login. It is destroyed at the
    // end of the branch, so later loads skip the branch and the funnel event is not sent again for
    // the same login.
    if (eng::Object* login = eng::World::FindObject("LoginScene")) {
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("03. Loading Resources Finished");
        eng::Object::Destroy(login);
    }
    if (uiEpisodeSelectWindow && uiEpisodeSelectWindow->IsActiveAndEnabled())
        uiEpisodeSelectWindow->OnClose();
}

namespace {

// The last lines of the shared log, shown on a label while the scene lives.
class DebugLogLines : public eng::Component {
public:
    static constexpr std::size_t kShown = 5;
    eng::Ref<eng::Label> text;

protected:
    void OnCreated() override {
        eng::Ref<DebugLogLines> self(*this);
        listener_ = SharedLog::AddListener([self](LogLevel, const std::string& line, const std::string&) {
            // A line written while the label takes its text is not shown again.
            if (!self || self->showing_) return;
            self->showing_ = true;
            self->lines_.push_back(line);
            // When a sixth line arrives the queue briefly holds six, and the oldest is dropped
            // before the text is joined.
            if (self->lines_.size() > kShown) self->lines_.pop_front();
            std::string shown;
            for (const std::string& l : self->lines_)
                shown += (shown.empty() ? "" : "\n") + l;
            // The label is assigned only after Add returns, so it can still be null here. A line
            // logged before then stays in the queue and appears with the next one.
            if (self->text) self->text->SetText(shown);
            self->showing_ = false;
        });
    }
    // Uses the id kept from OnCreated; without this the shared log would go on holding a callback
    // for a component that is gone.
    void OnDestroyed() override { SharedLog::RemoveListener(listener_); }

private:
    std::deque<std::string> lines_;
    int listener_ = 0;
    bool showing_ = false;
};

} // namespace

void BuildLobbyAutoTestScene() {
    namespace ui = eng::ui;
    CreateMainCamera();
    // Opened as the process's first scene, nothing that the start-up scene makes is there yet.
    const bool startedDirectly = !eng::World::FindActive<SceneController>();
    // The flag is taken before this block because the objects built here would change the answer
    // of the search.
    if (startedDirectly) {
        BuildStartUpObjects();
        InitScene::StartUp();
    }
    eng::Object* canvas = ui::Canvas({.name = "Canvas"});
    auto* lobby = canvas->Add<LobbySceneAutoTest>();
    // Has to be set before OnStart runs, which reads it to register the scene as the lobby.
    lobby->startedDirectly = startedDirectly;
    ui::Fill(ui::Image(canvas, "ui_title_picture_heart", {.name = "Background"}));
    eng::Object* level = ui::Panel(canvas, {.name = "Level",
                                            .sprite = "ui_counter",
                                            .size = {360.0f, 110.0f},
                                            .pos = {0.0f, 200.0f},
                                            .takesTaps = false});
    // Left empty here; OnStart writes the level number.
    lobby->playLevelNo =
        ui::Label(level, "", {.name = "LevelNo", .stretch = true, .fontSize = 60.0f})->Get<eng::Label>();
    ui::Button(canvas, "Play",
               {.name = "Start",
                .size = {460.0f, 170.0f},
                .pos = {0.0f, -40.0f},
                .onClick = {lobby, &LobbySceneAutoTest::OnLevelStart},
                .fontSize = 76.0f,
                .icon = "icon_play"});
    ui::Button(canvas, "Houses",
               {.name = "EpisodeSelect",
                .sprite = "ui_button_orange_normal",
                .size = {340.0f, 120.0f},
                .pos = {0.0f, -240.0f},
                .onClick = {lobby, &LobbySceneAutoTest::OnOpenEpisodeSelect}});
    // The development log, and the button that posts it to the team's messenger.
    eng::Object* log = ui::Panel(canvas, {.name = "DebugLog",
                                          .sprite = "ui_panel_inner_normal",
                                          .size = {900.0f, 190.0f},
                                          .pos = {0.0f, 24.0f},
                                          .anchor = {0.5f, 0.0f},
                                          .pivot = {0.5f, 0.0f},
                                          .takesTaps = false});
    // One label serves two components: DebugLogLines writes the recent lines into it, and the
    // messenger component gets it as its LogString.
    auto* lines =
        ui::Label(log, "", {.name = "LogString", .stretch = true, .fontSize = 26.0f})->Get<eng::Label>();
    log->Add<DebugLogLines>()->text = lines;
    eng::Object* send = ui::Button(canvas, "Send log",
                                   {.name = "SendLog",
                                    .sprite = "ui_button_blue_normal",
                                    .size = {300.0f, 100.0f},
                                    .pos = {-40.0f, 40.0f},
                                    .anchor = {1.0f, 0.0f},
                                    .pivot = {1.0f, 0.0f},
                                    .fontSize = 40.0f});
    auto* messenger = send->Add<DebugLogSendToMessenger>();
    messenger->LogString = lines;
    // Bound after the button is made, because the messenger component lives on the button's own
    // object and cannot be named in its options.
    send->Get<eng::Button>()->onClick.Add(
        eng::Callback<>(messenger, &DebugLogSendToMessenger::OnPressSendToMessenger));
    // Sorting order 50 places the popups over the main canvas, whose order is left at its default.
    BuildPopupLibrary(ui::Canvas({.name = "PopupCanvas", .sortingOrder = 50}));
    // Searches instead of calling Instance(), which would make a blocker with nothing to show; one
    // that already exists is kept.
    if (!eng::World::FindActive<UILoadingBlocker>()) BuildLoadingBlocker();
}

} // namespace game
