// Every popup the library names is a template of the app with its popup class on the root, and a
// popup queued behind the one in front waits out of view until its turn.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/kit.h"
#include "game/framework/crash_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace game;

namespace {

// True when the object's screen rectangle overlaps the screen, even partly. An inactive object,
// one scaled to almost nothing on either axis, or one without a quad counts as out of view.
bool InView(const eng::Object& object) {
    if (!object.ActiveInHierarchy()) return false;
    glm::vec3 scale = object.LocalScale();
    if (std::abs(scale.x) < 1e-3f || std::abs(scale.y) < 1e-3f) return false;
    auto quad = eng::RectScreenQuad(object);
    if (quad.empty()) return false;
    // The bounds start from the first corner, which is why the empty quad has to be turned away
    // above.
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (glm::vec2 p : quad) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Strict comparisons leave out a rectangle that only touches an edge: on a screen 1280 wide,
    // one spanning x 1280 to 1900 fails minX < 1280 and is out of view.
    return maxX > 0.0f && minX < eng::Screen::Width() && maxY > 0.0f && minY < eng::Screen::Height();
}

} // namespace

// One popup stays in front for the whole loop, and each template in turn is queued behind it,
// checked and destroyed.
TEST(PopupTemplates, EachOfTheLibrarysPopupsIsMadeAndWaitsOutOfViewWhenQueued) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    eng::Object::Create("Main Camera")->Add<eng::Camera>();
    BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
    PopupManager& popups = PopupManager::Instance();
    // With false the popup comes to the front; the loop passes true, which queues it.
    popups.ShowPopup("PopUpConnectionLost", false);
    h.Run(1.0f);
    PopupBase* front = popups.GetActivePopup();
    ASSERT_NE(front, nullptr);

    for (std::string_view name : PopupLibrary::kTemplateNames) {
        SCOPED_TRACE(std::string(name));
        if (name == "LevelSuccessSlidePopUp") continue; // no code shows it, and none is built
        // Recorded without ending the test, so one run lists every missing template; the ASSERT
        // checks further down stop at the first failure.
        if (!eng::World::HasTemplate(name)) {
            ADD_FAILURE() << "no template";
            continue;
        }
        eng::Object* queued = popups.ShowPopup(name, true);
        ASSERT_NE(queued, nullptr) << "no popup class on the root";
        h.Step();
        // The view check below means something only while the same popup still holds the front.
        ASSERT_EQ(popups.GetActivePopup(), front);
        EXPECT_FALSE(InView(*queued)) << "waits in view behind the popup in front";
        if (auto* simple = queued->Get<SimplePopup>())
            for (const auto& button : simple->buttons)
                EXPECT_TRUE(button) << "an empty button entry";
        // Removed and given a frame before the next name, so no more than one popup waits at a
        // time.
        eng::Object::Destroy(queued);
        h.Step();
    }
}

namespace {

// The crash records' error step: the waiting popups go at once and the error popup shows the message.
TEST(PopupTemplates, TheCrashRecordsErrorStepDropsTheWaitingPopupsForTheErrorPopup) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    eng::Object::Create("Main Camera")->Add<eng::Camera>();
    BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
    PopupManager& popups = PopupManager::Instance();
    popups.ShowPopup("PopUpConnectionLost", false);
    h.Run(1.0f);
    ASSERT_NE(popups.GetActivePopup(), nullptr);
    // The Ref reads false once its object is destroyed, which the last check relies on; a raw
    // pointer would be left dangling there.
    eng::Ref<eng::Object> waiting(popups.ShowPopup("PopUpConnectionLost", true));
    ASSERT_TRUE(waiting);
    h.Step();
    auto* crash = eng::Object::Create("crash")->Add<CrashManager>();
    crash->ErrorPostPorcess("the data could not be read");
    h.Run(1.0f);
    PopupBase* front = popups.GetActivePopup();
    ASSERT_NE(front, nullptr);
    // rfind from position 0 tests for a prefix, so a suffix after ErrorPopup in the object's name
    // is accepted.
    EXPECT_EQ(front->GetObject().Name().rfind("ErrorPopup", 0), 0u) << front->GetObject().Name();
    std::vector<eng::Label*> texts;
    front->GetObject().GetAllInChildren(texts, true);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](eng::Label* l) { return l->Text() == "the data could not be read"; }));
    EXPECT_FALSE(waiting) << "the popup waiting on the stack is gone";
}

} // namespace
