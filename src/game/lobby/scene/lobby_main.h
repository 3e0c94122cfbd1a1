/*
 * Declares the components of the lobby screen: a main display, a top bar with its counters, and
 * separate components for single lobby buttons. The main display and the top bar each keep a
 * static reference to one instance, so other code reaches them through Instance() or the static
 * operations instead of holding a pointer. The main display also refers to the top bar through a
 * slot, and both offer a show and hide pair and a raise and restore pair for the sorting order.
 * The button components hold no link to either and take part through the engine hooks they
 * override.
 */
#pragma once
// The lobby's heads-up display: the bottom bar, the side column and the top bar with the life,
// coin and jewel counters. They slide away while a cutscene, the blueprint or the slot editor is
// on, and come back after. Other screens reach the top bar through the static operations here.
#include "engine/scene/object.h"
#include "engine/scene/ref_slot.h"
#include "engine/scene/static.h"
#include "engine/time/tween.h"
#include "game/framework/log.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {
// Forward declarations are enough here because these types appear only as pointers or template
// arguments. A source that calls into them needs their full headers.
class Button;
class Label;
class Sprite;
class Canvas;
} // namespace eng

namespace game {

class UIBluePrintEffect;
class UITopUIGroupInfo;
class UILifeTimer;

class UILobbyMain : public eng::Component {
public:
    // The result can be null, so test it before use.
    static UILobbyMain* Instance() { return instance.Get(); }
    // Safe with no lobby: the bars of the live lobby, else nothing.
    static void ShowBars(bool isFirstInLobby);
    // Pairs with ShowBars. The screenshot path in LobbyScene hides the bars, waits 0.6 seconds,
    // asks for the capture and then shows them again.
    static void HideBars();

    eng::Sequence inSequence;
    // The string repeats the class and member name, so renaming a slot means changing both.
    eng::RefSlot<eng::Object> bottomObjects{"UILobbyMain::bottomObjects"};
    std::vector<eng::Ref<eng::Button>> buttons;
    eng::RefSlot<UITopUIGroupInfo> topUIGroupInfo{"UILobbyMain::topUIGroupInfo"};
    eng::RefSlot<UIBluePrintEffect> bluePrintEffect{"UILobbyMain::bluePrintEffect"};
    eng::RefSlot<eng::Object> lobbyContentsButtons{"UILobbyMain::lobbyContentsButtons"};
    eng::RefSlot<eng::Object> btnMaxLevel{"UILobbyMain::btnMaxLevel"};
    float MoveSize = 0.0f, TweenDuration = 0.0f;

    void ShowObjects(bool isFirstInLobby);
    void HideObjects();
    void ShowCoinEffect();
    bool CheckAndShowCoinEffect();
    void TopUISortingOrder_UpFront();
    void TopUISortingOrder_Restore();
    void UpdateUIInfo();
    void OnShowBluePrint();
    void SwitchButtons(bool on);

    static void UpdateTopUIInfo();
    static void UpdateCashInfo();
    static void PlayJewelObtainEffect(int obtainAmount);
    // Hands the static operations to the economy's top-bar links.
    static void InstallTopBarLinks();

protected:
    void OnCreated() override;

private:
    static UITopUIGroupInfo* Bar();
    // Being inline, this static has one definition shared by every source that includes the
    // header.
    static inline eng::Static<eng::Ref<UILobbyMain>> instance;
};

class UITopUIGroupInfo : public eng::Component {
public:
    static UITopUIGroupInfo* Instance() { return instance.Get(); }

    eng::RefSlot<eng::Label> heartCount{"UITopUIGroupInfo::heartCount"};
    eng::RefSlot<eng::Label> coinCount{"UITopUIGroupInfo::coinCount"};
    eng::RefSlot<eng::Label> cashCount{"UITopUIGroupInfo::cashCount"};
    eng::RefSlot<eng::Object> coinIcon{"UITopUIGroupInfo::coinIcon"};
    eng::RefSlot<eng::Object> cashIcon{"UITopUIGroupInfo::cashIcon"};
    eng::RefSlot<UILifeTimer> lifeTimer{"UITopUIGroupInfo::lifeTimer"};
    eng::RefSlot<eng::Button> btnCapture{"UITopUIGroupInfo::btnCapture"};
    std::vector<eng::Ref<eng::Button>> buttons;
    std::vector<eng::Ref<eng::Object>> goOptionButton;
    // A vector<bool> packs its elements into bits, so they can't be bound to a bool& or addressed
    // through a bool*.
    std::vector<bool> formerState;
    eng::RefSlot<eng::Object> topObjects{"UITopUIGroupInfo::topObjects"};
    std::optional<eng::Sequence> shakeSequence;
    eng::RefSlot<eng::Canvas> topUICanvas{"UITopUIGroupInfo::topUICanvas"};
    // Empty means no order is stored. A plain int could not say that, since 0 is itself a valid
    // sorting order.
    std::optional<int> defaultSortingOrder;
    float MoveSize = 0.0f, TweenDuration = 0.0f;

    void ShowObjects(bool updateInfo);
    void HideObjects();
    void UpdateInfo();
    void UpdateCashInfo();
    // The counters as the bar is made (called again once its texts are wired).
    void FillCounters();
    void PlayCoinObtainCountEffect(int prevCoin, int totalCoin);
    void PlayJewelObtainEffect(int obtainAmount);
    void ShakeCoinButton();
    void InitTopUI();
    void setCaptureButtonActive(bool) {}
    void TopUISortingOrder_UpFront();
    void TopUISortingOrder_Restore();
    static void TopUI_UpFront();
    static void TopUI_Restore();

    void OnOptionButton();
    void OnOpenJewelShop();
    void OnOpenCoinShop();
    void OnScreenShot();

protected:
    void OnCreated() override;

private:
    static inline eng::Static<eng::Ref<UITopUIGroupInfo>> instance;
    // Held as two members, so one tween can be replaced without touching the other.
    eng::Tween countTween_, cashTween_;
};

class UILobbyBtnAdReward : public eng::Component {
public:
    eng::Ref<eng::Object> btnAdAble, btnAdDisable;
    bool isClicked = false;
    std::optional<eng::Sequence> shakeSequence;

    void OnClick();
    void ShakeButton();
    void RefreshLooks();
    void OnRewardResult(bool ok);

protected:
    // Refreshes on each enable, so a button that was hidden while its state changed looks right
    // when it comes back.
    void OnEnable() override { RefreshLooks(); }
};

class UILobbyBtnBlackFriday : public eng::Component {
public:
    void OnClick();

protected:
    void OnStart() override;
};

class UILobbyBtnPiggyBank : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> pigIcons;
    eng::Ref<eng::Label> txtCount;
    void RefreshCount();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnable() override;
};

class LobbyStaterPackButton : public eng::Component {
public:
    eng::Ref<eng::Label> txtTime;
    bool _isTimeComplete = false;
    void PopUpStarterPack();
    void OnTick(float) {}

protected:
    void OnStart() override;
    void OnDisable() override;
};

class UILobbyStartButton : public eng::Component {
public:
    eng::Ref<eng::Object> fxArrow;
    eng::Ref<eng::Object> hardLevelFrame;
    void ShowStartButtonArrow();
    void HideStartButtonArrow();
    void CheckHardLevel();

protected:
    void OnStart() override;
};

} // namespace game
