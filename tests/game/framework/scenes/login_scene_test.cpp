// The start-up and title scenes against the real local server (up, down, or with an old
// account), with the packaged art, terms and first-start files.
#include "engine/app/headless.h"
#include "engine/audio/audio.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scenes/init_scene.h"
#include "game/framework/scenes/init_scene_view.h"
#include "game/framework/scenes/login_scene.h"
#include "game/framework/scenes/login_scene_view.h"
#include "game/framework/ui/design_fit.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/data/game_info.h"
#include "game/services/ads/cross_promotion.h"
#include "net/net_test_fixture.h"
#include "platform/url_opener.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// Following the link to the running program makes the paths independent of the working directory.
fs::path BinDir() { return fs::canonical("/proc/self/exe").parent_path(); }
fs::path ContentDir() { return BinDir().parent_path() / "content"; }
// build/<preset>/bin -> the source tree's assets.
fs::path SourceAssets() { return BinDir().parent_path().parent_path().parent_path() / "assets"; }

// Sets up the art, sounds, texts and scenes that the login needs, on top of the network fixture.
// It starts no server itself: each test picks a normal one, one with a changed version answer, or
// none, and does so before entering the login so that the first requests already meet that choice.
class LoginSceneTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_GE(eng::SpriteAtlas::Load((ContentDir() / "art").string()), 0);
        eng::Audio::UseBackend(std::make_unique<eng::RecordingAudio>());
        std::ifstream catalogue(ContentDir() / "sound" / "sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        eng::Audio::LoadCatalog(text, (ContentDir() / "sound").string());
        eng::World::SetErrorSink([this](std::string_view s) { engineErrors.emplace_back(s); });
        SharedLog::AddListener([this](LogLevel level, const std::string& line, const std::string&) {
            if (level == LogLevel::Error) errorLines.push_back(line);
        });
        platform::Device::SetAdvertisingId("ad-test");
        LocalizationText::Init();
        // The counters tell a first build from a rebuild: a restart is seen as loginBuilt going
        // from 1 to 2.
        eng::World::RegisterScene("_1_Login", [this] {
            ++loginBuilt;
            BuildLoginScene();
        });
        // The lobby here is one bare object. Nothing in it acts on what the login leaves behind,
        // so a test can still see the shown blocker after the switch.
        eng::World::RegisterScene("_2_Lobby", [this] {
            ++lobbyBuilt;
            eng::Object::Create("Lobby");
        });
        // The start-up scene does not run in most of these tests, so the version number it would
        // work out is set here.
        DefineValues::Version = InitScene::VersionNumber(platform::Device::AppVersion());
    }
    void TearDown() override {
        // The sink captures this fixture and writes to its vector, so it is taken off before the
        // rest is torn down.
        eng::World::SetErrorSink(nullptr);
        NetTest::TearDown();
        eng::Audio::UseBackend(nullptr);
        eng::SpriteAtlas::Clear();
    }

    // The server over a copy of the game's tables, with the version answer replaced.
    void StartServerWithVersion(const nlohmann::json& version) {
        // The tables are copied below the test's own root, so replacing version.json leaves the
        // source tree as it was.
        fs::path assets = root_ / "assets";
        fs::create_directories(assets);
        fs::copy(SourceAssets() / "tables", assets / "tables", fs::copy_options::recursive);
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the server is started.
        std::ofstream(assets / "tables" / "version.json") << version.dump();
        fs::path exe = BinDir() / "gablemoor-server";
        std::vector<std::string> args = {
            exe.string(),          "--db",      (root_ / "server.sqlite").string(), "--port",
            std::to_string(port_), "--content", (root_ / "content").string(),       "--assets",
            assets.string()};
        std::vector<char*> argv;
        // The pointers refer to the characters held in args, so args must not be changed or go out
        // of scope before the spawn. The list has to end with a null pointer.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number directly, with 0 for success, and stores the process
        // id in server_.
        ASSERT_EQ(::posix_spawn(&server_, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        // The spawn returns before the server listens. Up to 500 tries with 10 ms between them
        // give it about five seconds, and the check after the loop fails the test if it still does
        // not answer.
        for (int i = 0; i < 500 && !PortAnswers(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(PortAnswers(port_));
    }

    // A cached user file (the packaged one) with this player id.
    void CacheUser(const std::string& tvUid) {
        // Only the player id is changed and the rest of the packaged user is kept, in its key
        // order. Tests call this before entering the login, so that the file is there when the
        // scene starts.
        std::ifstream in(ContentDir() / "KestranyLife" / DefineValues::DEF_UserInfoCacheFileName);
        nlohmann::ordered_json user = nlohmann::ordered_json::parse(in);
        user["myInfo"]["tv_uid"] = tvUid;
        std::ofstream(root_ / "data" / DefineValues::DEF_UserInfoCacheFileName) << user.dump();
    }

    static LoginScene* Login() { return eng::World::FindActive<LoginScene>(); }
    // The button may be active itself while its group is hidden, so the test is on the whole
    // parent chain. With no login scene, as in the middle of a restart, the answer is false.
    static bool StartShown() {
        LoginScene* login = Login();
        return login && login->startButton && login->startButton->ActiveInHierarchy();
    }
    static bool InLobby() {
        // The scene name alone is not enough: the controller reports the target from its reset
        // step, before the load has ended.
        return SceneController::ThisSceneName() == EnumSceneNames::_2_Lobby &&
               !SceneController::IsSwitching();
    }
    // A press of the start button as the player makes it.
    static void PressStart() {
        auto* button = Login()->startButton->Get<eng::Button>();
        ASSERT_NE(button, nullptr);
        // Invoking the listeners directly skips the hit test, so neither the button's place on
        // screen nor anything drawn over it matters.
        button->onClick.Invoke();
    }
    void EnterLogin() {
        SceneController::SwitchScene(EnumSceneNames::_1_Login);
        ASSERT_TRUE(RunUntil([] { return Login() != nullptr; }, 2));
    }

    std::vector<std::string> engineErrors, errorLines;
    int loginBuilt = 0, lobbyBuilt = 0;
};

// The title at 4:3, 16:9 and 20:9: the fence stands whole on screen, and the name keeps off the
// cottage's roof. Drawn once so that the title's pictures are decoded.
TEST(TitleLook, TheFenceStaysInViewAndTheNameOffTheRoofAtEveryShape) {
    struct Shape {
        const char* name;
        int w, h;
    };
    for (const Shape& shape : {Shape{"4:3", 1024, 768}, Shape{"16:9", 1280, 720}, Shape{"20:9", 1400, 630}}) {
        SCOPED_TRACE(shape.name);
        // Each shape builds the title in an emptied world, so that objects laid out for the
        // previous shape are not found by name.
        eng::World::ResetAll();
        ASSERT_GE(eng::SpriteAtlas::Load((ContentDir() / "art").string()), 0);
        eng::Headless headless(shape.w, shape.h);
        eng::Screen::SetSize(shape.w, shape.h);
        BuildLoginScene();
        for (auto* layout : eng::World::FindAllActive<ShortScreenLayout>())
            layout->Apply(); // as the first frame does
        headless.Draw();
        eng::Object* canvas = eng::World::FindObject("Canvas");
        ASSERT_TRUE(canvas);
        auto* picture = canvas->Require("Title")->Get<eng::Sprite>();
        auto* logo = canvas->Require("Logo")->Get<eng::Sprite>();
        // A point of the 1920 x 1440 picture, in screen pixels from the top left.
        auto q = picture->ScreenQuad();
        // The smallest and largest of the four corners give the bounding box whatever order the
        // quad lists them in.
        const glm::vec2 topLeft = glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
        const glm::vec2 bottomRight = glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3]));
        // Scales a picture point into that box: (960, 720) lands on its centre, and y = 1255 lies
        // at about 87 percent of its height.
        auto at = [&](float x, float y) {
            return topLeft + (bottomRight - topLeft) * glm::vec2(x / 1920.0f, y / 1440.0f);
        };
        EXPECT_LE(at(0.0f, 1255.0f).y, static_cast<float>(shape.h)) << "the fence's feet are cut";
        logo->GetObject().SetLocalScale(1.0f); // as it rests once it has dropped in
        logo->alphaHitTest = true;
        logo->alphaHitMinimum = 0.5f; // the name itself, not its soft shadow
        int drawn = 0;
        // Samples a grid of ten by ten points over the name's box. If the picture were not decoded
        // and no point ever hit, the roof checks below would pass without testing anything, so
        // more than ten hits are demanded first.
        for (float x = 0.05f; x < 1.0f; x += 0.1f)
            for (float y = 0.05f; y < 1.0f; y += 0.1f) {
                auto l = logo->ScreenQuad();
                glm::vec2 lo = glm::min(glm::min(l[0], l[1]), glm::min(l[2], l[3]));
                glm::vec2 hi = glm::max(glm::max(l[0], l[1]), glm::max(l[2], l[3]));
                drawn += logo->HitTest(lo + (hi - lo) * glm::vec2(x, y)) ? 1 : 0;
            }
        ASSERT_GT(drawn, 10) << "the name's picture is read";
        // The big gable's left slope, from its eave to its peak.
        for (int i = 0; i <= 40; ++i) {
            // Walks 41 points from (1130, 790) to (1350, 520) in picture units. At i = 20, t is
            // 0.5 and the point is (1240, 655).
            const float t = static_cast<float>(i) / 40.0f;
            EXPECT_FALSE(logo->HitTest(at(1130.0f + 220.0f * t, 790.0f - 270.0f * t)))
                << "the name runs into the roof at " << t;
        }
    }
    eng::World::ResetAll();
    eng::SpriteAtlas::Clear();
}

