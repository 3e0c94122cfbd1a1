// Room art is paged by design: the lobby holds in memory the atlas pages of what its room shows and
// no others; the design window adds its slot's designs and icons while it is open; a level keeps
// only its background's page; and the lobby, back from the level, holds what it shows again.
#include "journey_fixture.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/windows/episode_window.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace journeys {
namespace {

// Page files of the first house's atlas, by file name ("atlas_3.png").
using Pages = std::set<std::string>;
constexpr std::string_view kHouseAtlas = "/episodedata001-1_atlas/";

// The first house's pages whose pixels are in memory (its atlas folder is named after its bundle).
Pages HousePages() {
    Pages pages;
    for (const std::string& page : eng::SpriteAtlas::ResidentPages())
        if (auto at = page.find(kHouseAtlas); at != std::string::npos)
            pages.insert(page.substr(at + kHouseAtlas.size()));
    return pages;
}

Pages PagesOf(const std::vector<std::string>& sprites) {
    Pages pages;
    for (const std::string& name : sprites) {
        std::string page = eng::SpriteAtlas::PageOf(name);
        auto at = page.find(kHouseAtlas);
        EXPECT_NE(at, std::string::npos) << name << " is not on the house's atlas";
        if (at != std::string::npos) pages.insert(page.substr(at + kHouseAtlas.size()));
    }
    return pages;
}

// Whether the page a sprite is on has its pixels in memory.
bool Resident(const std::string& sprite) {
    const auto pages = eng::SpriteAtlas::ResidentPages();
    return std::find(pages.begin(), pages.end(), eng::SpriteAtlas::PageOf(sprite)) != pages.end();
}
// The title's picture, on a piece of the interface page of its own.
constexpr const char* kTitleArt = "ui_title_picture_heart";

class Paging : public Journey {
protected:
    static game::UIEpisodeDataContainer* Room() {
        auto* room = eng::World::FindActive<game::UIEpisodeDataContainer>();
        return room && room->episodeData ? room : nullptr;
    }
    // The house and every slot picture the room shows.
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        game::UIEpisodeDataContainer* room = Room();
        if (!room) return names;
        names.push_back(room->episodeData->spriteMainBG);
        for (auto& widget : *room->mySlotList)
            if (widget && widget->decorationImage && widget->decorationImage->HasSprite() &&
                widget->decorationImage->GetObject().ActiveInHierarchy())
                names.push_back(widget->decorationImage->SpriteName());
        return names;
    }
    static game::UIEpisodeSlotItem* Placed() {
        for (auto& widget : *Room()->mySlotList)
            if (widget && widget->MySlotInfo() && widget->MySlotInfo()->GetCurrentSelectedItemIdx() >= 0)
                return widget.Get();
        return nullptr;
    }
};

TEST_F(Paging, TheLobbyHoldsThePagesItShowsAndALevelOnlyItsBackground) {
    StartServer();
    ASSERT_NO_FATAL_FAILURE(FirstStartToTheRent([] { EXPECT_TRUE(Resident(kTitleArt)); }));
    ASSERT_TRUE(Room());

    // The house, the placed table and the slots' "before" pictures: those pages and no others.
    const Pages shown = PagesOf(Shown());
    EXPECT_EQ(HousePages(), shown);
    game::UIEpisodeSlotItem* table = Placed();
    ASSERT_TRUE(table);
    const game::DecorationItemSlot& slot = *table->MySlotInfo();
    const int placed = slot.GetCurrentSelectedItemIdx();
    for (int design = 0; design < 3; ++design)
        EXPECT_EQ(HousePages().count(*PagesOf({slot.GetSlotDecorationImage(design)}).begin()),
                  design == placed ? 1u : 0u)
            << "design " << design;
    EXPECT_FALSE(HousePages().count(*PagesOf({"ingame_bg"}).begin()));
    EXPECT_FALSE(Resident(kTitleArt)) << "the title's picture stayed in the lobby";

    // The table's design window: each design shown in the room in turn, then cancelled.
    App().Tap(table->decorationImage->GetObject());
    Wait(1.0f);
    for (int design : {(placed + 1) % 3, (placed + 2) % 3, placed}) {
        eng::Object* choice = eng::World::FindObject("Choice" + std::to_string(design));
        ASSERT_TRUE(choice && choice->Find("Design")) << "no design window; live: " << LiveButtons();
        App().Tap(*choice->Find("Design"));
        Wait(0.5f);
        EXPECT_TRUE(HousePages().count(*PagesOf({slot.GetSlotDecorationImage(design)}).begin()));
    }
    Pages withWindow = shown;
    for (int design = 0; design < 3; ++design)
        withWindow.merge(PagesOf({slot.GetSlotDecorationImage(design), slot.GetSlotIconName(design)}));
    EXPECT_EQ(HousePages(), withWindow);
    EXPECT_EQ(withWindow.size(), shown.size() + 3) << "two other designs and one page of icons";
    ASSERT_TRUE(Press("Cancel"));
    Wait(1.0f);
    EXPECT_EQ(HousePages(), shown) << "the window's pages stayed after it closed";

    // In the level, only the background's page of the whole house.
    ASSERT_NO_FATAL_FAILURE(StartTheNextLevel());
    Wait(1.0f);
    EXPECT_EQ(HousePages(), PagesOf({"ingame_bg"}));
    EXPECT_FALSE(Resident(kTitleArt));

    // Won and back in the lobby: what it shows, decoded again, and the background given back.
    ASSERT_NO_FATAL_FAILURE(FinishTheLevel(game::CURRENT_LEVEL_RESULT::SUCCESS));
    ASSERT_TRUE(Room());
    EXPECT_EQ(HousePages(), PagesOf(Shown()));
    EXPECT_EQ(HousePages(), shown);
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
