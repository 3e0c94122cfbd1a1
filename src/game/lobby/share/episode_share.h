#pragma once
// Showing off the house: a screenshot of the lobby without its bars, saved as a PNG, and a
// popup with the picture and the episode's title whose button hands the file to the share sheet.
#include "game/framework/data/episode_progress.h"
#include "game/framework/popup/popup_base.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Texture;
class Sprite;
class Label;
} // namespace eng

namespace game {

class EpisodeScreenShotCapture : public eng::Component {
public:
    static constexpr const char* kFileName = "episode_completed.png";
    std::string FilePathScreenShot;

    using Done = std::function<void(std::shared_ptr<eng::Texture>)>;
    void TakeScreenShot(Done completion);

protected:
    void OnCreated() override;

private:
    static eng::Routine CoCapture(eng::Ref<EpisodeScreenShotCapture> self, Done completion);
};

class PopUpEpisodeShare : public DefaultPopup {
public:
    eng::Ref<eng::Sprite> imgScreenShot;
    eng::Ref<eng::Label> txtTitle;
    std::string filePath;
    EpisodeProgressInfo _currentEpisodeInfo;

    void SetScreenShot(std::shared_ptr<eng::Texture> texture, std::string path);
    void SetData(const EpisodeProgressInfo& info);
    void SetTitle();
    void Share();
    void ShareComplete();
};

class PopUpNewEpisodeAlert : public DefaultPopup {
public:
    bool IsGo = false;
    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void GoNewEpisode();
};

// "PopUpEpisodehare" and "PopUpNewEpisodeAlert".
void RegisterEpisodeShareTemplates();

} // namespace game
