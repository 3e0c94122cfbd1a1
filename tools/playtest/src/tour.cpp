#include "tour.h"

#include "level_play.h"
#include "player.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/game_info.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace playtest {

namespace fs = std::filesystem;

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"20x9", 1400, 630}};

// Popups the puzzle scene shows; every other template is a lobby's. The two the game never shows
// are left out.
constexpr std::string_view kPuzzlePopups[] = {
    "LevelStartSlidePopUp",      "LevelStartSlidePopUpHard", "IngameOptionPopUp",
    "IngameQuitPopUp",           "LevelFailSlidePopup",      "LevelFailSlidePopupHard",
    "PopUpIngameItemRewardAD",   "PopUpIngameMoveRewardAD",  "PopUpIngameMoveRewardADHard",
    "PopUpLevelRestart",         "PopUpLevelRestartHard",    "PopUpPartyTimeBuyMove",
    "PopUpPartyTimeBuyMoveHard", "PopUpBoosterRecommend",    "PopUpItemStore",
    "PopUpBoosterShop"};
constexpr std::string_view kNeverShown[] = {"ExitPopup", "LevelSuccessSlidePopUp"};

bool IsPuzzlePopup(std::string_view name) {
    return std::find(std::begin(kPuzzlePopups), std::end(kPuzzlePopups), name) != std::end(kPuzzlePopups);
}
bool IsNeverShown(std::string_view name) {
    return std::find(std::begin(kNeverShown), std::end(kNeverShown), name) != std::end(kNeverShown);
}

// Buttons of the lobby that are not a window of their own, or that leave it.
const std::set<std::string> kNotAWindow = {"StartButton", "Blocker", "SlotButton"};

class Tour {
public:
    Tour(fs::path folder, const Shape& shape)
        : folder_(std::move(folder) / shape.name)
        , shape_(shape) {}

    TourResult Run() {
        fs::create_directories(folder_);
        if (!FirstStart() || !LobbyWindows() || !Popups(false) || !TutorialLevels()) return result_;
        return result_;
    }

private:
    // A picture, numbered in the order the tour meets it.
    void Shot(const std::string& name) {
        std::string file = fmt::format("{:03}_{}.png", ++count_, name);
        if (player_->App().Capture((folder_ / file).string())) ++result_.pictures;
    }
    bool Failed(const std::string& where) {
        result_.error = fmt::format("{} ({}): {}", where, shape_.name, player_->Error());
        return false;
    }

    // A new player's first start, as the tutorials lead: the title, the story, the first design,
    // the rent, level 1 won, and back in the lobby.
    bool FirstStart() {
        player_ = std::make_unique<Player>(fs::temp_directory_path() /
                                               fmt::format("gablemoor-tour-{}-{}", ::getpid(), shape_.name),
                                           std::string("tour-") + shape_.name, shape_.width, shape_.height);
        if (!player_->StartServer()) return Failed("server");
        player_->Launch();
        player_->App().Step(2, Player::kFrame);
        Shot("first_picture");
        if (!player_->Until([] { return Player::Live("StartButton") != nullptr; }, 60.0f))
            return Failed("title");
        player_->Wait(1.0f);
        Shot("title");
        if (!player_->Press("StartButton") || !player_->InScene("_2_Lobby", 60.0f)) return Failed("login");
        // Each line once it has popped in.
        auto story = [this] {
            player_->Wait(0.6f);
            Shot("story");
        };
        player_->TapThroughStory(story);
        if (!player_->Press("SlotButton")) return Failed("slot");
        player_->Wait(1.0f);
        Shot("design_select");
        if (!player_->DragOntoItsSpot()) return Failed("drag");
        Shot("design_dropped");
        if (!player_->Press("Confirm")) return Failed("confirm");
        player_->Wait(1.0f);
        Shot("design_confirmed");
        player_->TapThroughStory(story);
        if (!player_->Press("RentalFeeButton")) return Failed("rent");
        player_->Wait(1.0f);
        Shot("rental_fee");
        if (!player_->Press("Claim")) return Failed("claim");
        player_->Wait(0.6f);
        Shot("rent_claimed");
        player_->Wait(1.5f);
        player_->TapThroughStory(story);
        if (!player_->Press("StartButton")) return Failed("play");
        player_->Wait(1.0f);
        Shot("level_start");
        player_->Wait(2.0f);
        Shot("level_start_later");
        // The level-enter ribbon while it stands, before the puzzle scene takes over.
        if (!player_->Press("Start")) return Failed("start");
        player_->Wait(0.8f);
        Shot("level_entering");
        if (!player_->InScene("Ingame_LandScape")) return Failed("start");
        player_->Wait(1.0f);
        if (!player_->PlayToTheEnd(80, [this] { TutorialShot("level_1_tutorial"); }))
            return Failed("level 1");
        player_->Wait(0.8f);
        Shot("level_1_result");
        // After the count and the celebration: the buttons come a second after the praise.
        player_->Until([] { return Player::Live("OK") != nullptr; }, 8.0f);
        player_->Wait(0.3f);
        Shot("level_1_result_later");
        if (!player_->TapOnTo("_2_Lobby", {"TabToSkip", "OK"})) return Failed("back to the lobby");
        player_->TapThroughStory(story);
        player_->Wait(1.0f);
        Shot("lobby");
        return true;
    }

