/*
 * Packs named assets into a zip held in memory, unpacks and checks such a zip, and keeps the list
 * that pairs bundle names with content hashes. BundleBuilder::Build and Bundle::Open mirror each
 * other: both hold the bundle name and the asset paths to the same two checks, so a bad name is
 * refused on either side. Open copies every asset out before it returns, so a Bundle needs neither
 * the archive nor the caller's bytes afterwards. Opening and building report failure as an empty
 * result, with a reason for callers that passed somewhere to put it.
 */
#include "engine/io/bundle.h"

#include <openssl/evp.h>
#include <zip.h>

#include <cstring>

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace eng {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Only whether JoinRelative accepts the path matters; the joined result is thrown away, as assets
// stay in memory under their own names.
bool IsSafeAssetPath(std::string_view path) { return !path.empty() && JoinRelative("/", path).has_value(); }

} // namespace

// The hash covers the zip file's own bytes, not the assets in it, so the same assets packed
// differently hash differently. SHA-256 yields 32 bytes and the copy, sized by the array, keeps
// the first 16.
BundleHash BundleHash::Of(std::string_view fileBytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(fileBytes.data(), fileBytes.size(), digest, &length, EVP_sha256(), nullptr);
    BundleHash hash;
    std::memcpy(hash.bytes.data(), digest, hash.bytes.size());
    return hash;
}

