/*
 * Keeps typed values in a sorted map that mirrors a JSON file, where each key maps to a one-member
 * object naming the type, such as {"coins": {"int": 5}}. The constructor fills the map, getters
 * read only the map, and a change goes through Flush, which writes the entire map again. The type
 * names read by the constructor must match the ones Flush writes.
 */
#include "engine/io/preferences.h"

#include <memory>
#include <mutex>

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/json_record.h"
#include "engine/io/log.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

constexpr const char* kTag = "Preferences";

std::unique_ptr<Preferences>& SharedSlot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

} // namespace

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)) {
    // Without any text the map stays empty and nothing is logged; only text that is not a JSON
    // object is reported.
    auto text = FileWriter::Read(file_);
    if (!text) return;
    auto json = ParseJson(*text);
    if (!json || !json->is_object()) {
        Log::Error(kTag, "unreadable preferences file " + file_.string() + ", starting empty");
        return;
    }
    for (auto& [key, entry] : json->items()) {
        // Entries of another shape are skipped one by one and the rest still load. Since Flush
        // writes only what is in the map, a skipped entry disappears from the file at the next
        // change.
        if (!entry.is_object() || entry.size() != 1) continue;
        auto first = entry.begin();
        const std::string& type = first.key();
        const Json& value = first.value();
        if (type == "int" && value.is_number_integer()) {
            std::int64_t v = value.get<std::int64_t>();
            // Read as 64 bits first, so 3000000000 is seen to be out of range and left out rather
            // than narrowed to a wrong int.
            if (v >= INT32_MIN && v <= INT32_MAX) values_[key] = static_cast<int>(v);
        } else if (type == "float" && value.is_number()) {
            values_[key] = static_cast<float>(value.get<double>());
        } else if (type == "string" && value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (type == "bool" && value.is_boolean()) {
            values_[key] = value.get<bool>();
        }
    }
}

// The hook is registered once per process, while the instance may be dropped and rebuilt many
// times. A reference obtained here dangles after ResetShared, so fetch it again rather than keep
// it.
Preferences& Preferences::Shared() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Values are written through (the writer holds what is not on disk yet), so dropping the
        // instance loses nothing; the next run (or test) reads the file of its own data folder.
        World::AddResetHook(&Preferences::ResetShared);
    }
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Preferences>(Folders::Data() / "preferences.json");
    return *slot;
}

void Preferences::ResetShared() { SharedSlot().reset(); }

// Like the other getters, returns the fallback for a missing key and for a value of another type.
// Nothing is converted: a stored int 3 read with GetFloat gives the fallback.
int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : fallback;
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store(key, value); }
// The view is turned into an owning string first, because the variant has no alternative that a
// view converts to implicitly.
void Preferences::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }
void Preferences::SetBool(std::string_view key, bool value) { Store(key, value); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Flush();
}

// Queues a write even when the map was already empty, unlike DeleteKey, which does nothing for an
// unknown key.
void Preferences::DeleteAll() {
    values_.clear();
    Flush();
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    for (auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

void Preferences::Store(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Variants are equal only when both type and value match, so setting an unchanged value costs
    // no write, but replacing int 1 with bool true does. A float NaN never equals itself and is
    // written each time.
    if (it != values_.end() && it->second == value) return;
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    Flush();
}

void Preferences::Flush() {
    Json json = Json::object();
    for (auto& [key, value] : values_) {
        Json entry = Json::object();
        // A new alternative in Value needs its own branch here and in the constructor, since the
        // last else takes whatever is left as a bool.
        std::visit(
            [&entry](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    entry["int"] = v;
                else if constexpr (std::is_same_v<T, float>)
                    entry["float"] = json_detail::FloatForJson(v);
                else if constexpr (std::is_same_v<T, std::string>)
                    entry["string"] = v;
                else
                    entry["bool"] = v;
            },
            value);
        json[key] = std::move(entry);
    }
    // A bare file name has an empty parent path, so there is no folder to create.
    if (!file_.parent_path().empty()) EnsureFolder(file_.parent_path());
    // The callback holds its own share of the status object instead of `this`, so it can still
    // store the outcome if the instance was destroyed before the write finished.
    FileWriter::Replace(file_, JsonText(json, 1), [last = lastWrite_](const Status& status) {
        *last = status;
        if (!status) Log::Error(kTag, status.error());
    });
}

} // namespace eng
