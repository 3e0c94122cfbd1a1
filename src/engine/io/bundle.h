#pragma once
// Content bundles: named archives of assets. A bundle file is a zip whose entry
// "bundle.json" names the bundle ({"format":1,"name":...}); every other file
// entry is an asset, found by its path inside the archive. A manifest lists
// bundles by name with a 128-bit content hash (the first half of the SHA-256 of
// the bundle file); the manifest itself travels as the asset "bundles.json" of
// a bundle. Names and hashes read from outside are checked before use.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/status.h"

namespace eng {

inline constexpr const char* kBundleInfoEntry = "bundle.json";
inline constexpr const char* kManifestAsset = "bundles.json";
inline constexpr size_t kBundleSizeLimit = size_t{512} << 20;

struct BundleHash {
    std::array<std::uint8_t, 16> bytes{};

    static BundleHash Zero() { return {}; }
    static BundleHash Of(std::string_view fileBytes);
    // Exactly 32 hex digits, either case.
    static std::optional<BundleHash> FromHex(std::string_view hex);
    std::string Hex() const;
    bool IsZero() const;
    bool operator==(const BundleHash&) const = default;
};

// 1 to 100 characters of letters, digits, '.', '_' and '-', not starting with '.'.
bool IsSafeBundleName(std::string_view name);

class Bundle {
public:
    // Reads every asset into memory. None, with the reason in `error`, when the
    // bytes are not a bundle, an entry name is unsafe, or it expands past the limit.
    static std::shared_ptr<Bundle> Open(std::string_view fileBytes, std::string* error = nullptr);
    static std::shared_ptr<Bundle> OpenFile(const std::filesystem::path& path, std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    bool Has(std::string_view asset) const { return assets_.find(asset) != assets_.end(); }
    // nullptr when the bundle has no such asset.
    const std::string* Asset(std::string_view asset) const;
    std::vector<std::string> AssetNames() const;

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> assets_;
};

class BundleBuilder {
public:
    explicit BundleBuilder(std::string name)
        : name_(std::move(name)) {}
    // `asset` is a relative path with '/' separators.
    void Add(std::string asset, std::string bytes) { assets_[std::move(asset)] = std::move(bytes); }
    // The bundle file's bytes; none (with the reason) for an unsafe name.
    std::optional<std::string> Build(std::string* error = nullptr) const;

private:
    std::string name_;
    std::map<std::string, std::string> assets_;
};

class BundleManifest {
public:
    struct Entry {
        std::string name;
        BundleHash hash;
    };

    // Reads {"bundles":[{"name":..., "hash":...}, ...]}. Entries with an unsafe
    // name or a malformed hash are skipped and described in `problems`; none when
    // the text is not a manifest at all.
    static std::optional<BundleManifest> Parse(std::string_view text,
                                               std::vector<std::string>* problems = nullptr);
    std::string ToText() const;

    // False (and nothing added) for an unsafe name.
    bool Add(std::string name, BundleHash hash);
    const BundleHash* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace eng
