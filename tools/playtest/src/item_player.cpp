#include "item_player.h"

#include "engine/app/harness.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/state/level_state.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/input/input_manager.h"
#include "game/input/item_ids.h"
#include "game/input/ui_manager.h"
#include "game/net/data/user_info.h"
#include "swap_bot.h"

#include <algorithm>

namespace playtest {

namespace {

using namespace game;
using GGD = GameGlobalData;

constexpr int kOwned = 3;      // of each item
constexpr int kEveryRests = 4; // an item at every fourth rest

glm::vec2 At(const HexaObject& b) { return eng::Harness::ScreenPointOf(b.GetObject()); }

// A finger's press: down in one frame, up in the next, as a player's tap is.
void Press(glm::vec2 at, const std::function<void()>& step) {
    eng::Input::InjectDown(at);
    step();
    eng::Input::InjectUp(at);
    step();
}

// The item's target: the first block in board order that the item helps most with (an obstacle
// or covered block, else a block on paper, else any the item takes).
HexaObject* Target(int iid) {
    GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
    InputManager* input = eng::World::FindActive<InputManager>();
    if (!board || !input) return nullptr;
    HexaObject* best = nullptr;
    int bestRank = 0;
    for (int y = 0; y <= board->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            HexaObject* b = board->SelectBlock(x, y);
            if (!b) continue;
            // The scissors cut only on paper: a tap elsewhere is refused and leaves them armed.
            bool takes = iid == static_cast<int>(Enum_ItemIID::Scissor)
                             ? InputManager::IsScissorsTap(*b) && InputManager::IsOnPaper(*b)
                             : input->IsAbleToUseItem(*b);
            if (!takes) continue;
            const HexaObjectAttribute& a = b->hexaObjectAttribute;
            int rank = a.isObstacle || !IsUncovered(a.obstacleLayerType) ? 3
                       : InputManager::IsOnPaper(*b)                     ? 2
                                                                         : 1;
            if (rank > bestRank) {
                best = b;
                bestRank = rank;
            }
        }
    return best;
}

} // namespace

void ItemPlayer::Prepare(std::uint64_t seed) {
    if (UserInfo* me = DataManager::MyInfo())
        for (int iid = kFirstItemId; iid <= kLastItemId; ++iid) {
            if (MyItemInfo* own = me->GetMyItemInfo(iid))
                own->item_cnt = kOwned;
            else
                me->myItemList.push_back({.iid = iid, .item_cnt = kOwned});
        }
    // Each seed its own pick of the three start boosters, from none to all.
    const BOOSTER_IID boosters[] = {BOOSTER_IID::ROCKET, BOOSTER_IID::TNT, BOOSTER_IID::WILD};
    for (int k = 0; k < 3; ++k)
        if (seed >> k & 1u) LobbyToLevel().AddBooster({.iid = boosters[k]});
}

bool ItemPlayer::Use(std::uint64_t& trace, const std::function<void()>& step) {
    if (++rests_ % kEveryRests != 0) return false;
    std::vector<UIHardItem*> buttons = eng::World::FindAllActive<UIHardItem>();
    for (int tries = 0; tries < kItemSlotCount; ++tries) {
        int slot = next_;
        next_ = (next_ + 1) % kItemSlotCount;
        int iid = slot + kFirstItemId;
        UIHardItem* button = nullptr;
        for (UIHardItem* b : buttons)
            if (b->iid() == iid && b->button) button = b;
        // The item bar's own lock decides, as it is what arms the item.
        if (!button || !button->CanSelect() || UIManager::IsLocked(iid) || UIManager::ItemCount(iid) < 1)
            continue;
        std::optional<SwapChoice> pair;
        HexaObject* target = nullptr;
        if (iid == static_cast<int>(Enum_ItemIID::Rocket_V)) {
            pair = ChooseSwap();
            if (!pair) continue;
        } else if (!(target = Target(iid))) {
            continue;
        }
        trace ^= static_cast<std::uint64_t>(iid) << 40;
        Press(eng::Harness::ScreenPointOf(button->button->GetObject()), step);
        if (!GGD::isUseInGameItem) return false; // the button did not arm it
        GlobalDataManager* board = eng::World::FindActive<GlobalDataManager>();
        if (pair) {
            // The shovel: one block, then the one it changes places with.
            for (game::DataPos c : {pair->from, pair->to}) {
                HexaObject* b = board ? board->SelectBlock(c.x, c.y) : nullptr;
                if (!b) break;
                Press(At(*b), step);
            }
        } else if (iid == static_cast<int>(Enum_ItemIID::Scissor)) {
            Press(At(*target), step);
        } else {
            // Hammer, bomb and dart are aimed by a touch that lifts on the target.
            glm::vec2 p = At(*target);
            eng::Input::InjectDown(p);
            step();
            eng::Input::InjectMove(p);
            step();
            eng::Input::InjectUp(p);
            step();
        }
        step();
        // Armed still, with nothing running: the aim was refused, so put the item down again
        // with its button, as a player would.
        InputManager* input = eng::World::FindActive<InputManager>();
        if (GGD::isUseInGameItem && input && !input->isItemActive && button->button)
            Press(eng::Harness::ScreenPointOf(button->button->GetObject()), step);
        return true;
    }
    return false;
}

int ItemPlayer::Spent() const {
    int spent = 0;
    for (int iid = kFirstItemId; iid <= kLastItemId; ++iid)
        spent += std::max(0, kOwned - UIManager::ItemCount(iid));
    return spent;
}

} // namespace playtest
