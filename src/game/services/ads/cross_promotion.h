#pragma once
// Promotion of another game of the publisher: the common API server says which places show it
// (lobby icon, life-zero popup, fail-to-lobby popup); each place shows it only when switched on,
// its picture is on the device and its own condition holds. A tap opens the store page through
// the URL opener, which refuses anything but web and store addresses.
#include "engine/net/http_client.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/framework/popup/popup_base.h"
#include "game/services/ads/cross_promotion_type.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Button;
class Sprite;
class Texture;
} // namespace eng

namespace game {

enum CrossPromotionCondition : int {
    None = 0,
    IsInitialized = 1,
    LobbyIcon_On = 2,
    LifeZero_On = 4,
    FailLobby_On = 8,
    CP_IconImageReady = 16,
    CP_BannerImageReady = 32,
    ShowLobbyIcon = 19,
    ShowLifeZero = 37,
    ShowFailLobby = 41,
};

struct CrosspromotionData {
    int app_id = 0;
    std::string app_nick;
    int target_app_id = 0;
    int show_lobby_icon_on = 0;
    int show_life_zero_on = 0;
    int show_fail_lobby_on = 0;
    std::string url;
    std::string banner_image;
    std::string icon_image;
};

// The answer's data, or none when the body is unreadable, `success` is false or the data is
// missing.
std::optional<CrosspromotionData> ParseCrosspromotionResponse(const std::string& body,
                                                              std::string* why = nullptr);

class ICrossPromotionCondition {
public:
    virtual ~ICrossPromotionCondition() = default;
    virtual bool IsSatisfied(int currentCondition) = 0;
    virtual bool CheckAdditionalCondition() = 0;
    virtual void UpdateConditionValue(int value) = 0;
};

class VK_CPLobbyCondition : public ICrossPromotionCondition {
public:
    bool IsSatisfied(int bits) override {
        return (bits & ShowLobbyIcon) == ShowLobbyIcon && CheckAdditionalCondition();
    }
    bool CheckAdditionalCondition() override { return true; }
    void UpdateConditionValue(int) override {}
};

class VK_CPLifeZero : public ICrossPromotionCondition {
public:
    int lifeCount = 0;
    bool IsSatisfied(int bits) override {
        return CheckAdditionalCondition() && (bits & ShowLifeZero) == ShowLifeZero;
    }
    bool CheckAdditionalCondition() override { return lifeCount < 1; }
    void UpdateConditionValue(int value) override { lifeCount = value; }
};

class VK_CPFailLobby : public ICrossPromotionCondition {
public:
    int isFailedLastLevel = 0;
    // Every test consumes the mark, shown or not.
    bool IsSatisfied(int bits) override {
        bool extra = CheckAdditionalCondition();
        return extra && (bits & ShowFailLobby) == ShowFailLobby;
    }
    bool CheckAdditionalCondition() override {
        bool set = isFailedLastLevel != 0;
        isFailedLastLevel = 0;
        return set;
    }
    void UpdateConditionValue(int value) override { isFailedLastLevel = value != 0 ? 1 : 0; }
};

class VK_CrossPromotionCondition {
public:
    virtual ~VK_CrossPromotionCondition() = default;
    int currentCondition = None;
    std::map<int, std::unique_ptr<ICrossPromotionCondition>> dicCondition;

    virtual void AddCondition(CrossPromotionType type);
    bool IsReady(CrossPromotionType type);
    bool UpdateAdditionalConditionValue(CrossPromotionType type, int value);
    ICrossPromotionCondition* GetConditionInterface(CrossPromotionType type);
    void SetConditionValue(int bits) { currentCondition |= bits; }
};

class VK_CrossPromotionBase : public eng::Component {
public:
    // The component that stands in the start scene; it is found, never made. None when absent.
    static VK_CrossPromotionBase* Instance();

    virtual void RequestCrossPromotionInfo(const std::string& apiAddr, const std::string& appKey,
                                           const std::string& cmd);
    virtual void ParseResponseData(const CrosspromotionData& data) = 0;

    bool IsReady(CrossPromotionType type);
    void UpdateAdditionalConditionValue(CrossPromotionType type, int value);
    // The stored picture and the store link with the tracking query.
    std::shared_ptr<eng::Texture> GetCrossPromotionImage(const std::string& fileName, std::string& url);

    std::optional<CrosspromotionData> currentCrossPromotionData;
    std::unique_ptr<VK_CrossPromotionCondition> conditionManager =
        std::make_unique<VK_CrossPromotionCondition>();
    std::string myAppKey;

    // Safe forms of the callers' calls: nothing happens without the component (every spent life
    // asks).
    static bool IsReadyAt(CrossPromotionType type);
    static void UpdateValueAt(CrossPromotionType type, int value);

protected:
    void OnCreated() override;
    void OnRequestFinished(int request, const eng::HttpResponse& response);
    eng::Routine DownloadImage(std::string address, std::string fileName, int bit);
    int request_ = 0;
};

class CrossPromotionForMaroviaLife : public VK_CrossPromotionBase {
public:
    // The common API server's address: a setting, empty until the app sets it.
    static inline eng::Static<std::string> apiAddr;
    static constexpr const char* iconImageFileName = "crossPromotion_icon.png";
    static constexpr const char* bannerImageFileName = "crossPromotion_banner.png";

    void ParseResponseData(const CrosspromotionData& data) override;
};

// The attribution event of a popup tap from a place.
std::string GetAppEventStringByType(CrossPromotionType type);

class VK_CrossPromotionIcon : public eng::Component {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Sprite> iconImage;
    std::string targetStoreURL;
    void OnClick();

protected:
    void OnStart() override;
};

class VK_CrossPromotionPopup : public DefaultPopup {
public:
    eng::Ref<eng::Sprite> bannerImage;
    std::string targetStoreURL;
    CrossPromotionType callerType = CrossPromotionType::LobbyIcon;

    void SetValueFromWhere(CrossPromotionType type) { callerType = type; }
    void OnOpen();
    void PopupCreated() override;
    void PlayPopupInAnimation() override;

protected:
    void OnStart() override;
};

// Opens the promotion popup for a place (after the active popup) when it is ready; sends its
// attribution event. The life popup's close and the lobby sequence call this.
bool ShowCrossPromotionPopupIfReady(CrossPromotionType type, std::function<void()> onClosed = {});

void RegisterCrossPromotionTemplates();
// The lobby's promotion icon under `parent`; it hides itself when the place is not ready.
eng::Object* BuildCrossPromotionIcon(eng::Object* parent, glm::vec2 pos, glm::vec2 anchor);

} // namespace game
