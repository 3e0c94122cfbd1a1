/*
 * Runs cross promotion against a small loopback server: the form request goes out, the JSON answer
 * is parsed, the pictures are fetched, and condition bits record what has arrived. Those bits,
 * together with a value per place, decide whether a promotion may be shown there. The server has
 * an icon but no banner, so tests that need the banner set its bit by hand. The last test carries
 * a promotion on to the popup, the link opener and the attribution events.
 */
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/http_client.h"
#include "engine/render/texture.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/ads/cross_promotion.h"
#include "platform/attribution.h"
#include "platform/url_opener.h"
#include "services_fixture.h"
#include "tiny_http_server.h"

#include <chrono>
#include <thread>

using namespace game;

namespace {

class CrossPromotionTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Pumps the HTTP client in the network phase of each frame, so that stepping frames is
        // what moves requests along.
        eng::World::AddPhaseHook(eng::FramePhase::Network, [] { eng::HttpClient::Shared().Pump(); });
        eng::Image dot;
        dot.width = dot.height = 2;
        // Two by two pixels of four bytes each make the 16 bytes.
        dot.rgba.assign(16, 200);
        std::string path = (dataFolder_ / "dot.png").string();
        // Going through a file gives the server the bytes of a real PNG, which the downloaded icon
        // has to be.
        ASSERT_TRUE(eng::SavePng(dot, path));
        png = eng::ReadFile(path).value_or("");
        server.SetBody("/icon.png", png);
        cp = eng::Object::Create("DoNotDestroyObjects_Init")->Add<CrossPromotionForMaroviaLife>();
    }
    // Frames, with real time for the loopback server, until `done` or two seconds.
    void Until(const std::function<bool()>& done) {
        // 400 passes of 5 ms give the two seconds. The condition is tested before each pass, so
        // one that already holds costs no frame. Running out of time is not reported here, and the
        // caller's own expectations have to notice it.
        for (int i = 0; i < 400 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Works in stages: the server gets its answer, the request is sent, the first wait lasts until
    // the lowest condition bit shows the answer was taken in, and the last one until the icon is
    // there.
    void Answer(const std::string& json) {
        server.SetBody("/common/api.php", json);
        cp->RequestCrossPromotionInfo(server.Url("/common/api.php"), "kvn", "get_xpm_info");
        Until([&] { return server.Requests().size() >= 1 && (cp->conditionManager->currentCondition & 1); });
        Run(0.5);
        Until([&] { return (cp->conditionManager->currentCondition & CP_IconImageReady) != 0; });
    }
    // Each raw string stops inside an open JSON quote, and the addresses are spliced in without
    // escaping. A url holding a quote or a backslash would break the JSON.
    std::string Promotion(const std::string& url = "https://games.example/app?id=7") {
        return R"({"success":true,"data":{"app_id":3,"app_nick":"kvn","target_app_id":9,
            "show_lobby_icon_on":1,"show_life_zero_on":1,"show_fail_lobby_on":1,"url":")" +
               url + R"(","banner_image":")" + server.Url("/banner.png") + R"(","icon_image":")" +
               server.Url("/icon.png") + R"("}})";
    }
    TinyHttpServer server;
    std::string png;
    CrossPromotionForMaroviaLife* cp = nullptr;
};

TEST_F(CrossPromotionTest, TheRequestIsAFormWithDeviceKeyAndCommand) {
    cp->RequestCrossPromotionInfo(server.Url("/common/api.php"), "kvn", "get_xpm_info");
    Until([&] { return !server.Requests().empty(); });
    // Taken only after the wait above has seen a request, since the server answers on its own
    // time.
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/common/api.php");
    EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, "device=android&app_key=kvn&cmd=get_xpm_info");
}

