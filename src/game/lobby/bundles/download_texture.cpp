/*
 * Fills a picture element from a per-version folder on disk or, when the file is not there, over
 * HTTP. OnCreated sets that folder, so it has to run before SetImage builds a path from it.
 * SetImage drops whatever is still running, then shows a readable cached file at once or starts
 * CoDownloadTexture, which shows the picture and hands the same bytes to the writer. The routine
 * and its HTTP call are held as a pair, and StopDownload ends both.
 */
#include "game/lobby/bundles/download_texture.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/log.h"
#include "game/lobby/bundles/asset_bundle_loader.h"

#include <span>

namespace game {

namespace {
const TLog& TextureLog() {
    static const TLog log("DownloadTexture", true);
    return log;
}

std::shared_ptr<eng::Texture> Decode(const std::string& bytes) {
    return eng::Texture::FromBytes(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}
} // namespace

void DownloadTexture::OnCreated() {
    EnsureHttpPump();
    auto root = eng::Folders::Data() / CacheFolder();
    // The version is part of the path, so a raised version misses every older copy and the
    // pictures are fetched again.
    TextureLocalPath = root / std::to_string(GameOptionInfo::Episode_thumb_ver);
    ut = GetObject().Get<eng::Sprite>();
    RemoveOldCacheFolders(root, GameOptionInfo::Episode_thumb_ver);
}

void DownloadTexture::OnDestroyed() { StopDownload(); }

void DownloadTexture::RemoveOldCacheFolders(const std::filesystem::path& folder, int version) {
    DownloadLanguageText::RemoveOldCacheFolders(folder, version);
}

// The file name is the last segment without its query or fragment: "thumbs/ep12.png?v=3" gives
// "ep12.png". Two addresses that differ only in folder or query therefore share one cached file.
std::optional<std::filesystem::path> DownloadTexture::CachedFile(const std::string& address) const {
    auto slash = address.find_last_of('/');
    std::string segment = slash == std::string::npos ? address : address.substr(slash + 1);
    if (auto query = segment.find_first_of("?#"); query != std::string::npos) segment.resize(query);
    return eng::JoinName(TextureLocalPath, segment);
}

// With the routine stopped and the call cancelled, a late reply for the old address cannot replace
// the picture asked for next. With nothing running this does nothing.
void DownloadTexture::StopDownload() {
    ienumDownloadTexture.Stop();
    ienumDownloadTexture = {};
    if (call_) call_->Cancel();
    call_.reset();
}

void DownloadTexture::SetImage(const std::string& address) {
    StopDownload();
    auto file = CachedFile(address);
    if (!file) {
        TextureLog().LogError("a picture address without a file name: " + address);
        return;
    }
    if (eng::FileWriter::Exists(*file)) {
        auto bytes = eng::FileWriter::Read(*file);
        auto texture = bytes ? Decode(*bytes) : nullptr;
        if (texture) {
            if (ut) ut->SetTexture(texture);
            return;
        }
        // A damaged copy is dropped and fetched again.
        TextureLog().LogError("unreadable cached picture " + file->string());
        eng::FileWriter::Remove(*file);
    }
    ienumDownloadTexture = eng::StartRoutine(*this, CoDownloadTexture(address, true, [](bool) {}));
}

eng::Routine DownloadTexture::CoDownloadTexture(std::string address, bool save,
                                                std::function<void(bool)> completion) {
    struct Reply {
        bool done = false;
        eng::HttpResponse response;
    };
    // The reply lives on the heap because the HTTP callback holds it too: StopDownload may drop
    // this routine, and its locals with it, while the client still has the callback.
    auto reply = std::make_shared<Reply>();
    call_ = eng::HttpClient::Shared().Get(address, [reply](const eng::HttpResponse& r) {
        reply->response = r;
        reply->done = true;
    });
    co_await eng::WaitUntil([reply] { return reply->done; });
    // The call is over, so its handle is let go and a later StopDownload has nothing to cancel.
    call_.reset();
    const eng::HttpResponse& response = reply->response;
    if (!response.Ok()) {
        TextureLog().LogError("picture download failed: " + address);
        if (completion) completion(false);
        co_return;
    }
    auto texture = Decode(response.body);
    if (!texture) {
        // Not a picture: shown as nothing and never kept.
        if (completion) completion(false);
        co_return;
    }
    if (ut) ut->SetTexture(texture);
    // A failed write is only logged: the picture is on screen by then, and completion still
    // reports true.
    if (save) {
        // Shown already; the copy goes to disk with the writer.
        auto file = CachedFile(address);
        if (file && eng::EnsureFolder(TextureLocalPath))
            eng::FileWriter::Replace(*file, response.body, [address](const eng::Status& written) {
                if (!written)
                    TextureLog().LogError("cannot keep picture " + address + ": " + written.error());
            });
        else
            TextureLog().LogError("cannot keep picture " + address + ": no cache folder");
    }
    if (completion) completion(true);
}

} // namespace game
