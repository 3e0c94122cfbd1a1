// Every offer of every room, career and special, as the lobby lays it out at 4:3, 16:9 and 20:9:
// the offered slots' badges, names and prices never overlap one another. The rooms are read from
// the content server's own bundles; each offer is reached by the placements that lead to it. The
// special window does not spread its icons, so only the rooms' own places and the boundary keep
// them apart there. And a marker stands on the furniture it offers at every shape.
#include "engine/io/bundle.h"
#include "engine/render/sprite.h"
#include "game/lobby/bundles/episode_asset_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/windows/episode_window.h"
#include "game/net/network_client.h"
#include "lobby_screens_fixture.h"
#include "support/loopback_port.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace game::lobby_test {
namespace {

using S = EnumEpisodeSlotState;

struct Aspect {
    int width, height;
    const char* name;
};

class SlotIconLayout : public LobbyScreensTest, public ::testing::WithParamInterface<Aspect> {
protected:
    // A seasoned player's lobby on a screen of this shape, with no server to answer.
    void EnterLobby(const Aspect& screen) {
        Start(screen.width, screen.height);
        SeasonedPlayer(0);
        NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
        NetworkClient::StartNetworkThread();
        BuildLobbyScene();
        Logic(0.1f);
    }
    UIEpisodeDataContainer* Career() { return eng::World::FindActive<UIEpisodeDataContainer>(); }
    UISpecialEpisodeDataContainer* Special() {
        return eng::World::FindActive<UISpecialEpisodeDataContainer>();
    }
    // The room's progress record, made as an opened special house would have it.
    static EpisodeProgressInfo* Progress(int code) {
        if (code < 20000) return DataManager::EpisodeProgress()->Find(code);
        auto* special = DataManager::SpecialEpisodeProgress();
        if (!special->Find(code)) {
            EpisodeProgressInfo fresh;
            fresh.episodeCode = code;
            fresh.isOpened = true;
            special->episodeProgressInfo.push_back(fresh);
        }
        return special->Find(code);
    }
    static std::shared_ptr<EpisodeData> Room(int code) {
        std::string name =
            EpisodeAssetManager::BundleName((code < 20000 ? code - 10000 : code) / 10, code % 10);
        fs::path folder =
            ContentDir() / "Gablemoor" / "episode_data" / "AssetBundleFiles" / "Real" / "android";
        for (const auto& version : fs::directory_iterator(folder)) {
            auto bundle = eng::Bundle::OpenFile(version.path() / name);
            if (!bundle) continue;
            LoadedAssetBundle loaded(std::move(bundle), eng::BundleHash::Zero());
            return loaded.LoadEpisodeData(name);
        }
        return nullptr;
    }
    // "Slot 1001102 name" for each pair of offered parts that overlap.
    static std::vector<std::string> Overlaps(const SlotList& list) {
        struct Part {
            int slot;
            std::string what;
            WorldRect r;
        };
        std::vector<Part> parts;
        for (auto& w : list) {
            if (!w || w->currentState() != static_cast<int>(S::IconActivated)) continue;
            eng::Object* shown = w->goIconActivated.Get();
            if (!shown || !shown->ActiveInHierarchy()) continue;
            for (const char* what : {"SlotButton", "NamePlate", "Price"})
                if (eng::Object* o = shown->Find(what))
                    parts.push_back({w->MySlotInfo()->slotID, what,
                                     UISlotOutOfBoundaryChecker::RecttransformToWorldRect(*o)});
        }
        std::vector<std::string> out;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const WorldRect &a = parts[i].r, &b = parts[j].r;
                if (parts[i].slot == parts[j].slot) continue;
                if (a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax())
                    out.push_back(fmt::format("{} {} over {} {}", parts[i].slot, parts[i].what, parts[j].slot,
                                              parts[j].what));
            }
        return out;
    }
};

