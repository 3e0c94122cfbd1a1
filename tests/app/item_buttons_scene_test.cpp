// The item buttons of the real puzzle scene: a press arms the item through the bar and a second
// press disarms it, and an item below its unlock level shows the bar's lock and takes no press.
#include "app/app_setup.h"
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/board/level/level_data.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/ui_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

UIHardItem* Button(int iid) {
    for (UIHardItem* item : eng::World::FindAllActive<UIHardItem>())
        if (item->iid() == iid) return item;
    return nullptr;
}

TEST(ItemButtonsInScene, APressArmsASecondDisarmsAndAnItemBelowItsUnlockLevelShowsTheBarsLock) {
    eng::Harness h;
    // Past the hammer's unlock level (21), short of the dart's (27).
    app_test::LoadPlayer(26);
    MyItemInfo* hammerRecord = DataManager::MyInfo()->GetMyItemInfo(2);
    ASSERT_NE(hammerRecord, nullptr);
    hammerRecord->item_cnt = 2;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 26));
    ASSERT_EQ(GameGlobalData::NowPlayLevel, 26);
    app_test::SkipLevelTutorial(h);

    UIHardItem* hammer = Button(2);
    UIHardItem* dart = Button(4);
    ASSERT_TRUE(hammer && dart && hammer->button && dart->button);
    eng::Object* dartLock = dart->GetObject().Find("BarLock");
    ASSERT_NE(dartLock, nullptr);
    EXPECT_TRUE(dartLock->ActiveSelf()) << "the dart opens at 27";
    EXPECT_FALSE(dart->button->IsInteractable());
    EXPECT_FALSE(hammer->GetObject().Find("BarLock")->ActiveSelf());
    EXPECT_FALSE(hammer->lockCoverObject->ActiveSelf());

    GlobalDataManager* flags = GlobalDataManager::Instance();
    h.Tap(hammer->button->GetObject());
    h.Run(0.2f);
    h.Run(0.2f);
    ASSERT_TRUE(flags->isPunchGunButton);
    EXPECT_TRUE(GameGlobalData::isUseInGameItem);
    h.Tap(hammer->button->GetObject());
    h.Run(0.2f);
    EXPECT_FALSE(flags->isPunchGunButton) << "a press on an item button disarms";
    EXPECT_FALSE(GameGlobalData::isUseInGameItem);
    EXPECT_EQ(hammerRecord->item_cnt, 2) << "arming spends nothing";
    ASSERT_TRUE(h.Capture((h.Folder() / "item_buttons.png").string()));
    if (const char* keep = std::getenv("KEEP_SHOT")) ASSERT_TRUE(h.Capture(keep));
}

// An item tutorial darkens the screen and raises the button it points at above the dark, through
// the button's own layer; at the tutorial's end the button goes back into the bar's order.
TEST(ItemButtonsInScene, AnItemTutorialRaisesItsButtonAboveTheDarkAndPutsItBack) {
    eng::Harness h;
    app_test::LoadPlayer(26);
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 26));
    app_test::SkipLevelTutorial(h);
    UIHardItem* hammer = Button(2);
    eng::Object* hud = eng::World::FindObject("IngameHUD");
    eng::Object* overlay = hud ? hud->Find("UIHardItemTutorialView") : nullptr;
    auto* view = overlay ? overlay->Get<UIHardItemTutorialView>() : nullptr;
    ASSERT_TRUE(hammer && view && view->Blocker);
    ASSERT_FALSE(hammer->canvasChangeOrders.empty()) << "the button has no layer to raise";
    // Where each draws in the frame: a later index is drawn over an earlier one.
    auto drawnAt = [](const eng::Object& o) {
        std::vector<eng::GraphicEntry> all;
        eng::CollectGraphics(all);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (&all[i].graphic->GetObject() == &o) return static_cast<int>(i);
        return -1;
    };
    const eng::Object& face = hammer->GetObject();
    view->targetItem = hammer;
    view->ShowTutorial();
    h.Run(0.1f);
    ASSERT_GE(drawnAt(*view->Blocker), 0);
    EXPECT_GT(drawnAt(face), drawnAt(*view->Blocker)) << "the raised button stays under the dark";
    EXPECT_LT(drawnAt(Button(5)->GetObject()), drawnAt(*view->Blocker)) << "the others are darkened";
    ASSERT_TRUE(h.Capture((h.Folder() / "item_tutorial.png").string()));
    if (const char* keep = std::getenv("KEEP_TUTORIAL_SHOT")) ASSERT_TRUE(h.Capture(keep));
    view->CompleteTutorial();
    h.Run(0.1f);
    EXPECT_LT(drawnAt(face), drawnAt(Button(5)->GetObject())) << "back in the bar's own order";
}

} // namespace
