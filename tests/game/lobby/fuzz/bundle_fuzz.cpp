// Feeds outside bytes to the bundle reader: as a bundle file, as a manifest, and as the entries
// of an archive built here, so that names and sizes the reader must refuse reach it inside a
// valid zip. No crash; what opens keeps its assets through a rebuild; every episode asset either
// reads or is refused.
#include "engine/io/bundle.h"
#include "game/lobby/data/episode_data.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadAssets(const eng::Bundle& bundle) {
    for (const auto& name : bundle.AssetNames()) {
        const std::string* bytes = bundle.Asset(name);
        Require(bytes != nullptr && bundle.Has(name));
        if (name == eng::kManifestAsset)
            (void)eng::BundleManifest::Parse(*bytes);
        else if (name.ends_with(".json"))
            (void)game::ParseEpisodeData(*bytes);
    }
}

void Reopen(const eng::Bundle& bundle) {
    eng::BundleBuilder builder(bundle.Name());
    for (const auto& name : bundle.AssetNames())
        builder.Add(name, *bundle.Asset(name));
    auto file = builder.Build();
    Require(file.has_value());
    auto again = eng::Bundle::Open(*file);
    Require(again && again->Name() == bundle.Name() && again->AssetNames() == bundle.AssetNames());
    for (const auto& name : bundle.AssetNames())
        Require(*again->Asset(name) == *bundle.Asset(name));
}

void AsFile(std::string_view bytes) {
    auto bundle = eng::Bundle::Open(bytes);
    if (!bundle) return;
    Require(eng::IsSafeBundleName(bundle->Name()));
    ReadAssets(*bundle);
    Reopen(*bundle);
}

void AsManifest(std::string_view text) {
    auto manifest = eng::BundleManifest::Parse(text);
    if (!manifest) return;
    for (const auto& entry : manifest->Entries())
        Require(eng::IsSafeBundleName(entry.name));
    auto again = eng::BundleManifest::Parse(manifest->ToText());
    Require(again && again->Entries().size() == manifest->Entries().size());
    for (const auto& entry : manifest->Entries()) {
        const eng::BundleHash* hash = again->Find(entry.name);
        Require(hash && *hash == *manifest->Find(entry.name));
    }
}

// "name\0entry\0bytes\0entry\0bytes..." built into an archive, then opened.
void AsEntries(std::string_view text) {
    auto next = [&text]() {
        size_t cut = text.find('\0');
        std::string part(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        return part;
    };
    std::string name = next();
    eng::BundleBuilder builder(name);
    while (!text.empty()) {
        std::string entry = next();
        builder.Add(std::move(entry), next());
    }
    auto file = builder.Build();
    if (!eng::IsSafeBundleName(name)) Require(!file);
    if (!file) return;
    // What the builder writes, the reader must open.
    auto bundle = eng::Bundle::Open(*file);
    Require(bundle && bundle->Name() == name);
    ReadAssets(*bundle);
    Reopen(*bundle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        AsFile(rest);
        break;
    case 1:
        AsManifest(rest);
        break;
    default:
        AsEntries(rest);
        break;
    }
    return 0;
}
