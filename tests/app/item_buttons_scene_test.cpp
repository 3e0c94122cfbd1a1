// The item buttons of the real puzzle scene: a press arms the item through the bar and a second
// press disarms it, and an item below its unlock level shows the bar's lock and takes no press;
// the bar stands centred under the board at even gaps, and an item tutorial's free badge is the
// item itself with the free mark.
#include "app/app_setup.h"
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/board/level/level_data.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/ui_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <glm/common.hpp>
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

// The screen rectangle an object's picture covers, as drawn.
struct Box {
    glm::vec2 lo, hi;
    bool Meets(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};
Box Drawn(const eng::Object& o) {
    const auto* g = o.Get<eng::Sprite>();
    EXPECT_NE(g, nullptr) << o.Name() << " draws nothing";
    Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    if (g)
        for (glm::vec2 p : g->ScreenQuad()) {
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
    return b;
}

// The bar's shown buttons stand at one gap from each other, and the row's middle is the board's.
// Level 19 shows all five items, level 26 hides the scissors (no paper), level 28 adds the
// explanation button at the row's end.
TEST(ItemButtonsInScene, TheBarStandsAtEvenGapsCentredUnderTheBoard) {
    for (int gid : {19, 26, 28}) {
        SCOPED_TRACE(gid);
        eng::Harness h;
        app_test::LoadPlayer(gid);
        ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, gid));
        h.Run(0.5f);
        auto* bottom = eng::World::FindActive<UIIngameBottomController>();
        ASSERT_TRUE(bottom);
        std::vector<float> centres;
        for (const auto& item : bottom->uIHardItems)
            if (item && item->GetObject().ActiveInHierarchy()) {
                Box b = Drawn(item->GetObject());
                centres.push_back((b.lo.x + b.hi.x) / 2.0f);
            }
        if (bottom->btnExplanation && bottom->btnExplanation->ActiveInHierarchy()) {
            Box b = Drawn(*bottom->btnExplanation);
            centres.push_back((b.lo.x + b.hi.x) / 2.0f);
        }
        std::sort(centres.begin(), centres.end());
        ASSERT_GE(centres.size(), 4u);
        EXPECT_EQ(centres.size(), gid == 19 ? 5u : gid == 26 ? 4u : 5u);
        const float gap = centres[1] - centres[0];
        EXPECT_GT(gap, 0.0f);
        for (std::size_t i = 2; i < centres.size(); ++i)
            EXPECT_NEAR(centres[i] - centres[i - 1], gap, 1.0f) << "gap " << i;
        float left = 1e9f, right = -1e9f;
        for (TileObject* tile : eng::World::FindAllActive<TileObject>()) {
            const float x = eng::Harness::ScreenPointOf(tile->GetObject()).x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        ASSERT_LT(left, right);
        EXPECT_NEAR((centres.front() + centres.back()) / 2.0f, (left + right) / 2.0f, 2.0f)
            << "the row is off the board's centre";
    }
}

// Each item's tutorial (its first step) points at the item's own button, and the free badge that
// takes the face's place there shows that item, with its free mark clear of the count badge.
TEST(ItemButtonsInScene, AnItemTutorialsFreeBadgeIsTheItemItselfUnderThePointer) {
    struct Case {
        int gid, iid;
    };
    for (Case c : {Case{21, 2}, Case{24, 3}, Case{27, 4}, Case{29, 5}, Case{32, 6}}) {
        SCOPED_TRACE(c.gid);
        eng::Harness h;
        app_test::LoadPlayer(c.gid);
        ASSERT_NO_FATAL_FAILURE(app_test::OpenLevel(c.gid));
        TutorialManager* tutorial = nullptr;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                tutorial = eng::World::FindActive<TutorialManager>();
                return tutorial && tutorial->itemTutoIndex > 0;
            },
            30.0f));
        h.Run(0.5f);
        auto* bar = eng::World::FindActive<UIManager>();
        ASSERT_TRUE(bar);
        const UIManager::ItemSlot& slot = bar->slots[static_cast<std::size_t>(c.iid - 2)];
        ASSERT_TRUE(slot.FreeObject && slot.Rect && slot.ItemButton);
        EXPECT_TRUE(slot.FreeObject->ActiveInHierarchy()) << "no free badge";
        EXPECT_FALSE(slot.Rect->ActiveSelf()) << "the face stayed beside the badge";
        const auto* face = slot.Rect->Get<eng::Sprite>();
        const auto* badge = slot.FreeObject->Get<eng::Sprite>();
        ASSERT_TRUE(face && badge);
        EXPECT_EQ(badge->SpriteName(), face->SpriteName()) << "the free badge shows another picture";
        eng::Object* mark = slot.FreeObject->Find("Tag");
        ASSERT_TRUE(mark && mark->ActiveInHierarchy());
        for (const auto* count : {&slot.BadgeObject, &slot.AddObject})
            if (*count && (*count)->ActiveInHierarchy())
                EXPECT_FALSE(Drawn(*mark).Meets(Drawn(**count))) << (*count)->Name() << " runs into the mark";
        ASSERT_TRUE(tutorial->IconMove);
        EXPECT_NEAR(tutorial->IconMove->Position().x, slot.ItemButton->GetObject().Position().x, 0.01f)
            << "the pointer is not over the item";
        if (c.iid == 2) ASSERT_TRUE(h.Capture((h.Folder() / "free_hammer.png").string()));
    }
}

} // namespace
