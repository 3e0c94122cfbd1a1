/*
 * Declares one abstract base with the widgets, the slot list and the common steps, and two
 * concrete windows that complete it for their own kind of episode. The base asks about progress
 * through pure virtual hooks and allows for differences through a few hooks with empty bodies, so
 * a kind overrides just the steps it needs. A change to a base step therefore reaches both
 * windows. ShownEpisode holds static state, one copy for the whole program, whichever window is in
 * use.
 */
#pragma once
// The lobby's picture of the episode on show: the house with one slot widget per decoration
// slot, the offer of which slots can be placed now, and the run of an episode's end (epilogue,
// clear message, clear effect, reward, review). The career and the special window are twins that
// share the house picture, the view, the cutscene player and the design window.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/lobby/windows/ui_episode_view.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Sprite;
class Texture;
} // namespace eng

namespace game {

class EpisodeData;
struct EpisodeProgressInfo;
class LoadedAssetBundle;
class UICutscene;
class UISlotItemSelectWindow;
class UIEpisodeClearEffect;
class UIBluePrintEffect;
class UIEpisodeWindowBroker;
class EpisodeScreenShotCapture;
class DecorationItemSlot;

// Cannot be created by itself. A new kind has to supply every pure virtual below, while
// BeforeShow, AfterSlotsBuilt, AfterShow, PositionCallback and SpendLivesForClear may keep their
// empty defaults.
class EpisodeWindowBase : public eng::Component {
public:
    eng::Ref<eng::Sprite> mainBG;
    eng::Ref<UICutscene> uiCutscene;
    eng::Ref<UIEpisodeView> View;
    std::string prefSlotItem = "UIEpisodeSlotItem";
    eng::Ref<UISlotItemSelectWindow> slotSelectWindow;
    eng::Ref<UIEpisodeClearEffect> episodeClearEffect;
    std::vector<eng::Ref<eng::Object>> epClearEffectObjects;
    eng::Ref<UIEpisodeWindowBroker> uiEpisodeWindowBroker;
    eng::Ref<EpisodeScreenShotCapture> screenShotCapture;
    eng::Ref<UIBluePrintEffect> bluePrintEffect;
    std::shared_ptr<EpisodeData> episodeData;
    // Made with the window, so it is not null from the start. UIEpisodeView::SetMySlotList takes
    // the same shared_ptr type, and its ClearSlots empties the list in place: every holder of this
    // pointer then sees it empty. Replacing the pointer instead of changing the list would part
    // the two.
    std::shared_ptr<SlotList> mySlotList = std::make_shared<SlotList>();
    std::vector<int> slotPriority;
    // Kept per window, unlike ShownEpisode::bundle, of which there is one for both.
    std::string currentEpisodeAssetBundleName;
    bool isSetted = true;
    std::shared_ptr<eng::Texture> sc;

    // Shows a loaded episode record.
    void LoadEpsodeData(std::shared_ptr<EpisodeData> data, UISlotItemSelectWindow* selectWindow,
                        std::function<void()> onLoadDone, bool isUserSwitch);
    void SlotSelected(int position);
    // Takes a slot ID, while SlotSelected takes a position. Both are plain ints, so the compiler
    // will not catch one passed for the other.
    bool AbleToBePlaced(int slotID) const;
    void ConfirmSlotItem();
    void OnCancelSlotItemSelect();
    // The const reference gives it the shape of a SignalManager<bool> listener, as
    // UIEpisodeView::CheckReturnDefaultPos has.
    void OnCloseEpisodeSelectWindow(const bool& confirmed);
    void OnClickBackground();
    virtual void UpdateSlotPriority() = 0;
    void ClearAllData();
    // The default differs from -1 as well, which the design window holds in nCurrentSlotIdx until
    // a slot is first opened.
    bool SetAsDefaultStateIfThereIsSelectedSlot(int exceptPosition = -2);
    void PlayEpilogueEffect(bool fromLoad);
    void EpilogueEffectEnd();
    // The career window goes straight on to OnAfterEpisodeEnd from here; the special window has a
    // body of its own.
    virtual void EpisodeSharePopUp() = 0;
    void OnAfterEpisodeEnd();
    virtual EPISODE_TYPE Kind() const = 0;

protected:
    void OnStart() override;
    void OnDestroyed() override;

    // The kind's progress.
    virtual EpisodeProgressInfo* CurrentInfo() const = 0;
    virtual void SetCurrent(const std::shared_ptr<EpisodeData>& data) = 0;
    virtual bool PrologueDue() const = 0;
    virtual bool EpilogueDue() const = 0;
    virtual bool Cleared() const = 0;
    virtual void MarkEpiloguePlayed() = 0;
    virtual int PlacedCount() const = 0;
    // The kind's differences.
    virtual void BeforeShow(EpisodeData&) {}
    virtual void Opening() = 0;
    virtual void AfterSlotsBuilt() {}
    virtual void AfterShow(EpisodeData&) {}
    // The default returns an empty std::function, which throws when called, so the result has to
    // be tested before use. The career window returns its own.
    virtual std::function<glm::vec3(int)> PositionCallback() { return {}; }
    // Does nothing unless overridden. The career window overrides it and the special window does
    // not, so a special clear costs no lives through this hook.
    virtual void SpendLivesForClear() {}
    virtual void ShowRewardPopup() = 0;
    // A fixed answer per kind, true for career and false for special; it does not depend on the
    // episode loaded.
    virtual bool CareerTapRule() const = 0;

