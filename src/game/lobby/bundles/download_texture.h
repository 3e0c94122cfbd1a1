#pragma once
// A picture element that shows an episode picture from the content server, kept on the device
// per picture version. Episode selection cells use the episode pictures, the rental list the
// rental ones; the two differ only in their cache folder.
#include "engine/scene/object.h"
#include "engine/time/routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class HttpCall;
class Sprite;
} // namespace eng

namespace game {

class DownloadTexture : public eng::Component {
public:
    std::filesystem::path TextureLocalPath;
    eng::Ref<eng::Sprite> ut;

    // From the cache, or downloaded (a running download of this element is dropped first).
    void SetImage(const std::string& address);
    eng::Routine CoDownloadTexture(std::string address, bool save, std::function<void(bool)> completion);
    // Deletes the numbered subfolders of `folder` below `version`.
    static void RemoveOldCacheFolders(const std::filesystem::path& folder, int version);
    bool IsDownloading() const { return ienumDownloadTexture.IsRunning(); }
    // The cached file of an address; none when its last segment is not a plain file name.
    std::optional<std::filesystem::path> CachedFile(const std::string& address) const;

protected:
    virtual const char* CacheFolder() const { return "EpisodeTexture"; }
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StopDownload();
    eng::RoutineHandle ienumDownloadTexture;
    std::shared_ptr<eng::HttpCall> call_;
};

class DownloadTexture_rental : public DownloadTexture {
protected:
    const char* CacheFolder() const override { return "EpisodeRentalTexture"; }
};

} // namespace game
