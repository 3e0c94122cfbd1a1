#pragma once
// A content bundle in memory, and the assets made from it. An asset asked for twice is the same
// object both times (the episode screens change its slots in place); unloading drops them all,
// and the sprites the bundle brought.
#include "engine/io/bundle.h"
#include "engine/render/sprite_atlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class EpisodeData;

class LoadedAssetBundle {
public:
    LoadedAssetBundle(std::shared_ptr<eng::Bundle> bundle, eng::BundleHash hash);
    ~LoadedAssetBundle();
    LoadedAssetBundle(const LoadedAssetBundle&) = delete;
    LoadedAssetBundle& operator=(const LoadedAssetBundle&) = delete;

    const std::string& Name() const { return bundle_->Name(); }
    const eng::BundleHash& Hash() const { return hash_; }
    const eng::Bundle& Raw() const { return *bundle_; }
    bool IsUnloaded() const { return unloaded_; }

    // The episode asset of that name, with the bundle's sprite atlases registered (their pages
    // decoded when first shown); none (logged) when the bundle has no such asset or it does not read.
    std::shared_ptr<EpisodeData> LoadEpisodeData(std::string_view assetName);
    // Registers the sprite atlas stored under "<atlasName>/sprites.json"; false when there is none.
    bool LoadSpriteAtlas(std::string_view atlasName, eng::PageMode mode = eng::PageMode::Resident);
    // Every atlas the bundle carries, each page decoded when a picture on it is first shown: an
    // episode's room art is paged by design, and only what the room shows is in memory.
    void LoadAllSpriteAtlases();

    // Drops the assets made from it and removes its sprites.
    void Unload();

private:
    std::shared_ptr<eng::Bundle> bundle_;
    eng::BundleHash hash_;
    std::map<std::string, std::shared_ptr<EpisodeData>, std::less<>> episodeData_;
    std::map<std::string, int, std::less<>> atlasSets_;
    bool unloaded_ = false;
};

} // namespace game