std::optional<BundleHash> BundleHash::FromHex(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    BundleHash hash;
    for (size_t i = 0; i < 16; ++i) {
        // Two digits make one byte, high half first: "a7" gives 10 * 16 + 7 = 167. A bad digit
        // gives -1, which must be caught before the cast turns it into an ordinary byte value.
        int high = nibble(hex[2 * i]), low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        hash.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

std::string BundleHash::Hex() const {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
        // Digits come out in lower case, so a hash read in upper case changes its spelling but not
        // its value: for 167, 167 >> 4 is 10, 'a', and 167 & 15 is 7.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

bool BundleHash::IsZero() const {
    for (auto b : bytes)
        if (b) return false;
    return true;
}

// With no slash or backslash allowed and no leading '.', a name is a single path component and
// cannot be "." or ".."; "a..b" still passes.
bool IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<Bundle> Bundle::Open(std::string_view fileBytes, std::string* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The zero leaves the buffer with the caller: libzip reads straight from fileBytes, which must
    // stay alive until zip_discard below.
    zip_source_t* source = zip_source_buffer_create(fileBytes.data(), fileBytes.size(), 0, &zipError);
    if (!source) {
        SetError(error, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!archive) {
        SetError(error, std::string("not a bundle: ") + zip_error_strerror(&zipError));
        // A failed open leaves the source with the caller, so it is freed here. After a successful
        // one the archive owns it, and zip_discard lets go of both.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);

    auto bundle = std::shared_ptr<Bundle>(new Bundle());
    std::string info;
    bool haveInfo = false;
    size_t total = 0;
    std::string failure;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && failure.empty(); ++i) {
        const char* rawName = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!rawName) {
            failure = "unreadable entry name";
            break;
        }
        std::string name = rawName;
        if (name.ends_with('/')) continue; // a folder entry
        bool isInfo = name == kBundleInfoEntry;
        // The info entry is matched first, by its exact name, and never lands among the assets.
        // One unsafe name rejects the whole bundle, not just that entry.
        if (!isInfo && !IsSafeAssetPath(name)) {
            failure = "unsafe entry name '" + name + "'";
            break;
        }
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            failure = "cannot read entry '" + name + "'";
            break;
        }
        std::string bytes;
        char chunk[64 * 1024];
        while (true) {
            zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                failure = "damaged entry '" + name + "'";
                break;
            }
            if (n == 0) break;
            // Counts the bytes that really come out, over all entries with the info entry
            // included, and tests them before the append. Sizes stated in the archive play no
            // part, so a small file that unpacks to gigabytes stops within one 64 KiB chunk of the
            // limit.
            total += static_cast<size_t>(n);
            if (total > kBundleSizeLimit) {
                failure = "bundle expands past the size limit";
                break;
            }
            bytes.append(chunk, static_cast<size_t>(n));
        }
        // The breaks above leave only the read loop, so the entry is closed on failure too, before
        // the outer loop ends.
        zip_fclose(file);
        if (!failure.empty()) break;
        if (isInfo) {
            info = std::move(bytes);
            haveInfo = true;
        } else {
            bundle->assets_[name] = std::move(bytes);
        }
    }
    // Success and failure in the loop both come through here, so the archive is released once.
    // Nothing below needs it: info and the assets are already copies.
    zip_discard(archive);
    if (failure.empty() && !haveInfo) failure = std::string("not a bundle: no ") + kBundleInfoEntry;
    if (failure.empty()) {
        auto json = ParseJson(info);
        if (!json || !json->is_object() || !json->contains("name") || !(*json)["name"].is_string()) {
            failure = std::string("not a bundle: unreadable ") + kBundleInfoEntry;
        } else {
            // The name comes from inside the archive, not from the file's name on disk.
            bundle->name_ = (*json)["name"].get<std::string>();
            if (!IsSafeBundleName(bundle->name_)) failure = "unsafe bundle name '" + bundle->name_ + "'";
        }
    }
    if (!failure.empty()) {
        SetError(error, failure);
        return nullptr;
    }
    return bundle;
}

std::shared_ptr<Bundle> Bundle::OpenFile(const std::filesystem::path& path, std::string* error) {
    // A download still with the file writer is opened from its bytes.
    auto bytes = FileWriter::Read(path);
    if (!bytes) {
        SetError(error, "cannot read " + path.string());
        return nullptr;
    }
    return Open(*bytes, error);
}

// The pointer lasts as long as the Bundle, since no method alters assets_ once Open has returned.
const std::string* Bundle::Asset(std::string_view asset) const {
    auto it = assets_.find(asset);
    return it == assets_.end() ? nullptr : &it->second;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (auto& [name, bytes] : assets_)
        names.push_back(name);
    return names;
}

std::optional<std::string> BundleBuilder::Build(std::string* error) const {
    if (!IsSafeBundleName(name_)) {
        SetError(error, "unsafe bundle name '" + name_ + "'");
        return std::nullopt;
    }
    for (auto& [asset, bytes] : assets_) {
        // An asset called bundle.json would clash with the info entry, which Open picks out by
        // that name.
        if (!IsSafeAssetPath(asset) || asset == kBundleInfoEntry) {
            SetError(error, "unsafe asset name '" + asset + "'");
            return std::nullopt;
        }
    }
    Json info = Json::object();
    info["format"] = 1;
    info["name"] = name_;
    std::string infoText = JsonText(info);

    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        SetError(error, zip_error_strerror(&zipError));
        if (target) zip_source_free(target);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    // zip_close gives up the archive's hold on the target, so a second reference is taken to read
    // the finished bytes afterwards. Each exit below drops it with zip_source_free.
    zip_source_keep(target);
    bool ok = true;
    auto add = [&](const std::string& name, const std::string& bytes) {
        // Nothing is copied yet: libzip reads these bytes when zip_close writes the archive, so
        // infoText and assets_ must last until then. A source that was added belongs to the
        // archive; a refused one is still ours to free.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            ok = false;
        }
    };
    add(kBundleInfoEntry, infoText);
    for (auto& [asset, bytes] : assets_)
        add(asset, bytes);
    // A failed zip_close leaves the archive open, hence the discard. When an add failed, the close
    // is skipped and the discard drops the half-made archive.
    if (!ok || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(target);
        SetError(error, "cannot write the bundle");
        return std::nullopt;
    }
    std::string out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            zip_int64_t got = zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
            if (got != size) out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    // A finished zip has at least the info entry, so empty stands for a failure to open, measure
    // or fully read back the target.
    if (out.empty()) {
        SetError(error, "cannot write the bundle");
        return std::nullopt;
    }
    return out;
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text,
                                                    std::vector<std::string>* problems) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto list = json->find("bundles");
    // An empty list is still a manifest: {"bundles":[]} gives one with no entries rather than
    // none.
    if (list == json->end() || !list->is_array()) return std::nullopt;
    BundleManifest manifest;
    auto note = [problems](std::string problem) {
        if (problems) problems->push_back(std::move(problem));
    };
    for (const auto& item : *list) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("hash") || !item["hash"].is_string()) {
            note("manifest entry without a name and hash");
            continue;
        }
        std::string name = item["name"].get<std::string>();
        auto hash = BundleHash::FromHex(item["hash"].get<std::string>());
        if (!IsSafeBundleName(name)) {
            note("unsafe bundle name in manifest: '" + name + "'");
            continue;
        }
        if (!hash) {
            note("malformed hash for bundle '" + name + "'");
            continue;
        }
        // Here the first entry wins, whereas Add replaces the hash of a name it already has.
        // Either way a name occurs once in entries_, so Find can stop at its first match.
        if (manifest.Find(name)) {
            note("bundle '" + name + "' listed twice; the first entry stands");
            continue;
        }
        manifest.entries_.push_back({std::move(name), *hash});
    }
    return manifest;
}

std::string BundleManifest::ToText() const {
    Json json = Json::object();
    json["bundles"] = Json::array();
    for (auto& entry : entries_)
        json["bundles"].push_back({{"name", entry.name}, {"hash", entry.hash.Hex()}});
    return JsonText(json, 1);
}

bool BundleManifest::Add(std::string name, BundleHash hash) {
    if (!IsSafeBundleName(name)) return false;
    for (auto& entry : entries_) {
        if (entry.name == name) {
            entry.hash = hash;
            return true;
        }
    }
    entries_.push_back({std::move(name), hash});
    return true;
}

// The result points into entries_, so a later Add may leave it dangling when the vector grows.
// Copy the hash to keep it.
const BundleHash* BundleManifest::Find(std::string_view name) const {
    for (auto& entry : entries_)
        if (entry.name == name) return &entry.hash;
    return nullptr;
}

} // namespace eng
