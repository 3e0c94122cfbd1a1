/*
 * Keeps what the game passes to its support service and turns it into a local help page. Install
 * has to come before ShowFaq, which joins fixed answers, the stored metadata and the caller's
 * options into one HTML text. The write reports back through a callback, which passes the file on
 * to the URL opener.
 */
#include "platform/support.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "platform/url_opener.h"

namespace platform {

namespace {

using Slot = detail::ServiceSlot<Support, DesktopSupport>;
constexpr const char* kTag = "support";

// Works in one pass over the input, so the ampersands it writes are not escaped again: a<b&c
// becomes a&lt;b&amp;c.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Keeps the map's order and gives a repeated key one row per entry. An empty map gives an empty
// string, so the table around it has no rows.
std::string Rows(const SupportMap& map) {
    std::string out;
    for (const auto& [key, value] : map)
        out += "<tr><th>" + Escape(key) + "</th><td>" + Escape(SupportValueText(value)) + "</td></tr>\n";
    return out;
}

// Pairs of question and answer. ShowFaq puts them into the page without Escape, so a text added
// here has to be valid HTML as it stands.
constexpr const char* kAnswers[][2] = {
    {"My lives did not come back.",
     "Lives come back one by one over time, also while the game is closed. The top bar shows how many you "
     "have."},
    {"My coins or jewels look wrong.",
     "Your balance is taken from the game server when you log in. Restart the game while online."},
    {"The game says the connection is lost.",
     "Check that you are online, then tap retry. Nothing you did offline is lost: it is sent once the "
     "connection is back."},
    {"How do I move my progress to another computer?",
     "Connect your social account in the options, then connect the same account on the other computer."},
};

} // namespace

std::string SupportValueText(const SupportValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<std::int64_t>(value));
}

Support& Support::Instance() { return Slot::Get(); }
void Support::Install(std::unique_ptr<Support> service) { Slot::Install(std::move(service)); }
DesktopSupport& DesktopSupport::Current() { return Slot::Current(); }

std::filesystem::path DesktopSupport::FaqPage() { return eng::Folders::Data() / "support" / "faq.html"; }

void DesktopSupport::Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                             const SupportMap& config) {
    installed_ = true;
    apiKey_ = apiKey;
    domain_ = domain;
    appId_ = appId;
    config_ = config;
    eng::Log::Info(kTag, "installed for " + domain);
}

void DesktopSupport::ShowFaq(const SupportMap& options) {
    if (!installed_) {
        eng::Log::Warning(kTag, "the FAQ was asked for before the support service was installed");
        return;
    }
    // Counted before the page is written, so a request whose write fails is included.
    ++faqShown_;
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Gablemoor help</title>\n"
                       "<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;color:#433}"
                       "h1{color:#b5562f}th{text-align:left;padding-right:1em}</style></head><body>\n"
                       "<h1>Gablemoor help</h1>\n";
    for (const auto& qa : kAnswers)
        page += std::string("<h2>") + qa[0] + "</h2>\n<p>" + qa[1] + "</p>\n";
    page += "<h2>About you</h2>\n<p>This is what a help request would carry.</p>\n<table>\n" +
            Rows(metadata_) + "</table>\n<h2>Page options</h2>\n<table>\n" + Rows(options) +
            "</table>\n</body></html>\n";
    // Opened once it is on disk.
    auto file = FaqPage();
    eng::EnsureFolder(file.parent_path());
    // The callback holds its own copy of the path because it can run after ShowFaq has returned.
    // OpenLocalPage refuses a page that is not an existing regular file, so opening has to wait
    // for a successful write.
    eng::FileWriter::Replace(file, page, [file](const eng::Status& written) {
        if (!written) {
            eng::Log::Error(kTag, "could not write the help page");
            return;
        }
        UrlOpener::Instance().OpenLocalPage(file);
    });
}

} // namespace platform
