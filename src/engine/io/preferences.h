#pragma once
// Small typed settings, counters and flags kept between runs. Every change is
// queued with the file writer at once (the file replaced whole), so nothing
// waits for a save point, nor for the disk. A key holds one type at a time: setting it with another type
// replaces it, and reading it as another type gives the default.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/status.h"

namespace eng {

class Preferences {
public:
    // Loads `file` when it exists; an unreadable file starts empty (and says so in the log).
    explicit Preferences(std::filesystem::path file);

    // The game's preferences: "preferences.json" in the data folder, opened on first use.
    static Preferences& Shared();
    // Forgets the shared instance; the next Shared() opens the file of the current data folder.
    static void ResetShared();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    const std::filesystem::path& File() const { return file_; }
    // The outcome of the last write the writer finished; a failed write keeps the value in memory.
    const Status& LastWrite() const { return *lastWrite_; }

private:
    using Value = std::variant<int, float, std::string, bool>;
    void Store(std::string_view key, Value value);
    void Flush();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::shared_ptr<Status> lastWrite_ = std::make_shared<Status>(Status::Ok());
};

} // namespace eng
