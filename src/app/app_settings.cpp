/*
 * Turns the command line and a settings file into the AppSettings struct the program starts from.
 * DeclareSettings builds a table of names, types and defaults; LoadSettings feeds it the flags,
 * then the file, and copies the values out by name. A name or type changed in the table must
 * therefore change at its getter too. main tells help from failure by which of the two strings was
 * filled, so LoadSettings sets just one of them before it returns false.
 */
#include "app/app_settings.h"

#include "engine/io/folders.h"

namespace app {

eng::Settings DeclareSettings() {
    using eng::SettingType;
    // Each row gives the name, the type, the default as text and the help line. The defaults here
    // win over the initialisers in AppSettings, since a successful LoadSettings overwrites those
    // fields: a new default window size belongs in the "window" row.
    return eng::Settings({
        {"settings", SettingType::Text, "",
         "settings file to read (default: <config>/gablemoor/settings.ini)"},
        {"server", SettingType::Text, "http://127.0.0.1:8931", "game server base address"},
        {"content-server", SettingType::Text, "http://127.0.0.1:8931/content/",
         "content server base address"},
        {"common-api", SettingType::Text, "http://127.0.0.1:8931/common/api.php",
         "cross-promotion service address"},
        {"event-endpoint", SettingType::Text, "", "analytics upload address (empty: events stay local)"},
        {"event-api-key", SettingType::Text, "", "analytics upload key", true},
        {"ad-key", SettingType::Text, "local-ads", "advertisement service key", true},
        {"rewarded-ad-unit", SettingType::Text, "rewarded", "rewarded advertisement unit"},
        {"interstitial-ad-unit", SettingType::Text, "interstitial", "full-screen advertisement unit"},
        {"social-app-id", SettingType::Text, "local-social", "social service app id"},
        {"policy-site", SettingType::Text, "",
         "site of the privacy and terms pages (empty: the age gate's links open nothing)"},
        {"version-android", SettingType::Int, "0", "build number of this platform's store build"},
        {"version-ios", SettingType::Int, "0", "build number of the other platform's store build"},
        {"dev-version", SettingType::Switch, "false", "development build: text packs from the test address"},
        {"store-page", SettingType::Text, "",
         "this game's store page (empty: the review button opens nothing)"},
        {"support-host", SettingType::Text, "", "help desk host, without scheme"},
        {"vip-support-host", SettingType::Text, "", "help desk host for paying players, without scheme"},
        {"support-key", SettingType::Text, "", "help desk service key", true},
        {"support-domain", SettingType::Text, "", "help desk service domain"},
        {"support-app-id", SettingType::Text, "", "help desk app id"},
        {"support-webhook", SettingType::Text, "", "address a debug log is posted to", true},
        {"support-webhook-messenger", SettingType::Text, "",
         "the webhook's messenger, as its media types name it (empty: plain JSON)"},
        {"dev-level-server", SettingType::Text, "", "level server of the level test scene"},
        {"first-scene", SettingType::Text, "_0_Init",
         "scene to start in: _0_Init, or _2_Lobby_AutoTest for the level test scene"},
        {"data-folder", SettingType::Text, "", "folder for saved data (default: the XDG data folder)"},
        {"offline", SettingType::Switch, "false", "play without any network, from the packaged files"},
        {"window", SettingType::Size, "1280x720", "window size in pixels"},
        {"renderer", SettingType::Text, "auto",
         "auto, gpu or software (auto: the GPU, unless its GL draws on the processor)"},
        {"fps-log", SettingType::Switch, "false",
         "log the frame rate every second, and each frame over 33 ms"},
        {"sound-log", SettingType::Switch, "false", "write every sound the game plays to the console"},
        {"delivery-log", SettingType::Text, "",
         "file that gets a line for each must-send message the server answered (empty: none)"},
        {"slow-disk-ms", SettingType::Int, "0",
         "make every durable write take this many milliseconds longer, as a slow disk would (tests)"},
    });
}

// `out` is filled step by step, so after a false return it may hold a mix of new and old values
// and should not be used. A refused 'renderer', for example, leaves the server addresses already
// copied.
bool LoadSettings(int argc, const char* const* argv, AppSettings& out, std::string& error,
                  std::string& help) {
    eng::Settings settings = DeclareSettings();
    // The flags go first because --settings may name the file that is read below.
    eng::Status status = settings.ParseArgs(argc, argv);
    // A bad flag beats a request for help: the status is tested first, and the error is reported
    // instead.
    if (status.ok() && settings.HelpRequested()) {
        // argv[0] exists only when argc is above 0, so a fixed program name stands in otherwise.
        help = settings.HelpText(argc > 0 ? argv[0] : "gablemoor");
        return false;
    }
    // Skipped after a bad flag, so that the flag's error is the one that reaches the caller.
    if (status.ok()) {
        std::string file = settings.GetText("settings");
        status = file.empty() ? settings.LoadFile(eng::Folders::Config() / "settings.ini")
                              : settings.LoadFile(file, true);
    }
    // Catches a failure of either step, the flags or the file.
    if (!status.ok()) {
        error = status.error();
        return false;
    }
    out.server = settings.GetText("server");
    out.contentServer = settings.GetText("content-server");
    // ApplySettings appends a folder name directly to this address, so it must end in a slash:
    // ".../content" becomes ".../content/". An empty address stays empty, and the test for it also
    // keeps back() off an empty string.
    if (!out.contentServer.empty() && out.contentServer.back() != '/') out.contentServer += '/';
    out.commonApi = settings.GetText("common-api");
    out.eventEndpoint = settings.GetText("event-endpoint");
    out.eventApiKey = settings.GetText("event-api-key");
    out.adKey = settings.GetText("ad-key");
    out.rewardedAdUnit = settings.GetText("rewarded-ad-unit");
    out.interstitialAdUnit = settings.GetText("interstitial-ad-unit");
    out.storePage = settings.GetText("store-page");
    out.socialAppId = settings.GetText("social-app-id");
    out.policySite = settings.GetText("policy-site");
    out.versionAndroid = settings.GetInt("version-android");
    out.versionIOS = settings.GetInt("version-ios");
    out.devVersion = settings.GetSwitch("dev-version");
    out.supportHost = settings.GetText("support-host");
    out.vipSupportHost = settings.GetText("vip-support-host");
    out.supportKey = settings.GetText("support-key");
    out.supportDomain = settings.GetText("support-domain");
    out.supportAppId = settings.GetText("support-app-id");
    out.supportWebhook = settings.GetText("support-webhook");
    out.supportWebhookMessenger = settings.GetText("support-webhook-messenger");
    out.devLevelServer = settings.GetText("dev-level-server");
    out.firstScene = settings.GetText("first-scene");
    // main hands this name straight to World::LoadScene. RegisterScenes knows more scenes than
    // these two, but they are refused as a starting point: "_2_Lobby" ends here with an error.
    if (out.firstScene != "_0_Init" && out.firstScene != "_2_Lobby_AutoTest") {
        error = "setting 'first-scene' wants _0_Init or _2_Lobby_AutoTest, got '" + out.firstScene + "'";
        return false;
    }
    out.dataFolder = settings.GetText("data-folder");
    out.offline = settings.GetSwitch("offline");
    out.soundLog = settings.GetSwitch("sound-log");
    out.deliveryLog = settings.GetText("delivery-log");
    out.slowDiskMs = settings.GetInt("slow-disk-ms");
    // Zero passes and adds no delay; -1 is refused before ApplySettings can turn it into a
    // duration.
    if (out.slowDiskMs < 0) {
        error = "setting 'slow-disk-ms' wants 0 or more milliseconds";
        return false;
    }
    // One setting fills two fields: the default "1280x720" gives width 1280 and height 720.
    eng::Size2 window = settings.GetSize("window");
    out.windowWidth = window.width;
    out.windowHeight = window.height;
    // The text is kept beside the parsed choice so that the error can quote what was typed.
    const std::string renderer = settings.GetText("renderer");
    const auto choice = eng::ParseRendererChoice(renderer);
    // An unknown word yields no choice, so this test must come before `*choice` is read below.
    if (!choice) {
        error = "setting 'renderer' wants auto, gpu or software, got '" + renderer + "'";
        return false;
    }
    out.renderer = *choice;
    out.logFps = settings.GetSwitch("fps-log");
    return true;
}

} // namespace app
