// Pictures of the option popups, the forced update, the age gate and the promotion banner over a dimmed scene
// at the narrowest and widest shapes the game supports, drawn with the packaged art. The PNGs land in the
// test's temporary folder (or in $GABLEMOOR_SHOTS) for a look.
#include "engine/io/folders.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/text_input.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/agegate/google_family_policy_manager.h"
#include "game/services/options/option_popup.h"
#include "game/services/options/update_popups.h"
#include "options_fixture.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <filesystem>

using namespace game;

namespace {

struct Shape {
    const char* name;
    int w, h;
};

using test_support::ShotPath;

class ServicePopupLook : public ServicePopupTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        Start(GetParam().w, GetParam().h);
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}})
            ->SetAsFirstSibling();
        Player(/*music*/ false, /*effects*/ true);
    }
    void Shot(const std::string& name) {
        ASSERT_TRUE(harness->Capture(ShotPath(name + "_" + GetParam().name)));
    }
};

TEST_P(ServicePopupLook, OptionPopups) {
    ASSERT_NE(PopupManager::Instance().ShowPopup("OptionPopup", false), nullptr);
    harness->Run(1.0f);
    Shot("option_lobby");
    PopupManager::Instance().ClearAll();
    harness->Step();
    ASSERT_NE(PopupManager::Instance().ShowPopup("IngameOptionPopUp", false), nullptr);
    harness->Run(1.0f);
    Shot("option_ingame");
    // The pair at the foot is set in one size: "Keep playing" was shrunk below "Give up".
    auto text = [](const char* button) {
        eng::Object* b = eng::World::FindObject(button);
        eng::Object* label = b ? b->Find("Label") : nullptr;
        return label ? label->Get<eng::Label>() : nullptr;
    };
    eng::Label* leave = text("Exit");
    eng::Label* resume = text("Resume");
    ASSERT_TRUE(leave && resume);
    EXPECT_EQ(resume->Text(), "Keep playing");
    EXPECT_FLOAT_EQ(resume->AppliedFontSize(), leave->AppliedFontSize());
    // Within the rounding to whole pixels: not shrunk to fit.
    EXPECT_GT(resume->AppliedFontSize(), 0.95f * resume->fontSize) << "the longer text does not fit whole";
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

TEST_P(ServicePopupLook, ForcedUpdateAndReview) {
    ASSERT_NE(ForceUpdatePopup::Open(true, "Popup_ForceUpdate_Title", "Popup_ForceUpdate_Message",
                                     "https://example.org/"),
              nullptr);
    harness->Run(1.0f);
    Shot("force_update");
    PopupManager::Instance().ClearAll();
    harness->Step();
    ASSERT_NE(PopupManager::Instance().ShowPopup("ReviewPopup", false), nullptr);
    harness->Run(1.0f);
    Shot("review");
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

TEST_P(ServicePopupLook, AgeGate) {
    GoogleFamilyPolicyManager::CheckGoogleFamilyPolicy("s", "a", {});
    harness->Run(0.5f);
    Shot("age_gate_empty");
    auto* popup = eng::World::FindActive<GoogleFamilyPolicyPopup>();
    ASSERT_NE(popup, nullptr);
    popup->ageInput->SetText("12");
    harness->Run(0.2f);
    Shot("age_gate_typed");
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

TEST_P(ServicePopupLook, CrossPromotionBanner) {
    // The banner the local server hands out, as the download would have stored it.
    auto exe = std::filesystem::canonical("/proc/self/exe");
    std::filesystem::copy_file(exe.parent_path().parent_path() / "content" / "crosspromotion" / "banner.png",
                               eng::Folders::Data() / "crossPromotion_banner.png",
                               std::filesystem::copy_options::overwrite_existing);
    RegisterCrossPromotionTemplates();
    auto* cp = eng::Object::Create("DoNotDestroyObjects_Init")->Add<CrossPromotionForMaroviaLife>();
    cp->myAppKey = "kvn";
    cp->currentCrossPromotionData.emplace();
    cp->currentCrossPromotionData->url = "https://games.example/app?id=2";
    cp->conditionManager->SetConditionValue(CP_BannerImageReady | 1);
    cp->conditionManager->AddCondition(CrossPromotionType::FailLobby);
    cp->UpdateAdditionalConditionValue(CrossPromotionType::FailLobby, 1);
    ASSERT_TRUE(ShowCrossPromotionPopupIfReady(CrossPromotionType::FailLobby));
    harness->Run(1.0f);
    Shot("cross_promotion");
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServicePopupLook,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"16x9", 1280, 720},
                                           Shape{"20x9", 1280, 576}),
                         [](const auto& info) { return std::string("S") + info.param.name; });

} // namespace