    // Every button of the lobby at rest, pressed once, and what it opens.
    bool LobbyWindows() {
        std::vector<std::string> names;
        for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
            if (b->IsInteractable() && !kNotAWindow.count(b->GetObject().Name()) &&
                std::find(names.begin(), names.end(), b->GetObject().Name()) == names.end())
                names.push_back(b->GetObject().Name());
        for (const std::string& name : names) {
            if (eng::World::ActiveSceneName() != "_2_Lobby") break;
            if (!Player::Live(name)) continue;
            if (!player_->Press(name)) return Failed("lobby button " + name);
            player_->Wait(1.2f);
            Shot("lobby_" + name);
            Dismiss();
        }
        return player_->InScene("_2_Lobby", 5.0f) || Failed("lobby windows");
    }

    // Back to the bare lobby as a player gets there: the close button while one shows, else the
    // back key, until the lobby's own buttons answer again.
    void Dismiss() {
        auto atRest = [] { return Player::ActivePopup().empty() && Player::Live("StartButton"); };
        for (int i = 0; i < 6 && !atRest(); ++i) {
            if (Player::Live("Close"))
                player_->Press("Close", 0.0f);
            else
                eng::Input::InjectKey(eng::Key::Back);
            player_->Wait(1.0f);
        }
        if (!atRest()) ClearPopups();
    }
    // Gone without their closing animation, so the top bar a store raised is put back here.
    void ClearPopups() {
        game::PopupManager::Instance().ClearStackWithoutAnimation();
        if (auto* library = game::PopupLibrary::Instance()) library->HidePopupBackground();
        game::links::TopUIRestore();
        player_->Wait(0.3f);
    }

    // A tutorial step, once: the same step is seen again while its Next is on its way.
    void TutorialShot(const std::string& name) {
        game::TutorialManager* t = Player::Tutorial();
        int order = t && t->currentTutorial ? t->currentTutorial->order : -1;
        if (order == lastStep_) return;
        lastStep_ = order;
        Shot(name);
    }

    // Each popup template of the scene that is up, as the game makes it.
    bool Popups(bool puzzle) {
        for (std::string_view name : game::PopupLibrary::kTemplateNames) {
            if (IsNeverShown(name) || IsPuzzlePopup(name) != puzzle) continue;
            game::PopupManager::Instance().ShowPopup(name, false);
            player_->Wait(1.2f);
            Shot(fmt::format("popup_{}", name));
            ClearPopups();
        }
        return true;
    }

    // Each level with a tutorial, its steps as the player takes them; on the last one, the
    // puzzle scene's popups.
    bool TutorialLevels() {
        std::set<int> levels;
        if (auto* info = game::DataManager::GameInfo())
            for (const auto& row : info->tutorialIngameList)
                if (row.location == 0 && row.gid > 1) levels.insert(row.gid);
        player_->StopServer();
        for (int level : levels) {
            if (!player_->LaunchLevel(level)) return Failed(fmt::format("level {}", level));
            lastStep_ = -1;
            auto shown = [] { return Player::Tutorial() != nullptr; };
            // A step taken moves it on; a level's steps end when none shows for a while.
            for (int taken = 0; taken < 12 && player_->Until(shown, taken == 0 ? 8.0f : 6.0f); ++taken) {
                player_->Wait(1.2f); // the finger has looped once and Next has appeared
                TutorialShot(fmt::format("level_{}_tutorial", level));
                player_->TakeTutorialStep();
            }
        }
        player_->Wait(2.0f);
        return Popups(true);
    }

    fs::path folder_;
    Shape shape_;
    std::unique_ptr<Player> player_;
    TourResult result_;
    int count_ = 0;
    int lastStep_ = -1;
};

} // namespace

TourResult RunTour(const fs::path& folder) {
    TourResult total;
    for (const Shape& shape : kShapes) {
        TourResult r = Tour(folder, shape).Run();
        total.pictures += r.pictures;
        if (total.error.empty()) total.error = r.error;
    }
    return total;
}

} // namespace playtest