TEST_P(SlotIconLayout, NoTwoOfferedIconsOverlapInAnyRoom) {
    const Aspect screen = GetParam();
    EnterLobby(screen);
    ASSERT_TRUE(Career() && Special());
    int offers = 0;
    for (int code : {10011, 10012, 10021, 10022, 20011, 20021}) {
        auto room = Room(code);
        ASSERT_TRUE(room) << code;
        EpisodeProgressInfo* progress = Progress(code);
        ASSERT_TRUE(progress) << code;
        const bool special = code > 20000;
        DataManager::CurrentEnteredEpisodeType = special ? EPISODE_TYPE::SPECIAL : EPISODE_TYPE::CAREER;
        EpisodeWindowBase* window = special ? static_cast<EpisodeWindowBase*>(Special()) : Career();
        progress->isProloguePlayed = true;
        const std::size_t n = room->listDecorationSlots.size();
        // Every set of placements the offers can lead to, short of the last one.
        std::set<std::vector<int>> seen{std::vector<int>(n, -1)};
        std::vector<std::vector<int>> next{std::vector<int>(n, -1)};
        while (!next.empty()) {
            std::vector<int> placed = next.back();
            next.pop_back();
            progress->selectedSlotItems = placed;
            window->LoadEpsodeData(room, Career()->slotSelectWindow.Get(), {}, false);
            Logic(0.05f);
            ++offers;
            for (const std::string& o : Overlaps(*window->mySlotList))
                ADD_FAILURE() << screen.name << " " << code << ": " << o;
            for (int id : window->slotPriority) {
                std::vector<int> after = placed;
                for (const auto& s : room->listDecorationSlots)
                    if (s.slotID == id) after[static_cast<std::size_t>(s.SlotIndex())] = 1; // design 0
                if (std::count(after.begin(), after.end(), -1) > 0 && seen.insert(after).second)
                    next.push_back(after);
            }
        }
    }
    EXPECT_GT(offers, 300);
}

// The first room once its coffee table stands: the sofa is offered, drawn in its old shape, and
// its marker stands on it, wherever the screen's shape crops the room and however the bars and
// the other offered markers press on it.
// Also at the two 20:9 windows where the markers were seen lifted off their furniture.
class MarkerOnFurniture : public SlotIconLayout {};

TEST_P(MarkerOnFurniture, AMarkerStandsOnItsFurniture) {
    const Aspect screen = GetParam();
    EnterLobby(screen);
    ASSERT_TRUE(Career());
    auto room = Room(10011);
    ASSERT_TRUE(room);
    EpisodeProgressInfo* progress = Progress(10011);
    ASSERT_TRUE(progress);
    progress->isProloguePlayed = true;
    progress->selectedSlotItems.assign(room->listDecorationSlots.size(), -1);
    progress->selectedSlotItems[0] = 1; // the coffee table
    Career()->LoadEpsodeData(room, Career()->slotSelectWindow.Get(), {}, false);
    Logic(0.05f);
    UIEpisodeSlotItem* sofa = nullptr;
    for (auto& w : *Career()->mySlotList)
        if (w && w->MySlotInfo()->slotID == 1001102) sofa = w.Get();
    ASSERT_TRUE(sofa);
    ASSERT_EQ(sofa->currentState(), static_cast<int>(S::IconActivated));
    ASSERT_TRUE(sofa->decorationImage && sofa->decorationImage->GetObject().ActiveInHierarchy());
    // The group's middle, between its badge and its name, in screen pixels from the top left.
    const glm::vec3 at = sofa->goIconGroup->Position();
    const glm::vec2 onScreen{at.x, static_cast<float>(eng::Screen::Height()) - at.y};
    EXPECT_TRUE(sofa->decorationImage->HitTest(onScreen))
        << screen.name << ": the sofa's marker at " << onScreen.x << "," << onScreen.y
        << " stands off the sofa's picture";
}

INSTANTIATE_TEST_SUITE_P(Aspects, SlotIconLayout,
                         ::testing::Values(Aspect{960, 720, "4:3"}, Aspect{1280, 720, "16:9"},
                                           Aspect{1600, 720, "20:9"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

INSTANTIATE_TEST_SUITE_P(Aspects, MarkerOnFurniture,
                         ::testing::Values(Aspect{960, 720, "4:3"}, Aspect{1280, 720, "16:9"},
                                           Aspect{1600, 720, "20:9"}, Aspect{1400, 630, "20:9"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
} // namespace game::lobby_test