// Everything but digits is dropped and the rest is read as one number, so "v1.0-rc2" gives 1, 0, 2
// and thus 102, and an empty string gives 0. The parts are not padded, which is why a two-digit
// middle part outweighs a higher first part.
TEST(VersionNumber, DigitsRunTogether) {
    struct Case {
        const char* version;
        int number;
    } cases[] = {{"1.10.2", 1102}, {"1.2.3", 123}, {"2.0.15", 2015}, {"2.0.0", 200},
                 {"7", 7},         {"", 0},        {"v1.0-rc2", 102}};
    for (const Case& c : cases)
        EXPECT_EQ(InitScene::VersionNumber(c.version), c.number) << c.version;
    // 1.10.2 is above 2.0.0, as the server compares them.
    EXPECT_GT(InitScene::VersionNumber("1.10.2"), InitScene::VersionNumber("2.0.0"));
}

TEST(UpdateLink, OnlyWebAndStoreAddressesAreHandedOn) {
    eng::World::ResetAll();
    struct Case {
        const char* link;
        bool kept;
    } cases[] = {{"https://example.org/gablemoor", true},
                 {"http://127.0.0.1:8931/update", true},
                 {"market://details?id=org.gablemoor", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.org/a b;rm -rf ~", false},
                 {"/usr/bin/xterm", false}};
    for (const Case& c : cases) {
        VersionInfoRecord info;
        info.version = 999;
        info.force_update = 1;
        info.link = c.link;
        ForceUpdateRequest r = LoginScene::UpdateRequestOf(info);
        // Refusing the link empties only the link. The request stays forced, so the player is
        // still told to update.
        EXPECT_TRUE(r.forced);
        // The address with a space and more text behind it shows that a good beginning is not
        // enough, and that the link is dropped whole, not cut short.
        EXPECT_EQ(r.link, c.kept ? std::string(c.link) : std::string()) << c.link;
    }
    eng::World::ResetAll();
}

TEST_F(LoginSceneTest, StartButtonWaitsForEveryReadinessConditionAndThePressStartsTheLogin) {
    bool manifestReady = false;
    // The hook reads the local flag by reference each time it is asked, so the test can hold
    // readiness back and release it later.
    LoginSceneHooks::isBundleManagerReady = [&] { return manifestReady; };
    StartServer(); // the version check answers
    EnterLogin();
    LoginScene* login = Login();
    EXPECT_FALSE(login->buttonGroup->ActiveSelf()) << "the group starts hidden";

    ASSERT_TRUE(RunUntil([&] { return Login()->beforeLoginFlag == LoginScene::ReadyToLogin; }));
    EXPECT_EQ(Login()->adID, "ad-test");
    // The extra frames show that the button is really held back and not just one frame late.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(StartShown()) << "all three bits, but the manifest is not ready";
    EXPECT_FALSE(Login()->IsReadyToLogin());

    // After 2.4 s the group shows, and, not being ready, the blocker covers it.
    ASSERT_TRUE(RunUntil([&] { return Login()->buttonGroup->ActiveSelf(); }, 5));
    EXPECT_TRUE(UILoadingBlocker::Instance()->IsShown());

    manifestReady = true;
    // One frame is enough, because readiness is asked for again while the scene runs. The same
    // frame shows the button and takes the blocker away.
    Step();
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(UILoadingBlocker::Instance()->IsShown());

    // Only the exact value 19 is ready: the unused bit 4 or the press alone is not.
    for (int flags : {0, 1, 2, 16, 3, 17, 18, 19 | 4, 27}) {
        // The values 3, 17 and 18 each lack one of the three bits of 19, while 23 and 27 hold all
        // three and one more. A mask test would accept those last two, so the comparison has to be
        // for equality.
        Login()->beforeLoginFlag = flags;
        EXPECT_FALSE(Login()->IsReadyToLogin()) << flags;
    }
    // The loop left 27 in the flag, so the ready value is put back before the press.
    Login()->beforeLoginFlag = LoginScene::ReadyToLogin;
    EXPECT_FALSE(Login()->IsLoginStarted());
    PressStart();
    // The press itself only changes the flag. The login starts when the scene next looks at it,
    // which takes the step below.
    EXPECT_EQ(Login()->beforeLoginFlag, LoginScene::MoveToLobby);
    Step();
    EXPECT_TRUE(Login()->IsLoginStarted()) << "the next check starts the login";
}

TEST_F(LoginSceneTest, LoginWithTheServerReachesTheLobbyAndKeepsTheLoginObject) {
    std::vector<int> bundleAsked;
    LoginSceneHooks::loadEpisodeBundle = [&](int code, std::function<void(float)> progress,
                                             std::function<void(bool)> done) {
        // The hook answers within the call, so the login has to cope with progress and completion
        // arriving before the request returns.
        bundleAsked.push_back(code);
        progress(0.5f);
        progress(0.999f);
        done(true);
    };
    StartServer();
    EnterLogin();
    ASSERT_TRUE(RunUntil(StartShown));
    EXPECT_EQ(Login()->versionText->Text(), "Ver. " + platform::Device::AppVersion());
    // The reference turns false once its object is destroyed, so it can tell after the switch
    // whether the login was kept.
    eng::Ref<LoginScene> login(Login());
    PressStart();
    ASSERT_TRUE(RunUntil(InLobby));
    EXPECT_EQ(lobbyBuilt, 1);

    ASSERT_TRUE(login) << "kept across the switch, for the lobby to close the blocker";
    EXPECT_TRUE(UILoadingBlocker::Instance()->IsShown()) << "the lobby closes it, not the login";
    EXPECT_TRUE(DataManager::IsFirstLobbyOnThisSession);
    EXPECT_EQ(login->currentLoadedEpisodeTypeCount, 2);
    ASSERT_NE(DataManager::MyInfo(), nullptr);
    EXPECT_FALSE(DataManager::GetTVUID().empty()) << "the server's account";
    EXPECT_GT(GameOptionInfo::MaxLevel, 0) << "the server's option table was applied";
    // Comparing with a list of one checks two things: the bundle was asked for exactly once, and
    // for the current episode.
    EXPECT_EQ(bundleAsked, std::vector<int>{DataManager::EpisodeProgress()->currentEpisodeCode});
    EXPECT_TRUE(NetworkClient::Instance()->IsPumpRunning());
}

TEST_F(LoginSceneTest, ServerDownStillReachesTheLobbyFromTheCache) {
    // No server is started in this test, so the id that reaches the lobby can only come from this
    // file.
    CacheUser("gm-cached-7");
    // No bundle for the current episode: the first career episode is used.
    LoginSceneHooks::loadEpisodeBundle = [](int, std::function<void(float)>, std::function<void(bool)> done) {
        done(false);
    };
    EnterLogin();
    ASSERT_TRUE(RunUntil(StartShown));
    // The id text is waited for on its own, as the start button being shown does not promise that
    // it is filled in.
    ASSERT_TRUE(RunUntil([] { return !Login()->tvuidText->Text().empty(); }));
    EXPECT_EQ(Login()->tvuidText->Text(), "uid: gm-cached-7");
    PressStart();
    ASSERT_TRUE(RunUntil(InLobby));
    EXPECT_EQ(DataManager::GetTVUID(), "gm-cached-7");
    EXPECT_EQ(DataManager::EpisodeProgress()->currentEpisodeCode, LoginScene::kFallbackCareerEpisodeCode);
}

TEST_F(LoginSceneTest, RestartOnAnUnknownAccountLoadsTheLoginAgain) {
    StartServer();
    CacheUser("gm-nobody-on-this-server"); // the server answers 401
    EnterLogin();
    ASSERT_EQ(loginBuilt, 1);
    ASSERT_TRUE(RunUntil(StartShown));
    eng::Ref<LoginScene> first(Login());
    PressStart();
    // The build counter rises while the load is still being finished, so the end of the switch is
    // waited for as well.
    ASSERT_TRUE(RunUntil([&] { return loginBuilt == 2 && !SceneController::IsSwitching(); }));
    EXPECT_FALSE(first) << "a fresh login scene";
    // A press carried over from the old scene would start the login without the player.
    EXPECT_EQ(Login()->beforeLoginFlag & LoginScene::StartButtonClicked, 0);
    EXPECT_FALSE(fs::exists(root_ / "data" / DefineValues::DEF_UserInfoCacheFileName))
        << "the user file is gone";
    EXPECT_EQ(eng::World::FindAllActive<UILoadingBlocker>().size(), 1u) << "one blocker after the restart";

    // The fresh login starts from the packaged user and gets a new account.
    ASSERT_TRUE(RunUntil(StartShown));
    // The press looks the login up again, since the object behind the first one is gone.
    PressStart();
    ASSERT_TRUE(RunUntil(InLobby));
    EXPECT_NE(DataManager::GetTVUID(), "gm-nobody-on-this-server");
    EXPECT_FALSE(DataManager::GetTVUID().empty());
}

TEST_F(LoginSceneTest, ForcedUpdateIgnoresTheBackKeyAndARefusedLinkIsNeverHandedOn) {
    // The popup is made from a template registered under this name. The default popup type is
    // enough here, because the hook below receives the content and no texts or buttons are needed.
    eng::World::RegisterTemplate("ForceUpdatePopup", [](eng::Object& root) {
        root.Rect().sizeDelta = {800.0f, 600.0f};
        root.Add<DefaultPopup>()->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    });
    std::vector<ForceUpdateRequest> requests;
    LoginSceneHooks::initForceUpdatePopup = [&](PopupBase&, const ForceUpdateRequest& r) {
        requests.push_back(r);
    };
    // A version one above the running one is the smallest that calls for an update, and the force
    // flag makes it binding.
    StartServerWithVersion({{"version", DefineValues::Version + 1},
                            {"force_update", 1},
                            {"title", "Popup_ForceUpdate_Title"},
                            {"message", "Popup_ForceUpdate_Title"},
                            {"link", "file:///etc/passwd"},
                            {"lang_en_ver", 1},
                            {"bundle_ver", 3}});
    EnterLogin();
    // The login goes on underneath: the start button shows, and its blocker close frees the key.
    ASSERT_TRUE(RunUntil(StartShown));
    // The login carried on to the start button, yet the update was asked for only once.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].forced);
    EXPECT_EQ(requests[0].title, "Popup_ForceUpdate_Title");
    EXPECT_EQ(requests[0].link, "") << "not a web or store address";
    EXPECT_TRUE(platform::DesktopUrlOpener::Current().Opened().empty());
    EXPECT_EQ(GlobalFunctions::AssetBundleVersion(), 3);

    // The back key has to be live here, otherwise the presses below would prove nothing.
    BackButtonHandler::Instance()->StartBackButtonEvent(); // as after a restart
    for (int i = 0; i < 40; ++i)
        Step();
    ASSERT_NE(PopupManager::Instance().GetActivePopup(), nullptr);
    // Only the beginning of the name is compared, so a suffix on the created object does not
    // matter.
    ASSERT_EQ(PopupManager::Instance().GetActivePopup()->Name().rfind("ForceUpdatePopup", 0), 0u);
    // Each press gets 30 frames to take effect, so a close that it had set off would show in the
    // checks below.
    for (int press = 0; press < 3; ++press) {
        eng::Input::InjectKey(eng::Key::Back);
        for (int i = 0; i < 30; ++i)
            Step();
    }
    PopupBase* current = PopupManager::Instance().GetActivePopup();
    ASSERT_NE(current, nullptr) << "the back key closed the forced update";
    EXPECT_EQ(current->Name().rfind("ForceUpdatePopup", 0), 0u);
    // A popup that is sliding out could still be the active one, so a close under way is ruled out
    // separately.
    EXPECT_FALSE(current->IsClosing());
}

TEST_F(LoginSceneTest, StartUpSceneKeepsItsObjectsAndHandsOverToTheLogin) {
    // The fixture has already filled the world. It is emptied so that the kept objects found later
    // come from the start-up scene, and the art, server address and scenes are then set again.
    eng::World::ResetAll();
    eng::SpriteAtlas::Load((ContentDir() / "art").string());
    NetworkClient::SetServerBase("http://127.0.0.1:" + std::to_string(port_));
    eng::World::RegisterScene("_0_Init", &BuildInitScene);
    eng::World::RegisterScene("_1_Login", [this] {
        ++loginBuilt;
        BuildLoginScene();
    });
    // Zero undoes the value from the fixture, so the version checked below must have been set by
    // the start-up scene.
    DefineValues::Version = 0;
    StartServer(); // it also answers the cross-promotion request
    // The address is static and is set before the scene loads, so that the request made on the way
    // goes to the local server. It is cleared at the end for the tests that follow.
    InitScene::CommonApiUrl = "http://127.0.0.1:" + std::to_string(port_) + "/common/api.php";
    eng::World::LoadScene("_0_Init");
    // Nothing is pressed here: the start-up scene has to ask for the switch to the login by
    // itself.
    ASSERT_TRUE(RunUntil([&] { return loginBuilt == 1 && !SceneController::IsSwitching(); }));
    EXPECT_EQ(DefineValues::Version, InitScene::VersionNumber(platform::Device::AppVersion()));
    EXPECT_GT(DefineValues::Version, 0);
    for (const char* name :
         {"DoNotDestroyObjects_Init_SceneController", "DoNotDestroyObjects_Init_CrashManager",
          "DoNotDestroyObjects_Init_LocaleManager", "DoNotDestroyObjects_Init_NetworkClient",
          "DoNotDestroyObjects_Init_CrossPromotion"})
        EXPECT_NE(eng::World::FindObject(name), nullptr) << name;
    // The campaigns asked for on the way arrive on the kept cross-promotion object.
    EXPECT_TRUE(RunUntil(
        [] {
            VK_CrossPromotionBase* promotion = VK_CrossPromotionBase::Instance();
            return promotion && promotion->currentCrossPromotionData.has_value();
        },
        3));
    EXPECT_EQ(eng::World::FindObject("InitScene"), nullptr) << "the start-up scene is left";
    EXPECT_TRUE(LocalizationText::IsInitialized());
    EXPECT_FALSE(LocalizationText::GetText("Login_Start").empty());

    // A restart keeps the start-up objects and loses the rest of the kept set.
    SceneController::ResetAndRestartGame();
    ASSERT_TRUE(RunUntil([&] { return loginBuilt == 2 && !SceneController::IsSwitching(); }));
    EXPECT_NE(eng::World::FindObject("DoNotDestroyObjects_Init_NetworkClient"), nullptr);
    // The count is checked as well as the presence, since a restart that built the kept objects
    // again would leave two of them.
    EXPECT_EQ(eng::World::FindAllActive<NetworkClient>().size(), 1u);
    EXPECT_EQ(eng::World::FindAllActive<CrossPromotionForMaroviaLife>().size(), 1u);
    InitScene::CommonApiUrl.clear();
    EXPECT_EQ(eng::World::FindAllActive<UILoadingBlocker>().size(), 1u);
}

} // namespace
} // namespace game::test
