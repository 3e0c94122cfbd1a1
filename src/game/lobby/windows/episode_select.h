#pragma once
// The two episode select windows over the carousel, their cells, and the controllers that make
// a window on first use, fill it with their kind's progress and carry out the switch.
#include "engine/scene/hook.h"
#include "engine/time/routine.h"
#include "game/framework/game_state.h"
#include "game/framework/signals.h"
#include "game/framework/ui/ui_object.h"
#include "game/lobby/windows/cover_flow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
class Slider;
class Canvas;
} // namespace eng

namespace game {

struct EpisodeProgressInfo;
class DownloadTexture;
class LoadedAssetBundle;
class UICoverFlowView;
class UIEpisodeDataContainer;
class UISpecialEpisodeDataContainer;
class UISlotItemSelectWindow;

using SwitchAction = std::function<void(int, int, bool)>;

class UIEpisodeSelectWindow : public UIObject {
public:
    eng::Ref<UICoverFlowView> coverFlow;
    std::function<void()> onCloseNotify;

    void Init();
    virtual void OpenEpisodeSelectWindow(const std::vector<EpisodeProgressInfo>& list, SwitchAction action);
    void CreateCells(const std::vector<EpisodeProgressInfo>& list);
    void OnClose();
    void OnCloseButtonClick() { OnClose(); }
};

class UISpecialEpisodeSelectWindow : public UIEpisodeSelectWindow {
public:
    void OpenEpisodeSelectWindow(const std::vector<EpisodeProgressInfo>& list, SwitchAction action) override;
};

// What both cells share: texts, marks, the enter controls and the download bar.
class EpisodeCellParts : public UICoverflowCellBase {
public:
    eng::Ref<eng::Label> textTitle, textDesc;
    eng::Ref<eng::Canvas> myCanvas;
    int defaultSortingOrder = 0;
    eng::Ref<DownloadTexture> dtEpisodeImage;
    eng::Ref<eng::Object> completeObj, lockObj, buttonEnterEnabled, buttonEnterDisabled;
    eng::Ref<eng::Slider> downloadSlider;
    eng::Ref<eng::Label> downloadProgressText;
    bool AmIFocused = false;

    void SetUIForAssetBundleDownload(bool isStart);
    void OnProgress(float p);
    void OnSelectCell();
    const EpisodeProgressInfo* Info() const;
    void SetTexts(int code);
    virtual void OnCompleteDownload(const std::shared_ptr<LoadedAssetBundle>& bundle) = 0;

protected:
    void OnCreated() override;
    void SetSorting(bool raised);
    // The enter control's shared path: with the bundle here the episode opens at once; without
    // it the bar shows and, online, the bundle is fetched (`onFetch` runs just before).
    void EnterOrFetch(CellClickParam param, int kind, const std::string& bundleName, int code,
                      bool popupWhenOffline, const std::function<void()>& onFetch = {});
};

class UIEpisodeSelectCell : public EpisodeCellParts {
public:
    static constexpr const char* kCellName = "EpisodeSelectCell";
    eng::Ref<eng::Object> objTimer;
    eng::Ref<eng::Label> txtTimer;
    eng::Ref<eng::Object> buttonBuy, buttonAd;
    bool isAdClicked = false;
    bool isDownloading = false;

    std::string CellName() const override { return kCellName; }
    void OnClick() override;
    void SetData(const std::any& data) override;
    void CurrentFocused(bool isFocused) override;
    void SetEpisodeText();
    void OnCompleteDownload(const std::shared_ptr<LoadedAssetBundle>& bundle) override;
    void SetNextLocalPushEpTitle();
    void ClickAd();
    void RewardADResult(bool ok);
    void ClickBuy();
    bool IsLifeGated() const;

private:
    static eng::Routine CoTimer(eng::Ref<UIEpisodeSelectCell> self);
    eng::RoutineHandle timer_;
};

class UISpecialEpisodeSelectCell : public EpisodeCellParts {
public:
    static constexpr const char* kCellName = "SpecialEpisodeSelectCell";
    eng::Ref<eng::Sprite> episodeImage;
    std::string bgAtlas; // sprites "Img_episode_{code}" where the bundle gives one

    std::string CellName() const override { return kCellName; }
    void OnClick() override;
    void SetData(const std::any& data) override;
    void CurrentFocused(bool isFocused) override;
    void OnCompleteDownload(const std::shared_ptr<LoadedAssetBundle>& bundle) override;
};

class UIToggleEpisodeType : public eng::Component {
public:
    EPISODE_TYPE episodeType = EPISODE_TYPE::CAREER;
    eng::Ref<eng::Object> iconNew;
    void OnClick();

protected:
    void OnStart() override;
};

class EpisodeCoverFlowControllerBase : public EventDispatcher {
public:
    std::string prefEpisodeSelectWindow; // the window's template
    eng::Ref<UIEpisodeSelectWindow> uiEpisodeSelectWindow;
    eng::Ref<UISlotItemSelectWindow> uiSlotItemSelectWindow;
    eng::Ref<eng::Object> windowParent;

    // Told of the window when it is made; the lobby keeps it to close after its entry load.
    eng::Hook<void(UIEpisodeSelectWindow&)> onWindowMade{"EpisodeCoverFlowControllerBase::onWindowMade"};

    // The window, made from its template (closed) on first use.
    UIEpisodeSelectWindow* EpisodeWindow();
    void OpenEpisodeWindow();
    void SetActive(bool active);
    virtual void SwitchEpisode(int episodeNo, int episodeSubNo, bool isUserSelected) = 0;
    void OnEpisodeLoadDone();
    void EpisodeWindowClosed() { DispatchEvent(CLOSE); }

protected:
    virtual bool IsCareer() const = 0;
    virtual const std::vector<EpisodeProgressInfo>* ProgressList() const = 0;
};

class UICareerEpisodeCoverFlowController : public EpisodeCoverFlowControllerBase {
public:
    eng::Ref<UIEpisodeDataContainer> episodeDataContainer;
    void SwitchEpisode(int episodeNo, int episodeSubNo, bool isUserSelected) override;
    void OnlyFirstCalledAfterGameRun();

protected:
    bool IsCareer() const override { return true; }
    const std::vector<EpisodeProgressInfo>* ProgressList() const override;
};

class UISpecialEpisodeCoverFlowController : public EpisodeCoverFlowControllerBase {
public:
    eng::Ref<UISpecialEpisodeDataContainer> episodeDataContainer;
    void SwitchEpisode(int episodeNo, int episodeSubNo, bool isUserSelected) override;

protected:
    bool IsCareer() const override { return false; }
    const std::vector<EpisodeProgressInfo>* ProgressList() const override;
};

// Window and cell templates: "UIEpisodeSelectWindow", "UISpecialEpisodeSelectWindow".
void RegisterEpisodeSelectTemplates();

} // namespace game
