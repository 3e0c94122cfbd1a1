/*
 * Exercises the loading cover in its two uses: a plain blocker that also holds the back key, and
 * the level intro that hands over to the level's start. The fixture builds one blocker per test
 * and moves time in 60 Hz frames through Run. The hard-level callback and the error sink are
 * global, so TearDown clears them.
 */
#include "game/framework/ui/ui_loading_blocker.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/ui/ui_loading_blocker_view.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class LoadingBlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::World::SetErrorSink([](std::string_view) {}); // no atlas here: sprites are missing
        blocker = BuildLoadingBlocker()->Get<UILoadingBlocker>();
    }
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        UILoadingBlocker::isHardLevel = nullptr;
        eng::World::ResetAll();
    }
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            eng::World::Frame(1.0f / 60.0f);
            eng::World::EndFrame();
        }
    }
    UILoadingBlocker* blocker = nullptr;
};

} // namespace

TEST_F(LoadingBlockerTest, IsKeptAcrossScenesButNotAcrossARestart) {
    eng::Object& root = blocker->GetObject();
    EXPECT_EQ(root.Scene(), eng::kKeptScene);
    EXPECT_NE(root.Get<DoNotDestroyObjects>(), nullptr);
    // rfind with position 0 looks at the start of the name alone, so this says the name does not
    // begin with that prefix.
    EXPECT_NE(root.Name().rfind("DoNotDestroyObjects_Init", 0), 0u);
    EXPECT_EQ(UILoadingBlocker::Instance(), blocker);
}

TEST_F(LoadingBlockerTest, ShowingBlocksTheBackKeyInEitherForm) {
    blocker->ShowLoadingBlocker(true);
    EXPECT_TRUE(blocker->IsShown());
    // The true form is an invisible cover: alpha 0 and no loading text, yet the back key is held
    // just the same.
    EXPECT_EQ(blocker->goBlocker->color.a, 0.0f);
    EXPECT_FALSE(blocker->goFX_LoadingText->ActiveSelf());
    EXPECT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking());

    blocker->ShowLoadingBlocker(false);
    EXPECT_EQ(blocker->goBlocker->color.a, 1.0f);
    EXPECT_TRUE(blocker->goFX_LoadingText->ActiveInHierarchy());

    // Shown twice and closed once: the single close releases the back key, so shows are not
    // counted.
    blocker->CloseLoadingBlocker();
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
}

// Whichever comes last, the intro's end or the level's request, starts the level; and every
// level entry replays the intro and hears its end again.
TEST_F(LoadingBlockerTest, EachIntroReplaysAndFiresItsEndOnEveryEntry) {
    int started = 0;
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        bool hard = entry == 2;
        // Set before the effect is shown, since the answer picks the intro that plays. The value
        // is captured by copy, so the callback does not depend on this pass's local.
        UILoadingBlocker::isHardLevel = [hard] { return hard; };
        blocker->ShowGameEnterEffect();
        eng::Object* intro = hard ? blocker->goFX_Intro_hard.Get() : blocker->goFX_Intro.Get();
        EXPECT_TRUE(intro->ActiveInHierarchy());
        if (entry == 1) {
            Run(2.0f); // the intro ends first: the cover stays until the level asks
            EXPECT_TRUE(blocker->IsGameStartEffectEnd);
            EXPECT_TRUE(blocker->IsShown());
            // No frame runs between this call and the check of started, so with the intro already
            // over the callback has to run at once.
            blocker->LetsLevelStart([&] { ++started; });
        } else {
            blocker->LetsLevelStart([&] { ++started; });
            Run(0.5f);
            EXPECT_EQ(started, entry); // not before the intro has ended
            // Brings the total to 2 s, so the intro must end somewhere between 0.5 s and 2 s.
            Run(1.5f);
        }
        EXPECT_EQ(started, entry + 1);
        EXPECT_FALSE(blocker->IsShown());
        // Entry 1 uses the same intro as entry 0, so it has to be switched off here to be started
        // afresh.
        EXPECT_FALSE(intro->ActiveSelf());
        EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    }
}