    void LoadBundle(const std::string& bundleName, int episodeCode, UISlotItemSelectWindow* selectWindow,
                    std::function<void()> onLoadDone, bool isUserSwitch, bool logProgress);
    void OnBundleMissing(const std::string& why);
    void GenerateSlots(UISlotItemSelectWindow* selectWindow);
    void PlayPrologueEffect(eng::Callback<> continuation);
    void EpilogueStep();
    void CheckScreenShotButtonActive();
    void ShowEndPopups();
    void ReviewThenEnd();
    std::vector<DecorationItemSlot*> UnplacedSlots() const;
    void LimitOffer();

    // Sits in the base, so the special window logs under this career name too and the tag does not
    // tell the kinds apart.
    TLog myLog{"UIEpisodeDataContainer", true};
    eng::Ref<UISlotItemSelectWindow> selectWindow_;
};

class UIEpisodeDataContainer : public EpisodeWindowBase {
public:
    std::vector<glm::vec3> slotPriorityPosition;

    // Spelt differently from the base's LoadEpsodeData, so it hides nothing. The special window
    // reuses the base's spelling and needs a using-declaration for that reason.
    void LoadEpisodeData(int episodeNo, int episodeSubNo, UISlotItemSelectWindow* selectWindow,
                         std::function<void()> onLoadDone, bool isUserSwitch);
    void UpdateSlotPriority() override;
    void RebalanceSlotPosition(bool isFirst);
    // Takes and returns what the std::function of PositionCallback does, an int in and a vec3 out,
    // so it can be wrapped in one directly.
    glm::vec3 onGetNewPosition(int slotID) const;
    void EpisodeSharePopUp() override { OnAfterEpisodeEnd(); }
    EPISODE_TYPE Kind() const override { return EPISODE_TYPE::CAREER; }
    void CheckLobbyEffectSound(const EpisodeData& data);

protected:
    EpisodeProgressInfo* CurrentInfo() const override;
    void SetCurrent(const std::shared_ptr<EpisodeData>& data) override;
    bool PrologueDue() const override;
    bool EpilogueDue() const override;
    bool Cleared() const override;
    void MarkEpiloguePlayed() override;
    int PlacedCount() const override;
    void BeforeShow(EpisodeData& data) override;
    void Opening() override;
    void AfterSlotsBuilt() override { RebalanceSlotPosition(true); }
    std::function<glm::vec3(int)> PositionCallback() override;
    void SpendLivesForClear() override;
    void ShowRewardPopup() override;
    bool CareerTapRule() const override { return true; }

private:
    void FirstSlotContinuation();
    void PrologueSent();
};

// Its bundle-loading LoadEpsodeData would hide the base's overload of that name. Without the
// using-declaration, passing a loaded EpisodeData to this type would not compile.
class UISpecialEpisodeDataContainer : public EpisodeWindowBase {
public:
    // The bundle-loading entry ("episodedata{no}-{sub}").
    void LoadEpsodeData(int episodeNo, int episodeSubNo, UISlotItemSelectWindow* selectWindow,
                        std::function<void()> onLoadDone, bool isUserSwitch);
    using EpisodeWindowBase::LoadEpsodeData;
    void UpdateSlotPriority() override;
    void EpisodeSharePopUp() override;
    EPISODE_TYPE Kind() const override { return EPISODE_TYPE::SPECIAL; }

protected:
    EpisodeProgressInfo* CurrentInfo() const override;
    void SetCurrent(const std::shared_ptr<EpisodeData>& data) override;
    bool PrologueDue() const override;
    bool EpilogueDue() const override;
    bool Cleared() const override;
    void MarkEpiloguePlayed() override;
    int PlacedCount() const override;
    void Opening() override;
    void AfterShow(EpisodeData& data) override;
    void ShowRewardPopup() override;
    bool CareerTapRule() const override { return false; }

private:
    void PrologueSent();
};

// Which kind's episode was shown last, so a failed load can keep it.
struct ShownEpisode {
    // Starts as CAREER even before an episode was shown, so read it together with `any` to tell a
    // career episode on show from none at all.
    static inline eng::Static<EPISODE_TYPE> kind{EPISODE_TYPE::CAREER};
    static inline eng::Static<bool> any{false};
    static inline eng::Static<std::string> bundle; // the bundle of the episode on show, whichever window
};

} // namespace game
