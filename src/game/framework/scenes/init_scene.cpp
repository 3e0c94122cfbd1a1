#include "game/framework/scenes/init_scene.h"

#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/scene_controller.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/social/sdk_initializer.h"
#include "platform/device.h"

#include <climits>

namespace game {

int InitScene::VersionNumber(std::string_view version) {
    long long value = 0;
    for (char c : version) {
        if (c < '0' || c > '9') continue;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX; // a version longer than an int compares as newest
    }
    return static_cast<int>(value);
}

void InitScene::OnCreated() {
    myLog.emplace("Init", true);
    StartUp();
}

void InitScene::StartUp() {
    // The window keeps the screen awake and runs at 60 frames a second (the app's options).
    if (DataManager* data = DataManager::Instance()) data->Init();
    if (!LocalizationText::IsInitialized()) LocalizationText::Init();
    DefineValues::Version = VersionNumber(platform::Device::AppVersion());
    SDKInitializer::CreateSDKInitializer();
}

void InitScene::OnStart() {
    // The answer comes later and holds nothing back.
    if (VK_CrossPromotionBase* promotion = VK_CrossPromotionBase::Instance())
        promotion->RequestCrossPromotionInfo(CommonApiUrl, kCrossPromotionAppCode, kCrossPromotionCommand);
    SceneController::SwitchScene(EnumSceneNames::_1_Login);
}

} // namespace game
