#pragma once
// The game's start-up settings: read from the settings file, overridden by flags.
#include "engine/io/settings.h"
#include "engine/render/renderer.h"

#include <string>

namespace app {

struct AppSettings {
    std::string server;        // game server base address, without "/api"
    std::string contentServer; // content server base address; the game adds "Gablemoor/"
    std::string commonApi;     // cross-promotion service
    std::string eventEndpoint; // analytics upload
    std::string eventApiKey;
    std::string adKey;
    std::string rewardedAdUnit;
    std::string interstitialAdUnit;
    std::string storePage; // this app's page in the store, opened by the review popup
    std::string socialAppId;
    std::string policySite; // privacy and terms pages of the age gate
    int versionAndroid = 0; // store build numbers
    int versionIOS = 0;
    bool devVersion = false;
    std::string supportHost;    // help desk host, no scheme
    std::string vipSupportHost; // the paying players' help desk host, no scheme
    std::string supportKey;
    std::string supportDomain;
    std::string supportAppId;
    std::string supportWebhook;          // where a debug log is posted
    std::string supportWebhookMessenger; // names the messenger's own media type for the post
    std::string firstScene = "_0_Init";
    std::string devLevelServer; // the level test scene's server
    std::string dataFolder;
    bool offline = false;
    bool soundLog = false;
    std::string deliveryLog; // a line per must-send message the server answered for good
    int slowDiskMs = 0;      // added to every durable write, as a slow disk would take
    int windowWidth = 1280;
    int windowHeight = 720;
    eng::RendererChoice renderer = eng::RendererChoice::Auto;
    bool logFps = false;
};

// Declares every setting with its default and help text.
eng::Settings DeclareSettings();
// Parses the file (from --settings or the config folder) and the flags. On a bad value `error`
// names it; on --help `help` holds the text to print.
bool LoadSettings(int argc, const char* const* argv, AppSettings& out, std::string& error, std::string& help);

} // namespace app
