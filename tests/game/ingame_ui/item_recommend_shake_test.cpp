// The item recommendation shake on a replayed level: which button it shakes (the hammer first,
// else the most owned unlocked item), when (every 3 s, on even tries, with few moves left), and
// that a click on a watched button ends it for the level.
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/net/data/user_info.h"
#include "ingame_ui_fixture.h"

#include <optional>

using namespace game;

namespace {

class ItemShake : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
        storage->moveCount = 5;
        LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
        DataManager::StatisticInfo()->current_level_try_count = 2;
    }
    void TearDown() override {
        LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
        IngameUiTest::TearDown();
    }
    // The bar's five buttons in the scene's order, and the controller over them (new ones, as a
    // new level play has).
    void Place() {
        for (auto& [iid, item] : items)
            item->GetObject().Destroy();
        items.clear();
        if (shake) shake->GetObject().Destroy();
        Step();
        windows_ = 0;
        for (int iid : {2, 3, 4, 5, 6}) {
            eng::Object* o = eng::ui::Button(canvas, "", {.name = "Item" + std::to_string(iid)});
            UIHardItem* item = o->Add<UIHardItem>();
            item->_iid = iid;
            item->button = o->Get<eng::Button>();
            items[iid] = item;
        }
        shake = eng::Object::Create("Shake")->Add<HardItemRecommendController>();
        for (int iid : {2, 3, 4, 5, 6})
            shake->dicUIHardItems.emplace_back(items[iid]);
        Step();
    }
    // The item whose button shook in the next 3 s (one tick of the shake timer), or none. The
    // first window runs a little longer, so every tick falls inside a window.
    std::optional<int> NextShake() {
        std::optional<int> shook;
        const int frames = windows_++ == 0 ? 186 : 180;
        for (int f = 0; f < frames; ++f) {
            Step();
            for (auto& [iid, item] : items)
                if (eng::Tween::IsTweening(item->GetObject())) shook = iid;
        }
        for (auto& [iid, item] : items)
            eng::Tween::KillTarget(item->GetObject());
        return shook;
    }
    void Unlock(int iid, int level) {
        for (auto& row : data->gameInfo->itemInfoDesc)
            if (row.iid == iid) row.unlock_level = level;
    }

    IngameDataStorage* storage = nullptr;
    std::map<int, UIHardItem*> items;
    HardItemRecommendController* shake = nullptr;
    int windows_ = 0;
};

TEST_F(ItemShake, TheButtonChosenByOwnedCountsAndLocks) {
    struct Case {
        const char* what;
        std::map<int, int> owned;
        int hammerUnlock;
        std::optional<int> shaken;
    } cases[] = {
        {"owned hammer", {{2, 3}, {4, 5}}, 6, 2},
        {"most owned", {{5, 2}, {4, 4}}, 6, 4},
        {"a tie keeps the scene's order", {{5, 2}, {4, 2}}, 6, 4},
        {"nothing owned: the hammer all the same", {}, 6, 2},
        {"hammer locked, nothing owned", {}, 99, std::nullopt},
        {"hammer locked and owned", {{2, 4}, {3, 1}}, 99, 3},
    };
    for (const Case& c : cases) {
        for (int iid = 2; iid <= 6; ++iid)
            Own(iid, 0);
        for (auto& [iid, n] : c.owned)
            Own(iid, n);
        Unlock(2, c.hammerUnlock);
        Place();
        EXPECT_EQ(NextShake(), c.shaken) << c.what;
    }
}

TEST_F(ItemShake, OnlyEvenTriesGetIt) {
    Own(2, 1);
    for (int tries : {0, 1, 3}) {
        DataManager::StatisticInfo()->current_level_try_count = tries;
        Place();
        EXPECT_EQ(NextShake(), std::nullopt) << tries;
    }
}

TEST_F(ItemShake, WaitsForFewMovesAfterAGrantAndStopsWithTheResult) {
    Own(2, 1);
    storage->moveCount = 6;
    Place();
    EXPECT_EQ(NextShake(), std::nullopt) << "6 moves left";
    storage->moveCount = 5;
    EXPECT_EQ(NextShake(), 2);
    storage->addMove5 = 1;
    EXPECT_EQ(NextShake(), std::nullopt) << "5 left after +5 moves";
    storage->moveCount = 3;
    EXPECT_EQ(NextShake(), 2);
    LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::FAIL;
    EXPECT_EQ(NextShake(), std::nullopt);
}

TEST_F(ItemShake, AClickOnAWatchedButtonEndsTheShakesAndAnItemWithNoRecordNeverCounts) {
    Own(5, 2);
    user().myItemList.erase(std::remove_if(user().myItemList.begin(), user().myItemList.end(),
                                           [](const MyItemInfo& i) { return i.iid == 4; }),
                            user().myItemList.end());
    Place();
    // Bought during the level: the record made now is not the one the shake read at the start.
    MyItemInfo late;
    late.iid = 4;
    late.item_cnt = 9;
    user().myItemList.push_back(late);
    EXPECT_EQ(NextShake(), 5);
    // The hammer's button is not watched (none owned at the shake): its click changes nothing.
    items[2]->button->onClick.Invoke();
    EXPECT_EQ(NextShake(), 5);
    items[5]->button->onClick.Invoke();
    EXPECT_TRUE(shake->OneceClickItem);
    EXPECT_EQ(NextShake(), std::nullopt);
    EXPECT_EQ(items[5]->button->onClick.Count(), 0u);
}

} // namespace