TEST_F(CrossPromotionTest, EachPlaceNeedsItsPictureAndItsCondition) {
    Answer(Promotion()); // the banner is missing on the server
    EXPECT_TRUE(eng::FileExists(dataFolder_ / "crossPromotion_icon.png"));
    // The icon alone is enough for the lobby, while the life popup also needs the banner, which
    // never arrived.
    EXPECT_TRUE(cp->IsReady(CrossPromotionType::LobbyIcon));
    EXPECT_FALSE(cp->IsReady(CrossPromotionType::LifeZero));
    std::string url;
    EXPECT_TRUE(cp->GetCrossPromotionImage("crossPromotion_icon.png", url));
    // The link already has a query, so the added parameters follow with an ampersand, and "kvn"
    // appears in upper case.
    EXPECT_EQ(url, "https://games.example/app?id=7&c=KVN&psid=KVN&psn=KVN");

    cp->conditionManager->currentCondition |= CP_BannerImageReady;
    // For this place the value must be zero: 0 makes it ready, 2 takes that back although both
    // pictures are still marked as there.
    cp->UpdateAdditionalConditionValue(CrossPromotionType::LifeZero, 0);
    EXPECT_TRUE(cp->IsReady(CrossPromotionType::LifeZero));
    cp->UpdateAdditionalConditionValue(CrossPromotionType::LifeZero, 2);
    EXPECT_FALSE(cp->IsReady(CrossPromotionType::LifeZero));
    cp->UpdateAdditionalConditionValue(CrossPromotionType::FailLobby, 1);
    EXPECT_TRUE(cp->IsReady(CrossPromotionType::FailLobby));
    EXPECT_FALSE(cp->IsReady(CrossPromotionType::FailLobby)); // the test consumed the mark
}

TEST_F(CrossPromotionTest, AnswersWithoutUsableDataMeanNoPromotion) {
    // Four ways to be unusable: no data at all, text that is not JSON, a refusal with empty data,
    // and data that is not an object.
    for (const char* body : {R"({"success":true})", "<html>busy</html>", R"({"success":false,"data":{}})",
                             R"({"success":true,"data":"x"})"}) {
        EXPECT_FALSE(ParseCrosspromotionResponse(body)) << body;
    }
    // The same kind of answer, now through the whole request path, must leave every condition bit
    // unset.
    server.SetBody("/common/api.php", R"({"success":true})");
    cp->RequestCrossPromotionInfo(server.Url("/common/api.php"), "kvn", "get_xpm_info");
    Until([&] { return !server.Requests().empty(); });
    Run(0.5);
    EXPECT_EQ(cp->conditionManager->currentCondition, 0);
    EXPECT_FALSE(cp->IsReady(CrossPromotionType::LobbyIcon));
    EXPECT_FALSE(VK_CrossPromotionBase::IsReadyAt(CrossPromotionType::LifeZero));
    // The static entry points look for a component that is gone after this step, and have to cope
    // with finding none.
    cp->GetObject().Destroy();
    Step();
    VK_CrossPromotionBase::UpdateValueAt(CrossPromotionType::LifeZero, 0); // no component: nothing
    EXPECT_FALSE(VK_CrossPromotionBase::IsReadyAt(CrossPromotionType::LifeZero));
}

TEST_F(CrossPromotionTest, APopupTapOpensOnlyAWebOrStoreLinkFromTheServer) {
    RegisterCrossPromotionTemplates();
    BuildPopupLibrary(eng::ui::Canvas());
    for (const std::string& link :
         {std::string("javascript:alert(1)?x=1"), std::string("https://games.example/app?id=7")}) {
        Answer(Promotion(link));
        // The banner bit and a value of zero are both needed before the life popup agrees to show.
        cp->conditionManager->currentCondition |= CP_BannerImageReady;
        cp->UpdateAdditionalConditionValue(CrossPromotionType::LifeZero, 0);
        ASSERT_TRUE(ShowCrossPromotionPopupIfReady(CrossPromotionType::LifeZero));
        Run(1.0);
        auto* popup = dynamic_cast<VK_CrossPromotionPopup*>(PopupManager::Instance().GetActivePopup());
        ASSERT_NE(popup, nullptr);
        // Called directly in place of a tap on the popup.
        popup->OnOpen();
        Run(1.0);
    }
    const auto& opener = platform::DesktopUrlOpener::Current();
    ASSERT_EQ(opener.Refused().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(opener.Refused()[0].rfind("javascript:", 0), 0u);
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0].url, "https://games.example/app?id=7&c=KVN&psid=KVN&psn=KVN");
    std::vector<std::string> names;
    for (const auto& e : platform::DesktopAttribution::Current().Events())
        names.push_back(e.name);
    // The click is reported in both rounds, also for the refused link, so it counts taps and not
    // opened pages.
    EXPECT_EQ(names, (std::vector<std::string>{"af_Life0_Popup", "af_Life0_Popup_Click", "af_Life0_Popup",
                                               "af_Life0_Popup_Click"}));
}

} // namespace
