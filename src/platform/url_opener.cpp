/*
 * Decides which addresses may leave the game and starts the program that shows them. Open takes an
 * address through SpawnArguments, DesktopTarget and ClassifyUrl, while OpenLocalPage checks a file
 * path against the data folder. Both end in Hand, which calls launcher_ if one is set and records
 * the attempt; a refusal goes to refused_ and starts nothing.
 */
#include "platform/url_opener.h"

#include "engine/io/folders.h"
#include "engine/io/log.h"

#include <cctype>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

using Slot = detail::ServiceSlot<UrlOpener, DesktopUrlOpener>;
constexpr const char* kTag = "url";
constexpr std::size_t kMaxLength = 2048;
constexpr const char* kProgram = "xdg-open";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only the characters an address may hold; every percent sign starts an escape.
bool AddressCharacters(std::string_view url) {
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (std::size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (std::isalnum(static_cast<unsigned char>(c))) continue;
        if (kAllowed.find(c) == std::string_view::npos) return false;
        // Both digits have to lie inside the text: in "a%4" the sign is at 1, and 1 + 2 reaches
        // the size 3, so it is refused.
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// host[:port], with no user part: a name of letters, digits, dots and hyphens, or a bracketed
// address.
bool ValidAuthority(std::string_view authority) {
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    std::string_view port;
    if (host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        for (char c : host.substr(1, close - 1))
            if (!IsHex(c) && c != ':' && c != '.') return false;
        std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        // Splits at the first colon, so a second one falls into the port and fails the digit
        // check: "host:80:1" has the port "80:1".
        auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty()) return false;
        }
        if (host.empty() || host.front() == '-' || host.front() == '.') return false;
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    if (port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The two views point into the text given to Split, which has to outlive them. The scheme is a
// string of its own because it is lowered.
struct Parts {
    std::string scheme; // lower case
    std::string_view authority;
    std::string_view rest; // from the first '/', '?' or '#' on
};

std::optional<Parts> Split(std::string_view url) {
    auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    Parts p;
    p.scheme = Lower(url.substr(0, sep));
    std::string_view after = url.substr(sep + 3);
    auto end = after.find_first_of("/?#");
    p.authority = after.substr(0, end);
    p.rest = end == std::string_view::npos ? std::string_view{} : after.substr(end);
    return p;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // args borrows the strings' buffers, so argv has to stay unchanged until the spawn. The null
    // pointer added after the loop marks the end of the list for posix_spawnp.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself. Zero means that a process
    // was created, not that a page was shown.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // The opener returns once the browser has the address; reap it so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace

UrlKind ClassifyUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength || !AddressCharacters(url)) return UrlKind::Refused;
    auto parts = Split(url);
    if (!parts) return UrlKind::Refused;
    const std::string& s = parts->scheme;
    if (s == "http" || s == "https")
        return ValidAuthority(parts->authority) ? UrlKind::Web : UrlKind::Refused;
    if (s == "itms-apps" || s == "itms-appss")
        return ValidAuthority(parts->authority) ? UrlKind::Store : UrlKind::Refused;
    // The host part is a command here, compared with case, and a query of at least one character
    // has to follow: "details?id=a" passes, "details" and "details?" do not.
    if (s == "market") {
        bool known = parts->authority == "details" || parts->authority == "search";
        return known && parts->rest.size() > 1 && parts->rest.front() == '?' ? UrlKind::Store
                                                                             : UrlKind::Refused;
    }
    return UrlKind::Refused;
}

UrlOpener& UrlOpener::Instance() { return Slot::Get(); }
void UrlOpener::Install(std::unique_ptr<UrlOpener> service) { Slot::Install(std::move(service)); }
DesktopUrlOpener& DesktopUrlOpener::Current() { return Slot::Current(); }

std::optional<std::string> DesktopUrlOpener::DesktopTarget(std::string_view url) {
    UrlKind kind = ClassifyUrl(url);
    if (kind == UrlKind::Refused) return std::nullopt;
    if (kind == UrlKind::Web) return std::string(url);
    // This holds a value, because ClassifyUrl has accepted the same text. "details" with the rest
    // "?id=a.b" becomes the path "/store/apps/details?id=a.b"; the other store schemes are only
    // exchanged for https.
    auto parts = Split(url);
    if (parts->scheme == "market") {
        std::string path = parts->authority == "details" ? "/store/apps/details" : "/store/search";
        return "https://play.google.com" + path + std::string(parts->rest);
    }
    return "https://" + std::string(parts->authority) + std::string(parts->rest);
}

std::optional<std::vector<std::string>> DesktopUrlOpener::SpawnArguments(std::string_view url) {
    auto target = DesktopTarget(url);
    if (!target) return std::nullopt;
    return std::vector<std::string>{kProgram, *target};
}

void DesktopUrlOpener::EnableDesktopLaunch() { launcher_ = SpawnDetached; }

// Without a launcher the request counts as handed over, with launched left false. A launcher that
// fails makes the result false, but the attempt is recorded as well.
bool DesktopUrlOpener::Hand(const std::string& given, std::vector<std::string> argv) {
    OpenedUrl record{given, std::move(argv), false};
    if (launcher_) {
        record.launched = launcher_(record.argv);
        if (!record.launched) eng::Log::Error(kTag, "could not start " + std::string(kProgram));
    }
    // Worked out before record is moved into the list.
    bool handed = !launcher_ || record.launched;
    opened_.push_back(std::move(record));
    return handed;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    auto argv = SpawnArguments(url);
    if (!argv) {
        refused_.push_back(url);
        eng::Log::Warning(kTag, "refused to open an address that is not a web or store address");
        return false;
    }
    return Hand(url, std::move(*argv));
}

bool DesktopUrlOpener::OpenLocalPage(const std::filesystem::path& page) {
    std::error_code dataError, fileError, typeError;
    // Resolving both paths first removes symbolic links and dot-dot parts, so a link in the data
    // folder counts by its target. The error_code overloads report a failure without throwing, and
    // a failure refuses the page.
    auto data = std::filesystem::weakly_canonical(eng::Folders::Data(), dataError);
    auto file = std::filesystem::weakly_canonical(page, fileError);
    bool inside = !dataError && !fileError && std::filesystem::is_regular_file(file, typeError);
    if (inside) {
        // Compares whole path parts: with the data folder /d, /d/support/faq.html gives
        // support/faq.html, while /d2/x gives ../d2/x and is refused. An empty result means that
        // no relative path exists.
        auto rel = file.lexically_relative(data);
        inside = !rel.empty() && *rel.begin() != "..";
    }
    if (!inside) {
        refused_.push_back(page.string());
        eng::Log::Warning(kTag, "refused to open a page outside the data folder");
        return false;
    }
    return Hand(page.string(), {kProgram, file.string()});
}

} // namespace platform
