/*
 * Brings an episode's texts into the term tables from the disk copy or, failing that, from the
 * server. CheckAndUpdateEpisodeText clears old version folders and hands over to LoadTextData,
 * which imports a readable copy or starts CoDownload; both ways end in LoadAdditionalData.
 * dicIsLoaded records what was imported in this run, and LocalPath, set by LoadTextData, is where
 * CoDownload later saves.
 */
#include "game/framework/locale/download_language_text.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/text_format.h"
#include "engine/net/http_client.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"

#include <memory>

namespace game {

namespace {

std::filesystem::path SheetPath(const std::filesystem::path& folder, int code) {
    return folder / eng::Format("{0}.csv", code);
}

// Drops a carriage return just when a line feed follows: "a\r\nb" becomes "a\nb", and a lone one
// stays in the text.
std::string WithoutCarriageReturns(std::string data) {
    std::string out;
    out.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i)
        if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) out += data[i];
    return out;
}

} // namespace

void DownloadLanguageText::CheckAndUpdateEpisodeText(int episodeCode, Done callBack) {
    if (dicIsLoaded.contains(episodeCode)) return;
    RemoveOldCacheFolders(LocalizationText::LanguageCacheRoot(), GameOptionInfo::Language_ver);
    LoadTextData(episodeCode, std::move(callBack));
}

void DownloadLanguageText::LoadTextData(int episodeCode, Done callBack) {
    LocalPath = LocalizationText::LanguageCacheRoot() / std::to_string(GameOptionInfo::Language_ver);
    auto cached = SheetPath(LocalPath, episodeCode);
    if (eng::FileWriter::Exists(cached)) {
        // A copy that exists but can't be read falls through to the download, whose save then
        // replaces it.
        if (auto text = eng::FileWriter::Read(cached)) {
            LoadAdditionalData(episodeCode, std::move(*text));
            return;
        }
        SharedLog::WriteUntagged(LogLevel::Error, "[LOCALE] Unreadable episode text copy " + cached.string());
    }
    eng::StartRoutine(*this, CoDownload(episodeCode, GlobalFunctions::GetEpisodeTextURI(episodeCode), true,
                                        std::move(callBack)));
}

void DownloadLanguageText::RemoveOldCacheFolders(const std::filesystem::path& path, int ver) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return;
    // Folders are collected first and removed afterwards, so the directory isn't changed while it
    // is being walked.
    std::vector<std::filesystem::path> doomed;
    for (auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (!entry.is_directory(ec)) continue;
        // Names are compared as numbers, so with ver 12 the folder "9" goes, while "12", "13" and
        // names that aren't numbers stay.
        auto number = eng::ParseInt(entry.path().filename().string());
        if (number && *number < ver) doomed.push_back(entry.path());
    }
    for (auto& folder : doomed) {
        std::filesystem::remove_all(folder, ec);
        if (ec)
            SharedLog::WriteUntagged(LogLevel::Error,
                                     "[LOCALE] Could not remove " + folder.string() + ": " + ec.message());
    }
}

void DownloadLanguageText::LoadAdditionalData(int key, std::string data) {
    if (dicIsLoaded.contains(key)) return;
    dicIsLoaded[key] = true;
    // The disk copy holds the reply as it came, so line endings are cleaned here for both sources.
    std::string message = LocalizationText::ImportSheet(WithoutCarriageReturns(std::move(data)));
    if (!message.empty())
        SharedLog::WriteUntagged(LogLevel::Error,
                                 eng::Format("[LOCALE] Episode text {0}: {1}", key, message));
}

// The address and the callback are taken by value because the routine goes on after its caller has
// returned. LoadTextData has to run first, as it sets the folder used for saving.
eng::Routine DownloadLanguageText::CoDownload(int episodeCode, std::string sUrl, bool saveFileIfSuccess,
                                              Done onComplete) {
    // Shared by the routine and the reply callback, so the callback has a valid place to write
    // whichever of them ends first.
    struct Pending {
        bool done = false;
        eng::HttpResponse reply;
    };
    auto pending = std::make_shared<Pending>();
    auto call = eng::HttpClient::Shared().Get(sUrl, [pending](const eng::HttpResponse& reply) {
        pending->reply = reply;
        pending->done = true;
    });
    co_await eng::WaitUntil([pending] { return pending->done; });
    call.reset();
    // A failed download leaves the code unmarked, so a later request tries again.
    if (!pending->reply.Ok()) {
        if (onComplete) onComplete(false);
        co_return;
    }
    LoadAdditionalData(episodeCode, pending->reply.body);
    if (saveFileIfSuccess) {
        // The texts are in use already; the copy goes to disk with the writer.
        if (!eng::EnsureFolder(LocalPath))
            SharedLog::WriteUntagged(LogLevel::Error, "[LOCALE] Could not make " + LocalPath.string());
        eng::FileWriter::Replace(
            SheetPath(LocalPath, episodeCode), pending->reply.body, [episodeCode](const eng::Status& saved) {
                if (!saved)
                    SharedLog::WriteUntagged(LogLevel::Error,
                                             eng::Format("[LOCALE] Could not keep episode text {0}: {1}",
                                                         episodeCode, saved.error()));
            });
    }
    // True means that the reply arrived and was handed to the import; it says nothing about the
    // save, whose failure is just logged.
    if (onComplete) onComplete(true);
}

} // namespace game
