/*
 * Hands the start-up settings to the parts of the game and engine that use them, then loads the
 * packaged art, tables and sound. main calls ApplySettings first, then PreloadContent, opens the
 * window, and calls LoadContent before it registers any scene. The settings land mostly in static
 * fields and shared objects. The window size, renderer, frame-rate log and first scene are not
 * applied here; main reads them itself.
 */
#include "app/app_setup.h"

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite_atlas.h"
#include "game/board/live/image_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/framework/scenes/init_scene.h"
#include "game/lobby/scene/lobby_scene_auto_test.h"
#include "game/net/network_client.h"
#include "game/services/ads/ads_mediation.h"
#include "game/services/agegate/google_family_policy_manager.h"
#include "game/services/options/update_popups.h"
#include "game/services/options/version_pl.h"
#include "game/services/social/sdk_initializer.h"
#include "game/services/support/support_settings.h"
#include "platform/device.h"
#include "platform/social.h"
#include "platform/url_opener.h"

namespace app {

namespace {
// The common API server's base: its address up to the path.
std::string CommonApiBase(const std::string& address) {
    auto scheme = address.find("://");
    auto path = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? address : address.substr(0, path);
}
} // namespace

void ApplySettings(const AppSettings& s) {
    // An empty setting leaves the data folder at its default.
    if (!s.dataFolder.empty()) eng::Folders::SetData(s.dataFolder);
    game::NetworkClient::SetServerBase(s.server);
    game::NetworkDefines::SetDeliveryLog(s.deliveryLog);
    eng::SetDurableWriteDelay(std::chrono::milliseconds(s.slowDiskMs));
    // The content server holds the game's files under "Gablemoor/"; nothing else adds it.
    game::DefineValues::S3URL = s.contentServer + "Gablemoor/";
    game::InitScene::CommonApiUrl = s.commonApi;
    game::SdkAdsMediation::MediationSdkKey = s.adKey;
    game::SdkAdsMediation::RewardedAdUnitId = s.rewardedAdUnit;
    game::SdkAdsMediation::InterstitialAdUnitId = s.interstitialAdUnit;
    game::ReviewPopup::SetStorePage(s.storePage);
    game::Version_PL::SetBuild({.versionIOS = s.versionIOS,
                                .versionAndroid = s.versionAndroid,
                                .versionString = platform::Device::AppVersion(),
                                .isDevVersion = s.devVersion});
    platform::DesktopSocial::Current().SetAppId(s.socialAppId);
    game::AgeGateSettings ageGate;
    ageGate.policySite = s.policySite;
    // The age gate gets only the base of the address, while InitScene above gets it in full.
    ageGate.commonApiBase = CommonApiBase(s.commonApi);
    // The struct is moved away here, so its fields must be filled before this call.
    game::SetAgeGateSettings(std::move(ageGate));
    game::SDKInitializer::EventEndpoint = s.eventEndpoint;
    game::SDKInitializer::EventApiKey = s.eventApiKey;
    game::SupportSettings support;
    support.apiKey = s.supportKey;
    support.domain = s.supportDomain;
    support.appId = s.supportAppId;
    support.supportHost = s.supportHost;
    support.vipSupportHost = s.vipSupportHost;
    support.webhookUrl = s.supportWebhook;
    // The setting holds a messenger's name; MessengerMediaType turns it into the media type stored
    // here.
    support.webhookAccept = game::MessengerMediaType(s.supportWebhookMessenger);
    game::SetSupportSettings(std::move(support));
    game::LobbySceneAutoTest::DevLevelServerAddress = s.devLevelServer;
    eng::HttpClient::Shared().SetOffline(s.offline);
    eng::Audio::SetLogging(s.soundLog);
    platform::DesktopUrlOpener::Current().EnableDesktopLaunch();
    game::SharedLog::BridgeEngine();
}

// The folder is spelled as in LoadContent; change both together, or the early decoding is done for
// another folder.
void PreloadContent() { eng::SpriteAtlas::Preload(eng::Folders::Content().string() + "/art"); }

bool LoadGameTables() {
    // The lobby's start popups draw goal icons from the sprite tables as well as the board.
    return game::ImageManager::IsLoaded() ||
           game::ImageManager::Load(eng::Folders::Content().string() + "/art");
}

bool LoadContent() {
    std::string content = eng::Folders::Content().string();
    // A negative result means failure; zero still counts as loaded.
    bool art = eng::SpriteAtlas::Load(content + "/art") >= 0;
    // LoadGameTables stands on the left so that it runs even when the atlas failed; with the
    // operands swapped, `&&` would skip it.
    art = LoadGameTables() && art;
    // Sound starts whether or not the art loaded, and its outcome does not affect the returned
    // value.
    eng::Audio::Init(content);
    return art;
}

} // namespace app
