/*
 * Drives the static popup id queue through adding, moving and taking until it is empty, with a
 * world reset first so that it starts without ids.
 */
#include "game/framework/popup/popup_define.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace game;

TEST(PopupDefine, QueueTakesFromItsEndAndKeepsIdsUnique) {
    eng::World::ResetAll();
    EXPECT_EQ(POPUP_DEFINE::GetNextPopup(), POPUP_DEFINE::POPUP_NONE);
    EXPECT_EQ(POPUP_DEFINE::PeekPopup(), -1);
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_COINSHOP);
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_CONNECTION);
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_COINSHOP);
    EXPECT_EQ(POPUP_DEFINE::GetPopupCount(), 2);
    // The list 3, 4 becomes 4, 3, so 3 is taken first although it was added before 4.
    POPUP_DEFINE::AddFirst(POPUP_DEFINE::POPUP_COINSHOP); // moves it to the end
    EXPECT_EQ(POPUP_DEFINE::PeekPopup(), 3);
    EXPECT_EQ(POPUP_DEFINE::GetNextPopup(), 3);
    EXPECT_EQ(POPUP_DEFINE::GetNextPopup(), 4);
    EXPECT_TRUE(POPUP_DEFINE::IsEmpty());
    EXPECT_EQ(POPUP_DEFINE::POPUP_PLAYTUTORIAL, 82);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STARTERPACK, 39);
    eng::World::ResetAll();
}
