#pragma once
// Opens an address in the system browser or the store. Addresses come from servers, so only web
// addresses (http, https) and store addresses are opened, each checked to hold nothing but the
// characters an address may hold; everything else is refused. The desktop stand-in hands the
// address to `xdg-open` as one argument of a direct spawn: no shell ever reads it.
//
// Launching is off until the app turns it on (`EnableDesktopLaunch`), so tests never open a
// browser; what would have been opened is recorded either way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service_slot.h"

namespace platform {

enum class UrlKind { Refused, Web, Store };

UrlKind ClassifyUrl(std::string_view url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    static UrlOpener& Instance();
    static void Install(std::unique_ptr<UrlOpener> service);

    // False when the address is refused or could not be handed over.
    virtual bool Open(const std::string& url) = 0;
    // A page the game itself wrote into its data folder (a help page); anything outside is refused.
    virtual bool OpenLocalPage(const std::filesystem::path& page) = 0;
};

struct OpenedUrl {
    std::string url;               // as given
    std::vector<std::string> argv; // what was (or would have been) spawned
    bool launched = false;
};

class DesktopUrlOpener : public UrlOpener {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static DesktopUrlOpener& Current();

    // The desktop form of an accepted address: a store's app page becomes its web page, so a
    // desktop browser can show it. None when refused.
    static std::optional<std::string> DesktopTarget(std::string_view url);
    // The argument vector that opening `url` spawns, or none when the address is refused.
    static std::optional<std::vector<std::string>> SpawnArguments(std::string_view url);

    // Spawns `xdg-open` for real from now on.
    void EnableDesktopLaunch();
    // Any launcher (tests); none records only.
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    const std::vector<OpenedUrl>& Opened() const { return opened_; }
    const std::vector<std::string>& Refused() const { return refused_; }

    bool Open(const std::string& url) override;
    bool OpenLocalPage(const std::filesystem::path& page) override;

private:
    bool Hand(const std::string& given, std::vector<std::string> argv);

    Launcher launcher_;
    std::vector<OpenedUrl> opened_;
    std::vector<std::string> refused_;
};

} // namespace platform
